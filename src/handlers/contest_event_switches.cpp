/*
 * Applies the server's event messages to the client: some show, hide, move or tag NPCs of the
 * current scene, others fill fields of the control panel, raise banners or post notices.
 * HandleSceneNpcSwitches looks the sub-code up in the map-gate table first and then hands the body
 * to one Sw routine. The record from ControlEvents() is shared: SwStageNumber stores the stage
 * that SwStageMark later reads, so the stage message has to come first. Managers and forms are
 * looked up per message, and when one is absent the part that needs it is skipped.
 */
#include "handlers/contest_event_switches.h"

#include <array>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "martial/quen_kf_unit.h"
#include "world/monsters.h"
#include "world/treasure_points.h"
#include "world/zor_controlform_events.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

bool SwIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// ---- the NPCs of the scene ----

Tzor_NPC* SwNpcAt(int32_t slot) {
    auto* npcs = find<Tzor_NPCManager>();
    // A negative slot gives null before the manager is asked, so the result of an index search can
    // be passed in unchecked.
    return npcs && slot >= 0 ? npcs->At(slot) : nullptr;
}

// Searches in slot order and stops at the first match, so of several NPCs with the same number the
// later ones stay untouched. The loop is bounded by both the count and the vector's size, and
// empty slots are passed over.
template <class Pred> Tzor_NPC* SwFirstNpc(Pred pred) {
    auto* npcs = find<Tzor_NPCManager>();
    if (!npcs) return nullptr;
    for (uint32_t i = 0; i < npcs->FCount && i < npcs->FItems.size(); ++i)
        if (Tzor_NPC* n = npcs->FItems[i].get(); n && pred(*n)) return n;
    return nullptr;
}

// Visits hidden NPCs as well as shown ones; a callback that cares must test for itself.
template <class Fn> void SwEachNpc(Fn fn) {
    auto* npcs = find<Tzor_NPCManager>();
    if (!npcs) return;
    for (uint32_t i = 0; i < npcs->FCount && i < npcs->FItems.size(); ++i)
        if (Tzor_NPC* n = npcs->FItems[i].get()) fn(*n);
}

Tzor_NPC* SwFirstOfNumber(int32_t number) {
    return SwFirstNpc([number](const Tzor_NPC& n) { return n.FKind == number; });
}

void SwShowFirst(int32_t number, uint8_t shown) {
    if (Tzor_NPC* n = SwFirstOfNumber(number)) n->SetShown(shown);
}

// Moves an NPC to stand at rest at (x, y), its home there too.
void SwPlace(Tzor_NPC& n, int32_t x, int32_t y) { n.PlaceHome(x, y); }

// Without an event record the scene counts as inactive, and callers take their ordinary branch.
bool SwSceneActive(int32_t map) {
    const Tzor_ControlEvents* ev = ControlEvents();
    return ev && ev->IsEventSceneActive(map);
}

// ---- the city event of sub-code 100 ----

struct SwGate {
    // The gate of a map is two NPCs, one on the closed cell and one on the open cell; switching
    // the gate shows one and hides the other, and neither moves.
    int32_t map;
    int32_t closedX, closedY, openX, openY;
};
// The order matters: SwCityEvent picks an entry by k - 1, so k = 2 means the entry of map 1300.
// SwGateOfMap searches by map instead.
constexpr std::array<SwGate, 4> SwGates{{
    {3300, 920, 520, 1000, 480},
    {1300, 140, 460, 320, 400},
    {2800, 420, 1400, 540, 1420},
    {8100, 780, 460, 920, 400},
}};
constexpr int32_t SwGateNpc = 60007;

const SwGate* SwGateOfMap(int32_t map) {
    for (const SwGate& g : SwGates)
        if (g.map == map) return &g;
    return nullptr;
}

// The gate NPCs: the one standing at the shown place is shown, the one at the hidden place hidden.
void SwSetGate(int32_t shownX, int32_t shownY, int32_t hiddenX, int32_t hiddenY) {
    SwEachNpc([&](Tzor_NPC& n) {
        if (n.FKind != SwGateNpc) return;
        // Both cells are compared exactly, so a gate NPC standing anywhere else keeps its state.
        if (n.FX == hiddenX && n.FY == hiddenY) n.SetShown(0);
        if (n.FX == shownX && n.FY == shownY) n.SetShown(1);
    });
}

// The division keeps pictures 41000 to 41999; NPCs numbered 55001 to 55004 keep their look
// whatever their picture is.
bool SwKeepsLook(int32_t picture, int32_t number) {
    return picture / 1000 == 41 || SwIn(number, 55001, 55004);
}

// k = 0 ends the event and restores the closed gate, k = 1 to 4 starts or updates it with an
// argument and a state, and larger values are ignored.
void SwCityEvent(std::string_view body) {
    const uint8_t k = bytes::At(body, 1);
    const int32_t map = NpcOwnMap();
    Tzor_ControlEvents* ev = ControlEvents();
    auto* panel = find<Tzor_ControlForm>();
    if (k == 0) {
        // Taken before the state is cleared: the event scene's own NPCs leave with the event.
        const bool sceneWasActive = SwSceneActive(map);
        // Only phase and state are reset here; running and side keep their values.
        if (ev) ev->phase = ev->state = 0;
        if (panel) panel->EventValue = 0;
        const SwGate* gate = SwGateOfMap(map);
        if (gate) SwSetGate(gate->closedX, gate->closedY, gate->openX, gate->openY);
        // These NPCs are hidden on whatever map the player is on, while 55001 to 55004 go only if
        // the event scene was active before the reset.
        SwEachNpc([&](Tzor_NPC& n) {
            if (SwIn(n.FKind, 60028, 60063) || n.FKind == 60862) n.SetShown(0);
            if (sceneWasActive && SwIn(n.FKind, 55001, 55004)) n.SetShown(0);
        });
        return;
    }
    // Keeps k - 1 within the four gate entries used further down.
    if (k > 4) return;
    const uint8_t argument = bytes::At(body, 2);
    const uint8_t state = bytes::At(body, 3);
    // The record is written before SwSceneActive is asked below, so that question is answered from
    // the new values.
    if (ev) {
        ev->running = 1;
        ev->side = k;
        ev->phase = argument;
        ev->state = state;
    }
    // State 3 takes precedence over the other two branches: looks and gates stay as they are, and
    // only map 3300 gets its NPC shown.
    if (state == 3) {
        if (map == 3300) SwShowFirst(60862, 1);
    } else if (SwSceneActive(map)) {
        // Each NPC draws its own picture. The new numbers begin at 10664, outside the 41000 range,
        // so another such message draws again for the same NPCs.
        SwEachNpc([](Tzor_NPC& n) {
            if (!SwKeepsLook(n.FOrigFigure, n.FKind)) n.FOrigFigure = static_cast<uint16_t>(10664 + ClientRandom(4));
        });
        // Hunters live in a manager of their own and need the same change separately.
        if (auto* hunters = find<Tzor_HunterManager>())
            for (auto& h : hunters->FItems)
                if (h && !SwKeepsLook(h->FOrigFigure, h->FKind))
                    h->FOrigFigure = 10664 + static_cast<int32_t>(ClientRandom(4));
    } else if (SwGateOfMap(map)) {
        // The cells come from k, not from the current map: k = 2 shows the gate NPC at (320, 400)
        // and hides the one at (140, 460).
        const SwGate& g = SwGates[k - 1];
        SwSetGate(g.openX, g.openY, g.closedX, g.closedY);
    }
}

// ---- the map gates of the command panel ----

struct SwGateSwitch {
    // flag is the index into the event record's commandSwitches, and npc is the number shown or
    // hidden with it on that map.
    uint8_t sub, flag;
    int32_t map, npc;
};
// Map 1300 occurs twice, with separate flags and NPCs, so entries are found by sub-code and not by
// map.
constexpr std::array<SwGateSwitch, 6> SwGateSwitches{{
    {183, 1, 66, 60913},
    {185, 2, 1300, 60916},
    {198, 3, 3300, 60935},
    {203, 4, 2800, 60967},
    {205, 5, 1300, 60983},
    {213, 6, 2801, 38414},
}};

// Stores the switch wherever the player is, but touches the NPC only on the gate's own map.
// Sub-code 198 with value 1 sets commandSwitches[3] and, on map 3300, shows NPC 60935.
void SwMapGate(const SwGateSwitch& g, std::string_view body) {
    const uint8_t value = bytes::At(body, 1);
    Tzor_ControlEvents* ev = ControlEvents();
    if (!ev) return;
    uint8_t& flag = ev->commandSwitches[g.flag];
    // Values other than 1 and 2 leave the flag alone, and so does 2 for sub-code 213, which can
    // only be switched on. The NPC is still set from the flag afterwards.
    if (value == 1) flag = 1;
    else if (value == 2 && g.sub != 213) flag = 0;
    if (NpcOwnMap() == g.map) SwShowFirst(g.npc, flag);
}

// ---- moving, tagging and copying NPCs ----

void SwMoveNpcs(std::string_view body) {
    // The count is followed by 7-byte entries starting at offset 3, so the second entry begins at
    // 10.
    const uint16_t count = bytes::GetU16(body, 1);
    // Decided once for the whole message, so its entries are handled alike. In an active event
    // scene the NPC manager gets them, operation included; elsewhere existing NPCs are reused.
    const bool copies = SwSceneActive(NpcOwnMap());
    size_t at = 3;
    for (uint16_t i = 0; i < count; ++i, at += 7) {
        const uint16_t number = bytes::GetU16(body, at);
        const uint16_t x = bytes::GetU16(body, at + 2);
        const uint16_t y = bytes::GetU16(body, at + 4);
        const uint8_t operation = bytes::At(body, at + 6);
        if (copies) {
            if (auto* npcs = find<Tzor_NPCManager>()) npcs->CopyOrRemove(number, x, y, operation);
        } else if (operation == 1) {
            // Looks for a hidden NPC, so two entries with the same number bring out two different
            // ones as long as enough are hidden.
            if (Tzor_NPC* n = SwFirstNpc([&](const Tzor_NPC& c) { return c.FKind == number && c.FShown == 0; })) {
                SwPlace(*n, x, y);
                n->SetShown(1);
            }
        } else if (operation == 2) {
            // Several NPCs may share the number, so the one to hide must also stand exactly at the
            // given place. Its tag is cleared so that a later operation 1 does not bring it back
            // still tagged.
            if (Tzor_NPC* n = SwFirstNpc([&](const Tzor_NPC& c) {
                    return c.FKind == number && c.FShown != 0 && c.FX == x && c.FY == y;
                })) {
                n->data.FTag = 0;
                n->SetShown(0);
            }
        }
    }
}

void SwTagNpcs(std::string_view body) {
    const uint16_t count = bytes::GetU16(body, 1);
    size_t at = 3;
    for (uint16_t i = 0; i < count; ++i, at += 7) {
        const uint16_t number = bytes::GetU16(body, at);
        const uint16_t x = bytes::GetU16(body, at + 2);
        const uint16_t y = bytes::GetU16(body, at + 4);
        const uint8_t tag = bytes::At(body, at + 6);
        // There is no test for being shown, so a hidden NPC at that place can receive the tag too.
        if (Tzor_NPC* n = SwFirstNpc([&](const Tzor_NPC& c) { return c.FKind == number && c.FX == x && c.FY == y; }))
            n->data.FTag = tag;
    }
}

constexpr int32_t SwFirstTreasureNpc = 60234;

void SwTreasureNpcs(std::string_view body) {
    auto* players = find<Tzor_PlayerManager>();
    // No count is sent: the 9-byte entries run to the end of the body, and a body holding just the
    // sub-code does nothing.
    for (size_t at = 1; at < body.size(); at += 9) {
        const int32_t number = bytes::GetI32(body, at);
        const uint16_t x = bytes::GetU16(body, at + 4);
        const uint16_t y = bytes::GetU16(body, at + 6);
        const uint8_t operation = bytes::At(body, at + 8);
        // Runs before the point lookup, so a record is dropped even if its coordinates name no
        // known point. Number 0 marks an empty record and is not matched.
        if (operation == 2 && players)
            for (auto& r : players->treasureRecords)
                if (r.number == number && r.number != 0 && r.x == x && r.y == y) r = {};
        const auto point = FindTreasurePoint(x, y);
        // The map comes from the point, so without one there is neither a record to store nor a
        // scene to compare.
        if (!point) continue;
        if (operation == 1) {
            // Number 60234 goes to record 0 and 60235 to record 1. Another number ends the message
            // here, while the entries before it stand.
            const int32_t record = number - SwFirstTreasureNpc;
            if (record < 0 || record > 1) throw RangeError();
            if (players)
                players->treasureRecords[static_cast<size_t>(record)] = {static_cast<uint16_t>(number), point->map, x, y};
        }
        // The records cover points on other maps as well; the NPC is moved and switched only if
        // the point lies on the current one.
        if (point->map != NpcOwnMap()) continue;
        if (Tzor_NPC* n = SwFirstOfNumber(number)) {
            SwPlace(*n, x, y);
            if (operation == 1) n->SetShown(1);
            else if (operation == 2) n->SetShown(0);
        }
    }
}

// ---- stages and their marks ----

void SwStageMark(std::string_view body) {
    const uint8_t k = bytes::At(body, 1);
    Tzor_ControlEvents* ev = ControlEvents();
    // Without an event record the stage counts as 0, which matches none of the stage tests.
    const uint8_t stage = ev ? ev->stage : 0;
    // In these stages k itself is the flag index; stage 5 uses a shifted index and is handled at
    // the end.
    if (ev && (SwIn(stage, 1, 4) || stage == 6 || stage == 7) && SwIn(k, 1, 22)) ev->slotFlags[k] = 1;
    struct Nth {
        int32_t number, n;
    };
    // Indexed by k - 13, each entry naming the nth NPC of a number: k = 13 is the first 60777, k =
    // 14 the second, and k = 20 the second 60781.
    constexpr std::array<Nth, 8> Shown{{{60777, 1}, {60777, 2}, {60778, 1}, {60779, 1},
                                        {60780, 1}, {60780, 2}, {60781, 1}, {60781, 2}}};
    // Depends on k alone, so the NPC appears in whatever stage the event is.
    if (SwIn(k, 13, 20))
        if (auto* npcs = find<Tzor_NPCManager>())
            if (Tzor_NPC* n = SwNpcAt(npcs->IndexOfNthKind(Shown[k - 13].number, Shown[k - 13].n))) n->SetShown(1);
    if (ev && stage == 5) {
        ev->slotFlags[1] = ev->slotFlags[2] = 1;
        // k = 20 reaches index 22, the highest accepted; k = 21 ends the message, with flags 1 and
        // 2 already set.
        if (k + 2 > 22) throw RangeError();
        ev->slotFlags[k + 2u] = 1;
    }
}

void SwStageNumber(std::string_view body) {
    const uint8_t stage = bytes::At(body, 1);
    if (!SwIn(stage, 1, 7)) return;
    // The stage is stored on whatever map the player is, since SwStageMark needs it later; the NPC
    // below belongs to map 2806 alone.
    if (Tzor_ControlEvents* ev = ControlEvents()) ev->stage = stage;
    if (NpcOwnMap() != 2806) return;
    constexpr std::array<int16_t, 7> Variants{6, 9, 7, 10, 11, 12, 8};
    // Number and variant must both match: stage 3 gives number 41271 and variant 7.
    const int32_t number = 41268 + stage;
    const int16_t variant = Variants[stage - 1u];
    if (Tzor_NPC* n = SwFirstNpc([&](const Tzor_NPC& c) { return c.FKind == number && c.FNumber == variant; }))
        n->SetShown(1);
}

void SwOwnEventFlag(std::string_view body) {
    const uint8_t value = bytes::At(body, 1);
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own) return;
    // Values other than 1 and 2 keep the flag, and on map 15000 the NPC is then set again from it.
    if (value == 1) own->EventFlag = 1;
    else if (value == 2) own->EventFlag = 0;
    if (NpcOwnMap() == 15000) SwShowFirst(40210, own->EventFlag);
}

// ---- the panel ----

template <class Fn> void SwEachPair(std::string_view body, Fn fn) {
    // A single byte left over at the end is ignored, and a body without pairs makes no call.
    for (size_t at = 1; at + 1 < body.size(); at += 2) fn(bytes::At(body, at), bytes::At(body, at + 1));
}

void SwSkillSlots(Tzor_ControlForm& panel, std::string_view body) {
    const auto* kf = find<TQuen_KFManager>();
    for (size_t at = 1; at < body.size(); at += 10) {
        const int32_t skill = bytes::GetI32(body, at);
        const uint16_t shortValue = bytes::GetU16(body, at + 4);
        const int32_t value = bytes::GetI32(body, at + 6);
        // The skill's own slot is tried before a free one, so an update does not put the same
        // skill into a second slot. A slot with skill 0 is free; when neither search succeeds, the
        // entry is dropped.
        Tzor_ControlForm::SkillSlot* slot = nullptr;
        for (auto& s : panel.SkillSlots)
            if (s.skill == skill) {
                slot = &s;
                break;
            }
        if (!slot)
            for (auto& s : panel.SkillSlots)
                if (s.skill == 0) {
                    slot = &s;
                    break;
                }
        if (!slot) continue;
        *slot = {skill, shortValue, value, kf ? kf->GetSkillName(skill, 0) : std::string()};
    }
}

}  // namespace

// The message carries the complete set of marks: the old ones are cleared first, so a body with
// only the sub-code leaves none. Entries 1 to 18 map to indexes 0 to 17, and others are ignored.
void HandleEventMarks(uint8_t, std::string_view body) {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel) return;
    panel->EventMarks.fill(0);
    for (size_t at = 1; at < body.size(); ++at) {
        const uint8_t entry = bytes::At(body, at);
        if (SwIn(entry, 1, 18)) panel->EventMarks[entry - 1u] = 1;
    }
}

void HandleSceneNpcSwitches(uint8_t sub, std::string_view body) {
    // No sub-code of this table occurs in the switch below, so looking here first hides no case.
    for (const SwGateSwitch& g : SwGateSwitches)
        if (g.sub == sub) return SwMapGate(g, body);
    switch (sub) {
        case 99: return SwOwnEventFlag(body);
        case 100: return SwCityEvent(body);
        case 101: return SwMoveNpcs(body);
        case 104: return SwTagNpcs(body);
        case 112: return SwTreasureNpcs(body);
        case 173: return SwStageMark(body);
        case 174: return SwStageNumber(body);
        default: return;
    }
}

void HandlePanelEventState(uint8_t sub, std::string_view body) {
    // Sub-codes 116, 103 and 180 come before the panel check because they have work to do even
    // when no control panel exists.
    if (sub == 116) {
        const std::array<uint16_t, 3> values{bytes::GetU16(body, 1), bytes::GetU16(body, 3), bytes::GetU16(body, 5)};
        if (auto* commands = find<Tzor_CommandForm>()) commands->EventValues = values;
        return;
    }
    if (sub == 103) {
        const uint8_t kind = bytes::At(body, 1), on = bytes::At(body, 2);
        // Writes the same side and running fields as SwCityEvent, but leaves phase, state and the
        // NPCs alone.
        if (Tzor_ControlEvents* ev = ControlEvents()) {
            ev->side = kind;
            ev->running = on;
        }
        return;
    }
    if (sub == 180) {
        // With b = 5 and c = 6 the sum 11 leaves remainder 3, which starts mini-game 64, whether
        // or not a panel took the values.
        const uint16_t a = bytes::GetU16(body, 1), b = bytes::GetU16(body, 3), c = bytes::GetU16(body, 5);
        if (auto* panel = find<Tzor_ControlForm>()) panel->GameValues = {a, b, c};
        // The scene controller starts event mini-game 61..64.
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->StartMiniGame(61 + (b + c) % 4);
        return;
    }
    auto* panel = find<Tzor_ControlForm>();
    if (!panel) return;
    Tzor_ControlForm& p = *panel;
    switch (sub) {
        case 102: p.EventValue = bytes::GetU16(body, 1); break;
        case 110: {
            // The whole message is read into locals first, so a negative total ends it before the
            // panel has changed.
            std::array<int32_t, 3> totals{};
            for (size_t i = 0; i < 3; ++i)
                if ((totals[i] = bytes::GetI32(body, 1 + 4 * i)) < 0) throw RangeError();
            const uint8_t tier = bytes::At(body, 13), a = bytes::At(body, 14), b = bytes::At(body, 15);
            p.EventTotals = totals;
            p.EventTier = tier;
            p.EventFlagA = a == 1;
            p.EventFlagB = b == 1;
            break;
        }
        case 111: {
            const uint8_t a = bytes::At(body, 1), b = bytes::At(body, 2);
            // Just the value 1 switches a flag on; other values switch it off.
            p.EventFlagA = a == 1;
            p.EventFlagB = b == 1;
            break;
        }
        case 117: p.PanelSwitch = bytes::At(body, 1); break;
        case 121: p.NpcKills = bytes::At(body, 1); break;
        // The rank indexes the panel's rank texts, which the panel looks up checked (ScoreRankText): the
        // server may name a rank before the display has its texts.
        case 122: p.ScoreRank = bytes::At(body, 1); break;
        case 123: p.Score = bytes::GetU16(body, 1); break;
        // A new mode drops the pairs of the three lists A, B and C but leaves PairsD, which
        // belongs to the boss marks. Mode 1 then turns the countdown off again and draws a picture
        // set.
        case 124: {
            const uint8_t mode = bytes::At(body, 1);
            p.CountdownOff = 0;
            Tzor_ControlForm::ClearPairs(p.PairsA);
            Tzor_ControlForm::ClearPairs(p.PairsB);
            Tzor_ControlForm::ClearPairs(p.PairsC);
            p.GameMode = mode;
            if (mode == 1) {
                p.CountdownOff = 1;
                p.CountdownValue = 0;
                p.PictureSet = static_cast<uint8_t>(1 + ClientRandom(20));
            }
            break;
        }
        // Adds to the pairs already there, so the list can be built up over several messages.
        case 125: SwEachPair(body, [&p](uint8_t a, uint8_t b) { Tzor_ControlForm::SetOrAddPair(p.PairsA, a, b); }); break;
        case 126: {
            const uint8_t a = bytes::At(body, 1), b = bytes::At(body, 2);
            Tzor_ControlForm::RemovePair(p.PairsA, a, b);
            break;
        }
        // Lists A and C are emptied, while PairsB is kept and gains this pair; sub-code 129 is
        // what empties it.
        case 127: {
            const uint8_t a = bytes::At(body, 1), b = bytes::At(body, 2);
            Tzor_ControlForm::ClearPairs(p.PairsA);
            Tzor_ControlForm::ClearPairs(p.PairsC);
            Tzor_ControlForm::SetOrAddPair(p.PairsB, a, b);
            break;
        }
        case 128: {
            const uint8_t a = bytes::At(body, 1), b = bytes::At(body, 2);
            Tzor_ControlForm::SetOrAddPair(p.PairsC, a, b);
            break;
        }
        case 129:
            Tzor_ControlForm::ClearPairs(p.PairsB);
            // The countdown is measured from the local frame tick at arrival, as the message's
            // body is not read.
            p.CountdownStart = FrameTick;
            p.CountdownOff = 0;
            break;
        case 194: SwSkillSlots(p, body); break;
        default: break;
    }
}

void HandleBossNotices(uint8_t sub, std::string_view body) {
    // These notices return at once and need no panel; the sub-codes of the second switch do
    // nothing without one.
    switch (sub) {
        case 142: return notices::Notice("玄武施展气疗术"_gbk, 1);
        case 143: return notices::Notice("朱雀施展重生术"_gbk, 1);
        case 144: return notices::Notice("白虎施展狂怒吼"_gbk, 1);
        case 145: return notices::Notice("青龙施展金钟铁甲"_gbk, 1);
        case 146: return notices::Notice("麒麟施展定身术"_gbk, 1);
        case 147: return notices::Notice("风怪无敌开始"_gbk, 1);
        case 148: return notices::Notice("风怪无敌时间结束"_gbk, 1);
        case 181: return notices::Notice("成昆无敌开始"_gbk, 1);
        case 182: return notices::Notice("成昆无敌时间结束"_gbk, 1);
        default: break;
    }
    auto* panel = find<Tzor_ControlForm>();
    if (!panel) return;
    Tzor_ControlForm& p = *panel;
    switch (sub) {
        case 133: p.ShowBanner("「川岛次郎施展『分身术法』」"_gbk, FrameTick); break;
        case 135:
            // Removes the marks that 134 or 137 set, so they are gone when the banner appears.
            Tzor_ControlForm::ClearPairs(p.PairsD);
            p.BossMarkState = 0;
            p.ShowBanner("「川岛次郎施展『晴月闪』」"_gbk, FrameTick);
            break;
        case 136: p.ShowBanner("「荒冢 牙施展『御鬼术』」"_gbk, FrameTick); break;
        case 138: p.BossMarkTime = FrameTick; break;
        case 140: p.ShowBanner("「荒冢 牙施展『血走』」"_gbk, FrameTick); break;
        case 141: p.ShowBanner("「荒冢 牙施展『吸魂术』」"_gbk, FrameTick); break;
        case 134:
        case 137: {
            const uint8_t kind = sub == 134 ? 1 : 2;
            Tzor_ControlForm::ClearPairs(p.PairsD);
            // The state is cleared first and set again inside the pair callback, so a message
            // without pairs leaves no mark active.
            p.BossMarkState = 0;
            SwEachPair(body, [&p, kind](uint8_t a, uint8_t b) {
                Tzor_ControlForm::SetOrAddPair(p.PairsD, a, b);
                // State and kind both become 1 for sub-code 134 and 2 for 137, which tells the two
                // marks apart although they share PairsD.
                p.BossMarkState = p.BossMarkKind = kind;
                p.BossMarkStart = FrameTick;
            });
            break;
        }
        default: break;
    }
}
