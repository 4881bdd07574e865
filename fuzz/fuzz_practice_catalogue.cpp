// The practice server's catalogue reading over any request: it never reads outside the message, keeps
// the length it was given, takes only types it knows, refuses the game-master rows to a sender without
// the grant and never lets a byte of the body into its log line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_catalogue.h"
#include "devserver/practice_referrer.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

const PracticeCatalogue& FuzzCatalogue() {
    static const PracticeCatalogue catalogue = MakePracticeCatalogue();
    return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the message is caught.
    const std::string message(reinterpret_cast<const char*>(data), size);
    const PracticeCatalogue& catalogue = FuzzCatalogue();
    const CatalogueVerdict granted = catalogue.Decode(message, true);
    const CatalogueVerdict plain = catalogue.Decode(message, false);
    Check(granted.length == size && plain.length == size);
    if (size == 0) {
        Check(granted.kind == CatalogueVerdict::Kind::Unknown);
        return 0;
    }
    Check(granted.type == data[0]);
    Check((granted.kind == CatalogueVerdict::Kind::Unknown) == !catalogue.Knows(data[0]));
    // The grant only ever turns a refusal into a taking.
    Check(granted.kind != CatalogueVerdict::Kind::Refused);
    if (plain.kind != granted.kind)
        Check(plain.kind == CatalogueVerdict::Kind::Refused && granted.kind == CatalogueVerdict::Kind::Taken);
    // The log line is the server's own words and numbers: printable ASCII only.
    for (char ch : plain.Describe()) Check(ch >= 0x20 && ch < 0x7F);
    // The referrer answer's reading, likewise, for whatever message it is given.
    for (char ch : ReadReferrerAnswer(message)) Check(ch >= 0x20 && ch < 0x7F);
    return 0;
}
