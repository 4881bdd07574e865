#pragma once
// The refusal checks every command passes before its own rules, as one ordered table over a snapshot
// of the game state. The panel gathers the snapshot from the live subsystems; tests fill it directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct CommandCheckState {
    bool quizOpen = false;          // the quiz contest window, or the role's quiz-event mark
    bool famousFightOpen = false;   // the famous-sect battle window
    int32_t sceneMap = 0;
    bool lightnessJump = false;     // the own character is in its jump action
    bool modalOpen = false;
    bool casinoLobby = false;       // the board-game hall lobby
    bool drillOpen = false;         // the martial-arts practice window
    uint8_t sceneKind = 0;
    int32_t comaStatus = 0;         // the role's status 9
    int32_t vehicle = 0;            // the role's vehicle number, 0 none
    bool prisonMap = false;         // the own character stands on a prison map
    int32_t ownMap = 0;             // the own character's map
    uint8_t face = 0;               // the own character's face byte
    bool handOver = false;          // the transport is in hand-over mode
    bool masked = false;            // ... and in masked mode
    // Spends one request of the role's quota (five per second); false refuses. Asked only when every
    // earlier check passed, so a refused command never spends quota.
    std::function<bool()> takeQuota;
};

// A refusal: the notice (GBK) to show, empty for a silent end.
struct CommandRefusal {
    std::string notice;
};

// The outcome of the common checks for one position number: the command number when every check
// passed, else the refusal (a position outside its tab ends silently).
struct CommandCheckResult {
    std::optional<int32_t> command;
    std::optional<CommandRefusal> refusal;
    int32_t failedStep = 0;  // 1..17, 0 when passed
};

CommandCheckResult RunCommonCommandChecks(const CommandCheckState& state, int32_t positionNumber);
