/*
 * Mirrors a repair between two players into one session object, message by message. An offer
 * creates the session and opens the window; later messages change its grids, recipe or price text
 * if it exists, and a refusal, cancellation or disconnection ends in CloseRepair. Whether the
 * local player is the repairer is read from the skill object's pickedTarget flag, so clearing the
 * flags also changes how later end messages are taken.
 */
#include "crafts/handlers/repair_messages.h"

#include <algorithm>
#include <memory>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/mirv_repairform.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/stalls/vosk_compos.h"
#include "ui/form_instance.h"
#include "world/own_character.h"
#include "world/zor_man.h"

namespace {

// Sole owner of the session. Null means that no repair is running, and a pointer got from
// TheRepairSession dangles once CloseRepair has reset this.
std::unique_ptr<RepairSession>& Session() {
    static std::unique_ptr<RepairSession> session;
    return session;
}

int32_t NonNegative(bytes::Cursor& in, const char* what) {
    const int32_t v = in.I32();
    // Tested before the sign, so a body cut short is reported as such and not judged by whatever
    // value the read gave.
    in.Require();
    if (v < 0) throw RangeError(what);
    return v;
}

// Reads five bytes without checking them; the caller must call Require after its own last read and
// before it uses the cell.
RepairCell ReadCell(bytes::Cursor& in) {
    RepairCell c;
    c.item = in.U16();
    c.value = in.U16();
    c.state = in.U8();
    return c;
}

void ClearFlags() {
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->pickedTarget = skills->pickedSelf = 0;
}

bool IsRepairer() {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    return skills && skills->pickedTarget != 0;
}

void Cancel() {
    notices::Notice("对方已取消要修复"_gbk);
    CloseRepair();
}

// The item's recipe from the table the composition windows read (made here when no window has made
// it yet); product 0 when the table holds none.
RecipeRecord RecipeOfItem(uint16_t item) {
    if (!find<TVosk_ComPos>()) make<TVosk_ComPos>();
    const RecipeRecord* r = find<TVosk_ComPos>()->RecipeOf(item);
    return r ? *r : RecipeRecord{};
}

void RemoveFirst(std::vector<RepairCell>& grid, const RepairCell& cell) {
    // Equality covers item, value and state. One match is erased, so of two equal cells one stays,
    // and without a match the grid is unchanged.
    if (auto it = std::find(grid.begin(), grid.end(), cell); it != grid.end()) grid.erase(it);
}

}  // namespace

RepairSession* TheRepairSession() { return Session().get(); }

void CloseRepair() {
    ClearFlags();
    // The repair is over: the command panel's repair flag goes with it.
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->repairFlag = false;
    // The flags are already cleared here, so a call without a session still resets them and a
    // repeated call does no harm to the window.
    if (!Session()) return;
    // The window is closed while the session still exists, so anything Close runs can still read
    // it; the reset has to come last.
    if (auto* w = find<Tmirv_HighLevelSkillRepair>()) w->Close();
    Session().reset();
}

void HandleRepairOffer(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t repairer = NonNegative(in, "189/11: negative repairer id");
    // Read for the check alone; the value is not kept.
    NonNegative(in, "189/11: negative value");
    // The player's own offer opens the window without a notice. For another player missing from
    // the directory the notice appears without a name.
    if (repairer != OwnCharacterId()) {
        auto* players = find<Tzor_PlayerManager>();
        const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(repairer)) : nullptr;
        notices::Notice((p ? p->GetName() : std::string()) + "要修复你的物品"_gbk);
    }
    // A repeated offer keeps the present session with its grids and price.
    if (!Session()) Session() = std::make_unique<RepairSession>();
    Session()->open = true;
    FormInstance<Tmirv_HighLevelSkillRepair>().Open();
}

void HandleRepairItemPlaced(const std::string& rest) {
    bytes::Cursor in(rest);
    const RepairCell cell = ReadCell(in);
    const uint8_t placed = in.U8();
    in.Require();
    // Any value but 1 is a cancellation. It is tested before the session lookup because Cancel
    // must notify the player even when no session exists.
    if (placed != 1) return Cancel();
    RepairSession* s = TheRepairSession();
    if (!s) return;
    s->item.push_back(cell);
    // An item of a block of eight is repaired by the recipe of its block's first item.
    s->recipe = RecipeOfItem(repairrules::RecipeItemOf(cell.item));
}

void HandleRepairToolPlaced(const std::string& rest) {
    bytes::Cursor in(rest);
    const RepairCell cell = ReadCell(in);
    const uint8_t placed = in.U8();
    in.Require();
    if (placed != 1) return Cancel();
    if (RepairSession* s = TheRepairSession()) s->tools.push_back(cell);
}

void HandleRepairToolRemoved(const std::string& rest) {
    bytes::Cursor in(rest);
    const RepairCell cell = ReadCell(in);
    in.Require();
    if (RepairSession* s = TheRepairSession()) RemoveFirst(s->tools, cell);
}

void HandleRepairCrystal(const std::string& rest) {
    bytes::Cursor in(rest);
    // Unlike the tool messages, the action byte comes before the cell: seven bytes in all. Action
    // 1 adds the crystal, 2 removes it, and other values change nothing.
    const uint8_t action = in.U8();
    const RepairCell cell = ReadCell(in);
    const uint8_t accepted = in.U8();
    in.Require();
    if (accepted != 1) return Cancel();
    RepairSession* s = TheRepairSession();
    if (!s) return;
    if (action == 1) s->crystals.push_back(cell);
    else if (action == 2) RemoveFirst(s->crystals, cell);
}

void HandleRepairPrice(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t price = NonNegative(in, "189/16: negative price");
    if (RepairSession* s = TheRepairSession()) s->priceText = std::to_string(price);
}

void HandleRepairEnd(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t other = NonNegative(in, "189/17: negative id");
    const uint8_t how = in.U8();
    in.Require();
    const bool fromOther = other != OwnCharacterId();
    switch (how) {
    case 1:
        // The repairer's flags stay set after the agreement, because a later end message asks
        // IsRepairer again; the other side's are cleared.
        if (IsRepairer()) {
            notices::Notice("对方已同意要你修复"_gbk);
        } else {
            notices::Notice("对方已同意要修复"_gbk);
            ClearFlags();
        }
        break;
    case 2:
        // The side that is not repairing leaves through Cancel, which both notifies and closes.
        // The repairer is told of a refusal when the id is the other player's, but the repair
        // closes either way.
        if (!IsRepairer()) return Cancel();
        if (fromOther) notices::Notice("对方已拒绝要你修复"_gbk);
        CloseRepair();
        break;
    case 3:
        if (fromOther) notices::Notice("对方断线 停止修复"_gbk);
        CloseRepair();
        break;
    default: break;
    }
}
