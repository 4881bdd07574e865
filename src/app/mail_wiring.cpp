/*
 * Fills two callback slots, one for confession letters and one for pass-code window upkeep, and
 * empties both again.
 */
#include "app/mail_wiring.h"

#include "account/valent_notepop.h"
#include "base/global.h"
#include "hud/bolk_passform.h"
#include "hud/vosk_editmailform.h"
#include "media/zor_db.h"

void WireMail() {
    TheConfessionBoardHooks().openConfessionMail = [](const std::string& title) { OpenConfessionLetter(title); };
    PassFormUpkeep = [] {
        // Without a pass-code window there is nothing to age.
        if (auto* w = find<TBolk_PassForm>()) w->AgeGlyphSurfaces();
    };
}

void UnwireMail() {
    TheConfessionBoardHooks().openConfessionMail = nullptr;
    PassFormUpkeep = nullptr;
}
