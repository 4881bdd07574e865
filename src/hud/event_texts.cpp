/*
 * Turns event and battle state into positioned text items, then paints them over the screen.
 * DrawEventTexts collects the remaining counter first, then the score board if the battle hook
 * yields a kind and number, and paints in that order. Values come from the panel, the player's
 * role and the hooks of one shared EventTextSources, and each hook is tested before it is called.
 * Building a board is not a pure read: the guard board also expires timed state on the panel,
 * which is why the panel is passed there without const.
 */
#include "hud/event_texts.h"

#include "base/global.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "world/zor_controlform_events.h"

// The static local is built on the first call, so hooks can be set from any start-up order and all
// callers share the one instance.
EventTextSources& TheEventTextSources() {
    static EventTextSources sources;
    return sources;
}

namespace eventtexts {

std::string KindName(int32_t kind) {
    switch (kind) {
        case 1: return "盗贼"_gbk;
        case 2: return "妖物"_gbk;
        case 3: return "黄金猪"_gbk;
        case 4: return "鬼怪"_gbk;
        default: return {};
    }
}

std::string VerseCharacter(int32_t verse, int32_t j) {
    static const std::array<std::string, 20> verses = {
        "夫为剑者示之以虚"_gbk, "摇挽得宜展放得当"_gbk, "回环上下或左或右"_gbk, "圆转自如轻捷便利"_gbk,
        "避虚就实以短破长"_gbk, "行云流水任意为之"_gbk, "电掣昆吾遥晃太阳"_gbk, "一升一降错步身藏"_gbk,
        "摇头进步风驰雷响"_gbk, "滚千连环上下兼防"_gbk, "左进青龙双指探爪"_gbk, "右行单凤独挑朝阳"_gbk,
        "撒花盖顶能遮前后"_gbk, "马步之中作用此方"_gbk, "蝴蝶双飞疾射少阳"_gbk, "梨花舞袖飘忽无向"_gbk,
        "凤凰扬翅乾坤变幻"_gbk, "掠膀连肩独劈雨旁"_gbk, "进步满空明月光华"_gbk, "野马回头剑气长江"_gbk};
    // Both indices count from 1 and are checked before the subtractions below, since a 0 converted
    // to size_t would become a huge offset.
    if (verse < 1 || verse > 20 || j < 1 || j > 8) return {};
    const std::string& v = verses[static_cast<size_t>(verse - 1)];
    // Every character of a verse is two GBK bytes.
    const size_t at = static_cast<size_t>(j - 1) * 2;
    // Character 8 starts at byte 14 and just fits a verse of 16 bytes. The length test also keeps
    // substr from throwing on a shorter verse.
    return at + 2 <= v.size() ? v.substr(at, 2) : std::string();
}

std::vector<std::string> ScoreLevelTexts() { return {"0", "1260", "900", "540"}; }

}  // namespace eventtexts

namespace {

int32_t EtCount(EventTextSources::Count which) {
    auto& s = TheEventTextSources();
    return s.managerCount ? s.managerCount(which) : 0;
}

std::string EtNum(int64_t v) { return std::to_string(v); }

std::string EtRanked(int32_t j, const EventTextSources::NamedCount& e) {
    return std::to_string(j) + ". " + e.name + ": " + std::to_string(e.count);
}

// Rows keep the place of their entry: the third entry of the first list sits at y 242 even when
// the second has no count, so a gap stays instead of the ranks moving up.
void EtKillBoard(std::vector<EventTextItem>& out, const EventTextSources::KillBoard& k, int32_t listX,
                 bool secondList) {
    // The values after the colour are big, shadow and wrap width, in that order; swapping the two
    // flags still compiles.
    out.push_back({700, 14, "人斩值:"_gbk + EtNum(k.killValue), 0xFFE0, false, true, 400});
    for (int32_t j = 1; j <= 5; ++j) {
        const auto& e = k.first[static_cast<size_t>(j - 1)];
        if (e.count != 0) out.push_back({listX, 200 + 14 * j, EtRanked(j, e), 0xFFE0, false, false, 400});
    }
    if (!secondList) return;
    for (int32_t j = 1; j <= 5; ++j) {
        const auto& e = k.second[static_cast<size_t>(j - 1)];
        // Unlike the first list, an entry here also needs a name, so one whose code gave no name
        // is left out even with a count.
        if (e.count != 0 && !e.name.empty()) out.push_back({650, 350 + 14 * j, EtRanked(j, e), 0xFFE0, false, false, 400});
    }
}

// Board 211400: score and level, the verse slots, the countdown of the last twelve seconds.
void EtVerseBoard(std::vector<EventTextItem>& out, Tzor_ControlForm& p, uint32_t now) {
    out.push_back({460, 14, "累积分数:"_gbk + EtNum(p.Score) + " " + "≥"_gbk + p.ScoreRankText(), 0xFC00, true, false, 400});
    // PictureSet is the verse number, and 0 means no verse is chosen.
    if (p.GameMode == 1 && p.PictureSet != 0) {
        for (int32_t j = 1; j <= 8; ++j) {
            const auto& slot = p.PairsB[static_cast<size_t>(j - 1)];
            if (slot.a == 0 || slot.b == 0 || slot.flag != 1) continue;
            // The x comes from the slot number, from 200 for slot 1 to 480 for slot 8, so
            // characters still missing leave their places blank.
            out.push_back({160 + 40 * j, 160, eventtexts::VerseCharacter(p.PictureSet, j), 0xFC00, true, false, 160});
        }
    }
    if (p.CountdownOff == 0) {
        // The number shown counts up from 0. The unsigned difference survives a tick wrap: start
        // 4294967000 and now 704 give 1000 ms, so 1. A start later than now gives a huge value,
        // which the limit below hides.
        const uint32_t s = (now - p.CountdownStart) / 1000;
        if (s <= 12) out.push_back({430, 240, EtNum(s), 0xF800, true, false, 200});
    }
}

// Board 1713300: the timed message, then the guard countdown of ten seconds. The countdown runs from the
// guard's start that sub-code 138 sets (BossMarkTime), not from the tick the marks of 134 and 137 came.
void EtGuardBoard(std::vector<EventTextItem>& out, Tzor_ControlForm& p, uint32_t now) {
    if (!p.BannerText.empty()) {
        if (p.BannerShowing(now)) {
            out.push_back({255, 14, p.BannerText, 0xFC00, true, false, 400});
        } else {
            // Empty text is what makes later calls skip the banner, so it is cleared together with
            // its timing.
            p.BannerText.clear();
            p.BannerSeconds = 0;
            p.BannerStart = 0;
        }
    }
    if (p.BossMarkState == 2 && p.BossMarkTime != 0) {
        const uint32_t s = (now - p.BossMarkTime) / 1000;
        // Whole seconds are compared, so 10 stays up until 10999 ms and the reset happens from
        // 11000 ms on. It is done while building this board, not by a timer.
        if (s > 10) {
            p.BossMarkTime = 0;
            Tzor_ControlForm::ClearPairs(p.PairsD);
            p.BossMarkState = 0;
        } else {
            out.push_back({430, 240, EtNum(s), 0xF800, true, false, 200});
        }
    }
}

}  // namespace

std::vector<EventTextItem> RemainingCounterTexts(const Tzor_ControlForm& panel, const Tzor_ControlEvents* events) {
    std::vector<EventTextItem> out;
    if (!events) return out;
    const int32_t kind = events->state;
    const std::string text = "剩余"_gbk + eventtexts::KindName(kind) + "："_gbk + EtNum(panel.EventValue);
    // Kind 4 shows whatever the phase and layout are; kinds 1 to 3 need a phase other than 0. An
    // unknown kind has an empty name and matches neither branch.
    if (kind == 4) {
        out.push_back({panel.left + 570, panel.top - 60, text, 0xFC00, true, false, 200});
        if (TheEventTextSources().gameMasterMode && TheEventTextSources().gameMasterMode())
            out.push_back({panel.left + 570, panel.top - 40,
                           EtNum(EtCount(EventTextSources::Monsters)),
                           0xFC00, true, false, 200});
    } else if (events->phase != 0 && kind >= 1 && kind <= 3) {
        // Layout state 0 lifts the counter 40 pixels: with the panel's top at 500 it stands at 400
        // instead of 440.
        const int32_t dy = panel.layoutState == 0 ? -100 : -60;
        out.push_back({panel.left + 570, panel.top + dy, text, 0xFC00, true, false, 200});
    }
    return out;
}

namespace {

// The own character's slaying value and the battle's top list, as the contest messages left them.
EventTextSources::KillBoard EtRoleKills() {
    EventTextSources::KillBoard board;
    // Without a role the board stays at its defaults, so the heading shows 0 and no rows follow.
    if (const auto* role = find<Tzor_Role>()) {
        board.killValue = role->KillValue;
        // The bound is the board's five places, so BattleTopList must hold at least that many
        // entries.
        for (size_t i = 0; i < board.first.size(); ++i)
            board.first[i] = {role->BattleTopList[i].text, role->BattleTopList[i].value};
    }
    return board;
}

}  // namespace

// A kind or number without a case gives an empty list. Board positions are fixed screen
// coordinates, unlike the counter's, which follow the panel.
std::vector<EventTextItem> ScoreBoardTexts(Tzor_ControlForm& p, int32_t kind, int32_t number, uint32_t now) {
    std::vector<EventTextItem> out;
    auto& src = TheEventTextSources();
    switch (kind) {
        case 5:
            if (number >= 9606 && number <= 9613) EtKillBoard(out, EtRoleKills(), 600, false);
            break;
        case 14:
            switch (number) {
                case 211200: out.push_back({460, 14, "累积击杀的NPC数量:"_gbk + EtNum(p.NpcKills), 0xFC00, true, false, 400}); break;
                case 211400: EtVerseBoard(out, p, now); break;
                case 251200:
                case 251301:
                    out.push_back({580, 14, "击杀数量:"_gbk + EtNum(EtCount(EventTextSources::Kills)), 0xF800, false, false, 400});
                    break;
                case 1713300: EtGuardBoard(out, p, now); break;
                case 1713400:
                    out.push_back({260, 14, "成功护送:"_gbk + EtNum(EtCount(EventTextSources::Escaped)) + "位村民逃离"_gbk, 0xFC00, true, false, 400});
                    out.push_back({580, 14, "「被杀死村民数量」:"_gbk + EtNum(EtCount(EventTextSources::Killed)), 0xF800, false, false, 400});
                    break;
                case 1736404:
                    out.push_back({700, 14, "殲敵數:"_gbk + EtNum(EtCount(EventTextSources::Counter)), 0xFFE0, false, true, 400});
                    break;
                case 1736603:
                    // The "/30" is plain text; the count before it is not capped.
                    out.push_back({634, 14, "目前捡取火把:"_gbk + EtNum(EtCount(EventTextSources::Counter)) + "/30", 0xFFE0, false, true, 400});
                    break;
                default: break;
            }
            break;
        case 23:
        case 31: {
            static const std::array<std::string, 3> camps = {"九霄剑盟"_gbk, "日月神教"_gbk, "五毒教"_gbk};
            static constexpr std::array<int32_t, 3> xs = {120, 350, 580};
            static constexpr std::array<uint16_t, 3> colours = {0xFFE0, 0xFC00, 0x07FF};
            // With no hook set, the three camps are still listed, each with 0.
            const std::array<int32_t, 3> scores = src.campScores ? src.campScores() : std::array<int32_t, 3>{};
            for (size_t i = 0; i < 3; ++i) out.push_back({xs[i], 14, camps[i] + ":" + EtNum(scores[i]), colours[i], false, true, 400});
            break;
        }
        case 25: EtKillBoard(out, src.battleRecordKills ? src.battleRecordKills() : EventTextSources::KillBoard{}, 650, true); break;
        case 26: {
            // Each row holds the x of the name, of the level and of the proficiency, then the
            // shared y. The third slot reuses the first one's columns 16 pixels lower.
            static constexpr std::array<std::array<int32_t, 4>, 3> at = {{{10, 156, 246, 6}, {420, 566, 656, 6}, {10, 156, 246, 22}}};
            for (size_t i = 0; i < 3; ++i) {
                const auto& s = p.SkillSlots[i];
                // An empty slot is skipped without moving the others, as positions go by slot
                // index.
                if (s.skill <= 0) continue;
                const auto& a = at[i];
                out.push_back({a[0], a[3], s.name, 0xFFE0, false, true, 400});
                out.push_back({a[1], a[3], "等级:"_gbk + EtNum(s.shortValue), 0xFFE0, false, true, 400});
                out.push_back({a[2], a[3], "熟练度:"_gbk + EtNum(s.value), 0xFFE0, false, true, 400});
            }
            break;
        }
        case 28: {
            if (number < 1739000 || number > 1739600) break;
            static const std::array<std::string, 3> ranks = {"第1名:"_gbk, "第2名:"_gbk, "第3名:"_gbk};
            const auto teams = src.leadingTeams ? src.leadingTeams() : std::array<EventTextSources::NamedCount, 3>{};
            for (size_t j = 0; j < 3; ++j) {
                const auto& t = teams[j];
                const std::string entry = t.name.empty() ? "从缺"_gbk : t.name + "(" + EtNum(t.count) + ")";
                // The rows fall at y 5, 21 and 37, and the own count below continues the same step
                // of 16 at 53.
                out.push_back({10, 16 * static_cast<int32_t>(j + 1) - 11, ranks[j] + entry, 0xFFE0, false, true, 400});
            }
            out.push_back({10, 53, "自 己:"_gbk + EtNum(src.ownTeamCount ? src.ownTeamCount() : 0), 0xFFE0, false, true, 400});
            break;
        }
        // With the button's top at -50 the text stands at y 500; without a button it stands at
        // 550.
        case 29:
            // The pigeon's replay button top is already relative to the panel (a negative place above it).
            out.push_back({596, 550 + (p.replayButton ? p.replayButton->top : 0),
                           "剩余圣诞树:"_gbk + EtNum(EtCount(EventTextSources::Trees)), 0xFC00, true, false, 400});
            break;
        default: break;
    }
    return out;
}

void DrawEventTexts(Tzor_ControlForm& panel, uint32_t now) {
    std::vector<EventTextItem> items = RemainingCounterTexts(panel, ControlEvents());
    auto& src = TheEventTextSources();
    // An unset hook counts as no battle, and the remaining counter is still drawn.
    if (const auto battle = src.battle ? src.battle() : std::nullopt) {
        std::vector<EventTextItem> board = ScoreBoardTexts(panel, battle->first, battle->second, now);
        items.insert(items.end(), board.begin(), board.end());
    }
    UiPainter& paint = Painter();
    // Later items paint over earlier ones, so the board lies above the counter where they overlap.
    for (const EventTextItem& t : items)
        paint.DrawText(t.big ? 2 : 0, t.x, t.y, t.shadow ? 1 : 0, t.colour, 0x0000, t.width, 15, t.text, true);
}
