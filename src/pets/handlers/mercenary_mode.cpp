/*
 * Hands a confirmed action mode to both the role and the battle, then reports the outcome in the
 * message box.
 */
#include "pets/handlers/mercenary_mode.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "player/battle_services.h"

void HandleMercenaryModeAnswer(const std::string& body) {
    const uint8_t mode = bytes::At(body, 1);
    const uint8_t result = bytes::At(body, 2);
    // Stays empty for a result other than 1 or 2; the box is given the empty text.
    std::string text;
    if (result == 1) {
        if (auto* role = find<Tzor_Role>()) role->SetMercenaryMode(mode);
        // Outside a battle there is no battle state: the battle screen changes nothing then.
        TheBattleServices().SetMercenaryMode(mode);
        text = "更改佣兵属性成功"_gbk;
    } else if (result == 2) {
        text = "更改佣兵属性失败"_gbk;
    }
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}
