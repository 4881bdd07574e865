#pragma once
// Replays of a battle on the real client, headless, frame by frame on the manual clock: each frame the
// server's messages of the script arrive (framed and scrambled as the server sends them, through the
// client's own receive path), then its inputs reach the main window, then the client runs one frame.
// Per frame the replay records what the client sent to the server, the battle messages it asked of the
// battle's builder, the notices it showed and a hash of the battle tables. The battle's generator is
// seeded by the replay, so two plays of one script give the same records.
//
// While a replay plays, the client's sends go to the replay alone: the practice server that the client
// logged in to hears nothing and so answers nothing in between.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/zor_comm.h"
#include "platform/display.h"
#include "platform/socket.h"

class TKesh_Fight;

namespace replay {

// One frame of a script: the server's messages (type byte first, as the server builds them) and the
// player's inputs, in order.
struct Frame {
    std::vector<std::string> messages;
    std::vector<platform::InputEvent> inputs;
};

// A battle message asked of the battle's builder: selector, byte argument, integer argument.
struct Asked {
    uint8_t selector = 0, byte = 0;
    int32_t value = 0;
    bool operator==(const Asked&) const = default;
};

// What one frame did.
struct Record {
    std::vector<std::string> sent;  // messages the client sent to the server, type byte first
    std::vector<Asked> asked;
    std::vector<std::string> notices;  // GBK, as shown
    uint64_t tables = 0;               // BattleTablesHash after the frame; 0 without a battle state
    bool operator==(const Record&) const = default;
};

// A hash of the fighters, units and merged tables, the used lengths and the cells 0..the highest cell of
// the battle state: every field of the records but their stopwatches, in a fixed order, so that equal
// tables give equal hashes on every run and build.
uint64_t BattleTablesHash(const TKesh_Fight& fight);

// A client socket around a real one that keeps what the client sends; while `hold` is set the bytes
// are kept and not sent on.
class SocketTap {
public:
    // Sockets for Tzor_Commute: real TCP sockets, each tapped.
    Tzor_Commute::SocketFactory Factory();
    // The bytes sent (or held) since the last call.
    std::string Take();
    bool hold = false;

private:
    friend class TappedSocket;
    std::string sent_;
};

class BattleReplay {
public:
    using Input = std::function<void(const platform::InputEvent&)>;
    // `frame` runs one client frame, `input` hands an input to the client's main window, `tap` sees the
    // client's sends (the socket factory the client's transport was made with).
    BattleReplay(std::function<void()> frame, Input input, SocketTap& tap);
    ~BattleReplay();
    BattleReplay(const BattleReplay&) = delete;
    BattleReplay& operator=(const BattleReplay&) = delete;

    // Plays the script with the battle's generator seeded with `seed`: one record per frame.
    std::vector<Record> Play(uint32_t seed, const std::vector<Frame>& script);

private:
    struct Capture;
    std::function<void()> frame_;
    Input input_;
    SocketTap& tap_;
};

// Reads a replay file that the practice server saved of a stream it sent (its format:
// tools/devserver/practice_battle_script.h) into one script frame per 20 ms frame, from frame 0 to the
// last that carries messages. Nothing when the magic line, a count or a length does not fit, the frame
// numbers do not rise, a frame or message is empty, the last frame lies beyond MaxReplayFrames or bytes
// follow the last frame.
constexpr uint32_t MaxReplayFrames = 15000;  // five minutes
std::optional<std::vector<Frame>> ReadReplayFile(std::string_view file);

// A record in one line per entry, for a failing comparison.
std::string Describe(const Record& record);

}  // namespace replay
