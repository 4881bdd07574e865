/*
 * Builds the texts and picture cells laid over the battle scene as lists, paints those lists, and
 * runs the draw step of one participant. The list builders take fighters[0] as the own fighter and
 * read the others through the merged table; a single Draw loop then paints in push order, so a
 * background has to be pushed before its text. DrawParticipant instead goes from a depth-list
 * position to a merged record and on to its source, painting directly as it goes. Texts are GBK
 * strings, because the layout counts their bytes.
 */
#include "battle/score_board.h"

#include <algorithm>
#include <string>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/frametick.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/command_buttons.h"
#include "battle/draw_list.h"
#include "battle/field_map.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_renderer.h"
#include "martial/kf_sprites.h"
#include "media/zor_graph.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "platform/codepage.h"
#include "world/man_effects.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

// The hooks are built on the first call and shared by all callers, so wiring a hook through the
// returned reference takes effect for the board, the panels and the draw step alike.
ScoreBoardHooks& TheScoreBoardHooks() {
    static ScoreBoardHooks hooks;
    return hooks;
}

namespace {

using namespace boardslots;
constexpr uint16_t White = 0xFFFF, Blue = 0x001F, Green = 0x07E0, Magenta = 0xF81F, Red = 0xF800, Yellow = 0xFFE0;
// Ids above this bound are handled as units and ids below it as players.
constexpr int32_t NpcIds = 100'000'000;

BoardDraw Text(int32_t x, int32_t y, uint16_t colour, std::string text) {
    BoardDraw d;
    d.x = x, d.y = y, d.colour = colour, d.text = std::move(text);
    return d;
}
// ox and oy are the origin inside the picture, x and y the place in the scene. A negative column
// is not a real column: Draw replaces it with a running frame counter.
BoardDraw Cell(int32_t slot, int32_t row, int32_t column, int32_t ox, int32_t oy, int32_t w, int32_t h, int32_t x,
               int32_t y) {
    BoardDraw d;
    d.kind = BoardDraw::Cell;
    d.slot = slot, d.row = row, d.column = column, d.originX = ox, d.originY = oy, d.width = w, d.height = h;
    d.x = x, d.y = y;
    return d;
}
int32_t TextLength(const std::string& t) { return static_cast<int32_t>(t.size()); }
// Centred on x: each byte of the 16-pixel font is 8 pixels wide.
BoardDraw Centred(int32_t x, int32_t y, uint16_t colour, std::string text) {
    // This is half the width: a text of 8 bytes is 64 pixels wide and starts 32 pixels left of x.
    // It is measured before the text is moved away.
    const int32_t w = 4 * TextLength(text);
    return Text(x - w, y, colour, std::move(text));
}

int32_t OwnCharacterId(const TKesh_Fight&) { return BattleOwnCharacterId(); }

// The result points into the merged table itself, so a write through it changes the entry. An
// index outside the table gives null, which callers have to test.
Human* Merged(TKesh_Fight& fight, int32_t p) {
    if (p < 0 || static_cast<size_t>(p) >= fight.merged.size()) return nullptr;
    return &fight.merged[static_cast<size_t>(p)];
}

// The record the merged copy was taken from (the one that keeps what the draw step writes); null when the
// source is not in its table.
Human* Source(TKesh_Fight& fight, const Human& m) {
    if (m.sourceTable == 1 && m.sourceIndex < fight.fighters.size()) return &fight.fighters[m.sourceIndex];
    if (m.sourceTable == 2 && m.sourceIndex < fight.units.size()) return &fight.units[m.sourceIndex];
    return nullptr;
}

// A participant counts as visible when neither hiding flag is set, when it is the own character,
// or when the own fighter has seeHidden at 1. Note that the own character is recognised by kind
// here, not by id.
bool Visible(const TKesh_Fight& fight, const Human& p, int32_t ownId) {
    return (p.invisible == 0 && p.hiddenNpc == 0) || p.kind == ownId || fight.fighters[0].seeHidden == 1;
}

// Battle modes 5, 11, 13 and mode 12 on the headquarters maps 9601..9603 lay their panels lower.
bool LowPanels(const TKesh_Fight& fight, bool withMode15) {
    // Mode 15 counts only when the caller asks for it: the status panel does, the life panel does
    // not.
    const uint8_t mode = fight.battleKind;
    const int32_t number = fight.setup.battleNumber;
    return mode == 5 || mode == 11 || mode == 13 || (withMode15 && mode == 15) ||
           (mode == 12 && number >= 9601 && number <= 9603);
}

// Both ends of each range belong to the area.
bool PointerIn(const TKesh_Fight& fight, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    return fight.pointerX >= x0 && fight.pointerX <= x1 && fight.pointerY >= y0 && fight.pointerY <= y1;
}

BoardDraw PromptBack() { return Cell(Table5a, 0, 0, 0, 0, 226, 22, 290, 1); }

// Codes 0, 6 and 33, negative codes and codes above 999 get no leave prompt; for those the board
// turns to the event countdown instead.
bool LeavePromptCode(int32_t code) {
    return (code >= 1 && code <= 5) || (code >= 7 && code <= 32) || (code >= 34 && code <= 999);
}

// An unknown kind gives an empty text, which the caller takes as a sign to draw no countdown at
// all.
std::string EventText(uint8_t kind) {
    switch (kind) {
        case 0: return "光明顶总坛战再过 "_gbk;
        case 1: return "总坛攻防战再过 "_gbk;
        case 2: return "武林大会擂台战再过 "_gbk;
        case 3: return " 门派竞技再过 "_gbk;
        case 4: return "青岚玩家大对决再过 "_gbk;
        case 5: return "跨伺服器擂台战再过 "_gbk;
        default: return {};
    }
}

void LeavePrompt(TKesh_Fight& fight, std::vector<BoardDraw>& out) {
    const int32_t code = fight.resultCode;
    const int64_t t = fight.outcomeStopwatch.Elapsed();
    std::string tail, lead = "   ";
    const int32_t lastTwo = code % 100;
    // Only result codes ending in 11 or 22 leave by themselves, for example 11, 122 or 211. The
    // others wait for the player and keep the three-space lead in place of a seconds text.
    if (lastTwo == 11 || lastTwo == 22) {
        int64_t s = (15'000 - t) / 1'000;  // truncated toward zero: -999 ms still reads 0
        // At t = 14,001 the text first reads 0, and at t = 16,000 the division gives -1, so the
        // outcome is forced at 16 seconds, not at 15.
        if (s < 0) {
            // The flag has to be set before CheckOutcome so that the check finds it. Both run
            // again on later frames for as long as the code and the stopwatch still show an
            // expired countdown.
            fight.outcomeForce = 1;
            fight.CheckOutcome();
            s = 0;
        }
        tail = std::to_string(s) + " 秒"_gbk;
        lead.clear();
    }
    const uint8_t mode = fight.battleKind;
    // The summary needs a code ending in 22 and more than a second on the stopwatch, and four
    // modes leave it out. Its two cells join into one panel: the first is 74 pixels high from y
    // 206, so the second begins at 280.
    if (lastTwo == 22 && t > 1'000 && mode != 11 && mode != 13 && mode != 15 && mode != 17) {
        out.push_back(Cell(Table6a, 0, 0, 0, 0, 188, 74, 306, 206));
        out.push_back(Cell(Table6a, 0, 0, 0, 38, 188, 70, 306, 280));
        const BattleRoleValues v = ReadBattleRoleValues();
        const int64_t gained = static_cast<int64_t>(v.learnPoints) - fight.startLearnPoints;
        // Both amounts are read as unsigned 32-bit numbers before widening, so a value with its
        // top bit set counts as more than 2,147,483,647 instead of as negative. The 64-bit
        // difference can still go below zero when the amount has fallen.
        const int64_t money = static_cast<int64_t>(static_cast<uint32_t>(v.money)) -
                              static_cast<int64_t>(static_cast<uint32_t>(fight.startMoney));
        out.push_back(Text(335, 230, Yellow, "得到学点: "_gbk + std::to_string(gained)));
        out.push_back(Text(335, 250, Yellow, "累积学点: "_gbk + std::to_string(v.learnPoints)));
        out.push_back(Text(335, 270, Yellow, "得到实战经验: "_gbk + std::to_string(money)));
    }
    // The prompt stays away for the first second. The test comes after the countdown block, so
    // forcing the outcome does not depend on what is drawn.
    if (t <= 1'000) return;
    if (PointerIn(fight, 301, 499, 6, 21)) {
        out.push_back(PromptBack());
        out.push_back(Text(300, 5, Blue, lead + "点选滑鼠左键离开战场 "_gbk + tail));
    } else {
        out.push_back(Text(300, 5, White, lead + "按键盘任何键离开战场 "_gbk + tail));
    }
}

void EventCountdown(TKesh_Fight& fight, std::vector<BoardDraw>& out) {
    if (!fight.eventCountdown) return;
    const uint8_t mode = fight.battleKind;
    const int64_t t = fight.outcomeStopwatch.Elapsed();
    // With the 15-second limit and t = 3,500 the text shows 11, since 11,500 / 1,000 is cut down.
    // After the limit it stays at 0; this function only displays the time and ends nothing.
    const int64_t limit = mode == 11 || mode == 13 || mode == 15 ? 15'000 : 12'000;
    const int64_t s = std::max<int64_t>((limit - t) / 1'000, 0);
    // The beast's fall takes precedence over the event kind, and its text replaces the event's.
    if (fight.sacredBeastDown) {
        out.push_back(Text(300, 5, White, "圣兽毁灭,总坛攻防战结束 "_gbk + std::to_string(s) + " 秒"_gbk));
        return;
    }
    const std::string text = EventText(fight.eventKind);
    if (!text.empty()) out.push_back(Text(300, 5, White, text + std::to_string(s) + " 秒即将结束"_gbk));
}

}  // namespace

std::vector<BoardDraw> ScoreBoardDraws(TKesh_Fight& fight) {
    std::vector<BoardDraw> out;
    const Human& own = fight.fighters[0];
    // 1-3: the area skill being laid or cast, and the burst.
    if (own.areaSkill != 0 && own.areaCasting == 0) {
        out.push_back(Cell(TwelveBase + 11, 0, 0, 0, 0, 96, 30, 670, 140));
        // Counts 0 to 15 select pictures 16 down to 1. At a count of 16 the result is 0 and only
        // the label remains.
        const int32_t n = 16 - own.areaCount;
        if (n >= 1 && n <= 16) out.push_back(Cell(TwelveBase + n, 0, 0, 0, 0, 20, 30, 770, 140));
    }
    if (own.areaSkill != 0 && own.areaCasting == 1) {
        // The last two digits of the skill number do not matter: 412500 to 412599 all give 4125 -
        // 4124 = 1, and 414000 to 414099 give 16. Skills outside that span draw nothing.
        const int32_t n = own.areaSkill / 100 - 4124;
        if (n >= 1 && n <= 16) out.push_back(Cell(TwelveBase + n, 0, -1, 0, 0, 240, 120, 560, 100));
    }
    if (own.burstValue != 0) {
        // Burst values from 1 to 10 land on pictures 7 to 16; a larger one fails the range test
        // and is not drawn.
        const int32_t n = own.burstValue + 6;
        if (n >= 1 && n <= 16) out.push_back(Cell(TwelveBase + n, 0, -2, 0, 0, 240, 120, 610, 100));
    }
    // 4: the practice duel's countdown.
    if (fight.countdownText.IsShowing() && fight.countdownText.kind == 1) {
        std::string text;
        fight.countdownText.GetText(text);
        if (!text.empty()) {
            if (PointerIn(fight, 301, 499, 6, 21)) out.push_back(PromptBack());
            out.push_back(Text(300, 5, White, text));
        }
    }
    // 5, 6: the result's leave prompt or an event's countdown; the spectator's prompt.
    const bool watched = fight.setup.typeByte == 6 && fight.resultCode == 0;
    if (!watched) {
        if (LeavePromptCode(fight.resultCode))
            LeavePrompt(fight, out);
        else
            EventCountdown(fight, out);
    } else {
        const int32_t map = fight.setup.map;
        // On these maps the spectator sees just the label, without a hint on how to leave, and the
        // pointer position has no effect.
        if (map >= 17011 && map <= 17090) {
            out.push_back(Text(300, 5, White, "观战"_gbk));
        } else if (PointerIn(fight, 316, 452, 6, 21)) {
            out.push_back(PromptBack());
            out.push_back(Text(300, 5, Blue, " 点选滑鼠左键离开战场"_gbk));
        } else {
            out.push_back(Text(300, 5, White, "  按<F11> 键结束观战 "_gbk));
        }
    }
    return out;
}

std::string StatusName(int32_t type, int32_t counter) {
    // The type is the index, so the empty entries at 13, 14 and 23 keep the later names in place.
    // These are plain UTF-8 literals, which is why the return converts them, unlike the _gbk texts
    // elsewhere.
    static const char* const Names[28] = {
        "",       "醉",   "内伤",   "麻痹",       "走火入魔",   "中毒",   "封穴",   "气血失调", "流血",   "昏迷",
        "混乱",   "玉蜂毒", "生死符", "",           "",           "无力",   "赤炼毒", "豹胎易筋丸", "七心海棠毒", "寒冰毒",
        "情花毒", "冻伤",   "烧伤",   "",           "呕血",       "血流不止", "毒气攻心", "寒毒"};
    if (type < 1 || type > 27 || counter == 0) return {};
    // Type 23 is named by its counter: 50 still falls in the first band, 51 opens the second and
    // 151 the third. Above 250, or below zero, the text is empty.
    if (type == 23) {
        if (counter >= 1 && counter <= 50) return "重创「轻伤」"_gbk;
        if (counter >= 51 && counter <= 150) return "重创「重伤」"_gbk;
        if (counter >= 151 && counter <= 250) return "重创「骨折」"_gbk;
        return {};
    }
    return platform::Utf8ToGbk(Names[type]);
}

std::string EffectFlagName(int32_t flag) {
    switch (flag) {
        case 7: return "无敌"_gbk;
        case 8: return "中毒"_gbk;
        case 12: return "内力盾"_gbk;
        case 15: return "封穴"_gbk;
        case 16: return "爆击"_gbk;
        case 35: return "看隐形"_gbk;
        case 36: return "本身隐形"_gbk;
        case 37: return "抗魔法"_gbk;
        case 47: return "中毒后持续扣内力"_gbk;
        default: return {};
    }
}

namespace {

void SectPanel(TKesh_Fight& fight, const Human& p, int32_t x, int32_t y, std::vector<BoardDraw>& out) {
    const uint8_t mode = fight.battleKind;
    if (mode == 13 || mode == 19 || mode == 26) return;
    std::string name = FighterSectName(p.id, p.npcRecord);
    if (!name.empty()) out.push_back(Centred(x, y - 147, Green, std::move(name)));
}

// The organisation id comes from the role for the own fighter and from the player record in the
// man manager for everyone else. When that role or record cannot be found, the panel stays empty.
void OrganisationPanel(TKesh_Fight& fight, const Human& p, int32_t x, int32_t y, std::vector<BoardDraw>& out) {
    const uint8_t mode = fight.battleKind;
    if (mode == 19 || mode == 26) return;
    int32_t org = 0;
    if (p.id == fight.fighters[0].id) {
        const Tzor_Role* role = find<Tzor_Role>();
        if (!role) return;
        org = role->GetOrganizationId();
    } else {
        const Tzor_ManManager* men = find<Tzor_ManManager>();
        Tzor_Man* man = men ? men->FindMan(p.id) : nullptr;
        const Tzor_Player* record = man ? man->Player() : nullptr;
        if (!record) return;
        org = record->orgId;
    }
    std::string name = Tzor_ManManager::GetOrgName(org);
    if (!name.empty()) out.push_back(Centred(x, y - 108, Magenta, std::move(name)));
}

void StatusPanel(TKesh_Fight& fight, const Human& p, int32_t x, int32_t y, std::vector<BoardDraw>& out) {
    const int32_t e = LowPanels(fight, true) ? 30 : 38;
    int32_t j = 0;
    // Types are scanned in rising order and five lines are the limit, so with more conditions
    // active the lowest type numbers win. Lines are 17 pixels apart: with e = 38 the third one
    // sits at y + 34 - 38 = y - 4.
    for (int32_t type = 1; type <= 27 && j < 5; ++type) {
        const int32_t counter = p.statusSlots[static_cast<size_t>(type)];
        if (counter == 0) continue;
        const int32_t ly = y + 17 * j - e;
        // These two lines take their numbers from the role hook, not from the counter, which only
        // decides whether the line appears. With no hook wired the pair is value-initialised and
        // both numbers read 0.
        if (type == 13 || type == 14) {
            ScoreBoardHooks& h = TheScoreBoardHooks();
            const std::pair<int32_t, int32_t> poison = h.rolePoison ? h.rolePoison() : std::pair<int32_t, int32_t>{};
            const std::string text = type == 13 ? "中物品毒"_gbk + std::to_string(poison.first) + "等"_gbk
                                                : "中毒程度"_gbk + std::to_string(poison.second);
            out.push_back(Text(x - 40, ly, Green, text));
            ++j;
            continue;
        }
        std::string text = StatusName(type, counter);
        // A wound level outside the three bands takes no line.
        if (text.empty()) continue;
        out.push_back(Centred(x, ly, Green, std::move(text)));
        ++j;
    }
}

void TeamStatusPanel(TKesh_Fight& fight, const Human& p, int32_t x, int32_t y, std::vector<BoardDraw>& out) {
    // This is stricter than the common visibility test: a set invisible flag suppresses the list
    // even for the own character or with seeHidden on. The second flag is overcome by seeInvisible
    // at 1.
    if (p.invisible != 0 || (p.invisible2 != 0 && fight.fighters[0].seeInvisible != 1)) return;
    int32_t j = 0;
    for (int32_t flag = 1; flag <= 74 && j < 9; ++flag) {
        if (p.effectFlags[static_cast<size_t>(flag)] == 0) continue;
        std::string text = EffectFlagName(flag);
        // A flag without a name uses up none of the nine lines, because j grows only after a line
        // is pushed.
        if (text.empty()) continue;
        out.push_back(Centred(x, y + 17 * j - 38, Green, std::move(text)));
        ++j;
    }
}

void LifePanel(TKesh_Fight& fight, int32_t index, const Human& p, int32_t x, int32_t y, int32_t ownId,
               std::vector<BoardDraw>& out) {
    std::string text = std::to_string(p.life) + "/" + std::to_string(p.maxLife);
    bool shown = true;
    // For these two kinds with an owner the text shows the life lost: at life 30 of 100 it reads
    // 70/100.
    if ((p.kind == 60236 || p.kind == 60237) && p.ownerId > 0)
        text = std::to_string(p.maxLife - p.life) + "/" + std::to_string(p.maxLife);
    else if (p.kind >= 38699 && p.kind <= 38701)
        shown = false;
    else if ((p.kind >= 44009 && p.kind <= 44013) || (p.kind >= 44019 && p.kind <= 44021))
        text = "生命值/最大生命值"_gbk;
    // The shift is made before either text is placed, so it lowers the named life line along with
    // the normal one.
    if (LowPanels(fight, false) && p.camp == 1) y += 10;
    const bool npc = p.id > NpcIds;
    if (shown) {
        // Compared with the centred text, this one sits 48 pixels further left and 20 pixels
        // higher.
        if (npc && p.kind >= 60328 && p.kind <= 60332) {
            out.push_back(Text(x - 4 * TextLength(text) - 48, y - 75, Red, text));
        } else if (npc && p.invisible2 == 1 && fight.fighters[0].seeInvisible == 0) {
            // unseen: no life text
        } else if (npc || fight.battleKind != 19) {
            out.push_back(Centred(x, y - 55, Red, text));
        } else {
            // A hero holding either item hides its life from everyone but its own player.
            const TKesh* screen = find<TKesh>();
            const bool secret = screen && (screen->HasTeamBattleItem(index, 4167) || screen->HasTeamBattleItem(index, 4222));
            if (!secret || p.kind == ownId) out.push_back(Centred(x, y - 55, Red, text));
        }
    }
    // This line is independent of the tests above and appears even when the normal life text is
    // withheld. It begins 10 pixels right of where a centred text would.
    if (p.namedLifeFlag != 0 && p.namedLife > 0) {
        const std::string named = "Life:" + std::to_string(p.namedLife);
        out.push_back(Text(x - 4 * TextLength(named) + 10, y - 20, Yellow, named));
    }
}

}  // namespace

// The range and visibility tests are made once here for all five panels, so the panel functions
// can rely on a valid, visible participant. A failed test gives an empty list, not an error.
std::vector<BoardDraw> FighterPanelDraws(TKesh_Fight& fight, FighterPanel panel, int32_t index, int32_t x, int32_t y) {
    std::vector<BoardDraw> out;
    const Human* p = Merged(fight, index);
    if (!p) return out;
    const int32_t ownId = OwnCharacterId(fight);
    if (!Visible(fight, *p, ownId)) return out;
    switch (panel) {
        case FighterPanel::Sect: SectPanel(fight, *p, x, y, out); break;
        case FighterPanel::Organisation: OrganisationPanel(fight, *p, x, y, out); break;
        case FighterPanel::Status: StatusPanel(fight, *p, x, y, out); break;
        case FighterPanel::TeamStatus: TeamStatusPanel(fight, *p, x, y, out); break;
        case FighterPanel::Life: LifePanel(fight, index, *p, x, y, ownId, out); break;
    }
    return out;
}

// The current life is the unit's but the maximum is its owner's, and visibility is judged on the
// unit alone. Mind that y comes before x in the parameters, the reverse of the fighter panels.
std::vector<BoardDraw> CompanionLifeLineDraws(TKesh_Fight& fight, int32_t unit, int32_t owner, int32_t y, int32_t x) {
    std::vector<BoardDraw> out;
    const Human* u = Merged(fight, unit);
    const Human* o = Merged(fight, owner);
    if (!u || !o || !Visible(fight, *u, OwnCharacterId(fight))) return out;
    out.push_back(Centred(x, y - 55, Red, std::to_string(u->life) + "/" + std::to_string(o->maxLife)));
    return out;
}

int32_t ParticipantDrawKind(const TKesh_Fight& fight, int32_t merged, int32_t ownFighterId) {
    if (merged < 0 || static_cast<size_t>(merged) >= fight.merged.size()) return -1;
    const Human& c = fight.merged[static_cast<size_t>(merged)];
    if (c.id == 0 || c.hideBody != 0) return -1;
    const bool giant = c.kind >= 50001 && c.kind <= 50005;
    if (c.id > NpcIds) {
        // This test comes first, so kinds 40000 to 40999 are figures whoever owns them. Kind 38179
        // is a double only when owned by the given fighter and otherwise falls through to 1, while
        // 38520 is a double for any owner.
        if (c.kind >= 40000 && c.kind <= 40999) return 1;
        if ((c.kind == 38179 && c.ownerId == ownFighterId) || c.kind == 38520) return 3;
        return giant ? 2 : 1;
    }
    if (c.id < NpcIds) return 0;
    return -1;  // exactly 100,000,000: neither a player nor a unit
}

// ---- drawing ----

namespace {

void Draw(TKesh& screen, uint8_t mode, const std::vector<BoardDraw>& draws) {
    for (const BoardDraw& d : draws) {
        if (d.kind == BoardDraw::Text) {
            screen.DrawBattleText(1, d.x, d.colour, 15, d.text, d.y);
            continue;
        }
        TMyImage* pic = battlepictures::Picture(screen, d.slot);
        // A cell without its picture or without a loaded scene is skipped, and the rest of the
        // list is still painted.
        if (!pic || !SceneFramePic.Loaded) continue;
        // Columns -1 and -2 stand for the frame counters of "Twelve" 3 and 4.
        int32_t column = d.column;
        if (column < 0) {
            // Subtracting the negative column turns -1 into number 3 and -2 into number 4, that is
            // slots 58 and 59. The counter is read at paint time, so the builders need no access
            // to the pictures; a missing counter falls back to column 0.
            const uint16_t* counter = battlepictures::Frame(screen, TwelveBase + 2 - column);
            column = counter ? *counter : 0;
        }
        pic->DrawCell(SceneFramePic, mode, d.row, column, d.originX, d.originY, d.width, d.height, d.x, d.y, true, 0);
    }
}

void PanelDraw(TKesh& screen, const std::vector<BoardDraw>& draws) {
    const TKesh_Fight* fight = find<TKesh_Fight>();
    Draw(screen, fight ? fight->battleKind : 0, draws);
}

}  // namespace

// The image this is called on plays no part in the drawing; the fight and the screen are looked
// up, and the cells go into SceneFramePic.
void TMyImage::DrawScoreBoard() {
    TKesh* screen = find<TKesh>();
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!screen || !fight) return;
    Draw(*screen, fight->battleKind, ScoreBoardDraws(*fight));
}

void TKesh::DrawSectPanel(int32_t p, int32_t x, int32_t y) {
    if (TKesh_Fight* f = find<TKesh_Fight>()) PanelDraw(*this, FighterPanelDraws(*f, FighterPanel::Sect, p, x, y));
}
void TKesh::DrawOrganisationPanel(int32_t p, int32_t x, int32_t y) {
    if (TKesh_Fight* f = find<TKesh_Fight>())
        PanelDraw(*this, FighterPanelDraws(*f, FighterPanel::Organisation, p, x, y));
}
void TKesh::DrawStatusPanel(int32_t p, int32_t x, int32_t y) {
    if (TKesh_Fight* f = find<TKesh_Fight>()) PanelDraw(*this, FighterPanelDraws(*f, FighterPanel::Status, p, x, y));
}
void TKesh::DrawTeamStatusPanel(int32_t p, int32_t x, int32_t y) {
    if (TKesh_Fight* f = find<TKesh_Fight>())
        PanelDraw(*this, FighterPanelDraws(*f, FighterPanel::TeamStatus, p, x, y));
}
void TKesh::DrawLifePanel(int32_t p, int32_t x, int32_t y) {
    if (TKesh_Fight* f = find<TKesh_Fight>()) PanelDraw(*this, FighterPanelDraws(*f, FighterPanel::Life, p, x, y));
}
// The list builder takes y before x as well, so the two are passed on in the same order.
void TKesh::DrawCompanionLifeLine(int32_t unit, int32_t owner, int32_t y, int32_t x) {
    if (TKesh_Fight* f = find<TKesh_Fight>()) PanelDraw(*this, CompanionLifeLineDraws(*f, unit, owner, y, x));
}

namespace {

void Queue(char second) {
    // The braces make a list of characters, giving a string of exactly two bytes: 0x31 and then
    // the given code. Without a link nothing is queued.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(0x31), second});
}

// The frames advance at most once per 100-tick gap, however often the participant is drawn. The
// first aura plays up to frame 30 and then repeats 20 to 30, while the other two counters run
// through 0 to 28 and 0 to 21 from the start.
void StepAuras(Human& c) {
    if (FrameTick - c.auraTick <= 100) return;  // modulo 2^32: a wrapped tick still measures the gap
    if (c.auraA) {
        if (++c.auraFrameA > 30) c.auraFrameA = 20;
    }
    if (c.auraB) {
        if (++c.auraFrameB > 28) c.auraFrameB = 0;
        if (++c.auraFrameB2 > 21) c.auraFrameB2 = 0;
    }
    c.auraTick = FrameTick;
}

void OwnTimedItems() {
    ScoreBoardHooks& h = TheScoreBoardHooks();
    // The hook reports an expiry once and clears it, so asking for it is not a harmless query: a
    // second caller would swallow the message sent here.
    if (h.takeTimedEffectEnd && h.takeTimedEffectEnd()) Queue(0x07);
    const Tzor_ManManager* men = find<Tzor_ManManager>();
    const Tzor_Man* self = men ? men->OwnCharacter() : nullptr;
    // Map 0 stands for having no own character.
    const int32_t map = self ? self->mapNumber : 0;
    h.autoPracticePills(map);
    if (Tzor_Role* role = find<Tzor_Role>()) CheckOwnPotionTimers(*role, map, FrameTick);
}

void SectCharge(Human& c, bool own, int32_t x, int32_t y) {
    Human::SectChargeShow& s = c.sectChargeShow;
    if (!s.active) return;
    // Whole seconds must exceed the duration, so a duration of 5 ends at 6,000 ms. The clamp
    // matters because a negative duration cast to unsigned would become huge and the show would
    // hardly ever end.
    if ((FrameTick - s.startMs) / 1000 > static_cast<uint32_t>(std::max(s.durationS, 0))) {
        if (own) Queue(0x04);
        // Clearing the record also clears active, so the next call returns at once and the own
        // fighter's message is queued a single time.
        s = {};
        return;
    }
    if (s.frame > 13) s.frame = 0;
    s.stepTimer.Start();
    if (s.stepTimer.HasElapsed(50)) ++s.frame;
    if (s.frame > 12) s.frame = 0;
    if (!s.picture || !s.picture->Picture || !SceneFramePic.Loaded) return;
    // The frames are stacked 150 pixels apart, so frame 12, the last, starts at 1,800. The frame
    // has already been advanced by now, so the animation keeps its pace even while the picture is
    // not loaded.
    const int32_t top = 150 * s.frame;
    SceneFramePic.DrawRectAdditive(x - 75, y - 120, *s.picture->Picture, PicRect{0, top, 150, top + 149}, true);
}

void AddCell(TKesh& screen, int32_t slot, int32_t row, int32_t side, int32_t x, int32_t y) {
    TMyImage* pic = battlepictures::Picture(screen, slot);
    if (pic && SceneFramePic.Loaded) pic->DrawCellAdditive(SceneFramePic, row, 0, 0, 0, side, side, x, y);
}

}  // namespace

// Draws the participant at one place in the depth list: body first, then status banner, sect
// charge and effect pictures on top. A position or merged index out of range throws RangeError,
// whereas a missing fight just returns. For the own fighter it also runs the timed items, so this
// call does more than paint.
void TKesh::DrawParticipant(int32_t position) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    const std::vector<DepthEntry>& entries = BattleDepthList().entries;
    if (position < 0 || static_cast<size_t>(position) >= entries.size()) throw RangeError();
    const int32_t ci = entries[static_cast<size_t>(position)].value;
    if (ci < 0 || ci >= 250 || static_cast<size_t>(ci) >= fight->merged.size()) throw RangeError();
    Human& m = fight->merged[static_cast<size_t>(ci)];
    Human* src = Source(*fight, m);
    // What this step keeps from frame to frame lives on the source record; the merged copy goes at the
    // next merge.
    Human& c = src ? *src : m;
    const int32_t ownId = OwnCharacterId(*fight);
    const uint8_t mode = fight->battleKind;

    // The auras step before any of the returns below, so they keep moving for participants that
    // are off screen. The new values are copied to the merged record so that this frame already
    // shows them.
    StepAuras(c);
    m.auraFrameA = c.auraFrameA, m.auraFrameB = c.auraFrameB, m.auraFrameB2 = c.auraFrameB2, m.auraTick = c.auraTick;
    if (mode == 11 && m.kind == ownId) {
        const bool camp1 = m.camp == 1;
        // Score A belongs to camp 1, so the two are swapped for a viewer of any other camp.
        const int32_t ours = camp1 ? eventScoreA : eventScoreB, theirs = camp1 ? eventScoreB : eventScoreA;
        DrawBattleText(1, 60, 0xFFE0, 15, "我方分数:"_gbk + std::to_string(ours), 20);
        DrawBattleText(1, 60, 0xF800, 15, "敌方分数:"_gbk + std::to_string(theirs), 40);
    }
    // Both the merged copy and its source have to be in use. Past this point src is not null, so c
    // is always the source record.
    if (fight->drawingSuspended || !m.inUse || !src || !src->inUse) return;

    const int32_t px = m.screenX + fight->viewX, py = m.screenY + fight->viewY;
    const bool giant = m.kind >= 50001 && m.kind <= 50005;
    // Giants are exempt from the screen test and are drawn even when their anchor lies outside it.
    if (!TKesh_Fight::IsOnScreen(px, py) && !giant) return;
    const bool npc = m.id > NpcIds;
    const int32_t x = px + 130;
    int32_t y = npc && m.kind >= 40000 && m.kind <= 40999 && m.kind != 40022 ? py + 120 : py + 100;

    if (m.defeated) {
        // Of the defeated only giants still get a body. A fade level of 0 is taken as not yet
        // begun and set to 250; the body is drawn while the level is above 10, and nothing in this
        // step lowers it.
        if (giant) {
            c.actionState = m.actionState = 0;
            if (c.fadeLevel == 0) c.fadeLevel = 250;
            m.fadeLevel = c.fadeLevel;
            if (c.fadeLevel > 10) BattleDrawField(2, ci, x, y, m.animFrame, m.facing);
        }
    } else {
        const int32_t kind = ParticipantDrawKind(*fight, ci, fight->fighters[0].id);
        if (kind == 3) {
            BattleDrawDouble(m.ownerIndex, ci, m.facing, m.animFrame, y, x);
        } else if (kind >= 0) {
            BattleDrawField(kind, ci, x, y, m.animFrame, m.facing);
        }
    }

    if (!npc && m.sourceTable == 1) {
        if (TRALD_PureShow* show = find<TRALD_PureShow>()) {
            // The values are copied first, so whatever the first ShowStatus call does to the
            // fighter's bytes cannot change the test for the second.
            const uint8_t a = m.specialStatus, b = m.innerStatus;
            // The banner reads and clears the source fighter's own status bytes, not the merged copy.
            if (m.sourceIndex < TKesh_Fight::FighterCount) {
                Human& f = fight->fighters[static_cast<size_t>(m.sourceIndex)];
                if ((a >= 17 && a <= 19) || (a >= 21 && a <= 33) || (a >= 59 && a <= 62))
                    show->ShowStatus(2, x, y, f.id, f.specialStatus, f.specialStatus2, f.innerStatus);
                if ((b >= 34 && b <= 43) || b == 73)
                    show->ShowStatus(3, x, y, f.id, f.specialStatus, f.specialStatus2, f.innerStatus);
            }
        }
    }
    if (m.id == ownId) OwnTimedItems();
    if (!npc) {
        // The charge works on the source record so that its frame and its ending persist, and the
        // merged copy is refreshed afterwards.
        SectCharge(c, m.id == ownId, x, y);
        m.sectChargeShow = c.sectChargeShow;
    }
    // The lift is applied only now, so it raises the summon and effect pictures below but not the
    // body, banner or charge already drawn.
    if (m.arcKind != 0) y -= m.lift;
    if (m.summonFlag && m.summonFlag2 && m.actionState != 1) {
        TMyImage* pic = battlepictures::Picture(*this, Pic217);
        if (pic && SceneFramePic.Loaded)
            pic->DrawCellAdditive(SceneFramePic, m.summonFrame, 0, 0, 0, 200, 200, x - 100, y - 150);
    }
    if (m.hideBody == 0) {
        const Human* pics = &m;
        // A double shows its owner's effect pictures instead of its own; when the owner index is
        // out of range it shows none.
        if (npc && m.kind == 38179) pics = Merged(*fight, m.ownerIndex);
        if (pics) {
            if (pics->effectPicture1 != 0) {
                // Kind 7 has its own picture, kind 8 draws none here, and all other kinds share
                // the third choice.
                if (pics->effectPictureKind == 7)
                    AddCell(*this, Pic048, pics->effectPicture1, 150, x - 80, y - 130);
                else if (pics->effectPictureKind != 8)
                    AddCell(*this, Pic092, pics->effectPicture1, 150, x - 75, y - 110);
            }
            if (pics->effectPicture2 != 0 && !pics->defeated) {
                AddCell(*this, Pic110, pics->effectPicture2, 160, x - 80, y - 120);
            }
        }
    }
    if (ci == 0 && fight->summonPictureFrame != 0) {
        AddCell(*this, Pic003, fight->summonPictureFrame, 150, x - 70, y - 70);
        // The frame is drawn before it advances, one step per draw, and stays at 8 once it gets
        // there. A value of 0 means there is no picture.
        if (fight->summonPictureFrame < 8) ++fight->summonPictureFrame;
    }
}
