// The battle's life from start to leave: the battle-screen controller makes the battle state, runs the
// one-shot set-up and the per-frame update, and frees the state when the battle screen is left.
#include <exception>
#include <new>
#include <string>

#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "battle/battle_files.h"
#include "battle/battle_pictures.h"
#include "battle/field_map.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "battle/structures.h"
#include "battle/zone_records.h"
#include "hud/zor_noteform.h"
#include "martial/quen_kf_unit.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"
#include "platform/sysinfo.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/crafts_services.h"
#include "world/event_services.h"
#include "world/moving_pic.h"
#include "world/trade_services.h"
#include "world/zor_manmanager.h"

namespace {

TKesh_Fight* KlFight() { return find<TKesh_Fight>(); }

// A battle of mode 12 answers a countdown confirmation still waiting with Cancel, so that its question
// never outlives the battle's start. Still waiting means still modal: an answered dialog stays drawn until
// its delayed hide.
void KlCancelCountdownConfirmation() {
    auto* confirm = find<TDask_OKCancelForm>();
    auto* windows = find<Tzor_MenuHandler>();
    if (confirm && windows && windows->modalWindow == confirm) confirm->CancelClick();
}

// The event battle's rol\ archives of the battleground: the whole battle, or (the two siege
// battlegrounds' second set-up) only its scene, keeping the units the battle has.
void KlLoadEventScene(TKesh& screen, TKesh_Fight& fight, int32_t ground, bool sceneOnly) {
    const std::string path = DataRoot() + "rol\\" + std::to_string(ground) + ".xxx";
    if (sceneOnly)
        battlefiles::LoadEventScene(screen, fight, path);
    else
        battlefiles::LoadEventBattle(screen, fight, path);
}

bool KlOneOf(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (v == x) return true;
    return false;
}

// A cell marker of list 0..2; a full list takes no further entry.
void KlAddMarker(TKesh_Fight& fight, size_t list, uint8_t column, uint8_t row, int32_t value) {
    if (list >= fight.markers.size()) return;
    uint8_t& count = fight.markerCounts[list];
    if (count >= TKesh_Fight::MarkersPerList) return;
    fight.markers[list][count++] = {column, row, value, 1};
}

}  // namespace

BattleScreenHooks& TheBattleScreenHooks() {
    static BattleScreenHooks hooks;
    return hooks;
}

bool TKesh::HasTooLittleMemory(uint8_t note) const {
    if (KlFight()) return false;
    return HasTooLittleMemory(note, platform::FreeMemoryBytes());
}

bool TKesh::HasTooLittleMemory(uint8_t note, uint64_t freeBytes) const {
    if (KlFight()) return false;
    if (freeBytes >= MemoryNeeded) return false;
    if (note == 1) notices::Notice(" 所剩记忆体不足"_gbk, 0);
    return true;
}

void TKesh::ResetEventValues() {
    eventBytes = {};
    eventWord = 0;
    eventValues = {};
    pickCount = 0;  // event battle counters
}

namespace {

// One closing step at a battle's start: a window that fails to close must not keep the others open.
template <class F> void KlClosingStep(const char* name, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        LogError(std::string("battle start: closing ") + name + " failed: " + e.what());
    }
}

}  // namespace

BattleRoleValues ReadBattleRoleValues() {
    BattleRoleValues v;
    if (const auto* role = find<Tzor_Role>()) {
        v.learnPoints = role->LearningPoints();
        v.money = GetTotalMoney(*role, MoneyOverflowCount());
        v.battleValue = role->battleCounter;
    }
    return v;
}

void TKesh::CloseFeatureWindows() {
    // The framed message window may be half-way through an edge drag that locks its size to the
    // pointer; the battle screen takes the mouse, so the release would never reach it: the lock goes now.
    KlClosingStep("the message window", [] {
        if (auto* notes = find<Tzor_NoteForm>(); notes && notes->displayMode == 2) notes->dragging = false;
    });
    KlClosingStep("the tournament windows", [] { TheEventServices().HideTournamentWindows(); });
    KlClosingStep("the trade windows", [] { TheTradeServices().CloseForBattle(); });
    KlClosingStep("the item composition", [] { TheCraftsServices().CloseComposition(); });
    // The team-battle shop is closed here too on its maps (17011..17090) once the client has that window;
    // the team battle mode is not part of this client, so there is nothing to close yet.
}

bool TKesh::StartBattle() {
    BattleScreenHooks& h = TheBattleScreenHooks();
    if (battleKind == 12) KlCancelCountdownConfirmation();
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* own = men->OwnCharacter(); own && own->teleportFlag != 0) own->SetActionEffect(0, 0);
    noteCount = 0;
    CloseFeatureWindows();
    zoneCounter = 0;
    zoneStepDone = 0;
    h.shipWindows(true);
    h.dismount();

    stateCreateFailed = false;
    TKesh_Fight* fight = KlFight();
    if (!fight) {
        try {
            fight = &make<TKesh_Fight>(battleKind);
        } catch (const std::bad_alloc&) {
            // Without a battle state nothing of the battle can run: the start ends here and the scene
            // stays the map instead of a battle screen that nothing draws or ends.
            stateCreateFailed = true;
            notices::Notice("内存不足，无法进入战斗"_gbk, 0);
            return false;
        }
    }
    fight->battleKind = battleKind;
    // The battle's pictures take several megabytes: the battle opens their archives, each picture is made
    // when first drawn, and they go with the battle. A set made only by the ship's loader holds the sea
    // pictures alone, so a sea battle's start opens the battle's archives beside them.
    if (!battlePictures || !battlePictures->battleSet) battlepictures::LoadBattlePictures(*this);
    // One generator per battle for every draw that need not match the other clients; the seed is
    // logged so that a replay can set it.
    const uint32_t seed = battleSeed ? *battleSeed : ClientRandom(UINT32_MAX);
    fight->random = WireRandom(seed);
    fight->randomTable = &randomTable;
    LogInfo("battle " + std::to_string(battleNumber) + " mode " + std::to_string(battleKind) + " random seed " +
                  std::to_string(seed));

    dialogueRunning = false;
    setUpPending = false;
    battleInfoReady = false;
    firstTickPending = true;
    battlefiles::LoadThirteenPictures(*this);
    ResetEventValues();

    fight->roleChanged = true;
    fight->spectatorCentred = false;
    fight->ownActionPending = false;
    fight->watchedId = 0;
    fight->summonPictureFrame = 0;
    fight->bodyguardCalled = false;
    fight->fleePending = false;
    // A bomb laid in the battle before blocks the item use until it lands; a battle state kept for the
    // next battle must not carry that block into it.
    fight->groundItemFlag = false;
    // A state taken over keeps the cells' items of the battle before: the ground layer draws none of them
    // until this battle puts items on its cells.
    fight->cellItemsChanged = 0;
    // The battle state outlives a battle: a skill chosen by hot key in the last one must not hold back
    // the clicks of this one.
    fight->skillHotKeyChosen = fight->ultimateHotKeyChosen = false;
    fight->highestCamp = 0;
    eventScoreA = eventScoreB = 0;
    mode29Units = 0;
    for (size_t i = 1; i <= 6; ++i) effectTicks[i] = 0;

    fight->unitCap = TKesh_Fight::UnitCapFor(battleKind, Request().groundNumber);
    // The sect duel takes the role's values afresh: the battle update copies them into the own fighter.
    // The values the contest changes are kept, for its end (169/10) to give them back.
    if (battleKind == 10) {
        fight->roleChanged = true;
        if (const auto* own = find<Tzor_Role>()) SaveBattleValues(*own);
    }
    teamSlots.fill(-1);
    const BattleRoleValues role = ReadBattleRoleValues();
    fight->startLearnPoints = role.learnPoints;
    fight->startMoney = role.money;
    // The battle's end reports a held item 58494 by the counter the server gave the role (50/25).
    if (const auto* own = find<Tzor_Role>()) fight->startRoleValue = own->battleCounter;

    fight->pointerX = 400;
    fight->pointerY = 300;
    fight->frozen = false;
    fight->ResetView();
    for (Human& f : fight->fighters) {
        f.mountIndex = f.mercenaryIndex = f.ownerIndex = -1;
        f.effectValue = 0;
    }
    for (Human& u : fight->units) {
        u.mountIndex = u.mercenaryIndex = u.ownerIndex = -1;
        u.ownerId = 0;
        u.footprintValue = 0;
    }
    fight->MergeUnitTables();
    return true;
}

void TKesh::LeaveBattle() {
    BattleScreenHooks& h = TheBattleScreenHooks();
    h.showMainWindows();
    h.shipWindows(false);
    zoneColumn = zoneRow = 0;
    zoneCounter = zoneStepDone = 0;
    // A layer that named none is no battle map a later battle keeps: left, it would end the next battle
    // at its first frame.
    if (mapLayer > 9) mapLayer = 0;
    if (movingPicture) destroy<Tmirv_MovingPic>();
    movingPicture = false;
    for (auto& pic : thirteenPics) pic.reset();
    if (find<TKesh_Fight>()) {
        // The skill effects loaded for the battle and their cached pictures go with it.
        if (auto* arts = find<TQuen_KFManager>()) arts->ResetEffects();
        destroy<TKesh_Fight>();
    }
    battlepictures::EndBattlePictures(*this);
    started = false;
    setUpPending = battleInfoReady = firstTickPending = false;
    for (auto& mark : teamMarks) mark = {};
}

void TKesh::BattleSetUpScene() {
    if (!battleInfoReady || !setUpPending) return;
    battleInfoReady = false;
    setUpPending = false;
    TKesh_Fight* fight = KlFight();
    if (!fight) return;
    const uint8_t mode = fight->setup.mode;
    const int32_t number = fight->setup.battleNumber;
    const int32_t ground = fight->setup.map;
    if (KlOneOf(mode, {0, 2, 3, 16})) {
        if (mode == 3) KlLoadEventScene(*this, *fight, ground, eventSceneFlag == 1 && (ground == 19002 || ground == 19003));
    } else {
        BattleLoadFieldMap(*this, *fight, number);
    }
    const bool zoneNumber = number >= 9601 && number <= 9603;
    if (mode == 4) BattleScatterFieldObjects(*fight);
    else if (KlOneOf(mode, {5, 11, 13, 15}) || (mode == 12 && zoneNumber)) BattleZoneSetUp();
    // The sea battle's objects are the battle scene's structures; they block their cells before anyone is
    // deployed on the field (a battle without scene structures finds none).
    BattleSetUpStructures(*fight);
    fight->SetUpBattle();
    if (KlOneOf(mode, {13, 14, 20})) BattleZoneSetUpBlockedCells();
    const uint8_t entry = fight->setup.typeByte;
    if (fight->computingClient && !KlOneOf(entry, {5, 6, 8, 14, 20}))
        for (uint8_t selector : {217, 210, 218, 219}) BattleSendCommand(selector);
    if (KlOneOf(entry, {5, 6, 8})) BattleSendCommand(238);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    if (KlOneOf(mode, {11, 13, 15, 29})) BattleSendCommand(227);
}

bool TKesh::BattleFrameUpdate() {
    // A layer outside 0..9 names no layer of the battle map: the battle ends instead of reading past
    // the scene's ten layers.
    if (mapLayer > 9) {
        LogError("battle map layer " + std::to_string(mapLayer) + " out of range; the battle ends");
        return true;
    }
    BattleSetUpScene();
    // The tick answers the frozen flag: the own fighter has left the battle, which ends it here.
    TKesh_Fight* fight = KlFight();
    const bool over = fight && fight->UpdateTick() != 0;
    BattleFirstTickSetUp();
    return over;
}

void TKesh::BattleFirstTickSetUp() {
    if (!firstTickPending) return;
    firstTickPending = false;
    TKesh_Fight* fight = KlFight();
    if (!fight) return;
    const uint8_t mode = fight->setup.mode;
    const int32_t number = fight->setup.battleNumber;
    if (mode == 14 && number == 1739700) {
        static constexpr std::pair<uint8_t, uint8_t> Cells[] = {{35, 32}, {52, 53}, {51, 37}, {38, 51}};
        for (auto [x, y] : Cells) KlAddMarker(*fight, 1, x, y, 1);
    }
    if (mode == 14 && number == 1739900) {
        for (uint8_t x = 40; x <= 45; ++x)
            for (uint8_t y = 37; y <= 42; ++y)
                KlAddMarker(*fight, 0, x, y, static_cast<int32_t>(fight->random.Draw(42)));
        battlefiles::LoadTwelvePictures(*this, mode, number);
    }
    if (KlOneOf(mode, {27, 28, 29, 31})) fight->CentreViewOnSelf(fight->fighters[0].screenX, fight->fighters[0].screenY);
}

TKesh::TKesh() = default;
TKesh::~TKesh() = default;
