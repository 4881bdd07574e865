#pragma once
// The practice server's scene shows, pulled by a line the character says: PracticeChestCommand throws
// three items of a chest around the speaker (169/211; they land as ground items anyone can pick up),
// PracticeFireworksCommand sets off a single burst beside the speaker and a full celebration show (177),
// PracticeWeddingCommand announces a marriage of the speaker and the other player named (174/6).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char PracticeChestCommand[] = "#chest";
inline constexpr char PracticeFireworksCommand[] = "#fireworks";
inline constexpr char PracticeWeddingCommand[] = "#wedding";

// The items the chest throws: item number, amount, kind byte, and the landing point's offset from the
// speaker.
struct PracticeChestItem {
    uint16_t item, amount;
    uint8_t kind;
    int16_t dx, dy;
};
const std::vector<PracticeChestItem>& PracticeChestItems();

// Whether a chat request (channel byte first, zero padding allowed at the end) says the command at its end.
bool PracticeSaidCommand(std::string_view request, std::string_view command);

struct PracticeShowAnswer {
    std::vector<std::string> messages;  // to the speaker; empty: not a show command
    std::string log;                    // what was sent, with the exact bytes
};
// The chat request as the client sends it (channel byte first, zero padding allowed at the end).
// `partnerId` is the wedding's second player (the speaker again when alone).
PracticeShowAnswer AnswerShowCommand(std::string_view chatRequest, int32_t ownId, int32_t partnerId, uint16_t x,
                                     uint16_t y);
