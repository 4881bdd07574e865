#pragma once
// The battle screen's input entry points and the battle mini UI (the small windows the battle screen
// keeps over the scene). Input reaches them only when the window layer left it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "battle/kesh_menu.h"
#include "player/battle_services.h"

class Tzor_Mem8bit;
namespace battlepictures {
struct BattlePictures;
}

class TKesh {
public:
    // The request record (player/battle_services.h) the entry requests fill.
    static KeshBattleRequest& Request() { return TheBattleRequest(); }
    TKesh();
    virtual ~TKesh();
    // Alt+F1..F12 (kind 0, slot key - 112) and the assistant's automatic choice (kinds 1..3, slots 0..2):
    // the ultimate skill of the hot-key slot is chosen.
    virtual void SelectSkillHotKey(uint16_t key, int32_t flag);
    // Ctrl+F1..F12: the skill of the weapon's hot-key list is chosen.
    virtual void BattleSkillHotKey(uint16_t key);
    // flag 1 for Shift+A (attack whatever lies under the pointer), 0 otherwise.
    virtual void BattleKeyDown(uint16_t key, int32_t flag);
    virtual void BattleKeyUp(uint16_t key);
    virtual void BattleMouseDown(int32_t x, int32_t y, uint8_t button);
    virtual void BattleMouseUp(int32_t x, int32_t y, uint8_t button);
    virtual void BattleMouseMove(int32_t x, int32_t y);
    virtual void BattleDoubleClick();

    // ---- the battlefield's screen geometry (geometry.cpp) ----
    // A cell (row r, column c) is the diamond inside a 96 x 32 box whose left edge is
    // vx + w div 2 - 96 + 48 (c - r) and top edge vy - h div 2 + 16 (r + c), for the view offset (vx, vy)
    // and the field's width w and height h. The edges of the box are outside the cell.
    static bool PointInCell(int32_t row, int32_t column, int32_t x, int32_t y, int32_t viewX, int32_t viewY,
                            int32_t width, int32_t height);
    // The cell under a screen point, always inside the grid: row and column 0..highest.
    static std::pair<int32_t, int32_t> ScreenToCell(int32_t x, int32_t y, int32_t viewX, int32_t viewY, int32_t width,
                                                    int32_t height, int32_t highest = 250);
    // The screen point at the centre of the cell's box.
    static std::pair<int32_t, int32_t> CellCentre(int32_t row, int32_t column, int32_t viewX, int32_t viewY,
                                                  int32_t width, int32_t height);

    // ---- the battle the server started, kept from its start message ----
    // The entry code (bytes 1-2 of the battle start) and the battle mode; the start handler stores them
    // before StartBattle.
    uint16_t battleNumber = 0;
    uint8_t battleKind = 0;
    // The seed of every battle's own generator when set (a replay fixes it); unset, each battle start
    // draws one. Either way the start logs it.
    std::optional<uint32_t> battleSeed;
    bool started = false;
    bool movingPicture = false;  // the drifting fog over the battle is shown

    // True when no battle state exists and the free memory is below 4,000,000 bytes; with note 1 the
    // player is told so.
    bool HasTooLittleMemory(uint8_t note) const;
    bool HasTooLittleMemory(uint8_t note, uint64_t freeBytes) const;
    static constexpr uint64_t MemoryNeeded = 4'000'000;
    // Resets the battle screen and makes (or reuses) the battle state for the battle stored above. False
    // when the battle state could not be made: the player is told and nothing of the battle starts.
    bool StartBattle();
    void CloseFeatureWindows();
    void ResetEventValues();
    // The windows come back and the battle state goes; the scene controller then restores the scene.
    void LeaveBattle();
    // The one-shot set-up once the battle screen was entered and the server's first battle list came.
    void BattleSetUpScene();
    // Every battle frame: the set-up, the tick, the first-tick work; true when the battle is over.
    bool BattleFrameUpdate();
    void BattleFirstTickSetUp();

    // The flags that sequence the start of a battle.
    bool stateCreateFailed = false;
    bool dialogueRunning = false;
    bool setUpPending = false;
    bool battleInfoReady = false;
    bool firstTickPending = false;
    bool autoActionBusy = false;  // an automatic action is being carried out
    uint8_t noteCount = 0;
    // The main building's column and row and the zone step's two bytes.
    uint16_t zoneColumn = 0, zoneRow = 0;
    uint8_t zoneCounter = 0, zoneStepDone = 0;
    uint8_t eventSceneFlag = 0;
    uint8_t mapLayer = 0;  // 0..9; a battle naming another layer ends
    // The deterministic random table (256 rows of 256 bytes; shorter when the file was short).
    std::vector<uint8_t> randomTable;
    // Event and team-battle values, kept for the Parts that write and read them.
    int32_t eventScoreA = 0, eventScoreB = 0;
    int32_t mode29Units = 0;
    std::array<uint32_t, 7> effectTicks{};
    std::array<int32_t, 7> teamSlots{};
    std::array<std::array<int32_t, 6>, 5> teamMarks{};
    std::array<uint8_t, 2> eventBytes{};
    uint16_t eventWord = 0;
    std::array<uint32_t, 3> eventValues{};
    // The seven "Thirteen" pictures of a battle, loaded at its start and freed when it ends.
    std::array<std::unique_ptr<Tzor_Mem8bit>, 7> thirteenPics;
    // The other 8-bit sets, kept once loaded: "twelve_9" and its frame, "twelve31".."twelve62",
    // "twelve_1".."twelve_9", "dotaqex1".."4", and the four snake pictures with their frame.
    std::unique_ptr<Tzor_Mem8bit> twelve9Pic;
    uint8_t twelve9Frame = 0;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 32> twelvePics;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 9> twelveUnderPics;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 4> dotaPics;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 4> snakePics;
    uint8_t snakeFrame = 0;
    // The 72 named battle pictures and the archives they come from (battle/battle_pictures.h); made when a
    // battle starts, null outside battles.
    std::unique_ptr<battlepictures::BattlePictures> battlePictures;

    // ---- the headquarters war, from the self-created-art messages ----
    static constexpr size_t GateCount = 9;
    uint8_t warState = 0;
    std::array<bool, GateCount> gateFlags{};
    // The battleground the war is fought on; the battle weather follows it.
    uint16_t warBattlefield = 0;
    uint8_t lastArtsSubCode = 0;
    // The war requests 0..2 waiting for their answer.
    std::array<bool, 3> requestPending{};

    // ---- the siege and arena entry requests (entry_requests.cpp) ----
    // The headquarters battle chosen in the guard's dialogue: 9605 + the headquarters 1..8 (valid numbers
    // 9601..9613). The siege requests walk onto that map and name it as the battleground.
    int32_t headquartersBattle = 0;
    // An entry point of the siege map for entry kind 0 (watch), 1 (defenders) or 2 (attackers), drawn at
    // random and turned into the scene-change unit. y stays as passed in for kind 0 outside 9601..9606.
    void PickEntryPoint(uint8_t kind, uint16_t& x, uint16_t& y) const;
    // Each walks to a random entry point and asks the server to join; the server's battle start follows.
    // Nothing goes out with too little memory or without a valid headquarters battle.
    void JoinSiegeAttackers();
    void JoinSiegeDefenders();
    void WatchSiege();
    void WatchArena();
    // A changed mercenary action mode reaches the own fighter's first unit of a running battle.
    void SetMercenaryMode(uint8_t mode);
    // Where the entry requests read the free memory; null: the machine's figure.
    uint64_t (*entryFreeMemory)() = nullptr;


    // ---- the game master's watch requests ----
    // One entry per watch index 0..10, cleared as each request goes out; the character label pass
    // remembers the last character it asked about.
    static constexpr size_t WatchCount = 11;
    std::array<int32_t, WatchCount> watch{};
    int32_t lastWatchedId = 0;

    // ---- battle frame drawing and the animation clock (battle_frame.cpp) ----
    // A screen point of the effects (start and target of a skill animation).
    struct EffectPoint {
        int32_t x = 0, y = 0;
    };
    // The scene's ground and foreground under and over the battlefield, the headquarters pieces' hit
    // flash and the floor around a piece.
    void DrawMapGround();
    void DrawMapForeground();
    void DrawSiegeHits();
    void RedrawZoneFloor(int32_t zone);
    // Plays the skill effects that run and moves the frame counters by the millisecond tick; the main
    // window runs it alone while it cannot draw.
    void RunAnimationClock();
    // One frame of an effect: kind 1 fighter n, 2 unit n, 5..8 headquarters piece (zone record n); other
    // kinds do nothing.
    void PlaySkillAnimation(uint8_t kind, int32_t index, EffectPoint target, EffectPoint start);
    // The clock's time steps (last tick and phase of each), its counters and the team-mode notices.
    uint32_t tick300 = 0, tick80 = 0, tick200 = 0;
    uint8_t phase300 = 0, phase80A = 0, phase80B = 0;
    uint8_t snakePhase = 0;
    std::array<int32_t, 6> teamCounters{};  // TeamCounters 68..73
    int32_t teamBlink = 0;
    uint32_t weatherHoldTick = 0, teamNoticeTick = 0;
    bool teamNoticeShown = false;
    int32_t kind14FrameA = 0, kind14FrameB = 0;

    // ---- battle text, bar and hit-number painters (battle_text_painters.cpp) ----
    // Text kind 1..5: 16-pixel into the battle picture, 16-pixel onto the back surface (plain or on red),
    // 24-pixel into the battle picture (white or in the colour); other kinds draw nothing.
    void DrawBattleText(uint8_t kind, int32_t x, uint16_t colour, int32_t lineStep, std::string_view text, int32_t y);
    // A gauge or life bar of value out of maximum, at most 35 pixels, anchored at (x, y).
    void DrawBar(int32_t maximum, uint8_t barKind, int32_t value, int32_t y, int32_t x);
    // A damage number (kind 0, 100), sign mark (1) or "Miss" (2) in digit style 1..14.
    void DrawHitNumber(int32_t x, int32_t y, int32_t kind, std::string_view text, int32_t style);

    // ---- fighter panels and the participant draw step (score_board.cpp) ----
    void DrawSectPanel(int32_t participant, int32_t x, int32_t y);
    void DrawOrganisationPanel(int32_t participant, int32_t x, int32_t y);
    void DrawStatusPanel(int32_t participant, int32_t x, int32_t y);
    void DrawTeamStatusPanel(int32_t participant, int32_t x, int32_t y);
    void DrawLifePanel(int32_t participant, int32_t x, int32_t y);
    void DrawCompanionLifeLine(int32_t unit, int32_t owner, int32_t y, int32_t x);
    // One entry (position 0..2750) of the sorted depth list.
    void DrawParticipant(int32_t position);

    // ---- battle input and hot keys (battle_input.cpp) ----
    // The letter hot keys with Ctrl held (mode 19 hands its own letters to the team window first), then
    // the game master's target-id input.
    void BattleCommandHotKey(uint16_t key);
    void BattleInputTargetId(uint16_t key);

    // --- overlay pass (overlays.cpp) ---
    // The learning points a player just gained, shown over that player and climbing away.
    struct LearnPointNote {
        int32_t playerId = 0;
        uint8_t active = 0;
        uint32_t startTick = 0;  // the frame tick the note came at
        std::string text;        // the points, in decimal
    } learnPointNote;
    // Names, bars, markers and panels over the participants, once per battle frame.
    void DrawOverlays();
    // --- team battle fighters (team_fighters.cpp) ---
    // The participant (merged index) carries that item in battle mode 19; a team slot outside 1..14
    // carries none.
    bool HasTeamBattleItem(int32_t merged, int32_t item) const;
    // --- event battle counters (handlers/contest_event_counters.cpp) ---
    // Torches picked or trees left, by event, as the control panel shows it.
    int32_t pickCount = 0;
    // --- battle-side events (handlers/battle_side_events.cpp) ---
    uint8_t screenFlag = 0;
};

// The battle screen, made the first time a message needs it; it lives through the game stage.
TKesh& BattleScreen();

// What the battle screen reaches above its layer or in battle Parts still to come; app/ wires them.
struct BattleScreenHooks {
    // Start: the feature windows close; on a ship the ship's control window gives way to the control
    // panel (and back when the battle ends); the mount asks to dismount and the skill lists are rebuilt;
    // mode 10 refreshes the role's battle values.
    Hook<void()> closeFeatureWindows{"BattleScreenHooks.closeFeatureWindows"};
    Hook<void(bool battle)> shipWindows{"BattleScreenHooks.shipWindows"};
    Hook<void()> dismount{"BattleScreenHooks.dismount"};
    Hook<void()> refreshBattleValues{"BattleScreenHooks.refreshBattleValues"};
    // The role's learning points and money.
    struct RoleValues {
        uint16_t learnPoints = 0;
        int64_t money = 0;
    };
    Hook<RoleValues()> roleValues{"BattleScreenHooks.roleValues"};
    // Leaving: the six main windows of the game stage are queued for showing.
    Hook<void()> showMainWindows{"BattleScreenHooks.showMainWindows"};
};
BattleScreenHooks& TheBattleScreenHooks();

// Sends battle message `selector` through the outgoing battle messages.
void BattleSendCommand(uint8_t selector, uint8_t byte = 0, int32_t value = 0);

