// The practice server's side of the bag's right click. Use requests (11) are answered with the bag's
// answers; here are the requests only the right click sends.
#include <array>

#include "devserver/practice_catalogue.h"

namespace {

// 162/51: item (u16) and the chosen row (u8).
const auto PiuRows = std::to_array<PracticeCatalogueRow>({PracticeSubRow(162, 51, 51, 5, 5)});

}  // namespace

void AddItemUseCatalogue(PracticeCatalogue& catalogue) { catalogue.Add(PiuRows); }
