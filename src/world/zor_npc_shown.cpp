// Which NPCs stand on the scene: by the hour of the game day, by the event state the server sets, and the
// looks (names, figures, places) that events give them while a scene loads.
#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "world/zor_controlform_events.h"
#include "world/zor_man.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

bool NpcIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

struct NpcSpot {
    int32_t x, y, group;
};
// The counter spots of the stage-event map, 1-based.
constexpr NpcSpot NpcCounterSpots[24] = {
    {200, 1740, 1}, {300, 1700, 1}, {40, 1640, 1},   {140, 1580, 1}, {860, 1420, 2},  {960, 1380, 2},
    {720, 1320, 2}, {840, 1260, 2}, {1600, 1160, 3}, {1640, 1280, 3}, {1860, 1420, 3}, {2080, 1380, 3},
    {480, 940, 4},  {700, 860, 4},  {480, 780, 4},   {260, 860, 4},  {620, 260, 5},   {380, 200, 5},
    {620, 120, 5},  {800, 200, 5},  {2020, 340, 6},  {1980, 320, 6}, {1940, 300, 6},  {1900, 280, 6},
};

struct NpcMapSpot {
    int32_t map, x, y;
};
// One spot per map. The lookup for kind 60375 takes the first entry with the own map's number, so
// a second entry for the same map would have no effect.
constexpr NpcMapSpot NpcEventMapSpots[24] = {
    {3301, 702, 808},   {3302, 171, 399},  {3303, 2234, 1250}, {3304, 1536, 594}, {3305, 1074, 410},
    {3307, 1322, 682},  {1301, 1446, 450}, {1302, 2200, 604},  {1303, 2189, 731}, {1304, 1033, 795},
    {1305, 2159, 639},  {1306, 268, 294},  {8101, 1396, 612},  {8102, 948, 930},  {8103, 1507, 889},
    {8104, 1003, 513},  {8105, 719, 673},  {8106, 1293, 103},  {2801, 3455, 2003}, {2802, 1686, 610},
    {2803, 834, 418},   {10702, 1536, 818}, {10703, 729, 455}, {10704, 1495, 765},
};

// The special NPCs' entries in the location table; -1 for other kinds.
int32_t NpcSpecialPlaceIndex(int32_t kind) {
    // Three separate ranges pack into the indexes 0 to 20 without gaps: 59004 gives 4, 59011 gives
    // 5, 59024 gives 18 and 60235 gives 20. Kinds 59005 to 59010 are left out because flags rule
    // them, not places.
    if (NpcIn(kind, 59000, 59004)) return kind - 59000;
    if (NpcIn(kind, 59011, 59024)) return kind - 59006;
    if (kind == 60234 || kind == 60235) return 19 + kind - 60234;
    return -1;
}

// While no event state is registered, callers read a default-built one, so the rules below need no
// null check.
const Tzor_ControlEvents& NpcEvents() {
    static const Tzor_ControlEvents none;
    const Tzor_ControlEvents* e = ControlEvents();
    return e ? *e : none;
}

// Without the hook the answer is 0, which is neither side 1 nor side 2: a loading banner then
// keeps its figure, while UpdateBannerFigures gives it the neutral one.
uint8_t NpcBannerSide(int32_t place) {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    return h.bannerSide ? h.bannerSide(place) : 0;
}

uint8_t NpcRankSide() {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    return h.rankSide ? h.rankSide() : 0;
}

// The banner figure of a side: (side 2, side 1) pairs; other sides keep the figure.
void NpcTakeSideFigure(Tzor_NPC& npc, uint8_t side, uint16_t ofSide2, uint16_t ofSide1) {
    if (side == 2) npc.data.FFigure = ofSide2;
    else if (side == 1) npc.data.FFigure = ofSide1;
}

void NpcMarkFootprint(const Tzor_NPC& npc) {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    if (h.markFootprint) h.markFootprint(npc.data.FFigure, npc.FX, npc.FY);
}

// These kinds are off the scene during shichen 0 and back from shichen 1. 39009 and 39020 to 39028
// do not belong to them.
bool NpcClockKind(uint16_t kind) {
    return NpcIn(kind, 39001, 39008) || NpcIn(kind, 39010, 39019) || kind == 39029 || kind == 39030;
}

// Kinds whose hours come from their own FTimeBytes, not from a fixed rule in the code.
bool NpcWindowKind(uint16_t kind) { return kind == 13009 || kind == 15013 || kind == 22026 || kind == 30024; }

}  // namespace

// Only an exact match of both coordinates counts: (300, 1700) gives 2, and a point one unit off
// gives 0. The result must stay 1-based because 0 means no spot.
int32_t FindCounterSpot(int32_t x, int32_t y) {
    for (int32_t i = 0; i < 24; ++i)
        if (NpcCounterSpots[i].x == x && NpcCounterSpots[i].y == y) return i + 1;
    return 0;
}

bool IsMainCityMap(int32_t m) {
    switch (m) {
        case 1000: case 2000: case 3000: case 4000: case 5000: case 6000: case 7000: case 8000: case 9000:
        case 9151: case 9350: case 9351: case 9352: return true;
        default: return false;
    }
}

// Both ends belong to the window, and it may run past midnight. With 10 to 2, hour 11 passes by
// the second test and hour 5 fails both. Equal ends cover the whole day, since every hour is then
// either at or after the start or at or before the end.
bool Tzor_NPC::InWindow(int32_t s) const {
    const int32_t ws = FTimeBytes[4], we = FTimeBytes[9];
    if (ws <= s && s <= we) return true;
    return we <= ws && (s >= ws || s <= we);
}

// Both time marks restart at the current frame, so whatever is measured from them counts from the
// appearance and not from before the NPC was hidden.
void Tzor_NPC::ShowWithRest() {
    FShown = 1;
    FMarkTime = FStopTime = FrameTick;
}

void Tzor_NPC::HideAndStop() {
    StopMotion();
    FShown = 0;
}

// True tells UpdateShown to hide the NPC. False covers two cases: the kind has no rule here, or
// its rule has already settled FShown. Some branches return true without touching FShown and rely
// on the caller to clear it.
bool Tzor_NPC::ApplySpecialShownRule(uint16_t kind) {
    const int32_t m = NpcOwnMap();
    const Tzor_ControlEvents& ev = NpcEvents();
    if (kind == 38708 && m == 2807) return true;
    // The switch value goes into FShown as it is, and the result is true exactly when it is 0, so
    // the caller's hiding agrees with the value stored.
    auto fromSwitch = [this](uint8_t value) {
        FShown = value;
        return value == 0;
    };
    if (kind == 38414) return fromSwitch(ev.CommandSwitch(6));
    // The spot index comes from ApplySceneLooks, matched from the home place. With index 0, or
    // with a zero counter for the spot, the NPC stays hidden.
    if (NpcIn(kind, 56660, 56665)) {
        if (ev.SpotCounter(FSpotIndex) != 0 && FSpotIndex != 0) {
            FShown = 1;
            return false;
        }
        FShown = 0;
        return true;
    }
    if (NpcIn(kind, 55001, 55004) || NpcIn(kind, 60028, 60063)) {
        FShown = 0;
        return true;
    }
    // The location table says where these stand today. They show only in a main city, and only if
    // their entry names both this kind and this map; otherwise they are hidden and their home
    // place is left alone.
    if (const int32_t place = NpcSpecialPlaceIndex(kind); place >= 0) {
        const auto* players = find<Tzor_PlayerManager>();
        if (players && IsMainCityMap(m)) {
            // The index reaches 20, so the table needs at least 21 entries.
            const auto& e = players->specialNpcPlaces[static_cast<size_t>(place)];
            if (e.kind == kind && e.map == m) {
                PlaceHome(e.x, e.y);
                FShown = 1;
                return false;
            }
        }
        return true;
    }
    if (NpcIn(kind, 59005, 59010)) {
        const auto* players = find<Tzor_PlayerManager>();
        // Kinds 59005 to 59010 read flags 0 to 5. Without a player manager the value is 0 and the
        // NPC is hidden.
        return fromSwitch(players ? players->EventNpcFlags[static_cast<size_t>(kind - 59005)] : 0);
    }
    if (kind == 60007) {
        if (ev.running != 0) return false;
        // The same kind may stand elsewhere on these maps, so the exact home place picks out the
        // one to hide while no event runs.
        const bool hidden = (m == 1300 && FHomeX == 320 && FHomeY == 400) || (m == 2800 && FHomeX == 540 && FHomeY == 1420) ||
                            (m == 3300 && FHomeX == 1000 && FHomeY == 480) || (m == 8100 && FHomeX == 920 && FHomeY == 400);
        if (hidden) FShown = 0;
        return hidden;
    }
    if (kind == 60375) {
        if (m != ev.eventMap) return true;
        // An event map without an entry leaves the NPC at its present home place, still shown.
        for (const NpcMapSpot& spot : NpcEventMapSpots)
            if (spot.map == m) {
                PlaceHome(spot.x, spot.y);
                break;
            }
        FShown = 1;
        return false;
    }
    if (kind == 60862) {
        if (ev.running == 0) {
            FShown = 0;
            return true;
        }
        if (m == 3300 && ev.side == 1) FShown = 1;
        return false;
    }
    // The position in the list gives the switch number: 60935 is at index 2 and reads switch 3.
    // Reordering the list would change which switch rules which kind. Switch 6 belongs to 38414,
    // handled above.
    static constexpr uint16_t SwitchKinds[5] = {60913, 60916, 60935, 60967, 60983};
    for (int32_t i = 0; i < 5; ++i)
        if (kind == SwitchKinds[i]) return fromSwitch(ev.CommandSwitch(i + 1));
    return false;
}

// Works the state out afresh from the map, the clock and the events. The order matters: the first
// matching rule that goes through shownWhen has the last word, even over a hiding above it, while
// the window and clock rules at the end can only hide.
void Tzor_NPC::UpdateShown() {
    const int32_t m = NpcOwnMap();
    const NpcClock clock = CurrentNpcClock();
    const int32_t s = clock.shichen, k = clock.ke;
    FShown = 1;
    if (FKind / 1000 == 41 && zor_HideNpc41) FShown = 0;
    if (ApplySpecialShownRule(FKind)) FShown = 0;
    if ((m == 3000 || m == 5000 || m == 6000 || m == 8000) && FKind == 56483) {
        FShown = s == 0 || s == 1;
        return;
    }
    if (m == 8000 && (FKind == 39003 || FKind == 39007)) FShown = 0;
    if ((m == 1304 || m == 3301 || m == 8101 || m == 10702) && FKind == 39035) FShown = 0;
    if (m == 2801 && FKind == 39003) FShown = 0;
    if (m == 2806 && NpcIn(FKind, 41269, 41275)) {
        // Indexed by kind, with the stage one above the index: 41272 gives index 3, so it shows
        // only if its number is 10 and the stage is 4.
        static constexpr int16_t StageNumbers[7] = {6, 9, 7, 10, 11, 12, 8};
        const int32_t i = FKind - 41269;
        FShown = FNumber == StageNumbers[i] && NpcEvents().stage == i + 1;
        return;
    }
    auto shownWhen = [this](bool c) { FShown = c ? 1 : 0; };
    const int32_t n = FNumber;
    if (m == 3313 && FKind == 38536) return shownWhen(s == 0 && k >= 1 && k <= 3);
    if (m == 9113 && FKind == 22085) return shownWhen(s == 0 && k == 0);
    if (m == 3324 && FKind == 23005) return shownWhen(s == 8 && k == 3);
    if (m == 2822 && (n == 5 || n == 6)) return shownWhen(s == 10 || s == 11);
    if (m == 5000 && NpcIn(n, 141, 144)) return shownWhen(s == 0);
    // Shichen run from 0 to 11, so this is the stretch 10, 11, 0, 1 across midnight.
    if (m == 5000 && n == 145) return shownWhen(s < 2 || s > 9);
    if ((m == 6000 && n == 144) || (m == 3000 && n == 115)) return shownWhen(s < 2 || s > 9);
    if (m == 15 && FKind == 26049) return shownWhen(s == 8);
    if ((m == 2402 && (n == 16 || n == 17 || n == 21)) || (m == 4000 && n == 124) || NpcWindowKind(FKind)) {
        // Inside the window FShown is left as it is, so a hiding decided above still holds.
        if (!InWindow(s)) FShown = 0;
        return;
    }
    if (NpcClockKind(FKind) && s == 0) FShown = 0;
}

// Carries out the changes that fall on the hour just begun. Rules that go through shownWhen set
// the state on each call; window and clock kinds act only at their turning hours and are otherwise
// left alone. The conditions repeat those in UpdateShown, so a changed hour has to be changed in
// both.
void Tzor_NPCManager::ApplyShichenRules(int32_t s) {
    const int32_t m = NpcOwnMap();
    for (uint32_t i = 0; i < FCount; ++i) {
        Tzor_NPC* npc = FItems[i].get();
        if (!npc) continue;
        const int32_t n = npc->FNumber;
        const uint16_t kind = npc->FKind;
        auto shownWhen = [npc](bool c) { c ? npc->ShowWithRest() : npc->HideAndStop(); };
        // The NPC appears at the start hour and goes in the hour after the last one: an end of 5
        // hides at 6, an end of 11 hides at 0. The start is tested first, so a window of 0 to 11
        // does not hide at 0.
        auto windowStep = [npc, s] {
            const int32_t ws = npc->FTimeBytes[4], we = npc->FTimeBytes[9];
            if (s == ws) npc->ShowWithRest();
            else if (s == (we >= 11 ? 0 : we + 1)) npc->HideAndStop();
        };
        if (m == 2822 && (n == 5 || n == 6)) shownWhen(s == 10 || s == 11);
        else if (m == 5000 && NpcIn(n, 141, 144)) shownWhen(s == 0);
        else if (m == 5000 && n == 145) shownWhen(s < 2 || s > 9);
        else if ((m == 6000 && n == 144) || (m == 3000 && n == 115)) shownWhen(s < 2 || s > 9);
        else if (m == 15 && kind == 26049) shownWhen(s == 8);
        else if ((m == 4000 && n == 124) || (m == 2402 && (n == 16 || n == 17 || n == 21))) windowStep();
        else if (NpcWindowKind(kind)) windowStep();
        else if (NpcClockKind(kind)) {
            if (s == 0) {
                npc->SetShown(0);
                npc->StopMotion();
            } else if (s == 1) {
                npc->FMarkTime = npc->FStopTime = FrameTick;
                npc->SetShown(1);
            }
        } else if (kind == 56483) {
            shownWhen(s == 0);
        }
    }
}

// Unlike the window rules, this sets the state outright for each NPC it rules, so a repeated call
// in the same ke gives the same result.
void Tzor_NPCManager::ApplyKeRules() {
    const int32_t m = NpcOwnMap();
    const NpcClock c = CurrentNpcClock();
    for (uint32_t i = 0; i < FCount; ++i) {
        Tzor_NPC* npc = FItems[i].get();
        if (!npc) continue;
        const uint16_t kind = npc->FKind;
        // Keeps apart the NPCs no rule speaks of; without it they would all be hidden, since shown
        // starts false.
        bool ruled = true, shown = false;
        if (m == 3313 && kind == 38536) shown = c.shichen == 0 && c.ke >= 1 && c.ke <= 3;
        else if (m == 3324 && kind == 23005) shown = c.shichen == 8 && c.ke == 3;
        else if ((m == 9113 && kind == 22085) || (m == 3501 && kind == 58021)) shown = c.shichen == 0 && c.ke == 0;
        else ruled = false;
        if (ruled) shown ? npc->ShowWithRest() : npc->HideAndStop();
    }
}

void Tzor_NPCManager::FollowClock() {
    const NpcClock c = CurrentNpcClock();
    // A negative hour means no time has been noted yet. That first call only records the clock,
    // and the rules run from the next change on.
    const bool first = lastShichen < 0;
    // A new shichen counts as a new ke even if the ke number is the same, as when the clock goes
    // from shichen 3, ke 0 to shichen 4, ke 0.
    const bool newShichen = c.shichen != lastShichen, newKe = newShichen || c.ke != lastKe;
    lastShichen = c.shichen;
    lastKe = c.ke;
    if (first) return;
    if (newShichen) ApplyShichenRules(c.shichen);
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t number = scene ? scene->sceneNumber : 0;
    // These are the maps ApplyKeRules has rules for. A rule added there for another map would not
    // run until its number is added here.
    if (newKe && (number == 3313 || number == 3324 || number == 3501 || number == 9113)) ApplyKeRules();
}

void Tzor_NPCManager::ApplySceneLooks(Tzor_NPC& npc) {
    const int32_t m = NpcOwnMap();
    const uint16_t kind = npc.FKind;
    if (m == 8206) {
        if (kind == 39003) npc.FName = "对对碰特使"_gbk;
        if (kind == 39007) npc.FName = "兑换商人"_gbk;
    }
    if (m == 2885 && NpcIn(kind, 56660, 56665))
        npc.FSpotIndex = static_cast<uint8_t>(FindCounterSpot(npc.FHomeX, npc.FHomeY));
    // Everything below concerns the banners, which are all of this one kind and told apart by
    // FNumber.
    if (kind != 41288) return;
    if (m == 2800) {
        if (npc.FNumber == 36) NpcTakeSideFigure(npc, NpcBannerSide(3), 41390, 41387);
        if (npc.FNumber == 38) NpcTakeSideFigure(npc, NpcBannerSide(1), 41388, 41385);
        if (npc.FNumber == 39) NpcTakeSideFigure(npc, NpcBannerSide(2), 41389, 41386);
        // Has to follow the choice of figure, because the figure is handed to the hook with the
        // place.
        NpcMarkFootprint(npc);
    }
    if ((m == 2800 || m == 1300 || m == 3300 || m == 8100) &&
        (npc.FNumber == 13 || npc.FNumber == 14 || npc.FNumber == 37)) {
        // With a rank side of 2 the banner takes 41390, with 1 it takes 41387, and with any other
        // side it keeps the figure it had.
        NpcTakeSideFigure(npc, NpcRankSide(), 41390, 41387);
        const NpcHooks& h = Hooks();
        if (h.rememberRankBanner) h.rememberRankBanner(npc.FX, npc.FY, npc.data.FFigure);
        if (npc.data.FFigure != 0) NpcMarkFootprint(npc);
    }
}

// The slots depend on the order in which NPCs are passed in, because slotTaken and earlierSlotKind
// carry over from one call to the next.
void Tzor_NPCManager::ApplySlotRule(Tzor_NPC& npc) {
    const int32_t m = NpcOwnMap();
    const uint16_t kind = npc.FKind;
    const Tzor_ControlEvents& ev = NpcEvents();
    // Only the original figure is replaced here. Kinds 55001 to 55004 and figures in the 41000s
    // keep theirs.
    if (ev.IsEventSceneActive(m) && !NpcIn(kind, 55001, 55004) && npc.FOrigFigure / 1000 != 41)
        npc.FOrigFigure = static_cast<uint16_t>(10664 + ClientRandom(4));
    if (!NpcIn(m, 17216, 17235) || !NpcIn(kind, 60777, 60781)) return;
    int32_t slot = 0;
    switch (kind) {
        // The first 60777 takes slot 1 and later ones slot 2. Kinds 60780 and 60781 take the
        // higher slot of their pair once a 60777 has come before them.
        case 60777: slot = slotTaken[1] ? 2 : 1; break;
        case 60778: slot = 3; break;
        case 60779: slot = 4; break;
        case 60780: slot = earlierSlotKind ? 6 : 5; break;
        default: slot = earlierSlotKind ? 8 : 7; break;
    }
    slotTaken[static_cast<size_t>(slot)] = true;
    if (kind == 60777) earlierSlotKind = true;
    // Slot 1 reads flag 13 and slot 8 reads flag 20. A set flag does not show the NPC; it only
    // leaves its state alone.
    if (ev.SlotFlag(slot + 12) == 0) npc.SetShown(0);
}

// Refreshes the banners already standing. Unlike the choice made at loading, a side other than 1
// or 2 puts 41378 back, so a banner does not go on showing a former holder.
void Tzor_NPCManager::UpdateBannerFigures() {
    for (uint32_t i = 0; i < FCount; ++i) {
        Tzor_NPC* npc = FItems[i].get();
        if (!npc || npc->FKind != 41288) continue;
        auto take = [npc](uint8_t side, uint16_t ofSide2, uint16_t ofSide1) {
            npc->data.FFigure = side == 2 ? ofSide2 : side == 1 ? ofSide1 : 41378;
        };
        // The pairing of number, place and figures must match the one in ApplySceneLooks, or a
        // banner would change its look between loading and the next refresh.
        if (npc->FNumber == 38) take(NpcBannerSide(1), 41388, 41385);
        if (npc->FNumber == 39) take(NpcBannerSide(2), 41389, 41386);
        if (npc->FNumber == 36) take(NpcBannerSide(3), 41390, 41387);
    }
}

// Goes through the whole list without stopping at the first match, so banners that share a number
// all change. For 36, 38 and 39 the figure lasts until UpdateBannerFigures next runs.
void Tzor_NPCManager::SetBannerFigure(int16_t number, uint16_t figure) {
    for (uint32_t i = 0; i < FCount; ++i)
        if (Tzor_NPC* npc = FItems[i].get(); npc && npc->FKind == 41288 && npc->FNumber == number) npc->data.FFigure = figure;
}

