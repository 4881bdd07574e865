#pragma once
// The battle state: it exists exactly while the own character is in a battle. The battle-screen
// controller makes it when a battle starts and frees it when the battle screen is left; everything else
// reads and writes its fields directly.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "battle/cell_grid.h"
#include "battle/battle_side_marks.h"
#include "battle/kesh_time.h"
#include "battle/row_noted_cells.h"
#include "battle/npc_ctrl.h"
#include "battle/siege_records.h"
#include "battle/structures.h"
#include "net/wire_keys.h"

class TMyImage1;

// One effect entry of a fighter or unit, as the effect-value messages write it.
struct KeshEffectEntry {
    uint8_t mark = 0, kind = 0, on = 0;
    int32_t value = 0, startValue = 0;
};

// One battle participant: an entry of the fighters, units and merged tables.
struct Human {
    // The own fighter's turn flag in a server-started battle (message 198 sets it, the move report
    // clears it). Whether a participant takes part is `inUse`, which the rosters and joins set.
    uint8_t present = 0;
    // The slot holds a participant; a table's used length is its highest such slot + 1.
    uint8_t inUse = 0;
    int32_t kind = 0;  // players: their id; units: the NPC number
    int32_t id = 0;    // players below 100,000,000, units above
    int32_t life = 0, maxLife = 0;
    int32_t ownerId = 0;      // units: the owning fighter's id
    int32_t ownerIndex = -1;  // units: the merged-table index of the owner (or zone record), -1 none
    std::string name;         // GBK, at most 20 bytes
    uint8_t camp = 0;
    int32_t mountIndex = -1;      // fighters: units-table index of the ridden unit
    int32_t mercenaryIndex = -1;  // units-table index of the fighter's mercenary
    int32_t effectValue = 0;      // cleared at every battle start
    uint8_t specialStatus = 0;   // special-skill status, cleared by the banner
    uint8_t specialStatus2 = 0;  // second special-skill status
    uint8_t innerStatus = 0;     // inner-art status
    uint8_t stateFlag = 0;       // 0, 1 or 2
    std::array<uint16_t, 28> statusSlots{};
    int32_t innerPower = 0;
    uint8_t column = 0, row = 0;  // the participant's cell
    uint8_t footprintValue = 0;   // the first footprint byte, cleared for units at every battle start
    uint8_t defeated = 0;
    uint8_t sectCharge = 0;       // the sect-skill charge flag
    uint8_t siegeRole = 0;        // 1 and 2 hold the siege engines of a siege battle
    // The effect entries of kinds 1, 2, 3 and 24, in that order.
    std::array<KeshEffectEntry, 4> effects{};
    // Per-record stopwatch (the own fighter and every unit) and the own fighter's charged-skill start.
    TGTime stopwatch;
    std::optional<TGTime> chargeTimer;
    // Merged table only: the record's index in its source table and that table (1 fighters, 2 units).
    uint8_t sourceIndex = 0, sourceTable = 0;
    uint8_t unlabelled = 0;  // non-combatant: no name, no bars
    int32_t screenX = 0, screenY = 0;
    uint8_t facing = 0;  // 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right
    uint8_t actionTargetColumn = 0, actionTargetRow = 0;
    uint8_t footprintShape = 0;  // 3, 4, 5 weigh a block of cells; any other one cell and its neighbours
    // Horses: the flee and fled flags and the cell the horse runs to.
    uint8_t fleeFlag = 0, fledFlag = 0;
    int32_t fleeRow = 0, fleeColumn = 0;

    // ---- what the battle engine keeps per participant while it acts ----
    uint8_t hurt = 0;
    // 0 no action under way; the action steps run 1..5.
    uint8_t actionState = 0;
    uint8_t pendingCommand = 0;  // the command the participant will carry out; 9 = rest
    // The formation the participant casts (art x 100 + 1 while it leads one) and the one it knows.
    int32_t formationId = 0, formationKnown = 0;
    uint8_t inFormation = 0;
    uint8_t campMembers = 0;             // the living fighters of its camp, as last counted
    std::array<int16_t, 12> slotArts{};  // the art chosen per weapon slot
    uint8_t effectCentreColumn = 0, effectCentreRow = 0;
    uint8_t secondTargetColumn = 0, secondTargetRow = 0;
    int32_t npcRecord = -1;  // index into the NPC data table (0..10000), -1 none
    // The screen position it walks to; it has arrived when within 10 pixels of it.
    int32_t targetX = 0, targetY = 0;
    uint8_t atRest = 1;          // 1 = arrived, a new move may start
    uint8_t gauge = 0;           // the action gauge; 35 = ready to act
    int32_t actionValue = 0;     // running action counter
    int32_t targetIndex = -1;    // a unit's target; -1 none
    uint8_t targetTable = 0;     // 1 fighter, 2 unit (both merged-table indices), 3 field object, 4 structure
    uint8_t moveRange = 0;       // cells per move
    // The pace: milliseconds per gauge point before status delays (1 the fastest), the interval the zone
    // modes impose, the milliseconds carried between gauge updates and the interval as the pace list gave
    // it (the own report of a server-started battle puts it back after the own turn's interval of 1).
    int32_t actionInterval = 0, baseInterval = 0, intervalRemainder = 0, savedInterval = 0;
    uint8_t attackRange = 0;  // units of battle mode 13: the reach of their attacks
    int16_t classExtra = 0;   // battle mode 13: the extra byte of the class list
    uint8_t roleKind = 0;     // battle mode 5: 1 and 2 play a role without martial arts
    uint8_t leapReach = 0;       // the reach of a lightness move
    uint8_t actionPhase = 0;     // set while the chosen action has started
    int32_t actionNumber = 0;    // art x 100 + tier, or a fixed action number
    int16_t actionLevel = 0;
    uint8_t skillSlot = 0;
    uint8_t behaviourClass = 0;  // 0..8
    std::array<uint8_t, 32> behaviour{};  // the unit's copy of its behaviour profile
    uint8_t carried = 0;
    uint8_t artClass = 0, artCategory = 0;
    int32_t areaShape = 0;  // area shape of the chosen art, 0..12
    uint8_t attackReach = 0, areaSize = 0;
    int32_t moveValue = 0, priorityValue = 0;
    uint8_t leftOwner = 0;  // kinds 60236 and 60237: it has left its owner
    // A battle array the participant laid, its state and its five cells.
    struct ArrayCell {
        uint8_t column = 0, row = 0;
        int32_t value = 0;
    };
    int32_t arrayLaid = 0;
    std::array<uint8_t, 3> arrayState{};
    std::array<ArrayCell, 5> arrayCells{};
    uint8_t captured = 0, escaped = 0;
    uint8_t targetMark = 0;
    // The outline flags while a command is aimed: its cell is the pointer cell; it stands in the command's
    // highlighted range and the command can be used on it (RefreshTargetFlags).
    uint8_t underPointer = 0, inTargetRange = 0;
    uint8_t pose = 0;    // the pose of a special unit
    uint8_t noStep = 0;  // the unit does not step on its own
    uint16_t weapon = 0;  // the weapon in hand
    // ---- the item use of the own fighter (battle_items.cpp) ----
    // The hidden weapon (or other bag item) held ready for a throw: a 16-bit value, then the item, its
    // kind and item-table row, its value and uses, and how many to throw.
    struct HiddenWeapon {
        uint16_t value16 = 0;
        uint16_t item = 0;
        uint8_t kind = 0;
        uint16_t tableRow = 0;
        uint16_t value = 0;
        uint8_t uses = 0, count = 0;
    } hiddenWeapon;
    // Set-up and deployment: put on its start cell, the cell before and the cell it walks to, where it is
    // drawn heading, the own record's role values, its place in the server's
    // list and hero table, the NPC footprint code, block size.
    uint8_t placed = 0;
    uint8_t previousColumn = 0, previousRow = 0, destinationColumn = 0, destinationRow = 0;
    int32_t organisation = 0, roleValue = 0;
    std::array<uint8_t, 2> appearance{};
    uint8_t listIndex = 0, heroIndex = 0;
    // The footprint's extra rows (width) and extra columns (height) beyond its own cell.
    uint8_t footprintCode = 0, footprintWidth = 0, footprintHeight = 0;

    // ---- the tick's animation counters (battle_tick.cpp) ----
    // Each counter is a byte, 0 while idle: whoever starts an animation sets it to 1 and fills the fields
    // that go with it; the sub-ticks run it to its limit and clear it with its text.
    std::array<uint8_t, 4> risingCounters{};  // rising numbers 1..4 (fighters), limit 30
    uint8_t risingPicture = 0;                // the picture byte of rising number 1, dropped with the damage trail
    int32_t stanceCounter = 0;                // fighters; holds still while the stance kind is 6
    uint8_t stanceKind = 0;
    // The companion counters: the first runs (from 0 as well) while the code and the strength say so.
    uint8_t companionCounter = 0, companionCounter2 = 0;
    uint16_t companionCode = 0;
    int32_t companionStrength = 0;
    int32_t companionFrame = 0, companionFrame2 = 0;
    // The damage trail: the pending value (the life just lost) and the 31 most recent values, newest first.
    uint8_t damageTrailCounter = 0;
    int32_t pendingDamage = 0;
    std::array<int32_t, 31> damageTrail{};
    uint8_t captionCounter = 0;
    std::string caption;
    // The hit text and the four floating texts (fighters) with their bouncing heights in pixels.
    uint8_t hitTextCounter = 0;
    std::string hitText;
    int32_t hitTextY = 0;
    std::array<uint8_t, 4> floatCounters{};
    std::array<std::string, 4> floatTexts{};
    std::array<int32_t, 4> floatY{};

    // ---- the path of a move (movement.cpp) ----
    // The cells a move passes, the move's target first and its start last; the walk runs from pathPosition
    // down to 0. The waypoint being walked to is waypointX, waypointY (below).
    struct PathEntry {
        uint8_t column = 0, row = 0;
    };
    static constexpr uint8_t PathEntries = 8;
    std::array<PathEntry, PathEntries> path{};
    uint8_t pathLength = 0, pathPosition = 0;

    // ---- the waypoint and the jump arc (unit_motion.cpp) ----
    // The screen point of the path's next cell, which the walk heads for one sub-tick at a time.
    int32_t waypointX = 0, waypointY = 0;
    // 0 walking; 1 and 2 the two jump arcs, drawn raised by `lift` pixels. The jump's whole distance from
    // where it began to the target point, and what is left of it.
    uint8_t arcKind = 0;
    int32_t lift = 0;
    int32_t jumpTotal = 0, jumpRemaining = 0;
    uint8_t newFacing = 0;  // a unit's facing toward the cell it is about to walk to
    int32_t restX = 0, restY = 0;  // the second copy of the screen position, taken on arrival
    uint8_t damagedCounter = 0;    // runs while the record shows that it lost life; it does not turn then
    // The three team-battle bytes (status flag 3, the byte after flag 5, flag 6) that hold the unit step
    // of battle mode 19 while one of them is 1.
    std::array<uint8_t, 3> teamHoldBytes{};

    // ---- validation and execution of the own command (validation.cpp, command_exec.cpp) ----
    // The participant holds a tiger tally (a zone battle then refuses its dodge).
    uint8_t tigerTally = 0;
    // (validation)

    uint8_t sectPoints = 0;  // sect-skill points 0..50; at 50 the sect charge is over
    // The firearm's charge: its interval in seconds and whether it runs (the charge timer is its start).
    int32_t chargeInterval = 0;
    uint8_t chargeRunning = 0;
    uint8_t firearmArmed = 0;  // a firearm shot waits for its aimed click

    // ---- pace (battle_pace.cpp) ----
    // The record's mark picture ("014"), made by its first pace record, whose drawing state every pace
    // record resets; and the two interval timers each pace record gives it anew, the weapon timer running
    // from that record for weaponSpanMs.
    std::shared_ptr<TKImage> markPicture;
    std::array<uint8_t, 16> markDrawState{};
    kesh::KTime weaponTimer, auxTimer;
    int32_t weaponSpanMs = 0;

    // ---- rosters (battle_rosters.cpp) ----
    int32_t sceneIndex = 0;          // fighters: the player's index among the scene characters, 0 absent
    int16_t figure = 0, face = 0;    // the looks the record is drawn with
    int16_t labelNumber = 0;         // units: 0 the NPC's name, else the scene object whose name it takes
    uint8_t partyMember = 0;         // battle mode 28: the fighter is in the own party
    uint8_t drawState = 0, drawState2 = 0;
    uint8_t facingDefaulted = 0;     // kinds 60236 and 60237 came without a facing and took the own one

    // ---- joins and camps (battle_joins.cpp) ----
    // (joins)

    // ---- walks (battle_walks.cpp) ----
    // (walks)

    // ---- actions and life values (battle_actions.cpp) ----
    uint8_t actionByte = 0;  // the second byte of the action the server announced
    // Fighters: actions counted in the mode-14 battles whose units pick only fighters that have acted.
    int32_t actionCount = 0;
    // Fighters: while flashEnabled is set an announced action starts a short flash (the painter steps
    // flashStep from 1 and ends it after 4).
    uint8_t flashEnabled = 0, flashStep = 0;
    // A life value was applied, and it raised the life (damagedCounter notes a drop).
    uint8_t lifeChanged = 0, healed = 0;
    // Fighters: four damage parts already shown on their own; a life value takes the flagged amounts off
    // the damage it shows and clears them.
    struct DamagePart {
        int32_t flag = 0, amount = 0;
    };
    std::array<DamagePart, 4> damageParts{};
    // Effect code 20: each life value flips the step, and the state ends when the step comes back to 0.
    uint8_t toggleState = 0, toggleStep = 0;
    // The own fighter: the own character's money at the last money notice (0: no notice yet).
    uint32_t moneyNoted = 0;
    // (actions)

    // ---- single-field updates (battle_updates.cpp) ----
    // The camp the fighter had before confusion (status 10) turned it against everyone; 0 none noted.
    // The automatic mode on a ridable unit gives the own fighter this camp back when the confusion ends.
    uint8_t homeCamp = 0;
    int32_t score = 0;  // the battle's score shown on the scoreboard of modes 6, 10, 18 and 32
    // (updates)

    // ---- battle frame drawing and the animation clock (battle_frame.cpp) ----
    // The speech shown over the participant while its speech effect plays (value 0: none).
    int32_t speechValue = 0;
    std::string speech;
    std::array<uint8_t, 2> speechBytes{};
    // The own fighter: an area skill is being cast; the burst value the burst picture plays out.
    uint8_t areaCasting = 0;
    uint8_t burstValue = 0;
    // ---- giant units (giant_units.cpp) ----
    // The frame the giant's picture was last drawn with, and the alpha of its fade once defeated (0 not
    // fading; the draw step starts it at 250 and the giant drawing lowers it by 5 per frame).
    uint8_t giantFrame = 0;
    uint8_t fadeLevel = 0;

    // ---- battlefield unit renderer (unit_renderer.cpp) ----
    uint8_t actionKind = 0;   // the drawn action kind: 8 = fallen
    uint8_t attackStyle = 0;  // 1, 2 or 3: the attack row the player-type figure plays
    uint8_t invisible = 0;    // 0 visible, 1 hidden, 2 hidden with its shadow showing
    uint8_t blinkStep = 0, blinkCounter = 0, hiddenNpc = 0, seeHidden = 0;
    std::array<uint8_t, 6> teamFlags{};  // the team-battle status flags t1..t6 (battle mode 19)
    uint8_t specialEquipment = 0;
    uint8_t companionDouble = 0, companionMount = 0;

    // ---- auras and the cooperation light (unit_renderer.cpp) ----
    // Aura A (one frame) and aura B (two frames) while running; the draw step advances the frames, the
    // renderer ends them at their last frame.
    uint8_t auraARunning = 0, auraBRunning = 0;
    uint16_t auraAFrame = 0, auraBFrame = 0, auraBFrame2 = 0;
    // A joint skill: the cooperation flag, and its start flag that the renderer clears when it starts the
    // light.
    uint8_t cooperation = 0, cooperationStart = 0;
    // ---- figure units (figure_units.cpp) ----
    // Team battle mode: the unit is hidden from everyone but a fighter that sees invisible units.
    uint8_t teamInvisible = 0;
    // ---- fighter panels and the participant draw step (score_board.cpp) ----
    uint8_t animFrame = 0;   // the animation frame the renderer is asked to draw
    uint8_t invisible2 = 0;  // the second invisible flag: only a see-invisible eye shows its life and flags
    uint8_t hideBody = 0;    // the body is hidden: neither the renderer nor the effect pictures draw it
    uint8_t seeInvisible = 0;
    // The effect flags 1..74 (index 0 unused) the mode-19 status panel lists.
    std::array<uint8_t, 75> effectFlags{};
    // A named life value shown under the life text while its flag is set.
    uint8_t namedLifeFlag = 0;
    int32_t namedLife = 0;
    // The two auras: running flags, frames (B has two strips) and the tick of their last step.
    uint8_t auraA = 0, auraB = 0;
    int32_t auraFrameA = 0, auraFrameB = 0, auraFrameB2 = 0;
    uint32_t auraTick = 0;
    // The summon picture over the participant: both flags set, and the row it shows.
    uint8_t summonFlag = 0, summonFlag2 = 0, summonFrame = 0;
    // The two effect pictures (rows of "092"/"048" and "110"), and the kind byte that picks the first.
    uint8_t effectPicture1 = 0, effectPicture2 = 0, effectPictureKind = 0;
    // The own fighter: the area skill being laid (412701..413001, 0 none) and its count.
    int32_t areaSkill = 0;
    uint8_t areaCount = 0;
    // The sect-charge show: a 150-pixel-wide strip played over the fighter until its time runs out.
    struct SectChargeShow {
        uint8_t active = 0, frame = 0;
        uint32_t startMs = 0;     // the frame tick it started at
        int32_t durationS = 0;    // how long it lasts
        kesh::KTime stepTimer;    // one frame step per 50 ms
        std::shared_ptr<TMyImage1> picture;
    } sectChargeShow;
    // ---- hit lists (hit_lists.cpp) ----
    // The side value of the record's entry: in battle mode 5 the holders of a tiger tally tell friend
    // from foe by it instead of the camp.
    int16_t sideValue = 0;
    // ---- action gauge and action animation (action_gauge.cpp) ----
    // The own fighter in modes 11, 13 and 15: the tournament messages' slow value, copied into status 5.
    int32_t tournamentSlow = 0;
    // The 75-ms steps of the action's current frame (a frame ends past 7) and the copy the renderer reads.
    int32_t actionTimer = 0;
    uint8_t actionFrame = 0;
    // The caption's skill number (800,000..900,000 hides it) and where it is drawn.
    int32_t captionNumber = 0, captionX = 0, captionY = 0;
    // ---- removals, formation records and joint skills (battle_removals.cpp, battle_cell_items.cpp) ----
    // The joint skill the fighter shows (art x 100 + 1, 0 none) and its name; the two flags that come with
    // it are `cooperation` and `cooperationStart`, which start its light.
    int32_t jointSkill = 0;
    std::string jointSkillName;
    // Slot 0: the battle array pattern (1..4) it last left, 0 none.
    uint8_t lastFormationPattern = 0;
    // --- formations and effect results (handlers/battle_effects.cpp) ---
    // What the server's effect results leave on the record for the battle logic and the drawing: the
    // first and second effect, a unit's third, and the strengthening effect (0 none; each holds its code).
    uint8_t effectCode = 0, effectCode2 = 0, effectCode3 = 0, buffCode = 0;
    // Where the hit text and the four floating texts stand across, without the view offset (their
    // heights are hitTextY and floatY).
    int32_t hitTextX = 0;
    std::array<int32_t, 4> floatX{};
    // ---- units and carts joining (battle_units.cpp) ----
    // Carts: the grade their maximum life follows (grade x 50 + 100).
    int16_t lifeGrade = 0;
    // Fighters: the units-table slot of the fighter's cart, -1 none.
    int32_t cartUnit = -1;
    // --- overlays (battle/overlays.cpp) ---
    // Mode 13 on the headquarters maps 9601..9613: the kills the fighter still has to make. Mode 28: the
    // record carries the mode's marker.
    uint16_t killsLeft = 0;
    uint8_t mode28Mark = 0;
    // --- team battle fighters (team_fighters.cpp) ---
    // The fighter's team slot 1..14 in battle mode 19 (its record of the team player table), 0 none.
    uint8_t teamSlot = 0;
    // --- rising numbers (battle/overlay_numbers.cpp) ---
    // The values of the four rising numbers whose counters are risingCounters.
    std::array<int32_t, 4> risingValues{};
    // --- the cell overlay (battle/cell_overlay.cpp) ---
    // The own fighter: its aimed and target overlays are hidden (only weapons 14902..14910 keep it set).
    uint8_t rangeSuppressed = 0;
    // --- battle-field event updates (handlers/contest_field_events.cpp) ---
    // The poison status' countdown and the value it shows; the status label over the fighter (at most
    // 30 bytes) and where it stands; the event effect (kind, on); the two phase flags with their three
    // values; the tag value of the mode-13 tags; the unit's behaviour was set up from a life list; the
    // length of the place action a cell plan started.
    int32_t statusTimer = 0;
    uint16_t statusShow = 0;
    uint8_t labelShown = 0;
    std::string labelText;
    int32_t labelX = 0, labelY = 0;
    uint8_t effectKind = 0;
    int32_t effectOn = 0;
    std::array<uint8_t, 2> phaseFlags{};
    std::array<uint16_t, 3> phaseValues{};
    uint16_t tagValue = 0;
    uint8_t behaviourReady = 0;
    int32_t placeActionLength = 0;
    // --- battle-side marks and mines (battle/battle_side_marks.h, handlers/battle_side_events.cpp) ---
    BattleSideMarks side;
};
// The name the battle's older callers know a fighter by.
using KeshFighter = Human;

// One skill entry of a command button.
struct WugonRd {
    std::string name;
    int32_t skill = 0;
    uint16_t level = 0;
};

// One battle command button; record 0 is no button (its x holds the id of the layout's owner).
struct TableStructure {
    uint8_t enabled = 0;
    int32_t x = 0, y = 0;
    std::string label;
    TGTime labelStopwatch;
    uint8_t stopwatchStarted = 0;
    uint8_t pressed = 0;
    uint8_t skillCount = 0;
    std::array<WugonRd, 17> skills{};
};

// The last enemy NPC unit that fell.
struct AddNpcRd {
    int32_t number = 0, total = 0;
    std::string name;
};

// One cell marker (kind, cell, value), kept in three lists of 100; x is the column, y the row.
struct KeshCellMarker {
    uint8_t column = 0, row = 0;
    int32_t value = 0;
    uint8_t active = 0;  // 1 for an entry that was added
};

// One enemy of the set-up; names are GBK, at most 20 bytes.
struct KeshEnemy {
    int32_t id = 0;
    int16_t number = 0;
    int16_t objectIndex = 0;
    std::string name;
    uint8_t kindValue = 0;
    uint8_t count = 0;
};

// One side's camp record; the battle engine keeps further fields, cleared with these.
struct KeshCamp {
    uint8_t opponent = 0, active = 0;
    uint16_t value1 = 0;
    uint8_t value2 = 0;
    uint16_t value3 = 0;
    uint8_t value4 = 0, value5 = 0;
    uint16_t value6 = 0;
    int32_t value7 = 0;
    uint8_t campOption = 0, spare = 0;
};

// The battle set-up block: what the scene controller writes before the battle engine takes over.
struct KeshSetup {
    static constexpr size_t MaxEnemies = 255;
    bool started = false;
    uint8_t ownSide = 0;
    int32_t battleNumber = 0;
    uint8_t mode = 0;
    int32_t map = 0;
    uint8_t sideByte = 0;
    uint8_t typeByte = 0;  // the own participation kind: 6 spectator, 5 and 8 alike
    uint16_t eventObject = 0;
    uint8_t enemyCount = 0, enemyTotal = 0;
    std::vector<KeshEnemy> enemies;
    std::array<KeshCamp, 2> camps{};
    uint8_t groundSide = 0, groundStatus = 0;
    int32_t extra = 0;
    bool presets = false;
    int32_t npcTotal = 0;  // the NPCs of the battle, for the last-defeated record
    // How the NPC side is laid out beside the own side (flag 1 rows, 0 columns; value 3 keeps the cells).
    uint8_t layoutFlag = 0, layoutValue = 0;
};

// What the battle state reaches above its layer; app/ wires them.
struct BattleStateHooks {
    // The scene's weather-off switch (set or cleared as it was before the battle's weather), then the
    // weather of the own character's map.
    Hook<void(bool off)> setWeatherOff{"BattleStateHooks.setWeatherOff"};
    Hook<void()> mapWeather{"BattleStateHooks.mapWeather"};
};
BattleStateHooks& TheBattleStateHooks();

class TKesh_Fight {
public:
    static constexpr int32_t CellSide = 252;       // cells -1..250 in each direction
    static constexpr int32_t HighestCell = 250;    // the largest cell coordinate any battlefield has
    static constexpr int32_t DeploySide = 251;     // deployment cells 0..250
    static constexpr int32_t FighterCount = 250;
    static constexpr int32_t UnitCount = 250;
    static constexpr int32_t MergedCount = 500;
    static constexpr int32_t ButtonCount = 35;
    static constexpr int32_t MarkerLists = 3, MarkersPerList = 100;
    static constexpr uint8_t NormalUnitCap = 50, LargeUnitCap = 250;

    // Makes the battle state for the battle mode the battle screen holds: stopwatches started, the battle
    // music on, the per-battle lists cleared. The set-up block is filled afterwards by the scene controller.
    explicit TKesh_Fight(uint8_t battleMode = 0);
    // Ending a battle: the 49/15 report when due, the weather and place name the battle replaced, the
    // banners and fighters' speed statuses down, the music of the scene again.
    virtual ~TKesh_Fight();
    TKesh_Fight(const TKesh_Fight&) = delete;
    TKesh_Fight& operator=(const TKesh_Fight&) = delete;

    // Clears the per-battle lists and flags.
    void Reset();
    // Kind 2 entering (remembers the music playing, plays "Fight3" or "Fight"), kind 1 leaving ("sea"
    // after a sea battle, else the remembered music); other kinds do nothing.
    void PlayBattleMusic(uint8_t kind);
    // The battle's deterministic random number below n: the random table's diagonal byte at
    // (index + random offset) mod 256, the same on every client of the battle; 0 for n = 0.
    uint8_t RandomValue(uint8_t index, uint8_t n) const;
    // True when the item-51323 flag is set and the bag holds the item.
    bool HoldsItem51323() const;
    // The battle-mode rules the start reads.
    static bool PlaysFight3(uint8_t mode);
    static uint8_t UnitCapFor(uint8_t mode, int32_t ground);

    // ---- the set-up block and the battle's identity ----
    KeshSetup setup;
    // The battle mode (the battle-screen controller's copy at the start).
    uint8_t battleKind = 0;
    int32_t randomOffset = 0;
    // The random table the battle-screen controller loaded (65,536 bytes; empty reads as zeros).
    const std::vector<uint8_t>* randomTable = nullptr;
    // Every other draw of the battle, seeded once per battle when it starts (the seed is logged).
    WireRandom random{0};

    // ---- the cell grid and the deployment map ----
    // The battlefield cells, row outer, stored at (row + 1, column + 1).
    BattleCellGrid cells;
    // The cell at (row, column), both -1..250: RangeError outside, or null from CellAt.
    BattleCell& Cell(int32_t row, int32_t column);
    BattleCell* CellAt(int32_t row, int32_t column);
    // The camps' occupancy counters of that cell; RangeError outside.
    CampOccupancy& Occupancy(int32_t row, int32_t column);
    // The first 16-bit value of a cell (its move and target marks) by stored index, both 0..251: the
    // outer index first. RangeError outside 0..251.
    class CellWord {
    public:
        explicit CellWord(BattleCell& cell) : cell_(cell) {}
        CellWord& operator=(uint16_t v) {
            cell_.moveMark = static_cast<uint8_t>(v & 0xFF);
            cell_.targetMark = static_cast<uint8_t>(v >> 8);
            return *this;
        }
        operator uint16_t() const { return static_cast<uint16_t>(cell_.moveMark | (cell_.targetMark << 8)); }

    private:
        BattleCell& cell_;
    };
    CellWord CellValue(int32_t column, int32_t row);
    // Per deployment cell: usable flag, camp area, exit flag, move cost. Null outside 0..250.
    struct DeployCell {
        uint8_t usable = 0, campArea = 0, exit = 0, moveCost = 0;
    };
    // Row-major, 0..250 each way; the rows written since a frame's walk last found them without a usable
    // cell are noted (row_noted_cells.h).
    RowNotedCells<DeployCell, DeploySide> deployment{};
    // Reaching a cell through the first form notes its row as written (row_noted_cells.h); readers that
    // run every frame take the second, so that the frame's walks keep passing over unusable rows.
    DeployCell* Deploy(int32_t row, int32_t column);
    const DeployCell* Deploy(int32_t row, int32_t column) const;
    // The largest cell coordinate of this battlefield (every cell loop runs 0..it).
    uint8_t highestCell = 0;
    // The battle's layer holds no battlefield: a plain field of usable cells stands in, drawn on a plain
    // ground instead of the scene's pictures.
    bool plainField = false;
    // The battlefield map: the pixel of the scene at cell (0, 0)'s corner, each cell's screen position
    // (row-major, rows and columns 0..250), and the open field's facing, scenery and map kind.
    int32_t fieldOriginX = 0, fieldOriginY = 0;
    struct CellPoint {
        int32_t x = 0, y = 0;
    };
    std::vector<CellPoint> cellScreen = std::vector<CellPoint>(DeploySide * DeploySide);
    uint8_t orientation = 0;
    int32_t scenery = 0, mapKind = 0;

    // ---- the tables ----
    std::array<Human, FighterCount> fighters{};  // entry 0 is the own fighter
    std::array<Human, UnitCount> units{};
    std::vector<Human> merged;                   // the draw and hit-test list, at most 500
    // Used lengths and their capped sum (at most 250).
    uint8_t usedFighters = 0, usedUnits = 0, unitCap = NormalUnitCap;
    std::array<TableStructure, ButtonCount> buttons{};
    std::array<std::array<KeshCellMarker, MarkersPerList>, MarkerLists> markers{};
    std::array<uint8_t, MarkerLists> markerCounts{};
    AddNpcRd lastDefeatedNpc;
    // The 31 most recent falls and the next entry to write.
    static constexpr uint8_t RemainsCount = 31;
    std::array<KeshRemains, RemainsCount> remains{};
    uint8_t remainsPosition = 0;

    // ---- the cell grid's operations ----
    void AddFootprint(int32_t row, int32_t column, uint8_t shape, uint8_t camp, uint8_t force);
    void RemoveFootprint(int32_t row, int32_t column, uint8_t shape, uint8_t camp, uint8_t force);
    bool MarkCellOnScreen(int32_t row, int32_t column);
    static bool IsOnScreen(int32_t x, int32_t y);
    int32_t FindCellMarker(uint8_t list, int32_t x, int32_t y) const;  // lists 1..3
    void SetCellMarker(uint8_t x, uint8_t y, uint8_t list, uint16_t value, uint8_t remove);
    int32_t FindFighterById(int32_t id) const;
    void NoteCampNumber(uint8_t camp);
    bool IsNextToOwnFighter(uint8_t row, uint8_t column) const;
    bool AimAtZoneRecord(uint8_t row, uint8_t column);
    bool AimAtZoneRecord(uint8_t row, uint8_t column, const std::vector<BattleZoneCover>& records);
    // ---- the unit tables ----
    int32_t UpdateUnitCounts();
    void MergeUnitTables();
    int32_t FindById(int32_t id) const;
    static uint8_t DirectionTo(int32_t toX, int32_t toY, int32_t fromX, int32_t fromY, int32_t fallback);
    void RecordUnitTrail(uint8_t table, uint8_t index);
    static bool IsChoiceInMask(uint8_t choice, uint8_t mask);
    void TurnTowardListed(uint8_t table, uint8_t code, int32_t index, const std::string& text);
    void HandleHorseCapture(uint8_t code, int32_t index);
    void ShowEventPlaceName();

    // ---- timers ----
    TGTime battleClock, actionStopwatch, outcomeStopwatch, dialogueStopwatch, subTickStopwatch, startStopwatch;
    kesh::KTime intervalTimer;
    TJumpTimeText countdownText;  // the practice duel's remaining time

    // ---- per-battle state ----
    std::string savedPlaceName;       // the place name a battle replaced, put back at the end
    bool frozen = false;              // the own fighter left: the tick does nothing
    uint16_t resultCode = 0;
    bool roleChanged = false;
    int32_t watchedId = 0;
    uint8_t highestCamp = 0;
    int32_t pointerX = 400, pointerY = 300;
    int32_t viewX = 0, viewY = 0, viewLimitX = 0, viewLimitY = 0, fieldWidth = 0, fieldHeight = 0;
    // This client drives the battle's units for the server (the battle start, message 235): the units step
    // here; while clear only the own ridable unit (kind 38179) steps on its own.
    bool computingClient = false;
    // The server marks the battle as an escort robbery (result 101): with the escort's item 51323 in
    // the bag the robber may not flee (HoldsItem51323).
    bool item51323 = false;
    bool killCountShown = false;
    // Start values copied from the role: learning points, money, and the value the end tests.
    uint16_t startLearnPoints = 0;
    int64_t startMoney = 0;
    uint16_t startRoleValue = 0;
    // Ground items lying on the battlefield (column, row, item), and the item-use pair beside them.
    struct GroundItemCell {
        uint8_t column = 0, row = 0;
        uint16_t item = 0;
    };
    std::vector<GroundItemCell> groundItems;
    int32_t groundItemValue = 0;
    bool groundItemFlag = false;
    // Mode 13's item slots 1..10 (row, column, item), and the per-battle tables of the tournament and
    // duel messages, all cleared by Reset.
    struct ItemSlot {
        uint8_t row = 0, column = 0;
        uint16_t item = 0;
    };
    std::array<ItemSlot, 10> mode13Items{};
    std::array<uint8_t, 4> clearBlockA{};
    std::array<uint8_t, 336> clearBlockB{};
    std::array<uint8_t, 48> clearBlockC{}, clearBlockD{};

    // ---- an event battle's own data (the rol\ archives) ----
    struct TalkLine {
        uint16_t speaker = 0;  // NPC number; 38520 the own character, 65535 no one
        int32_t text = 0;      // text number of the event script texts
        uint16_t spare = 0;
    };
    std::array<std::array<uint8_t, 8>, UnitCount> unitPlacements{};
    std::array<TalkLine, 64> talkList{};
    std::array<std::array<uint8_t, 32>, UnitCount> behaviourProfiles{};
    std::array<std::array<uint8_t, 26>, 2> endConditions{};
    uint8_t openingByte = 0;
    bool snakeDisplay = false;  // the four snake pictures are drawn

    // Art and command state the rules read.
    int32_t ownArtInUse = 0;
    uint16_t ownArtLevel = 0;
    // The cells a fighter may move in battle mode 19.
    uint8_t moveRange = 0;
    // The command buttons follow the worn weapon.
    virtual void SetupCommandButtons();
    // The battle commands take the selected martial arts again.
    virtual void AssignSkillsToCommands();
    // ---- command buttons and their layout file (command_buttons.cpp) ----
    void LoadButtonLayout();
    void SaveButtonLayout();
    bool IsSkillBarredInSectDuel(int32_t skill, int32_t sect) const;
    void ReselectSpecialAttack();
    void ReselectUltimate();
    bool commandsChanged = false;
    bool reselectSpecial = false, reselectUltimate = false;
    uint8_t selectedCommand = 0, lastCommand = 0;
    // ---- rule helpers (battle_rules.cpp) ----
    bool IsPointerOnButton(int32_t n) const;
    int32_t ButtonUnderPointer() const;
    int32_t MenuItemUnderPointer() const;
    static int32_t WeaponClass(int32_t item);
    static int32_t WeaponSkillGroup(int32_t item);
    int32_t UltimateForSlot(int32_t slot) const;
    bool ItemFitsWeapon(int32_t item) const;
    static int32_t PlainAttackAction(bool flag, int32_t value);
    bool HasSectCommand(int32_t k) const;
    static bool SectPointsEnabled() { return false; }
    bool CheckTeamSkillTarget(int32_t row, int32_t column) const;
    int32_t RepeatInterval();
    void SetPeaceButtonLabel(uint8_t stance);
    void ResetView();
    void SetUpBattle();
    // The command whose menu is open for the hit test, and the menu's shift from its button.
    int32_t menuCommand = 0, menuShiftX = 0, menuShiftY = 0;
    std::array<bool, 4> sectCommandEffects{};  // commands 30..33 in effect
    int32_t lastActionSent = 0, ownActionNumber = 0, ownActionLevel = 0, notedActionDuration = 0;
    uint8_t dialogueLine = 0;
    int32_t lastCommandTime = 0;
    bool setUpDone = false;
    // ---- the battle engine's shared state ----
    // A battlefield object (a headquarters piece, a gate): what the unit targeting and the highlight read.
    struct FieldObject {
        uint8_t present = 0;
        uint16_t kind = 0, row = 0, column = 0;
        uint8_t state = 0;  // 2 = destroyed
        uint8_t camp = 0;
        uint8_t attackable = 0, inArea = 0;  // marks of the range highlight
    };
    std::vector<FieldObject> fieldObjects;
    bool structure107Destroyed = false;
    uint8_t areaTarget = 0;
    uint8_t hoverColumn = 0, hoverRow = 0;
    int32_t previousHoverRow = -1, previousHoverColumn = -1;
    uint8_t targetingPhase = 0;  // 0 all targets, 1 only targets with life above 1, else none
    uint8_t automaticMode = 0;
    uint8_t formationBlocked = 0, formationMarked = 0;
    uint8_t zoneClipped = 0;
    uint8_t attackMarksPresent = 0, moveMarksPresent = 0, attackMarksPresent2 = 0;
    uint8_t highlightLock = 0;  // set by the painter while it draws the marks
    // The cell a captured unit is led to.
    int32_t captureGoalRow = 0, captureGoalColumn = 0;
    // ---- the unit step ----
    // Map 1713200: the kind that units of kinds 60720..60723 go for (index kind - 60720; 0 none).
    std::array<int32_t, 4> kindTargets{};

    // ---- battlefield structures, special units and captured units ----
    // The structures of the battle scene; the count says how many leading entries are valid (0..256).
    BattleStructureTable structures{};
    int32_t structureCount = 0;
    // The hold on the own mercenary under the mercenary command's order 9.
    TNpcCtrl npcCtrl;
    // The three change flags the tick consumes (in field order: after the result code, after the
    // structure count, after the automatic-mode flag); a captured unit's escape raises all three.
    std::array<uint8_t, 3> changeFlags{};

    // ---- the battle engine's operations ----
    // A tier 1..8 of an attribute (scale 0) or a skill level (scale 1).
    static uint8_t LevelTier(int32_t value, uint8_t scale);
    static int32_t CellDistance(int32_t row1, int32_t column1, int32_t row2, int32_t column2) {
        return BattleCellDistance(row1, column1, row2, column2);
    }
    static int32_t WeaponCode(int32_t item) { return WeaponClass(item); }
    static int32_t WeaponAttackAction(bool category, int32_t value) { return PlainAttackAction(category, value); }
    bool IsReadyToAct() const;
    // The first merged-table entry below the cap present, not out, not carried and of the kind; -1 none.
    int32_t FindUnitByKind(int32_t kind) const;
    bool IsZoneRow(int32_t row) const;
    bool IsWallCell(int32_t row, int32_t column) const;
    int32_t ChooseObjectTarget(int32_t unit, int32_t& distance);
    void PrepareAction(uint8_t table, int32_t index);
    void WalkUnitTo(int32_t unit, int32_t row, int32_t column);
    void CountCampMembers();
    // Ends the current targeting: the selection and the command being validated are dropped, the strip
    // is asked to reopen (not for a spectator), the range marking goes and the special item is let go.
    void ClearTargeting();
    void EndCommand(bool restartGauge);
    void ClipMoveMarkToZone(int32_t row, int32_t column);
    void MarkObjectsInAttackRange(int32_t row, int32_t column);
    void MarkObjectsInArea(int32_t row, int32_t column);
    void ClearObjectAreaMarks();
    bool IsAreaTargetCell(int32_t row, int32_t column) const;
    void FinishZoneMoveMarks();

    // ---- targeting and the item use in battle (battle_items.cpp) ----
    // The command-entry record beside the selected command: its three selection slots of three bytes,
    // the strip shown, the entry state (1 choosing a command, 2 a skill menu open, 0 issued), the hovered
    // menu item, the command being validated, the inner-power sub-choice and the repeat-pending flag.
    std::array<uint8_t, 9> entrySelection{};
    uint8_t stripShown = 0, entryState = 0, hoveredMenuItem = 0, validatingCommand = 0, innerSubChoice = 0;
    bool repeatPending = false;
    // Zone battles: some valid target stands in the zone range (RefreshTargetFlags keeps it).
    uint8_t zoneTarget = 0;
    // ---- target flags (target_flags.cpp) ----
    // Recomputes the outline flags of every fighter and unit in use and not defeated (the own fighter not
    // while it moves) from the pointer cell and the cell marks, and the zone-target flag.
    void RefreshTargetFlags();
    // The command being validated is used on the own camp: healing (6), or inner power (17) with
    // sub-choice 1, 2 or 3.
    bool IsAllyCommand() const;
    // Some cell of the unit's footprint lies in the target range and on its body; false for an index
    // outside the units table.
    bool UnitFootprintInRange(int32_t unit);
    bool stripReopenRequest = false;  // the command strip opens again at the next chance
    bool continuousArmed = false;     // a continuous action is armed (recorded at the next aimed click)
    uint16_t specialUseItem = 0;      // 58027..58031 or 58179 while its targeting runs
    uint8_t summonPictureFrame = 0;   // 1..8 while the summon picture of item 48007 plays, 0 idle
    bool bodyguardCalled = false;     // item 48005 was used in this battle
    // The clay-figure item (58603..58635) while its ultimate effect lasts, else 0.
    int32_t clayFigure = 0;
    // The four attribute-weapon effects: 1 while one runs.
    std::array<uint8_t, 4> attributeWeaponEffects{};
    // Starts using a bag item in battle (targeting), when the own fighter may act.
    void BeginItemUse(uint16_t item, uint16_t value, uint8_t uses);
    // Notes the use of the summoning items 48007 (the summon picture) and 48005 (the bodyguard).
    void MarkSummonItemUsed(uint16_t item);
    // ---- set-up and deployment (deployment.cpp) ----
    void SetupOwnRecord();
    void SetupUnitTable();
    void LayOutCells();
    void DeployParticipants();
    void PlaceOwnStart();
    void SetUnitFootprintSize(int32_t unit);
    // Where each camp's side of the field lies (-100, -100 without one): the deployed face it.
    CellPoint campPoint1{-100, -100}, campPoint2{-100, -100};

    // ---- movement (movement.cpp) ----
    // The cell the straight-line test probed last: the blocking cell after a failed test.
    uint8_t blockingRow = 0, blockingColumn = 0;

    // ---- the battle tick (battle_tick.cpp) ----
    // The flags raised between sub-tick runs (by messages, commands and the steps themselves) and consumed
    // by the next run: the tables changed (rebuild the merged table first), a fighter's or a unit's cell
    // changed or one fell, the per-record range flags are stale, an outcome check is asked for (the force
    // flag also bypasses the result's wait).
    uint8_t mergeNeeded = 0, fightersMoved = 0, unitsMoved = 0, rangeRefresh = 0;
    uint8_t outcomeRequest = 0, outcomeForce = 0;
    // 0 at battle start, 1 once the view was first centred on the own fighter, 2 once its move range was
    // first marked (the own fighter's step advances it).
    uint8_t startPhase = 0;
    // Set to 1 when the display was restored; the next frames put every record back on its cell.
    uint8_t restoreCounter = 0;
    // The parts of the sub-tick list, each over the used part of its table(s).
    void RunSubTicks();
    void StepDamageTrails();
    void StepFighterCounters();
    void StepCaptions();
    void StepHitTexts();
    void Reposition();
    // One battle frame of the engine; returns the frozen flag (0 when the tick ran).
    uint8_t UpdateTick();

    // ---- the battlefield view and the battle dialogue (battle_view.cpp) ----
    // The arrow keys held (set and cleared by the battle key handling).
    bool arrowLeft = false, arrowUp = false, arrowRight = false, arrowDown = false;
    // The own fighter's position before its last step minus after it, and the pending centring request;
    // both consumed by the next view step.
    int32_t ownDeltaX = 0, ownDeltaY = 0, centreRequestX = 0, centreRequestY = 0;
    // The wood effect of the giant units plays: the view shakes.
    bool largeEffectRunning = false;
    // The screen point of the last hovered cell.
    int32_t hoverPointX = 0, hoverPointY = 0;
    // The dialogue: the line due next, the first line's index, and how long the current line stays (ms, 0
    // before the first line). The dialogue stopwatch counts the lines shown.
    uint8_t talkLineIndex = 0, talkStartIndex = 0;
    int32_t lineDuration = 0;
    std::string talkText;  // the text of the line on screen (dialogueLine)
    void ScrollView();
    // Asks the next view step to bring the screen point (a record's screen position without the view
    // offset) to the centre of the screen.
    void CentreViewOnSelf(int32_t x, int32_t y);
    void PlayDialogue();

    // ---- the unit step, the jump arc and unit destinations (unit_motion.cpp) ----
    void StepUnits();
    void StepTowardWaypoint(uint8_t table, int32_t index);
    void UpdateArc(uint8_t table, int32_t index);
    void FaceNearestEnemy(int32_t unit);
    void ChooseUnitDestination(int32_t unit, int32_t row, int32_t column);
    void StartOwnStep(int32_t row, int32_t column);

    // ---- unit motion (unit_motion.cpp) ----
    // Mode 5: the cell the units 47001, 48001 and 49001 make for when it is in reach (0, 0 none).
    uint8_t specialCellColumn = 0, specialCellRow = 0;

    // ---- command validation (validation.cpp) ----
    // Zone battles: one formation per camp; the headquarters siege is over.
    uint8_t oneFormationPerCamp = 0, siegeOver = 0;
    // What the checks read of the control panel, above the battle (app/ wires them): its event flag,
    // which bars every command of the war 211400, and the stance byte of its peace button (0..2).
    struct CommandValidationHooks {
        Hook<bool()> panelEventFlag{"CommandValidationHooks.panelEventFlag"};
        Hook<uint8_t()> panelStance{"CommandValidationHooks.panelStance"};
    };
    static CommandValidationHooks& ValidationHooks();
    bool ValidateCommand();
    bool PrepareHiddenWeapon(int32_t skill, int32_t value);
    // 0 found, 1 the special item of skills 3941 and 3942 is missing, 2 no usable hidden weapon.
    int32_t FindHiddenWeapon(int32_t skill, uint16_t& item, uint8_t& count, uint8_t& uses, uint16_t& value);
    bool IsZoneBattle() const;
    bool KnowsUltimateSkill() const;
    bool IsKillCountMap() const;

    // ---- action reach and area (action_reach.cpp) ----
    // While a clay puppet's action replaces the own one: the replaced action number, level and effect kind.
    int32_t replacedActionNumber = 0, replacedActionLevel = 0, replacedEffectKind = 0;
    // What the reach reads above the battle (app/ wires them): the role flag the server's extended event
    // 42 turns on, and mode 19's hero panel, which puts its chosen hero action on the own fighter while it
    // is open on the player's own hero.
    struct ActionReachHooks {
        Hook<bool()> event42Flag{"ActionReachHooks.event42Flag"};
        Hook<void(Human& own)> teamHeroAction{"ActionReachHooks.teamHeroAction"};
    };
    static ActionReachHooks& ReachHooks();
    // Form 0: the own fighter; form 1: entry `unit` of the units table.
    void ComputeActionReach(uint8_t form, uint8_t unit);
    static uint8_t ReachForLevel(uint16_t level, uint8_t form);

    // ---- command execution (command_exec.cpp) ----
    void ExecuteCommand(bool interactive);
    void ChooseSubCommand();
    void ShowMoveRange();
    void SetLightnessClass();
    void ReturnReservedHiddenWeapons();
    void CheckSummonPictureEnd();
    uint8_t equipmentOpened = 0;  // command 12 opened the equipment window
    // The validated command carried out (what ExecuteCommand does once the checks let it through): a
    // firearm shot is command 3 of the player's own fighter with a firearm in hand.
    void CarryOutCommand(bool interactive, bool firearmShot = false);

    // ---- outgoing battle messages (battle_send.cpp) ----
    // The flee command waits for its request (249), which clears it.
    bool fleePending = false;
    // The battle's event flag from the set-up (1: the outcome reports leave the event script running).
    uint8_t eventFlag = 0;
    // The 16-bit value of each unit's entry message, carried back in the unit list (218).
    std::array<int16_t, UnitCount> unitEntryValues{};
    // The running maximum of the automatic actions (237).
    uint8_t automaticMaximum = 0;

    // ---- rosters (battle_rosters.cpp) ----
    // The own record as it was when the own fighter last left the tables; a roster takes its draw
    // states back from it.
    Human keptOwnRecord{};
    // The place name was saved once: a later roster must not save the replacement as the original.
    bool placeNameSaved = false;
    // Per unit slot: the name the unit shows instead of its own (empty none; at most 30 bytes).
    std::array<std::string, UnitCount> unitNameOverrides{};

    // ---- a combatant's fall, the outcome check and the idle countdown (combatant_fate.cpp) ----
    // A combatant in use whose life is 0 or less and that is not yet down is marked down: life 0, gauges
    // and actions reset, its footprint taken off, an outcome check asked for. `unit` picks the table; a slot
    // outside it is a RangeError.
    void MarkUnitDefeated(int32_t slot, bool unit);
    // Decides the battle's result from the own point of view and, once it has waited its countdown (or at
    // once for the codes that do not wait), reports it with 229 or 230; a reported code carries +1000 and
    // is never judged again. CheckOutcomeAt takes the battle clock and the outcome stopwatch as read.
    void CheckOutcome();
    void CheckOutcomeAt(uint32_t clockMs, uint32_t stopwatchMs);
    // A fighter of another camp joined: a result waiting for its report is withdrawn.
    void StopIdleCountdown(uint8_t camp);
    // The result code as it stood when the last outcome check began.
    uint8_t previousOutcome = 0;
    // (fate)

    // ---- joins and camps (battle_joins.cpp) ----
    // (joins)

    // ---- walks (battle_walks.cpp) ----
    // Battle modes 11 and 13: the cells where the two guardian items lie (items 40421 and 40422; row and
    // column -1 until one is noted) and the players who hold them (0 none). A player of camp 1 who brings
    // the second holder's guardian to cell 1 (camp 2: the first holder's to cell 2) brings it home.
    struct GuardianCell {
        int32_t row = -1, column = -1;
    };
    GuardianCell guardianCell1, guardianCell2;
    int32_t guardianHolder1 = 0, guardianHolder2 = 0;
    // (walks)

    // ---- actions and life values (battle_actions.cpp) ----
    // (actions)

    // ---- single-field updates (battle_updates.cpp) ----
    // A fighter's status values changed: the next sub-tick takes the own character's life, inner power
    // and statuses again.
    uint8_t lifeChanged = 0;
    // (updates)

    // ---- battle frame drawing and the animation clock (battle_frame.cpp) ----
    // The battle animation counter, one step per battle frame (colours and overlays read it).
    int32_t frameCounter = 0;
    // The scene elements the ground pass found this frame (the depth list reads them).
    int32_t sceneElementCount = 0;
    // Ctrl is held (staff see through the scenery while it is).
    bool controlKey = false;
    // The own fighter uses an item: its action plays no effect.
    uint8_t itemUseFlag = 0;
    // When the last effect ended (date and time, days) and its action number.
    double lastActionTime = 0;
    // Zone modes 11 and 15: the own action's end was reported.
    uint8_t actionEndReported = 0;

    // ---- giant units (giant_units.cpp) ----
    // The multi-part giant's part 0 as last drawn: its frame and draw point, for the per-frame effects.
    uint8_t giantPartFrame = 0;
    int32_t giantPartX = 0, giantPartY = 0;
    // ---- command panel, command strip and menus (command_strip.cpp, command_menu.cpp) ----
    bool continuousActionOn = false;  // a recorded continuous action repeats by itself
    bool killListShown = false;       // kill-count maps: command 28 shows the kill list beside its button
    bool buttonDragging = false;      // a command button is being dragged to a new place
    // One thing the panels put on the back surface, in drawing order: a whole UI picture, a cell of one,
    // a battle text (DrawBattleText kind 2 or 3) or a label on an opaque box.
    struct PanelDraw {
        enum Kind : uint8_t { Picture, Cell, Text, Label } kind = Picture;
        std::string picture;
        int32_t x = 0, y = 0;
        int32_t sourceX = 0, sourceY = 0, width = 0, height = 0;
        uint8_t textKind = 0;
        uint16_t colour = 0, back = 0;
        int32_t lineStep = 0, wrapWidth = 0;
        std::string text;
        bool operator==(const PanelDraw&) const = default;
    };
    // What the panels read from the event slices and the command panel.
    struct PanelHooks {
        struct KillRecord {
            uint16_t kills = 0;
            std::string name;
        };
        Hook<std::vector<KillRecord>()> killRecords{"PanelHooks.killRecords"};
        Hook<int64_t()> spoilsMoney{"PanelHooks.spoilsMoney"};
        Hook<uint8_t()> commandFormRow{"PanelHooks.commandFormRow"};
    };
    static PanelHooks& ThePanelHooks();
    // The panel's reopen rule: a strip asked to reopen opens once the own gauge is full.
    void ReopenStripWhenReady();
    // What the strip and the menu draw this frame (both keep their per-frame state: the buttons' label
    // stopwatches, the menu's shifts and hovered item).
    std::vector<PanelDraw> CommandStripDraws(bool simplified);
    std::vector<PanelDraw> CommandMenuDraws();
    // Puts the draws on the back surface; a picture the UI cache does not know draws nothing.
    static void DrawPanel(const std::vector<PanelDraw>& draws);

    // ---- mode-15 own effect (unit_renderer.cpp) ----
    // Set by the server with a kind (1..3) and a zero counter; the renderer plays it over the own fighter
    // and ends it once the counter has passed 120.
    uint8_t ownEffectOn = 0, ownEffectKind = 0;
    int32_t ownEffectCounter = 0;
    // ---- figure units (figure_units.cpp) ----
    // The units 44009..44013 and 44019..44021 sleep (the server's message 50).
    uint8_t sleeping = 0;
    // The server's state bytes of the units 60720..60723: 2, 3 or 4 show an aura.
    std::array<uint8_t, 4> auraStates{};
    // ---- score board and the participant draw step (score_board.cpp) ----
    // The main window gave up the display: the participants are not drawn.
    bool drawingSuspended = false;
    // A server event's closing countdown (the server announced the battle's end): shown while set, with
    // the event kind's text (0..5) or, once the sacred beast fell, the headquarters war's end; the units
    // stop choosing what to do meanwhile.
    uint8_t eventCountdown = 0, eventKind = 0, sacredBeastDown = 0;
    // ---- targeting and cell clicks (targeting.cpp) ----
    // A mouse button is down on the battlefield (the click flag) and which one (0 left, 1 right).
    bool clickHeld = false;
    uint8_t clickButton = 0;
    int32_t draggedButton = 0;  // the command button being dragged (1..34), 0 none
    // What the continuous action repeats is recorded in `continuousRecord` (the gauge's section below).
    bool ownMoveStarted = false;  // the own move of the last click started
    // The skill hot-key choices (weapon list, ultimate) sent: the next click on the field only answers
    // the choice's notice.
    bool skillHotKeyChosen = false, ultimateHotKeyChosen = false;
    // A click at a screen point, button 0 left, 1 right; the pointer moved; a button went up.
    void ClickCell(int32_t x, int32_t y, uint8_t button);
    void PointerMoved(int32_t x, int32_t y);
    void PointerReleased();
    void StartButtonDrag(int32_t x, int32_t y);
    void CheckBannerClick(int32_t x, int32_t y);
    // The prepared action on the hovered cell when it carries the target mark, else the move to it when
    // it carries the move mark.
    void ActOnHoveredCell();
    void MoveToCell(uint8_t row, uint8_t column);
    void BeginOwnMove(uint8_t row, uint8_t column, uint8_t jumpKind);
    uint8_t MoveJumpKind() const;
    // ---- action gauge, action animation and repetition (action_gauge.cpp) ----
    // The most 75-ms steps one animation call had to cover, their running sum and the 4-step cycle.
    uint8_t largestAnimationSteps = 0;
    int32_t animationSteps = 0;
    uint8_t animationCycle = 0;
    // Command execution marks a command that must not repeat by itself.
    bool repeatBlocked = false;
    // The command to repeat: the entry state, the command and its menu choice.
    uint8_t savedEntryState = 0, savedCommand = 0, savedSubChoice = 0;
    // The recorded continuous action: entry state, command, menu choice and target cell. The click that
    // switches continuous action on records it (targeting.cpp); the repetition replays it.
    struct ContinuousRecord {
        uint8_t entryState = 0, command = 0, subChoice = 0, column = 0, row = 0;
    };
    ContinuousRecord continuousRecord;
    // Closes the selected command after it was sent; with `repeat` the gauge empties and the command may
    // be remembered for repetition.
    void FinishCommand(bool repeat);
    // Ends a running continuous action with its notice.
    void CancelContinuousAction();
    // The gauge step of the tick, the 75-ms animation step (every frame; forced by command execution) and
    // the automatic repetition of the own step.
    void StepActionGauge();
    void StepActionAnimation(bool forced);
    void RepeatLastCommand();

    // ---- own fighter step and item pick-up (own_step.cpp) ----
    // The spectator's first centring of a zone battle is over; an own action went out and its answer is
    // awaited (the battle messages clear it).
    bool spectatorCentred = false;
    bool ownActionPending = false;
    // The hero tournaments' timed items: the berserk pill, the iron armour pill and the jogging shoes,
    // each running from when the battle messages started it, with the user's name.
    struct TimedItem {
        std::optional<TGTime> watch;
        std::string user;
    };
    std::array<TimedItem, 3> timedItems{};
    // The own fighter's step of a sub-tick, with the moves of the other fighters; the two role copies.
    void PickUpItem();
    void SyncOwnLife();
    void SyncOwnStatus();
    // ---- the outcome rules (combatant_fate.cpp) ----
    // The living participants by camp as the outcome counts them: camp 1, camp 2, the higher camps other
    // than the own one, the own camp when it is 3 or higher. All 0 in modes 5, 7, 11, 13 and 15.
    struct CampTally {
        int32_t camp1 = 0, camp2 = 0, other = 0, own = 0;
    };
    CampTally CountLivingByCamp() const;
    // The fighters in use by camp: 1, 2, 3 and above (not kept in modes 5, 11, 13 and 15).
    std::array<uint8_t, 3> campCounts{};
    void RefreshCampCounts();
    // The own camp is the only one with fighters and holds exactly one.
    bool IsOnlyFighterLeft() const;
    // Set by a key pressed while a result waits (and in mode 25 by a fall): the codes take their
    // leave-now forms and the wait shrinks to 1 s. Cleared when the report goes out.
    uint8_t leaveNow = 0;
    // Mode 11: the fighter whose arrival on the goal cell ends the battle, and whether that arrival was
    // told to the server already (it is told once). The designated fighter comes with the mode-11
    // tournament messages, which are not handled yet: until they are, it stays 0 and the goal rule
    // never applies.
    int32_t designatedFighterId = 0;
    bool goalReported = false;
    // ---- the joins of the battle interaction (app/battle_interaction_wiring.cpp) ----
    // A result code at or above this one went to the server already.
    static constexpr uint16_t ReportedOutcome = 1000;
    // The outcome's detail: the check value a spectator's exit with F11 carries (0 otherwise).
    int32_t outcomeDetail = 0;
    // ---- items on cells (battle_cell_items.cpp) ----
    // Items were put on or cleared from cells since the sub-tick last looked.
    uint8_t cellItemsChanged = 0;
    // ---- units and carts joining (battle_units.cpp) ----
    // A joining unit of this kind (0 none) shows this name instead of its NPC record's.
    int32_t namedUnitKind = 0;
    std::string namedUnitName;
    // --- battle notices and escape (handlers/battle_notices.cpp) ---
    // The server confirmed the own escape (249): the result stays "escaped" until a refusal clears it.
    uint8_t escapeMode = 0;
    // ---- siege buildings and battlefield objects (siege_records.h, handlers/battle_siege.cpp) ----
    // The headquarters siege's buildings (the zone records) and how many of them the list holds. The
    // battlefield objects are the structures table; the fall of the key object (kind 107) is
    // structure107Destroyed.
    std::array<SiegeBuilding, SiegeBuildingSlots> siegeBuildings{};
    int32_t siegeBuildingCount = 0;
    // The zone record the server gave this client's building unit, and the kind of that unit (the
    // building list sets it; in mode 5 it picks the camp-1 badge).
    int32_t siegeSlot = 0;
    uint16_t siegeUnitKind = 0;
    // The key buildings still standing.
    int32_t keyBuildingsLeft = 0;
    // --- zones and zone records (battle/zones.h, battle/zone_records.h) ---
    // The towers standing at set-up, and the merged-table index the last tower aimed at (-1 none).
    int32_t towerCount = 0, lastTowerTarget = -1;
    // --- overlays (battle/overlays.cpp) ---
    // Whether the own player sees merged participant p: not when it is defeated; always when it is the own
    // character; else unless it is a labelled record whose Invisible byte is 1. False outside the table.
    bool IsShownToSelf(int32_t p) const;
    // --- cell effects (cell_decorations.cpp) ---
    // Per deployment cell (row-major, 0..250 each way): the timed effect the server placed there (kind 5,
    // 6, 7 or 9), whether it runs, and the frames it has been drawn.
    struct CellEffect {
        uint8_t kind = 0, active = 0, age = 0;
    };
    // The rows written since the frame's walk last found them without a running effect are noted.
    RowNotedCells<CellEffect, DeploySide> cellEffects{};

    // --- the cell overlay (battle/cell_overlay.cpp) ---
    // Battle mode 26: the two lists of eight object positions (row, column; both non-zero when set).
    struct ObjectPosition {
        uint8_t row = 0, column = 0;
    };
    std::array<std::array<ObjectPosition, 8>, 2> mode26Objects{};

    // --- battle-field event updates (handlers/contest_field_events.cpp) ---
    // The four event stopwatches (1..4 at index 0..3, empty while freed) and their captions.
    std::array<std::optional<TGTime>, 4> eventTimers{};
    std::array<std::string, 4> eventTimerCaptions{};
    // Ten pair slots (a, b, value); value 0 is a free slot.
    struct PairSlot {
        uint8_t a = 0, b = 0;
        uint16_t value = 0;
    };
    std::array<PairSlot, 10> pairSlots{};
    // The two camp tables of eight two-byte entries, and the side state (side 1..3, two flags).
    std::array<std::array<uint8_t, 2>, 8> campTableA{}, campTableB{};
    std::array<uint8_t, 3> sideState{};
    // The items placed from the own cell plan, per cell [x][y] of 251 x 251: value, shown, third byte.
    std::vector<std::array<uint8_t, 3>> placedCellItems = std::vector<std::array<uint8_t, 3>>(DeploySide * DeploySide);
    // --- boss damage tables (handlers/contest_event_counters.cpp) ---
    // Per boss kind 60720..60723 (index kind - 60720): the seven attackers that hurt it most recently
    // named by the server, with the damage each has dealt. The boss goes for the top one (kindTargets).
    struct BossAttacker {
        int32_t id = 0;  // 0 free
        int32_t damage = 0;
    };
    std::array<std::array<BossAttacker, 7>, 4> bossDamage{};
    // --- battle-side marks and mines (battle/battle_side_marks.h, handlers/battle_mines.cpp) ---
    BattleSideState sideEvents;
    // --- the kind-25 board: the own battle record's kills ---
    // Shown by the kind-25 board; nothing the client reads fills them yet, so they read as none.
    struct RecordKills {
        std::string name;  // GBK
        int32_t count = 0;
    };
    int32_t recordKillValue = 0;
    std::array<RecordKills, 5> recordKillsFirst{}, recordKillsSecond{};

private:
    std::string musicBefore_;
};
