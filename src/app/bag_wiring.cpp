#include "app/bag_wiring.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/shortcut_pages.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"

namespace {

template <class F> auto BwSender(F f) {
    return [f](auto... args) {
        if (auto* sender = find<Tzor_MsgSender>()) f(*sender, args...);
    };
}

}  // namespace

void WireBag(Tzor_StageCtrl& stage) {
    RoleHooks& r = Tzor_Role::Hooks();
    r.setShortcutPage = [](int32_t page) {
        if (auto* options = find<Tzor_GameSet>()) options->ShortcutPage = static_cast<uint16_t>(page);
    };
    r.sendUseRequest = BwSender([](Tzor_MsgSender& s, uint16_t item, uint16_t value, uint8_t uses, uint8_t count,
                                   int32_t target) { s.SendUseItem(item, value, uses, count, target); });
    r.sendDrop = BwSender([](Tzor_MsgSender& s, uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
        s.SendDropItem(item, value, uses, x, y);
    });
    r.sendEquip = BwSender([](Tzor_MsgSender& s, uint8_t slot, uint16_t item, uint16_t value, uint8_t uses) {
        s.SendEquipItem(slot, item, value, uses);
    });
    r.sendUnequip = BwSender([](Tzor_MsgSender& s, uint8_t slot) { s.SendUnequipItem(slot); });
    r.sendStudy = BwSender([](Tzor_MsgSender& s, uint16_t item, uint16_t value, uint8_t uses) {
        s.SendReadBook({item, value, uses});
    });
    r.sendSelectMartialArt = BwSender([](Tzor_MsgSender& s, uint8_t slot, uint16_t skill) { s.SendSelectMartialArt(slot, skill); });
    r.sendInnerForce = BwSender([](Tzor_MsgSender& s, uint8_t code, int32_t id) { s.SendInnerForceCommand(code, id); });
    r.sendBeltRequest = BwSender([](Tzor_MsgSender& s, uint8_t sub, uint16_t item, uint16_t value, uint8_t uses) {
        s.SendGameCommand(sub, PackWord(item) + PackWord(value) + std::string(1, static_cast<char>(uses)));
    });
    r.sendContestRequest = BwSender([](Tzor_MsgSender& s, uint8_t sub, uint16_t sect) { s.SendContestCommand(sub, PackWord(sect)); });
    r.sendWeddingRequest = BwSender([](Tzor_MsgSender& s, std::string_view payload) { s.SendWeddingCommand(payload); });
    r.battleMode = []() -> int32_t {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->battleKind : -1;
    };
    r.dropLocked = [&stage] { return stage.dropLocked != 0; };
    r.pointerPickedEntry = []() -> int32_t {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->shortcutEntry : 255;
    };
    r.setPointerPickedEntry = [](int32_t entry) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = static_cast<uint8_t>(entry);
    };
    r.pointerMode = []() -> int32_t {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->mode : 0;
    };
    r.setPointerMode = [](int32_t mode) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(mode);
    };

    // The shortcut row's command pages and item page live in the options; the channel switch reads the
    // options' hot-key flags of channels 0..7.
    ShortcutPageStore& pages = TheShortcutPageStore();
    pages.commandPages = []() -> CommandPageArray* {
        auto* options = find<Tzor_GameSet>();
        return options ? &options->CommandPages : nullptr;
    };
    pages.commandPageChanged = [](int32_t page) {
        if (auto* options = find<Tzor_GameSet>()) options->CommandPage = static_cast<uint16_t>(page);
    };
    pages.itemPageChanged = [](int32_t page) {
        if (auto* options = find<Tzor_GameSet>()) options->ShortcutPage = static_cast<uint16_t>(page);
    };
    pages.clearPointerEntry = [] {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = 255;
    };
    Tzor_CommandForm::services.channelHotKey = [](int32_t channel) {
        const auto* options = find<Tzor_GameSet>();
        return options && channel >= 0 && channel <= 7 && options->Option(29 + channel) != 0;
    };
}
