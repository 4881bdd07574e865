#pragma once
// The command rules kept beside the panel's own: begging, pets, home, porters and the couple's
// affection (tab 2), the organisation commands (tab 5) and what they ask through the shared dialogs.
// The panel's one command table names these rules; the helpers are the panel's own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "base/hook.h"
#include "base/name_dispatch.h"

class Tzor_CommandForm;
class Tzor_MsgSender;

// What these rules read or open that has no model or window of its own yet; start-up wires them.
// An unset window hook writes a line to the log, so an unbuilt window is visible, never silent.
struct SocialCommandServices {
    // Windows made once and shown, by class name ("Tfyx_PetForm", "Tmirv_homeAttForm", ...); the mode
    // is the window's own (the rank form's 1 title or 2 rank, the mercenary form's battle list 1).
    NameDispatch<void(std::string_view window, int32_t mode)> openWindow{"SocialCommandServices.openWindow"};
    // Whether such a window exists now ("Tzor_OrgRuleForm", "Tzor_OrgManOnLine", ...).
    NameDispatch<bool(std::string_view window)> windowExists{"SocialCommandServices.windowExists"};

    // Headquarters entry 1..8: whether it was upgraded.
    Hook<bool(int32_t entry)> headquartersUpgraded{"SocialCommandServices.headquartersUpgraded"};
};
SocialCommandServices& TheSocialCommandServices();

// What the command rules of every command group share: notices, the own id and its staff ranges, the
// target pick and what it hit, and the scene's map. The command panel implements these once
// (zor_commandform.cpp); the rule files of each group use them.
namespace cmdrules {
Tzor_MsgSender* Sender();
int32_t OwnId();
// Staff ids (71..400) and the fight-barred ids (100..300) end quietly, only with the game-master flag.
bool StaffSilent();
bool GmSilent();
// Shows pointer picture n and arms the handler for the next scene click.
void Pick(int32_t picture, std::function<void()> handler);
// The character id under the pointer at a pick's click, 0 for anything else.
int32_t Picked();
std::vector<int32_t> Nearby();
// The current scene's map number.
int32_t SceneMap();
bool TeamMember();

// Opens a window of SocialCommandServices, logged when nobody wired it.
void OpenWindow(std::string_view window, int32_t mode = 0);
bool WindowExists(std::string_view window);

// Tab 2: social and service commands.
void BegRule(Tzor_CommandForm& form, int32_t command);
void AlmsRule(Tzor_CommandForm& form, int32_t command);
void PetStatusRule(Tzor_CommandForm& form, int32_t command);
void PetTradeRule(Tzor_CommandForm& form, int32_t command);
void MercenaryRule(Tzor_CommandForm& form, int32_t command);
void HomeStatusRule(Tzor_CommandForm& form, int32_t command);
void HouseTaxRule(Tzor_CommandForm& form, int32_t command);
void BoardGameHallRule(Tzor_CommandForm& form, int32_t command);
void RejectListRule(Tzor_CommandForm& form, int32_t command);
void AffectionRule(Tzor_CommandForm& form, int32_t command);
void HirePorterRule(Tzor_CommandForm& form, int32_t command);
void CancelPorterRule(Tzor_CommandForm& form, int32_t command);
void InlayRule(Tzor_CommandForm& form, int32_t command);
void PageBoyRule(Tzor_CommandForm& form, int32_t command);

// Tab 5: organisation commands.
void OrgCommandRule(Tzor_CommandForm& form, int32_t command);
}  // namespace cmdrules
