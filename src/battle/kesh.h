#pragma once
// The battle screen's input entry points and the battle mini UI (the small windows the battle screen
// keeps over the scene). Input reaches them only when the window layer left it.
#include <array>
#include <cstdint>
#include <string>

// The battle request the client fills before it asks for a battle, and the two limit records of the
// battle being asked for (rol\Lim.mrg). Kept with the battle-screen controller's class so that it is
// there before any battle screen is.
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

class TKesh {
public:
    static KeshBattleRequest& Request();
    virtual ~TKesh() = default;
    virtual void SelectSkillHotKey(uint16_t /*key*/, int32_t /*flag*/) {}
    virtual void BattleSkillHotKey(uint16_t /*key*/) {}
    // flag 1 for Shift+A (attack whatever lies under the pointer), 0 otherwise.
    virtual void BattleKeyDown(uint16_t /*key*/, int32_t /*flag*/) {}
    virtual void BattleKeyUp(uint16_t /*key*/) {}
    virtual void BattleMouseDown(int32_t /*x*/, int32_t /*y*/, uint8_t /*button*/) {}
    virtual void BattleMouseUp(int32_t /*x*/, int32_t /*y*/, uint8_t /*button*/) {}
    virtual void BattleMouseMove(int32_t /*x*/, int32_t /*y*/) {}
    virtual void BattleDoubleClick() {}

    // ---- the battle the server started, kept from its start message ----
    // Sets the started flag and drops a moving picture of the last battle; a subclass lays out the screen.
    virtual void StartBattle(uint16_t number, uint8_t kind);
    uint16_t battleNumber = 0;
    uint8_t battleKind = 0;
    bool started = false;
    bool movingPicture = false;

    // ---- the headquarters war, from the self-created-art messages ----
    static constexpr size_t GateCount = 9;
    uint8_t warState = 0;
    std::array<bool, GateCount> gateFlags{};
    // The battleground the war is fought on; the battle weather follows it.
    uint16_t warBattlefield = 0;
    uint8_t lastArtsSubCode = 0;
    // The war requests 0..2 waiting for their answer.
    std::array<bool, 3> requestPending{};

    // ---- the game master's watch requests ----
    // One entry per watch index 0..10, cleared as each request goes out; the character label pass
    // remembers the last character it asked about.
    static constexpr size_t WatchCount = 11;
    std::array<int32_t, WatchCount> watch{};
    int32_t lastWatchedId = 0;
};

// The battle screen, made the first time a message needs it; it lives through the game stage.
TKesh& BattleScreen();

class TKesh_Handle {
public:
    virtual ~TKesh_Handle() = default;
    virtual void KeyDown(uint16_t /*key*/) {}
    virtual void MouseDown(int32_t /*x*/, int32_t /*y*/, uint8_t /*button*/) {}
    virtual void MouseUp(int32_t /*x*/, int32_t /*y*/, uint8_t /*button*/) {}
    // Passes the position on only when it changed.
    virtual void MouseMove(int32_t x, int32_t y) {
        lastX = x;
        lastY = y;
    }
    // True while one of its own windows is on screen.
    bool showingWindow = false;
    int32_t lastX = -1, lastY = -1;
};
