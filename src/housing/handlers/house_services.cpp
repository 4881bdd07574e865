/*
 * Answers the server's messages about paid and free house services with questions, notices and
 * changes to the player's state. A fee message only asks; accepting sends a request, and the
 * outcome comes as a separate message that carries the money left. That result decides whether the
 * rest starts or the game board opens. Controllers are looked up at each use, and a step whose
 * controller is absent is skipped.
 */
#include "housing/handlers/house_services.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "housing/handlers/house_common.h"
#include "housing/windows/house_windows.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t PorterFood = 28007;

// The answer function runs later with the player's choice, so it gets no fee: the message's amount
// appears in the prompt and is not kept.
void AskFee(const std::string& prompt, void (*answer)(bool, int32_t)) {
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(0, prompt, answer);
}

// The price comes before the result, so a failed setting carries one as well. For a price of 50,
// result 1 shows the done text followed by 50 and the currency word.
void PriceSet(const std::string& body, const std::string& done, const std::string& failed) {
    bytes::Cursor in(body, 1);
    const int32_t price = house::NonNegative(in);
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) house::Notice(done + std::to_string(price) + " 两"_gbk);
    else if (result == 2) house::Notice(failed);
    else house::Notice("");
}

void StartOvernightRest() {
    house::Notice("过夜休息..."_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRestAcknowledge();
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->restStartTick = FrameTick;
    // Both flags go up even when the scene, sender or cursor is absent.
    RestActive = RestRegenActive = true;
    // The resting pointer, in action mode.
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(1, 15, "cursor\\cur40_02.ani");
    auto* panel = find<Tzor_ControlForm>();
    auto* windows = find<Tzor_MenuHandler>();
    if (panel && windows && panel->editor) windows->SetFocus(panel->editor);
}

// A paid service's answer: result 1 (served) or 2 (money short) carries the money left, which is set;
// other results carry nothing and change nothing. Returns the result.
uint8_t PaidServiceResult(const std::string& body) {
    // The money is read only for results 1 and 2, so a one-byte answer with another result is
    // complete and must not be read further.
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.Require();
    if (result != 1 && result != 2) return result;
    // The server sends the balance, not the cost: it replaces the player's money, and nothing is
    // subtracted here.
    house::SetMoney(static_cast<uint32_t>(house::NonNegative(in)));
    return result;
}

}  // namespace

int32_t PorterDeliveryCount(uint16_t item) {
    switch (item) {
        case PorterFood: return 5;
        case 45001: case 45007: case 45010: case 45401: case 45403: case 45421: case 45423: return 3;
        default: return 0;
    }
}

void OnMiniGameFeeAnswer(bool accepted, int32_t) {
    // A refusal sends nothing and leaves all state as it was.
    if (!accepted) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest36();
}

void OnRestFeeAnswer(bool accepted, int32_t) {
    if (!accepted) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest35();
}

void HandleMiniGameFee(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t fee = house::NonNegative(in);
    AskFee("小游戏,需要要花银两 "_gbk + std::to_string(fee) + " 两"_gbk + "是否要使用？"_gbk, OnMiniGameFeeAnswer);
}

void HandleRestFee(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t fee = house::NonNegative(in);
    AskFee("休息要花银两 "_gbk + std::to_string(fee) + " 两"_gbk + "是否要休息？"_gbk, OnRestFeeAnswer);
}

void HandleBoardPriceSet(const std::string& body) { PriceSet(body, "设定棋盘价格成功 一次"_gbk, "设定棋盘价格失败"_gbk); }

void HandleBedPriceSet(const std::string& body) { PriceSet(body, "设定床的价格成功 一次"_gbk, "设定床的价格失败"_gbk); }

void HandleOvernightRest(const std::string& body) {
    // The money is already updated when this returns, before the rest begins or the shortage is
    // told.
    const uint8_t result = PaidServiceResult(body);
    if (result == 1) StartOvernightRest();
    else if (result == 2) house::Notice("钱不够休息失败"_gbk);
}

void HandleGameBoardOpen(const std::string& body) {
    const uint8_t result = PaidServiceResult(body);
    if (result == 2) return house::Notice("钱不够,不能使用"_gbk);
    if (result != 1) return;
    // Reached only with result 1; the flag on the housing controller is set after the window is
    // opened.
    housewin::OpenGameBoard();
    if (auto* home = find<Tmirv_homeHandle>()) home->gameBoardOpen = 1;
}

void HandleSafeBoxOwned(const std::string&) {
    // The porter may now carry to the safe box; the storage menu stops refusing it.
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->hasStrongBox = true;
}

PorterDelivery HandlePorterDelivery(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t item = in.U16();
    in.Require();
    // The message names the item but no amount, so the count comes from the table above: item
    // 28007 gives 5 and 45001 gives 3. An item outside it is still announced, with 0, but nothing
    // is added to the role.
    const int32_t n = PorterDeliveryCount(item);
    house::Notice("脚夫帮你送来"_gbk + std::to_string(n) + "个"_gbk + house::ItemName(item));
    if (n > 0)
        if (auto* role = find<Tzor_Role>()) role->ChangeItemCount(item, n, 0);
    // The count is returned even when no role was there to receive the items.
    return {item, n};
}
