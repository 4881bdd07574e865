#pragma once
// The practice server's scripted battles: a stream of server messages, frame by frame (20 ms frames
// counted from the stream's start), that walks a client through the battle messages of a running
// battle. Three battles follow one another, each ended by a scene entry (8 and 49) before the next
// starts:
//   1. mode 13, battle 9601, in the scene the character stood in: the own fighter is put on the camp-1
//      escape line (227) and another fighter's walk (211) makes the client ask to leave (155/27);
//   2. mode 11 in the supply field (scene 1751): the guardian item lies on a cell (228) and the own
//      fighter is put on it, then another fighter walks (the guardian brought home: 155/17, once the
//      client knows the guardian's holder);
//   3. mode 1 in the supply field: players join (219, short and long records), a long roster (220),
//      the pace list (213) and the own turn (198), walks of a fighter and a unit (211 with and without a
//      move style, 212), an action (215), the money rising (123) and life values (216), the action
//      phase (222), the own gauge (223), scores (224), statuses (225), camps (214), the own fighter put
//      on its camp's supply-field portal (227), facings (231) and walks that find it there (the client
//      asks for the supply field: 49/28/5). A last scene entry puts the character back where it stood.
// The server builds every message itself: it shares no code with the client's readers, so a fault of
// the client's shows against it.
//
// What the server sends of a stream is saved as a replay file:
//   bytes 0..15   "QLBATTLEREPLAY1\n"            (the format and its version)
//   4 bytes       the number of frames that follow
//   per frame     4 bytes: its frame number (20 ms frames from the stream's start, strictly rising)
//                 2 bytes: its number of messages (at least 1)
//                 per message: 2 bytes of length (at least 1), then the message, type byte first
// Every number is little-endian; nothing follows the last frame.
#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t PracticeFrameMs = 20;
// The scripted stream's first battle: the battle start with this number begins the stream.
constexpr uint32_t PracticeScriptNumber = 9601;
// The supply field the later battles of the stream are fought in.
constexpr uint16_t PracticeSupplyField = 1751;
inline constexpr char PracticeReplayMagic[] = "QLBATTLEREPLAY1\n";

struct PracticeStreamFrame {
    uint32_t frame = 0;
    std::vector<std::string> messages;  // type byte first
    bool operator==(const PracticeStreamFrame&) const = default;
};
using PracticeStream = std::vector<PracticeStreamFrame>;

// The scripted stream for the character `ownId` that stood in `scene` at x, y (where the last scene
// entry puts it back). Frame 0 is the first battle's start, host flag and roster: it does not depend on
// x and y.
PracticeStream PracticeScriptedStream(int32_t ownId, uint16_t scene, uint16_t x, uint16_t y);

// The replay file of frames as sent (frames in rising order; frames without messages are left out).
std::string PracticeReplayFile(const PracticeStream& frames);
// Writes it (creating the folder); false when it cannot be written.
bool WritePracticeReplayFile(const std::string& path, const PracticeStream& frames);
