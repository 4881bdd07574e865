// The stage controller's part of the login and new-character stages that the windows of subsystem 5
// reach through their hooks: the chosen password and the creation request.
#include "base/global.h"
#include "net/msgsender.h"
#include "shell/launcher.h"
#include "shell/zor_stagectrl.h"

void Tzor_StageCtrl::SetPassword(const std::string& text) {
    WipeSecret(newPassword);
    newPassword = text;
}

void Tzor_StageCtrl::CreateCharacter(uint8_t slot, const std::string& payload) {
    selectedSlot = slot;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSelectRole(slot, payload);
}
