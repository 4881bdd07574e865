#pragma once
// The mini-game host of the scene controller: starts a game by id, gives it the frame's update, drawing
// and input while it runs, and ends it (restores the scene, reports the result, frees the object). What
// each id does is one row of the tables in minigame_table.cpp; what the host needs of the rest of the
// client is MiniGameServices, implemented in app/.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "games/minigames/minigame_game.h"
#include "world/games_services.h"

// The scene effect at the head of the effect queue: its kind (18 or 26) and its script position.
struct MiniGameEffect {
    uint8_t kind = 0;
    int32_t position = 0;
};

class MiniGameServices {
public:
    virtual ~MiniGameServices() = default;
    virtual uint32_t Tick() = 0;
    virtual uint8_t SceneMode() = 0;
    virtual void SetSceneMode(uint8_t mode) = 0;
    // The running id, the saved scene mode and the last end tick, for the scene controller's own input.
    virtual void Publish(int32_t id, uint8_t savedMode, uint32_t lastEnd) = 0;
    // Outgoing: [138] + payload, [36][5][value], [148][13], the skill award 110.
    virtual void SendWeddingCommand(uint8_t payload) = 0;
    virtual void SendOptionValue(uint8_t code, uint8_t value) = 0;
    virtual void SendQuizRequest() = 0;
    virtual void SendSkillAward(uint8_t kind, uint8_t value) = 0;
    // The six side buttons and the important-notice window.
    virtual void HideSideWindows() = 0;
    virtual void ShowSideWindows() = 0;
    // The message window's display mode; `clearSecond` also clears its second-mode flag.
    virtual void SetMessageMode(int32_t mode, bool clearSecond) = 0;
    virtual void FocusChat() = 0;
    virtual bool ControlPanelShown() = 0;
    virtual void PressOnWindows(uint8_t button, uint8_t shift, int32_t x, int32_t y) = 0;
    // The own character: sect, the level of a learnt martial art (nothing when not learnt), whether the
    // bag holds exactly one of an item, the server's game-master flag.
    virtual int32_t Sect() = 0;
    virtual std::optional<int32_t> ArtLevel(uint16_t art) = 0;
    virtual bool HoldsExactlyOne(uint16_t item) = 0;
    virtual bool GameMaster() = 0;
    virtual std::optional<MiniGameEffect> HeadEffect() = 0;
    virtual void BranchOnResult(int32_t value, int32_t position) = 0;
    virtual void EndEffect() = 0;
    virtual void Notice(const std::string& text) = 0;
    // Screen cursor: a slot, the default, hidden; the three bird cursors into slots 16..18.
    virtual void SetCursor(int32_t slot) = 0;
    virtual void DefaultCursor() = 0;
    virtual void LoadBirdCursors() = 0;
    // The toy item's flag and the home game board's flag, and clearing them after a practice end.
    virtual bool ToyFlag() = 0;
    virtual bool HomeFlag() = 0;
    virtual void ClearPracticeFlags() = 0;
    virtual void FreeWeatherManager() = 0;
    virtual void FreeQuizWindow() = 0;
    // The special pointer of the action the game interrupted (practice, automatic work, furnace).
    virtual void RestoreInterruptedPointer() = 0;
    virtual void Log(const std::string& line) = 0;
};

// ---- the per-id tables ----

// Which events the routing gives a game, and in which coordinates.
enum MiniGameRoute : uint16_t {
    RouteUpdate = 1 << 0,
    RouteDraw = 1 << 1,
    RouteLeftPress = 1 << 2,
    RouteRightPress = 1 << 3,
    RouteLeftRelease = 1 << 4,
    RouteMove = 1 << 5,
    RouteKeys = 1 << 6,
    // Presses and releases carry game-area positions instead of screen positions.
    RouteArea = 1 << 7,
    // The bird games: cursor 17 on a left press, 16 on the release.
    RouteBirdCursor = 1 << 8,
};

enum class MiniGameArgKind : uint8_t {
    Fixed,       // a and b as the row gives them
    HitLevel,    // id 18: 9, 7, 5 or 3 by the one held item 50659, 50658, 50657
    BirdCount,   // id 5: the birds by the level of art 2503
    PaperLevel,  // id 6: the level of art 3202
};

enum class MiniGameStartExtra : uint8_t { None, QuizRequest, BirdCursors, HideCursor };

// When an end reports: only 10 s after the previous end, always, or never.
enum class MiniGameReportWhen : uint8_t { Allowed, Always, Never };

// What the end does with the head effect and the end request.
enum class MiniGameFinish : uint8_t {
    Normal,     // [138][19] unless kind 18, finish the effect, stamp, [36][5][1]
    NoRequest,  // the table and event games: no [138][19]
    SharkOnly,  // only [138][19]
};

struct MiniGameEndContext {
    int32_t id = 0;
    int32_t result = 0;
    uint8_t kind = 0;  // the head effect's kind, 0 without one
    int32_t sect = 0;
    bool gameMaster = false;
    MiniGameFacts facts;
    // Filled by the report: awards, a branch, notices, in that order per call.
    std::function<void(uint8_t kind, int32_t value)> award;
    std::function<void(int32_t value)> branch;
    std::function<void(const std::string& text)> notice;
};

struct MiniGameRow {
    int32_t id = 0;
    // The game class; null until the game is built (the id is refused and logged meanwhile).
    const MiniGameClass* game = nullptr;
    bool needsGame = true;  // false: the quiz, which creates no object
    bool sendsStart = true;
    bool keepsSceneMode = false;
    bool reuse = false;  // a start while the object exists keeps it
    MiniGameArgKind args = MiniGameArgKind::Fixed;
    int32_t a = 0, b = 0;
    MiniGameStartExtra startExtra = MiniGameStartExtra::None;
    uint16_t route = 0;
    MiniGameReportWhen when = MiniGameReportWhen::Never;
    void (*report)(MiniGameEndContext&) = nullptr;
    int32_t forcedResult = -1;  // the game master's result, -1 none
    MiniGameFinish finish = MiniGameFinish::Normal;
    bool resetsCursor = false;
    bool freesWeather = false;
    bool freesQuiz = false;
};

// The row of an id, null when the id has none.
const MiniGameRow* MiniGameRowOf(int32_t id);
// The rows a test or later game work may point at another class (game work fills `game`).
MiniGameRow* MutableMiniGameRow(int32_t id);

// The bird count of the bird game by the level of art 2503, and the paper game's argument by art 3202.
int32_t BirdCountForLevel(std::optional<int32_t> level);
int32_t PaperArgumentForLevel(std::optional<int32_t> level);

class MiniGameHost final : public GamesServices {
public:
    static constexpr uint32_t ReportGapMs = 10'000;
    static constexpr int32_t AreaX = 74, AreaY = 4;

    explicit MiniGameHost(MiniGameServices& services) : s_(services) {}
    ~MiniGameHost() override;

    void StartMiniGame(int32_t id) override;
    void EndMiniGame() override;
    void TickMiniGame() override;
    void DrawMiniGame() override;
    void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
    void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
    void KeyDown(uint16_t key, uint8_t shift) override;
    void KeyUp(uint16_t key, uint8_t shift) override;
    void DrawDiceGame() override;
    void DiceMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
    void DiceMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
    void DiceMouseMove(uint8_t shift, int32_t x, int32_t y) override;

    // The pointer the window manager stored at the last mouse move (the update's pointer).
    void SetPointer(int32_t x, int32_t y) { pointerX_ = x, pointerY_ = y; }

    // The two dice tables (0 with an NPC, 1 of a team) fill these when they open and empty them on close.
    struct DiceTable {
        std::function<void()> draw;
        std::function<void(uint8_t, uint8_t, int32_t, int32_t)> mouseDown, mouseUp;
        std::function<void(uint8_t, int32_t, int32_t)> mouseMove;
    };
    std::array<DiceTable, 2> diceTables;
    // Whether the team dice game is running (the team dice table is open in dice mode).
    bool TeamDiceRunning() override;
    // The command panel's hall command and the hall's presence.
    void OpenHall(uint8_t mode) override;
    bool HallShown() override;

    uint8_t SavedSceneMode = 0;
    int32_t MiniGameId = 0;
    uint32_t LastMiniGameEndTime = 0;
    int32_t DiceMode = 0;

    // The running game object (null without one) and its class.
    void* Game() const { return game_; }
    const MiniGameClass* GameClass() const { return class_; }
    bool Running() const { return running_; }
    // Frees the running game object now (a game closed without a result), or after the game's own
    // call when it is inside one.
    void FreeRunningGame() override;

private:
    struct InGame;  // marks a call into the game, after which a deferred free happens
    void FreeGame();
    void FreeDeferred();
    void PracticeEnd(const MiniGameRow* row);
    MiniGameArgs ArgsFor(const MiniGameRow& row) const;
    MiniGamePointer Pointer() const;

    MiniGameServices& s_;
    void* game_ = nullptr;
    const MiniGameClass* class_ = nullptr;
    // Ended inside their own call: freed once the outermost call into a game has returned.
    std::vector<std::pair<void*, const MiniGameClass*>> doomed_;
    int32_t depth_ = 0;
    bool running_ = false;
    int32_t pointerX_ = 0, pointerY_ = 0;
};
