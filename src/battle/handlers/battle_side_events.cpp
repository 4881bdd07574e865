/*
 * Applies small battle event messages to the fighter records, the own player's role and the battle
 * screen, and answers some of them over the network. Message fields start at byte 1; only
 * HandleBattleSideEvent also reads byte 0, to pick its case. Handlers that change fighters look
 * the battle up first, then find the record by id or by kind among the slots in use, and skip a
 * fighter they cannot find. Slot 0 is the own player, so changes there may also reach the command
 * buttons or the role. List messages apply record by record, so a throw midway keeps the earlier
 * changes.
 */
#include "battle/handlers/battle_side_events.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "base/settings.h"
#include "base/texthelpers.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/role_scene.h"
#include "world/zor_npc.h"

namespace {

constexpr uint8_t SideNoticeColour = 2;
constexpr int32_t TimedStateDuration = 300;

TKesh_Fight* Fight() { return find<TKesh_Fight>(); }

// The fighter records the event messages look at: the used part of the table and never past its end.
int32_t ScanLength(const TKesh_Fight& f) { return std::min<int32_t>(f.usedFighters, TKesh_Fight::FighterCount); }

// The in-use test runs before pred, so a freed record that still carries an old id never matches.
// With duplicates the lowest slot wins. The length is not checked here: callers must keep it
// within the table.
template <class Pred> Human* FirstFighter(TKesh_Fight& f, int32_t length, Pred pred) {
    for (int32_t i = 0; i < length; ++i)
        if (Human& h = f.fighters[static_cast<size_t>(i)]; h.inUse && pred(h)) return &h;
    return nullptr;
}

Human* FighterById(TKesh_Fight& f, int32_t id) {
    return FirstFighter(f, ScanLength(f), [id](const Human& h) { return h.id == id; });
}
// Matches kind, not id: the positioned roster stores the player's id in a fighter's kind as well.
Human* FighterByOwner(TKesh_Fight& f, int32_t owner) {
    return FirstFighter(f, ScanLength(f), [owner](const Human& h) { return h.kind == owner; });
}

// The sect-skill messages walk one record past the used length, as the engine counts it, but stop below
// the table's end.
Human* SectSkillFighter(TKesh_Fight& f, int32_t id) {
    // With usedFighters 5 this looks at slots 0 to 5, where ScanLength would stop at slot 4.
    const int32_t length = std::min<int32_t>(f.usedFighters + 1, TKesh_Fight::FighterCount);
    return FirstFighter(f, length, [id](const Human& h) { return h.id == id; });
}

// The id fills bytes 1 to 4. A negative one ends the message with RangeError, and since callers
// read it before testing for a battle, that happens outside a battle too.
int32_t SideFighterId(const std::string& body) {
    const int32_t id = bytes::GetI32(body, 1);
    if (id < 0) throw RangeError();
    return id;
}

// Compares addresses, so h must be a reference into the fighters table; a copy of slot 0 would not
// count as own.
bool IsOwn(const TKesh_Fight& f, const Human& h) { return &h == &f.fighters[0]; }

}  // namespace

BattleSideHooks& TheBattleSideHooks() {
    static BattleSideHooks hooks;
    return hooks;
}

// Four choices in a row share a group: 1 to 4 give 12021, 5 gives 12022, 24 gives 12026. 0 stands
// for no group, and the caller then sends nothing.
int32_t EventFightGroup(uint8_t choice) {
    if (choice < 1 || choice > 24) return 0;
    return 12021 + (choice - 1) / 4;
}

std::string EffectCheckReply() {
    const SharedKeys& k = TheSharedKeys();
    std::string reply(1, static_cast<char>(k.effectReplyType));
    bytes::PutU32(reply, k.effectReply);
    return reply;
}

void HandleEventFight(const std::string& body) {
    const int32_t group = EventFightGroup(bytes::At(body, 1));
    if (group == 0) return;
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    Tzor_MsgSender::BattleSetup setup;
    setup.kind = 1;
    setup.mode = 3;
    setup.optionD = 1;
    setup.battlegroundId = group;
    setup.randomSeed = ClientRandom(99999);
    sender->SendBattleRequest(0, setup, 0, 0);
}

// Mode 2 clears the flag on whatever map the player is, while mode 1 sets it on the four listed
// maps only.
void HandleFightZone(const std::string& body) {
    const uint8_t mode = bytes::At(body, 1);
    auto* role = find<Tzor_Role>();
    if (mode == 2) {
        if (role) role->SetQuizEventFlag(0);
        return;
    }
    if (mode != 1) return;
    const int32_t map = NpcOwnMap();
    if (map != 1300 && map != 2800 && map != 3300 && map != 8100) return;
    if (role) role->SetQuizEventFlag(1);
    // The preparation is a courtesy to the player: a failure inside it must not undo the fight mode.
    try {
        // Runs even without a role. The flag is already set by now, so an exception caught here
        // leaves it set.
        AbortPendingActions();
    } catch (const std::exception&) {
    }
}

void HandleStatusMarksSet(const std::string& body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    for (size_t at = 1; at < body.size(); at += 13) {
        const int32_t owner = bytes::GetI32(body, at);
        const uint8_t kind = bytes::At(body, at + 4);
        // Read before the kind is checked, so a record is taken whole (4 + 1 + 2 + 4 + 2 = 13
        // bytes) even when it is then skipped.
        BattleSideMarks::Values values{bytes::GetU16(body, at + 5), bytes::GetI32(body, at + 7), bytes::GetU16(body, at + 11)};
        if (kind >= BattleStatusKinds) continue;
        Human* h = FighterByOwner(*f, owner);
        if (!h) continue;
        h->side.statusMarks[kind] = 1;
        if (IsOwn(*f, *h)) {
            f->SetupCommandButtons();
            f->sideEvents.ownStatusMarks[kind] = 1;
        }
        // Kinds 3 and 4 share one set of values, so the later record overwrites the earlier.
        if (kind == 3 || kind == 4) h->side.values = values;
    }
}

void HandleStatusMarksCleared(const std::string& body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    for (size_t at = 1; at < body.size(); at += 6) {
        const int32_t owner = bytes::GetI32(body, at);
        const uint8_t kind = bytes::At(body, at + 4);
        const uint8_t mode = bytes::At(body, at + 5);
        if (kind >= BattleStatusKinds) continue;
        Human* h = FighterByOwner(*f, owner);
        if (!h) continue;
        // The fighter's mark goes whatever the mode; the mode only decides what else is reset.
        h->side.statusMarks[kind] = 0;
        if (mode == 1 && IsOwn(*f, *h)) {
            f->sideEvents.ownStatusMarks[kind] = 0;
            f->SetupCommandButtons();
        } else if (mode == 2) {
            h->side.values.a = 0;
            h->side.values.b = 0;
        }
    }
}

void HandlePoolValue(const std::string& body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    const int32_t id = bytes::GetI32(body, 1);
    const int32_t value = bytes::GetI32(body, 5);
    if (f->usedFighters == 0) throw RangeError();
    Human* h = FighterById(*f, id);
    if (!h) return;
    // Has to come before the new value is stored, as the loss is the difference: 500 falling to
    // 380 records 120. A rise or an equal value leaves the last loss as it was.
    if (value < h->side.values.b) {
        h->side.poolLossFlag = 0;
        h->side.poolLoss = h->side.values.b - value;
    }
    h->side.values.b = value;
}

// One pass serves both ids and stops once both are found. The two tests are independent, so one
// fighter named twice satisfies both; the value goes to the second id only.
void HandleTargetMarks(const std::string& body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    const int32_t first = bytes::GetI32(body, 1), second = bytes::GetI32(body, 5);
    const int32_t value = bytes::GetI32(body, 9);
    bool firstFound = false, secondFound = false;
    for (int32_t i = 0; i < ScanLength(*f) && !(firstFound && secondFound); ++i) {
        Human& h = f->fighters[static_cast<size_t>(i)];
        if (!h.inUse) continue;
        if (!firstFound && h.id == first) {
            h.targetMark = 1;
            firstFound = true;
        }
        if (!secondFound && h.id == second) {
            h.targetMark = 1;
            h.side.targetValue = value;
            secondFound = true;
        }
    }
}

void HandleFighterBytes(const std::string& body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    for (size_t at = 1; at < body.size(); at += 5) {
        const int32_t id = bytes::GetI32(body, at);
        const uint8_t value = bytes::At(body, at + 4);
        if (Human* h = FighterById(*f, id)) h->side.fighterByte = value;
    }
}

void HandleBattleByte(const std::string& body) {
    const uint8_t value = bytes::At(body, 1);
    if (TKesh_Fight* f = Fight()) f->sideEvents.battleByte = value;
}

void HandleScreenFlag(const std::string& body) {
    const uint8_t value = bytes::At(body, 1);
    switch (value) {
        case 0:
        case 1: BattleScreen().screenFlag = value; break;
        case 3:
            // The first byte is the character '1' (49), not the number 1.
            if (auto* link = find<Tzor_Commute>()) link->QueueMessage(bytes::Of({'1', 9, 5}));
            break;
        default: break;
    }
}

void HandleEffectItemState(const std::string& body) {
    const uint8_t value = bytes::At(body, 1);
    auto* role = find<Tzor_Role>();
    if (value == 1) {
        // Needs an OnlineKe of at least 1200; below that the message changes nothing.
        if (role && role->OnlineKe() > 1199) role->SetItemEffectActive(true);
        return;
    }
    if (value == 2) {
        // The check answer comes from the shared setting and is never logged.
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(EffectCheckReply());
        return;
    }
    // Reached by every value other than 1 and 2, 0 included.
    if (role) role->SetItemEffectActive(false);
    // The press of the right button at (16, 0): Cancel of a pick-mode dialog, else the control there.
    if (auto* windows = find<Tzor_MenuHandler>()) windows->MouseDown(1, 0, 16, 0);
}

void HandleBattleSideEvent(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    TKesh_Fight* f = Fight();
    auto* role = find<Tzor_Role>();
    switch (sub) {
        case 3: {
            const uint8_t points = bytes::At(body, 1);
            if (f) f->fighters[0].sectPoints = points;
            break;
        }
        case 4: {
            const int32_t id = SideFighterId(body);
            const uint8_t duration = bytes::At(body, 6);
            if (!f) break;
            if (Human* h = SectSkillFighter(*f, id)) h->side.sectSkillTimer = {FrameTick, duration, 1};
            break;
        }
        case 5: {
            const int32_t id = SideFighterId(body);
            if (!f) break;
            if (Human* h = SectSkillFighter(*f, id)) {
                h->side.sectSkillTimer.running = 0;
                // A name cut to 20 bytes plus the six double-byte characters of the text makes
                // exactly 32, so such a name is shown whole.
                notices::Notice(CutGbkWhole(h->name + "门派技能结束"_gbk, 32), SideNoticeColour);
            }
            break;
        }
        case 6:
            notices::Notice("门技自动集气(停止)"_gbk, SideNoticeColour);
            if (f) f->fighters[0].side.autoQi = 0;
            break;
        case 7:
            if (role) {
                role->StartTimedState(FrameTick, TimedStateDuration);
                if (f) {
                    // The old value must be saved before the next line overwrites it with 1;
                    // sub-event 8 puts it back from the role.
                    role->SaveTimedValue(f->fighters[0].side.timedValue);
                    f->fighters[0].side.timedValue = 1;
                }
            }
            break;
        case 8:
            if (role) {
                if (f) f->fighters[0].side.timedValue = role->savedTimedValue;
                role->EndTimedState();
            }
            break;
        case 10:
            if (role) role->LockBattlePosition();
            break;
        case 11:
            // With no hook installed the event does nothing.
            if (auto& set = TheBattleSideHooks().setTimedActionFlag; set) set();
            break;
        default: break;
    }
}
