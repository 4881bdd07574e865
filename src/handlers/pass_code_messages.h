#pragma once
// Type 189 sub-codes 67 (the three titled positions whose statues stand on map 2800), 68 (the result of
// exchanging a code), 69 (five-element beads: the block and answers go to the elixir routine, the
// characters' bead marks are set here) and 73 (a confession of love). 64, the pass code, and 66, the
// numbered question, have routines of their own. Each takes the body after the sub-code unless named
// "body"; short fields and negative ids end the message with a RangeError.
#include <array>
#include <cstdint>
#include <string>


// The three titled positions as received: 45 bytes each; byte 8 is cleared while the position is vacant,
// byte 28 is the holder state (0 vacant, 1 and 2 two kinds of holder) and the name, behind a 4-byte
// length, starts at byte 29.
struct TitledPositions {
    static constexpr size_t RecordBytes = 45;
    std::array<std::array<uint8_t, RecordBytes>, 3> records{};
    uint8_t HolderState(size_t n) const { return records[n][28]; }
    std::string HolderName(size_t n) const;
};
TitledPositions& TheTitledPositions();

// The online time (75-second units) from which a confession may be asked.
inline constexpr int64_t ConfessionOnlineTime = 1200;

void HandleTitledPositions(const std::string& rest);
void HandleExchangeCodeResult(const std::string& rest);
void HandleBeads(const std::string& body);
void HandleConfession(const std::string& rest);
// The confession dialog's answer: [49][179][2] + 1 (OK) or 2 + the id.
void OnConfessionAnswer(bool ok, int32_t id);

// The answer callback of the pass-code window: a matching code (letter case counts) is sent and
// accepted; otherwise the notice, and after the last try the study window closes.
bool CheckPassCode(bool ok, bool last, const std::string& typed);
// Message 189/64: selector 1 asks for a code (RangeError outside rows and columns 1..100), 2 is the
// server's verdict, 3 asks for the acknowledgement.
void HandlePassCodeRequest(const std::string& body);
