/*
 * Builds the referrer question for chosen accounts and turns the client's answer into a line of
 * text.
 */
#include "devserver/practice_referrer.h"

#include <array>

#include "base/bytes.h"
#include "devserver/practice_catalogue.h"

namespace {

// 121: the referrer id (4) and the question's value plus 5 (4).
const auto PrRows = std::to_array<PracticeCatalogueRow>({PracticeRow(121, 9, 9)});

}  // namespace

std::vector<std::string> ReferrerQuestionFor(const std::string& account) {
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (account.rfind("testerref", 0) != 0) return {};
    std::string m(1, char(148));
    bytes::PutI32(m, PracticeReferrerValue);
    m.push_back(1);  // ask
    return {m};
}

std::string ReadReferrerAnswer(std::string_view message) {
    bytes::Cursor c(message, 1);
    const int32_t id = c.I32();
    const int32_t value = c.I32();
    if (c.Overrun() || c.Remaining() != 0) return "referrer answer malformed";
    // 7 goes out, so 12 must come back. The length was checked first, so both numbers were really
    // in the message.
    if (value != PracticeReferrerValue + 5) return "referrer answer with a wrong value";
    if (id <= 0) return "referrer answer without an id";
    return "referrer " + std::to_string(id) + " named";
}

void AddReferrerCatalogue(PracticeCatalogue& catalogue) { catalogue.Add(PrRows); }
