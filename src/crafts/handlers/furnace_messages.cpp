/*
 * Applies the server's furnace messages to one program-wide furnace record, the furnace window and
 * the run counter held by the skill object. A result message drives the cycle: products go to the
 * bag, then the code decides between starting the next run and stopping the furnace. Windows,
 * cursor, role and item table are looked up anew for each message and skipped when absent.
 */
#include "crafts/handlers/furnace_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/mirv_goldstove.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

FurnaceState& TheFurnaceState() {
    static FurnaceState state;
    return state;
}

namespace {

// The furnace window, when it was ever made, follows the server: the tick its current run started (0
// stops it), its next run, its finished flag. Without it the rest is done all the same.
void SetStartTime(uint32_t tick) {
    if (auto* w = find<Tmirv_GoldStoveForm>()) w->startTime = tick;
}

void PlainPointer() {
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetMode(0);
        cursor->SetActionMode(false);
    }
}

void StopFurnace() {
    SetStartTime(0);
    PlainPointer();
}

}  // namespace

uint32_t ServantMoneyThreshold(uint8_t grade, uint8_t kind) {
    static constexpr uint32_t table[4][2] = {{220, 340}, {220, 370}, {320, 420}, {320, 470}};
    // Grade 0 would index row -1, so the ranges are tested before the lookup. Grade 2 with kind 1
    // reads table[1][0], which is 220.
    if (grade < 1 || grade > 4 || kind < 1 || kind > 2) return 0;
    return table[grade - 1][kind - 1];
}

void HandleServantState(const std::string& body) {
    FurnaceState& f = TheFurnaceState();
    f.kind = bytes::At(body, 1);
    f.level = bytes::GetU16(body, 2);
    const int32_t experience = bytes::GetI32(body, 4);
    if (experience < 0) throw RangeError();
    f.experience = experience;
}

void HandleFurnaceStarted(const std::string&) { SetStartTime(FrameTick); }

void HandleFurnaceResult(const std::string& body) {
    const uint16_t item = bytes::GetU16(body, 1), value = bytes::GetU16(body, 3);
    const uint8_t state = bytes::At(body, 5), count = bytes::At(body, 6);
    auto* role = find<Tzor_Role>();
    if (role)
        for (uint8_t i = 0; i < count; ++i) role->AddItem(item, value, state, 0);
    auto* skill = find<Tmirv_HighLevelSkill>();
    // With a servant hired, the run count is left as it is and money is tested. Grade 3 with kind
    // 2 needs 420, so 419, or no role at all, stops the furnace and returns before the product
    // notice.
    if (skill && skill->servantHired) {
        const uint32_t need = ServantMoneyThreshold(skill->servantGrade, TheFurnaceState().kind);
        if (need != 0 && (!role || role->Money() < need)) {
            StopFurnace();
            notices::Notice("雇用仆人状态下 金钱不足"_gbk);
            return;
        }
    } else if (skill && skill->remainingRuns > 0) {
        // Counted down before the test below: the last run takes 1 to 0, which stops the furnace.
        --skill->remainingRuns;
    }
    if (skill && skill->remainingRuns > 0) {
        if (auto* w = find<Tmirv_GoldStoveForm>()) w->RefineNext();
    } else {
        StopFurnace();
    }
    // Item 0 stands for a failed run.
    if (item != 0) {
        const auto* table = find<Tzor_ItemTable>();
        notices::Notice("得到"_gbk + (table ? table->NameOf(item) : std::string()));
    } else {
        notices::Notice("合成失败"_gbk);
    }
    if (auto* w = find<Tmirv_GoldStoveForm>()) w->ready = true;
}

void HandleServantDismissed(const std::string&) {
    notices::Notice("钱不够 仆人已解雇, 需重设炼炉状态"_gbk);
    // With the count at zero, a result that still arrives takes the stopping branch instead of
    // calling RefineNext.
    if (auto* skill = find<Tmirv_HighLevelSkill>()) skill->remainingRuns = 0;
    StopFurnace();
}
