// The battle slice's answers to the core: what the windows, the panels and the other slices ask of a
// running battle, and the requests that lead into one.
#include "battle/battle_slice.h"

#include <climits>

#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/battle_items.h"
#include "battle/battle_pictures.h"
#include "battle/battle_prep.h"
#include "battle/entry_requests.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/kesh_menu.h"
#include "battle/siege_placements.h"
#include "player/battle_services.h"

namespace {

// The adapter has no data members: each method looks up the fight (TKesh_Fight), the screen
// (TKesh) or the menu afresh, so one instance serves battle after battle and no pointer outlives
// its object. Where a lookup that the method checks finds nothing, a question is answered with
// zero, false, an empty value or nullopt, and a request is dropped.
class BattleSlice final : public BattleServices {
public:
    // The existence of the fight object is the whole test; no separate flag has to be kept in step
    // with it.
    bool InBattle() const override { return find<TKesh_Fight>() != nullptr; }
    int32_t BattleKind() const override {
        const auto* fight = find<TKesh_Fight>();
        // 0 also stands for no battle, so a caller that must tell the two apart asks InBattle as
        // well.
        return fight ? fight->battleKind : 0;
    }
    int32_t SetupMode() const override {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->setup.mode : 0;
    }
    int32_t Battlefield() const override {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->setup.map : 0;
    }
    int32_t BattleNumber() const override {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->setup.battleNumber : 0;
    }
    int32_t OwnInnerPower() const override {
        const auto* fight = find<TKesh_Fight>();
        // Entry 0 of the fighters table is the own fighter, here as in OwnColumn, OwnArray and
        // PanelCounters.
        return fight ? fight->fighters[0].innerPower : 0;
    }
    int32_t OwnColumn() const override {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->fighters[0].column : 0;
    }
    int32_t OwnArtInUse() const override {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->ownArtInUse : 0;
    }
    // An art level of 0 stays distinct from having no battle, which the plain 0 of OwnArtInUse
    // cannot express.
    std::optional<int32_t> OwnArtLevel() const override {
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return std::nullopt;
        return fight->ownArtLevel;
    }
    bool OwnWeaponFits(uint16_t item) const override {
        const auto* fight = find<TKesh_Fight>();
        return fight && fight->ItemFitsWeapon(item);
    }
    // This reads the screen's own battleKind, not the fight's, so it can answer while no fight
    // object exists and need not agree with BattleKind.
    int32_t ScreenKind() const override {
        const auto* screen = find<TKesh>();
        return screen ? screen->battleKind : 0;
    }
    int32_t ScreenBattlefield() const override {
        const auto* screen = find<TKesh>();
        return screen ? screen->warBattlefield : 0;
    }
    std::optional<int32_t> LastWatchedId() const override {
        const auto* screen = find<TKesh>();
        if (!screen) return std::nullopt;
        return screen->lastWatchedId;
    }
    void SetLastWatchedId(int32_t id) override {
        if (auto* screen = find<TKesh>()) screen->lastWatchedId = id;
    }
    void ClearTargeting() override {
        if (auto* fight = find<TKesh_Fight>()) fight->ClearTargeting();
    }
    void BeginItemUse(uint16_t item, uint16_t value, uint8_t uses) override {
        if (auto* fight = find<TKesh_Fight>()) fight->BeginItemUse(item, value, uses);
    }
    void MarkSummonItemUsed(uint16_t item) override {
        if (auto* fight = find<TKesh_Fight>()) fight->MarkSummonItemUsed(item);
    }
    // The lookup result goes on unchecked here and in the next two methods, so these battleitems
    // functions must cope with null outside a battle.
    void SetClayFigure(uint16_t item) override { battleitems::SetClayFigure(find<TKesh_Fight>(), item); }
    bool ItemUseBlocked() const override { return battleitems::ItemUseBlocked(find<TKesh_Fight>()); }
    void ClearCarryOver() override { battleitems::ClearCarryOver(find<TKesh_Fight>()); }
    void OpenTalkPanel(int32_t kind) override {
        // Only the menu is tested; its dialogue has to exist for as long as the menu does.
        if (auto* menu = find<TKesh_Menu>()) menu->dialogue->Open(kind);
    }
    std::optional<Life> ParticipantLife(int32_t id) const override {
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return std::nullopt;
        std::optional<Life> found;
        for (const Human& u : fight->merged) {
            // Records not in use, and those with a negative or INT32_MAX maximum, are passed over,
            // so they can neither answer nor replace an earlier answer.
            if (!u.inUse || u.id != id || u.maxLife < 0 || u.maxLife == INT32_MAX) continue;
            // The loop runs on after a match, so the last fitting record wins: with 20 of 100 and
            // later 35 of 100 under the same id, the answer is 35 of 100.
            found = Life{u.life, u.maxLife};
        }
        return found;
    }
    bool SkillBarredInSectDuel(int32_t art, int32_t sect) const override {
        const auto* fight = find<TKesh_Fight>();
        return fight && fight->IsSkillBarredInSectDuel(art, sect);
    }
    Array OwnArray() const override {
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return {};
        constexpr size_t ArrayByte = 1, ArrayFormed = 2;  // the places the formation records fill
        const Human& own = fight->fighters[0];
        // The formed flag needs both a laid array and its state byte: with arrayLaid 0 and
        // arrayState[2] at 1 it is still false. The third value is passed on as it stands, laid or
        // not.
        return {own.arrayLaid, own.arrayLaid != 0 && own.arrayState[ArrayFormed] != 0, own.arrayState[ArrayByte]};
    }
    // The leading :: in the body picks the free function of the same name; without it the method
    // would call itself without end. The other forwarding methods with matching names depend on it
    // too.
    void SendRequestedBattle(int32_t targetId, uint16_t sceneObject, uint16_t extra) override {
        ::SendRequestedBattle(targetId, sceneObject, extra);
    }
    // targetId travels by reference through both calls, so a change made by the free function
    // reaches the caller's variable.
    void FillBattleSetup(const Tzor_SceneCtrl& scene, int32_t& targetId, uint8_t kind, uint8_t optionB,
                         uint8_t optionA, uint8_t optionC, uint8_t optionD) override {
        ::FillBattleSetup(scene, targetId, kind, optionB, optionA, optionC, optionD);
    }
    void FillEventBattleSetup(const Tzor_SceneCtrl& scene, uint8_t kind, uint8_t optionB, uint8_t optionA,
                              uint8_t optionC, uint8_t optionD) override {
        ::FillEventBattleSetup(scene, kind, optionB, optionA, optionC, optionD);
    }
    void RequestEventBattle(Tzor_SceneCtrl& scene, uint16_t effectIndex, uint16_t objectIndex) override {
        ::RequestEventBattle(scene, effectIndex, objectIndex);
    }
    void LoadBattleLimits(const std::string& path) override { ::LoadBattleLimits(path); }
    int32_t HeadquartersBattle() const override {
        const auto* screen = find<TKesh>();
        return screen ? screen->headquartersBattle : 0;
    }
    // The screen comes from BattleScreen() and not from find, so there is no branch for a missing
    // one. The point comes back through x and y.
    void PickEntryPoint(uint8_t kind, uint16_t& x, uint16_t& y) const override {
        BattleScreen().PickEntryPoint(kind, x, y);
    }
    void WalkOntoBattleMap(uint16_t map, uint16_t x, uint16_t y, uint8_t direction) override {
        ::WalkOntoBattleMap(map, x, y, direction);
    }
    void RequestArenaEntry() override { ::RequestArenaEntry(); }
    bool GateUnderSiege(int32_t hq) const override {
        const auto* screen = find<TKesh>();
        // The bounds are tested before the array is read. Number 0, negative numbers and GateCount
        // itself all give false, so entry 0 of gateFlags is never consulted.
        return screen && hq >= 1 && hq < static_cast<int32_t>(TKesh::GateCount) &&
               screen->gateFlags[static_cast<size_t>(hq)];
    }
    std::vector<int32_t> PlacedPieceZones() const override {
        const TKesh_Fight* fight = find<TKesh_Fight>();
        return fight ? BattlePlacedPieceZones(*fight) : std::vector<int32_t>{};
    }
    void ChooseGuardTalkOption(GuardTalk talk, int32_t option, int32_t headquarters) override {
        ::ChooseGuardTalkOption(talk, option, headquarters);
    }
    void SetMercenaryMode(uint8_t mode) override {
        if (auto* screen = find<TKesh>()) screen->SetMercenaryMode(mode);
    }
    void LoadSeaPictures() override { battlepictures::LoadSeaPictures(BattleScreen()); }
    // In the contest battles the panel's bars show the own fighter's battle life and inner power.
    BattlePanelCounters PanelCounters() const override {
        BattlePanelCounters b;
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return b;
        const uint8_t mode = fight->battleKind;
        // The test uses the fight's battleKind, not setup.mode. Any other kind returns the
        // counters exactly as they were default-constructed, the same answer as without a battle.
        if (mode != 11 && mode != 13 && mode != 15) return b;
        const Human& me = fight->fighters[0];
        b.kind = mode;
        b.counter = me.life;
        b.counterMax = me.maxLife;
        // Inner power fills two fields: a fighter with life 80 of 120 and inner power 45 gives
        // counter 80, counterMax 120, value 45 and second 45.
        b.value = me.innerPower;
        b.second = me.innerPower;
        return b;
    }
};

}  // namespace

BattleServices& TheBattleSlice() {
    // The static is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    static BattleSlice slice;
    return slice;
}
