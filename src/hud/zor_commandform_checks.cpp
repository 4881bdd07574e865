/*
 * Runs an ordered table of refusal tests over a snapshot of the game state and stops at the first
 * test that refuses. Each test returns an empty verdict to let the command pass, or a refusal
 * whose notice may be empty. The first two tests work without a command number. The position is
 * then mapped to one, and the remaining tests use it. Entry order decides which notice a player
 * sees when several conditions hold at once.
 */
#include "hud/zor_commandform_checks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/gbk.h"
#include "hud/zor_commandform_table.h"

namespace {

using CcVerdict = std::optional<CommandRefusal>;

// Both ends are inclusive, so a single number is written twice, as in {1010, 1010}.
struct CcRange {
    int32_t first, last;
};

bool CcIn(int32_t n, std::initializer_list<CcRange> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [n](CcRange r) { return n >= r.first && n <= r.last; });
}

// This is an engaged optional with an empty notice, so it still stops the command. CcVerdict{} is
// the disengaged value that means "passed"; swapping the two would silently let commands through.
CcVerdict CcSilent() { return CommandRefusal{}; }
CcVerdict CcNotice(const std::string& text) { return CommandRefusal{text}; }

bool CcMerchantFace(uint8_t face) { return CcIn(face, {{11, 18}, {138, 145}}); }

// One common check: its step in the order the commands pass them, and the test over the snapshot and the
// command number (the position number for the two checks before the mapping).
struct CcCheck {
    // Stored explicitly because step 3 has no entry here, so from step 4 on the array index no
    // longer gives the step.
    int32_t step;
    CcVerdict (*test)(const CommandCheckState& s, int32_t command);
};

constexpr std::array<CcCheck, 16> CcChecks{{
    {1, [](const CommandCheckState& s, int32_t) { return s.quizOpen ? CcNotice("「智力大挑战活动尚未结束」"_gbk) : CcVerdict{}; }},
    {2, [](const CommandCheckState& s, int32_t) { return s.famousFightOpen ? CcSilent() : CcVerdict{}; }},
    // step 3 maps the position number to the command number (see RunCommonCommandChecks)
    {4, [](const CommandCheckState& s, int32_t) {
         // Map 15934 lies between the last two ranges and passes.
         if (CcIn(s.sceneMap, {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}}))
             return CcNotice("特殊场景不能使用此指令"_gbk);
         return CcIn(s.sceneMap, {{17004, 17004}, {17011, 17090}}) ? CcSilent() : CcVerdict{};
     }},
    {5, [](const CommandCheckState& s, int32_t) { return s.lightnessJump ? CcNotice("轻功跳跃中,不得使用此指令"_gbk) : CcVerdict{}; }},
    {6, [](const CommandCheckState& s, int32_t c) { return s.modalOpen && c != 1010 ? CcSilent() : CcVerdict{}; }},
    {7, [](const CommandCheckState& s, int32_t c) { return c > 1007 && c != 1010 && s.casinoLobby ? CcSilent() : CcVerdict{}; }},
    {8, [](const CommandCheckState& s, int32_t c) { return s.drillOpen && c != 1010 && c != 2024 ? CcSilent() : CcVerdict{}; }},
    {9, [](const CommandCheckState& s, int32_t c) {
         // Kind 10 refuses whatever the command is, while kind 3 below still lets through numbers
         // up to 1007 and 1010.
         if (s.sceneKind == 10) return CcSilent();
         return s.sceneKind == 3 && c > 1007 && c != 1010 ? CcSilent() : CcVerdict{};
     }},
    {10, [](const CommandCheckState& s, int32_t) { return s.takeQuota && !s.takeQuota() ? CcSilent() : CcVerdict{}; }},
    {11, [](const CommandCheckState& s, int32_t c) {
         // Outside scene kind 2 the check passes at once. Inside it this is a list of what stays
         // allowed: 2002 passes, 2000 gets the notice.
         if (s.sceneKind != 2 || CcIn(c, {{1000, 1007}, {1010, 1010}, {2002, 2003}, {3002, 3002}})) return CcVerdict{};
         return CcNotice("战斗中，不得执行本指令"_gbk);
     }},
    {12, [](const CommandCheckState& s, int32_t c) {
         // A status of exactly 70 still passes; 71 is the first value refused.
         return CcIn(c, {{1011, 4024}, {8000, 8000}}) && s.comaStatus > 70 ? CcNotice("昏迷中......"_gbk) : CcVerdict{};
     }},
    {13, [](const CommandCheckState& s, int32_t c) {
         if (s.vehicle == 0) return CcVerdict{};
         // The second list cuts holes in the first: aboard a vehicle 2010 is refused, 2011 passes,
         // and 4000 to 5000 lie outside both blocks.
         const bool listed = (CcIn(c, {{1011, 3999}}) && !CcIn(c, {{2001, 2001}, {2011, 2012}, {2017, 2017}})) ||
                             CcIn(c, {{5001, 7999}});
         if (!listed) return CcVerdict{};
         // Integer division leaves the hundreds: vehicle 512 gives 5 and gets the ferry text, 312
         // gives 3 and gets the carriage text.
         const int32_t kind = s.vehicle / 100;
         return CcNotice(kind == 5 || kind == 6 ? "在渡轮上，不得执行本指令"_gbk : "在马车上，不得执行本指令"_gbk);
     }},
    {14, [](const CommandCheckState& s, int32_t c) {
         if (!s.prisonMap) return CcVerdict{};
         switch (c) {
         case 2000: return CcNotice("被关在监狱内的玩家，不可使用战斗指令"_gbk);
         case 2014: return CcNotice("被关在监狱内的玩家，不可使用抓拿公敌指令"_gbk);
         case 8002: return CcNotice("被关在监狱内的玩家，不可使用拍卖指令"_gbk);
         case 8004: return CcNotice("被关在监狱内的玩家，不可使用安全交易指令"_gbk);
         default: return CcVerdict{};
         }
     }},
    {15, [](const CommandCheckState& s, int32_t c) {
         if (s.ownMap != 1802) return CcVerdict{};
         // An allow list: a newly added command is refused on map 1802 until its number is entered
         // here.
         constexpr std::array<int32_t, 6> allowed{1008, 2023, 2024, 5003, 8008, 8011};
         return std::find(allowed.begin(), allowed.end(), c) != allowed.end() ? CcVerdict{}
                                                                             : CcNotice("狱中不能使用任何指令"_gbk);
     }},
    {16, [](const CommandCheckState& s, int32_t c) {
         if (!CcMerchantFace(s.face)) return CcVerdict{};
         return CcIn(c, {{1005, 1005}, {2000, 2016}, {2019, 2020}, {3000, 3011}, {8000, 8000}})
                    ? CcNotice("商人,不能使用此指令"_gbk)
                    : CcVerdict{};
     }},
    {17, [](const CommandCheckState& s, int32_t c) {
         if (!s.handOver || s.masked) return CcVerdict{};
         // Map 15049 frees 2008 to 2012: command 2010 is refused silently elsewhere but passes
         // there.
         const CcRange team = s.ownMap == 15049 ? CcRange{2013, 2020} : CcRange{2008, 2020};
         return CcIn(c, {{1003, 1004}, {1006, 1006}, {1008, 1009}, {1012, 1012}, {2000, 2000}, {2003, 2006}, team,
                         {2022, 2025}, {3004, 3006}, {3009, 3011}, {5000, 5028}})
                    ? CcSilent()
                    : CcVerdict{};
     }},
}};

}  // namespace

CommandCheckResult RunCommonCommandChecks(const CommandCheckState& state, int32_t positionNumber) {
    CommandCheckResult result;
    std::optional<int32_t> command;
    for (const CcCheck& check : CcChecks) {
        // The mapping runs once, just before step 4. Steps 1 and 2 have been tested by then, so
        // their refusals win even for a position that maps to no command.
        if (check.step > 3 && !command) {
            command = commandpanel::CommandOfPosition(positionNumber);
            if (!command) {
                result.refusal = CommandRefusal{};
                result.failedStep = 3;
                return result;
            }
        }
        // Before the mapping, value_or hands the test the raw position number.
        if (auto refusal = check.test(state, command.value_or(positionNumber))) {
            result.refusal = std::move(refusal);
            result.failedStep = check.step;
            return result;
        }
    }
    result.command = command;
    return result;
}
