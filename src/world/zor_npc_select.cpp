// A click on an NPC: paced to one accepted selection per NPC every 800 ms, the event NPCs answered on the
// client or by a fixed message, otherwise the NPC's talk, a battle against it or the composition window.
// Refusals a player can meet are notices; the others are logged with the account so misuse can be traced.
#include <cstdio>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/battle_services.h"
#include "world/event_services.h"
#include "world/window_openers.h"
#include "world/zor_controlform_events.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/crafts_services.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

bool NpcSelIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

std::string NpcSelAccount() {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    return h.accountName ? h.accountName() : std::string();
}

// Text beyond 255 characters is cut. Arguments go through C varargs, so strings must be passed as
// c_str().
template <class... A> std::string NpcSelFormat(const char* format, A... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

void NpcSelErrorLog(const std::string& text) {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    if (h.errorLog) h.errorLog(text);
}

void NpcSelMainLog(const std::string& text) {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    if (h.mainLog) h.mainLog(text);
}

void NpcSelNotice(const std::string& text) {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    if (h.notice) h.notice(text, 0);
}

// Builds a message from single head bytes followed by 16-bit words, low byte first. The word 60030
// (0xEA7E) goes out as 7E EA; just the low 16 bits of a coordinate are kept.
void NpcSelQueue(std::initializer_list<int32_t> head, std::initializer_list<int32_t> words = {}) {
    std::string m;
    for (int32_t b : head) m.push_back(static_cast<char>(b & 0xFF));
    for (int32_t w : words) {
        m.push_back(static_cast<char>(w & 0xFF));
        m.push_back(static_cast<char>((w >> 8) & 0xFF));
    }
    // The hook takes precedence over the connection object. With neither present the message is
    // dropped.
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    if (h.queueMessage) h.queueMessage(std::move(m));
    else if (auto* comm = find<Tzor_Commute>()) comm->QueueMessage(std::move(m));
}

bool NpcSelHolds(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    return role && role->CompareItemCount(item, 0, 1);
}

bool NpcSelWarGameMap(int32_t m) { return m == 17174 || m == 17175 || NpcSelIn(m, 17316, 17333); }

// Measures to the pointer position, not to the NPC's own point. Without an own character or the
// window handler the answer is out of reach.
bool NpcSelInReach(const Tzor_NPC& npc) {
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const auto* windows = find<Tzor_MenuHandler>();
    if (!own || !windows) return false;
    return own->InItemReach(npc.FKind, windows->pointerX, windows->pointerY);
}

// Puts the cursor back to mode 0 before the window opens. Callers pass the NPC's kind as the
// category.
void NpcSelOpenRecipes(int32_t category) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    TheCraftsServices().OpenRecipeWindow(static_cast<uint16_t>(category));
}

// The battle against a fought NPC: the scene's battle setup for the target, then the request naming
// the NPC's number.
void NpcSelRequestBattle(int32_t target, int32_t number) {
    auto* scene = find<Tzor_SceneCtrl>();
    auto* sender = find<Tzor_MsgSender>();
    if (!scene || !sender) return;
    int32_t id = target;
    TheBattleServices().FillBattleSetup(*scene, id, 1, 1, 0, 0, 1);
    TheBattleServices().SendRequestedBattle(id, static_cast<uint16_t>(number), 0);
}

}  // namespace

// Two gates come first, the carriage and the pacing. After them the map and kind rules run in
// order, and many of them queue a message and let the click go on, so one click can trigger
// several answers. Just the branches that return keep the cursor action near the end from running.
void Tzor_NPC::DoSelect() {
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    const std::string account = NpcSelAccount();
    auto* role = find<Tzor_Role>();
    // Refused before the time mark is set, so a click from a carriage doesn't start the pause.
    if (role && role->carriageId != 0) {
        NpcSelErrorLog(NpcSelFormat("Tzor_NPC.DoSelect(zor_Role1.FGetOnCartID=%d)! account=%s", role->carriageId, account.c_str()));
        return;
    }
    const uint32_t now = FrameTick;
    // After a selection accepted at 10000, a click at 10500 is refused and one at 10800 passes.
    // Refused clicks leave the mark alone, so repeated clicking doesn't lengthen the wait. The
    // unsigned difference also holds across a wrap of the tick.
    if (now - FSelectTime < zor_NPCGap) {
        NpcSelErrorLog(NpcSelFormat("Tzor_NPC.DoSelect(zor_NowTime=%d, FSelectTime=%d, zor_NPCGap=%d)! account=%s",
                                    static_cast<int32_t>(now), static_cast<int32_t>(FSelectTime),
                                    static_cast<int32_t>(zor_NPCGap), account.c_str()));
        return;
    }
    FSelectTime = now;
    TheBattleServices().OpenTalkPanel(FKind);

    const int32_t m = NpcOwnMap();
    // Set when the role has left the war game; it shuts off the war game answers below. Without a
    // role it stays false.
    const bool out = role && role->warGameOut != 0;
    Tzor_ControlEvents* ev = ControlEvents();
    // Both NPCs are answered completely here: their branches return, with or without the item, so
    // their talk script doesn't run.
    if (m == 8000) {
        if (FKind == 39003 && FNumber == 200) {
            if (NpcSelHolds(63057)) {
                TheWindowOpeners().Open(ServiceWindow::PrizeGroups, 0);
            } else {
                NpcSelNotice("需有青岚对对碰代币才能玩!"_gbk);
            }
            return;
        }
        if (FKind == 39007 && FNumber == 199) {
            TheEventServices().OpenTournamentHall();
            return;
        }
    }
    const bool eventMap = NpcSelIn(m, 1301, 1306) || NpcSelIn(m, 2801, 2803) || NpcSelIn(m, 3301, 3305) || m == 3307 ||
                          NpcSelIn(m, 8101, 8106);
    if (ev && ev->running && NpcSelIn(FKind, 60028, 60063) && eventMap) {
        // Phase 3 asks for a different item and sends a message; the other phases lead to an event
        // battle. Both name the NPC by its home cell, which stays put while the NPC wanders.
        if (ev->phase == 3) {
            if (NpcSelHolds(64548) && FInBattle == 0) NpcSelQueue({49, 123}, {FKind, FHomeX, FHomeY});
        } else if (NpcSelHolds(51955)) {
            // Sent whether or not the NPC is already in battle. The battle start below depends on
            // that state: mode 0 for a free NPC, mode 5 for an engaged one, which just kinds
            // 60028..60031 allow.
            if (NpcSelIn(FKind, 60032, 60063)) NpcSelQueue({49, 51}, {m, FHomeX, FHomeY, FKind});
            if (FInBattle == 0) {
                if (h.startEventBattle) h.startEventBattle(FKind, FHomeX, FHomeY, 0);
            } else if (NpcSelIn(FKind, 60028, 60031)) {
                if (h.startEventBattle) h.startEventBattle(FKind, FHomeX, FHomeY, 5);
            }
        }
    }
    if (ev && ev->IsEventSceneActive(m) && NpcSelIn(FKind, 55001, 55004)) {
        // Same byte layout as NpcSelQueue, but the message is kept in the event state instead of
        // being queued, replacing one stored before.
        std::string pending{static_cast<char>(49), static_cast<char>(186)};
        for (int32_t w : {static_cast<int32_t>(FKind), FHomeX, FHomeY}) {
            pending.push_back(static_cast<char>(w & 0xFF));
            pending.push_back(static_cast<char>((w >> 8) & 0xFF));
        }
        ev->pendingMessage = pending;
    }
    if (NpcSelWarGameMap(m) && FShown && !out && FKind == 60265) NpcSelQueue({209, 2, 3, 0});

    // A break lets the click go on to the cursor action below, so a shuffle can still be followed
    // by talk; the returns end it.
    switch (FKind) {
        case 41073: case 41074:
            if (m == 15195 && owner) owner->ShuffleNpcSpots(2);
            break;
        case 41231:
            if (NpcSelIn(m, 15462, 15468) && owner) owner->ShuffleNpcSpots(1);
            break;
        case 41262: case 41263: case 41264: case 41265: case 41266: case 41267:
            if (!NpcSelInReach(*this)) return NpcSelNotice("距离太远，无法合成物品"_gbk);
            return NpcSelOpenRecipes(FKind);
        case 41268:
            if (!NpcSelInReach(*this)) return NpcSelNotice("距离太远，无法合成物品"_gbk);
            if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
            if (h.openFeatureChoice) h.openFeatureChoice(22);
            return;
        default: break;
    }
    if ((NpcSelIn(FKind, 60251, 60257) || FKind == 60265) && FShown && !out) {
        // Indexed by kind - 60251: kind 60253 sends code 6 and kind 60257 code 1. Kind 60265 lies
        // outside the table and sends 0, so it must be tested before the lookup.
        static constexpr uint8_t PickCodes[7] = {5, 4, 6, 3, 2, 7, 1};
        if (m == 17004) {
            if (FKind == 60265) NpcSelQueue({209, 2, 1, 0});
            else NpcSelQueue({209, 2, 1, PickCodes[FKind - 60251]});
        }
        if (m == 17347 && FKind == 60265) NpcSelQueue({209, 2, 4, 0});
    }
    static constexpr uint16_t MarkKinds[7] = {60797, 60799, 60802, 60803, 60804, 60806, 60820};
    // Runs parallel to MarkKinds, so both tables must keep the same order. Kind 60797 sends 60797
    // - 60781 = 16 on the war game maps and 41 on map 17347.
    static constexpr uint8_t FinalCodes[7] = {41, 42, 43, 44, 45, 46, 50};
    for (size_t i = 0; i < 7; ++i) {
        if (FKind != MarkKinds[i] || !FShown || out) continue;
        if (NpcSelWarGameMap(m)) NpcSelQueue({209, 2, 3, FKind - 60781});
        if (m == 17347) NpcSelQueue({209, 2, 4, FinalCodes[i]});
    }

    auto* cursor = find<Tzor_Cursor>();
    // A missing cursor counts as mode 0, so a non-zero action implies that the cursor pointer is
    // set; the battle branch relies on this.
    const int32_t action = cursor ? cursor->mode : 0;
    if (action == 0) {
        auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        // A missing own character doesn't block the talk; one that isn't free to act does, and the
        // click is logged instead.
        if (!own || own->IsFreeToAct()) {
            if (h.happen) h.happen(FNumber, this);
        } else {
            NpcSelMainLog(NpcSelFormat("Tzor_NPC.DoSelect(zor_Cursor.Kind = %d)! account=%s", action, account.c_str()));
        }
    } else if ((action == 1 || action == 2) && NpcSelIn(data.FTag, 10, 40)) {
        // The cursor action is used up before the id check, so a refused target clears it too.
        cursor->CancelAction();
        const int32_t id = FKind;
        if (id < 10000) {
            NpcSelErrorLog(NpcSelFormat("Tzor_NPC.DoSelect(aid = %d)! account=%s", id, account.c_str()));
            return;
        }
        // The own character is stopped before the battle request goes out.
        if (auto* men = find<Tzor_ManManager>())
            if (Tzor_Man* own = men->OwnCharacter()) own->StopAndSnap();
        NpcSelRequestBattle(id, FNumber);
    } else if (action == 25) {
        if (!NpcSelInReach(*this)) {
            // The log carries the NPC kind: nothing else about the failed reach is at hand.
            NpcSelErrorLog(NpcSelFormat("Tzor_NPC.DoSelect(zor_err0037 = %d)! account=%s", static_cast<int32_t>(FKind), account.c_str()));
            NpcSelNotice("距离太远，无法合成物品"_gbk);
            return;
        }
        NpcSelOpenRecipes(FKind);
    }

    // Runs after the cursor action for any click that hasn't returned. The twelve figures repeat
    // groups 1, 2, 3: figure 41384 gives 5 % 3 + 1 = 3. Number 37 is left out.
    if (FNumber != 37 && m == 2800 && FKind == 41288 && NpcSelIn(data.FFigure, 41379, 41390))
        if (h.openBannerItems) h.openBannerItems((data.FFigure - 41379) % 3 + 1);
}
