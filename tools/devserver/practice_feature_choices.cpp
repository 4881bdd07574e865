#include "devserver/practice_feature_choices.h"

namespace {

// Whole lengths, the type and sub-code bytes included.
constexpr PracticeCatalogueRow Fc(uint8_t type, uint8_t sub, uint16_t minLength, uint16_t maxLength) {
    return PracticeSubRow(type, sub, sub, minLength, maxLength);
}

constexpr PracticeCatalogueRow kFcRows[] = {
    Fc(155, 62, 7, 7),   // crystallise: weapon u16, value u16, uses u8
    Fc(49, 62, 4, 4),    // virtual item: item u16
    Fc(49, 105, 2, 2),   // take from the material box
    Fc(49, 106, 7, 7),   // deposit: 0, item u16, amount u16
    Fc(49, 122, 3, 3),   // storage box: kind u8
    Fc(49, 125, 4, 4),   // knock a crystal: crystal u16
    Fc(49, 126, 6, 6),   // change a crystal: source u16, target u16
    Fc(49, 141, 5, 5),   // offer: item u16, guardian u8
    Fc(49, 142, 5, 5),   // flowers: 37185 u16, guardian u8
    Fc(49, 148, 4, 4),   // entrust or recall: 1 or 2, guardian u8
    Fc(49, 149, 3, 3),   // dismiss: guardian u8
    Fc(49, 162, 7, 7),   // skill book: skill, tier, group, book u16
    Fc(49, 197, 6, 6),   // coin exchange: line u16, amount u16
};

}  // namespace

void AddFeatureChoiceCatalogue(PracticeCatalogue& catalogue) { catalogue.Add(kFcRows); }
