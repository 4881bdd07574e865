#pragma once
// What the game core asks of the battle slice (the battle screen, its state and the entry requests): one
// door, which the slice implements and app/ installs at start-up. Until then the null implementation
// below answers as a client outside any battle, so a test that makes no battle slice runs the core alone.
// The battle request record and the two small records the core fills for a battle live here as plain
// data, since the windows that ask for a battle fill them before any battle screen exists.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/hook.h"

// The battle request the client fills before it asks for a battle, and the two limit records of the
// battle being asked for (rol\Lim.mrg).
struct KeshBattleRequest {
    static constexpr size_t LimitBytes = 26;
    uint8_t requestKind = 0;
    // 1 interior, 3 fixed battleground, 4 world map, 5 headquarters, 8 special
    uint8_t groundKind = 0;
    uint8_t optionA = 0, optionB = 0, optionC = 0, optionD = 0;
    int32_t groundNumber = 0;
    int32_t seed = 0;
    std::array<std::array<uint8_t, LimitBytes>, 2> limits{};
    std::string dataRoot;
};
// The one request record of the session.
KeshBattleRequest& TheBattleRequest();

// One of the stage controller's twelve preset battlefield cells.
struct BattlePreset {
    int32_t value = 0, column = 0, row = 0;
};

// The control panel's marked cells (the event messages fill them, the battle's cells read them) of battles 211200, 1713300 and 211400: entries of column, row, active.
struct BattleMarkedCells {
    struct Entry {
        uint8_t column = 0, row = 0, active = 0;
    };
    using List = std::array<Entry, 15>;
    List list211200{}, list1713300{}, listA{}, listB{};
    uint8_t selector = 0;  // battle 211400: 0 list A, 1 list B
    uint8_t keep = 0;      // list B stays past its time
    uint32_t time = 0;     // the millisecond tick list B was set at
};

// The guard dialogues whose choices lead into these battles.
enum class GuardTalk : uint8_t {
    Siege = 2,       // 1 attack, 2 defend, 3 watch, 4 cancel
    BrightPeak = 3,  // 1 join, 2 watch, 3 cancel
};

// The battle values that stand in for the control panel's bars in battles of kind 11, 13 and 15 (kind
// 0: none).
struct BattlePanelCounters {
    int32_t kind = 0;
    int64_t counter = 0, counterMax = 0;  // the qi bar
    int64_t value = 0;                     // inner force out of 1000 (kind 11)
    int64_t second = 0, limit = 0;         // inner force against the level's limit (kind 13)
};

class Tzor_SceneCtrl;

class BattleServices {
public:
    virtual ~BattleServices() = default;
    // The own character is in a battle: its battle state exists.
    virtual bool InBattle() const { return false; }
    // The running battle's kind (0 while none), its set-up mode and its battlefield number.
    virtual int32_t BattleKind() const { return 0; }
    virtual int32_t SetupMode() const { return 0; }
    virtual int32_t Battlefield() const { return 0; }
    // The battle number of the running battle's set-up block; 0 while none.
    virtual int32_t BattleNumber() const { return 0; }
    // The own fighter: its inner power and column, the art and level of its skill in use (no level
    // outside a battle), and whether its weapon fits a skill item.
    virtual int32_t OwnInnerPower() const { return 0; }
    virtual int32_t OwnColumn() const { return 0; }
    virtual int32_t OwnArtInUse() const { return 0; }
    virtual std::optional<int32_t> OwnArtLevel() const { return std::nullopt; }
    virtual bool OwnWeaponFits(uint16_t /*item*/) const { return false; }
    // The battle screen's copy of the last start's kind and its war battlefield (both kept between
    // battles); 0 when no battle screen is made.
    virtual int32_t ScreenKind() const { return 0; }
    virtual int32_t ScreenBattlefield() const { return 0; }
    // The character a game master's label pass last asked to watch; nothing when no battle screen is
    // made (the pass then asks nothing).
    virtual std::optional<int32_t> LastWatchedId() const { return std::nullopt; }
    virtual void SetLastWatchedId(int32_t /*id*/) {}
    // A window took the pointer away from the battlefield: the command being aimed is given up.
    virtual void ClearTargeting() {}
    // An item used in battle: the battle state takes it as the own fighter's command (its value and
    // uses for the item action), marks a summoning item used, or puts a clay figure in force.
    virtual void BeginItemUse(uint16_t /*item*/, uint16_t /*value*/, uint8_t /*uses*/) {}
    virtual void MarkSummonItemUsed(uint16_t /*item*/) {}
    virtual void SetClayFigure(uint16_t /*item*/) {}
    // The own thrown bomb's action is on its way: the shortcut bar uses no item until it plays.
    virtual bool ItemUseBlocked() const { return false; }
    // A new battle asked for while the battle state still stands takes over nothing of the last one's
    // item use.
    virtual void ClearCarryOver() {}
    // Selecting its NPC opens the battle kit's dialogue of this kind.
    virtual void OpenTalkPanel(int32_t /*kind*/) {}
    // The life and maximum life of the last participant in the draw list with this id whose maximum is
    // known; nothing outside a battle or when no such participant stands.
    struct Life {
        int32_t life = 0, maxLife = 0;
    };
    virtual std::optional<Life> ParticipantLife(int32_t /*id*/) const { return std::nullopt; }
    // A sect duel bars this art for a fighter of this sect.
    virtual bool SkillBarredInSectDuel(int32_t /*art*/, int32_t /*sect*/) const { return false; }
    // The own fighter's battle array: its number (0 none), whether it is formed and its level byte.
    struct Array {
        int32_t number = 0;
        bool formed = false;
        uint8_t level = 0;
    };
    virtual Array OwnArray() const { return {}; }
    // Fills TheBattleRequest() for a battle asked for from this scene (its kind, options and ground; with
    // option A 0 the target id becomes an NPC's), or for an event's battle.
    virtual void FillBattleSetup(const Tzor_SceneCtrl& /*scene*/, int32_t& /*targetId*/, uint8_t /*kind*/,
                                 uint8_t /*optionB*/, uint8_t /*optionA*/, uint8_t /*optionC*/, uint8_t /*optionD*/) {}
    virtual void FillEventBattleSetup(const Tzor_SceneCtrl& /*scene*/, uint8_t /*kind*/, uint8_t /*optionB*/,
                                      uint8_t /*optionA*/, uint8_t /*optionC*/, uint8_t /*optionD*/) {}
    // An event effect's battle: the request from the effect's war record, sent; marks the scene's event
    // battle.
    virtual void RequestEventBattle(Tzor_SceneCtrl& /*scene*/, uint16_t /*effectIndex*/, uint16_t /*objectIndex*/) {}
    // Sends the battle request (48) that TheBattleRequest() holds now, for the target, scene object and
    // extra.
    virtual void SendRequestedBattle(int32_t /*targetId*/, uint16_t /*sceneObject*/, uint16_t /*extra*/) {}
    // Reads the two limit records of the battle the path names into TheBattleRequest().
    virtual void LoadBattleLimits(const std::string& /*path*/) {}
    // The headquarters battle chosen at the siege guard (0 none), a random entry point of kind 0..2 on
    // its map, and the walk onto a battle map through the stage controller.
    virtual int32_t HeadquartersBattle() const { return 0; }
    virtual void PickEntryPoint(uint8_t /*kind*/, uint16_t& /*x*/, uint16_t& /*y*/) const {}
    virtual void WalkOntoBattleMap(uint16_t /*map*/, uint16_t /*x*/, uint16_t /*y*/, uint8_t /*direction*/) {}
    // The Bright Peak battle asked for at its NPC: the walk onto its map and the join request.
    virtual void RequestArenaEntry() {}
    // The headquarters gates under siege (1..8), as the siege message set them.
    virtual bool GateUnderSiege(int32_t /*hq*/) const { return false; }
    // The zone records of the headquarters pieces the battle places, in drawing order.
    virtual std::vector<int32_t> PlacedPieceZones() const { return {}; }
    // Carries out option 1.. of a guard dialogue that leads into a battle (the siege's for headquarters
    // 1..8).
    virtual void ChooseGuardTalkOption(GuardTalk /*talk*/, int32_t /*option*/, int32_t /*headquarters*/ = 0) {}
    // The mercenary mode the mercenary pet's message passes into the battle screen.
    virtual void SetMercenaryMode(uint8_t /*mode*/) {}
    // A ship set out: the sea battle's pictures are made before any battle at sea.
    virtual void LoadSeaPictures() {}
    // What the control panel's bars show in the contest battles.
    virtual BattlePanelCounters PanelCounters() const { return {}; }
};

HostSlot<BattleServices>& BattleServicesSlot();
inline BattleServices& TheBattleServices() { return BattleServicesSlot().Get(); }
