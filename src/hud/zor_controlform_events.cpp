/*
 * Keeps lists of byte pairs in which 0,0 marks a free slot, and records a banner's text together
 * with its length and start tick.
 */
#include "hud/zor_controlform.h"

std::vector<std::string> Tzor_ControlForm::scoreRankTexts;

void Tzor_ControlForm::SetOrAddPair(EventPairList& list, uint8_t a, uint8_t b) {
    for (EventPair& e : list)
        if (e.a == a && e.b == b && (a != 0 || b != 0)) {
            e.flag = 1;
            return;
        }
    // Reached when the pair is not listed yet; with no free slot the pair is dropped without
    // notice.
    for (EventPair& e : list)
        if (e.a == 0 && e.b == 0) {
            e = {a, b, 1};
            return;
        }
}

void Tzor_ControlForm::RemovePair(EventPairList& list, uint8_t a, uint8_t b) {
    for (EventPair& e : list)
        if (e.a == a && e.b == b) {
            e = {};
            return;
        }
}

void Tzor_ControlForm::ShowBanner(std::string text, uint32_t now) {
    BannerText = std::move(text);
    BannerSeconds = 2;
    BannerStart = now;
}
