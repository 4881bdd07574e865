#include "handlers/contest_state_settings.h"

#include "base/global.h"
#include "net/zor_comm.h"

void HandleStateSettings(uint8_t sub, std::string_view) {
    // The full channel set: the transport's masked mode, kept while the transport lives.
    if (sub == 195)
        if (auto* commute = find<Tzor_Commute>()) commute->SetRestrictedMode(true);
}
void HandleNpcDialogue(uint8_t, std::string_view) {}
void HandleSkillMasterRefusal(uint8_t, std::string_view) {}
void HandleServerRequests(uint8_t, std::string_view) {}
void HandleEndSceneEffect(uint8_t, std::string_view) {}
void HandleUnequipWeapon(uint8_t, std::string_view) {}
