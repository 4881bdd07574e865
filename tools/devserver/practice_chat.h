#pragma once
// The practice server's chat: it reads a player's chat request (types 2, 3 and 4) and says what to relay
// to whom as incoming chat (type 4: channel, sender id, item-link block, text). Everyone in the
// practice world belongs to one sect, one organisation and one team, so those channels reach every
// player; the game-master channel (2) is relayed only for characters the server made game masters.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChatRelay {
    std::string message;        // the incoming chat message, type byte first
    bool toEveryone = false;    // every player in the world, the sender too
    std::vector<int32_t> ids;   // otherwise these players
};

// Nothing for a request that cannot be relayed (unreadable, more than five links, a channel the
// sender may not use); `why` then says so for the log.
std::optional<ChatRelay> RelayChatRequest(int32_t senderId, bool gameMaster, std::string_view request, std::string& why);

// The name every player sees for a character: the name its player chose at creation, else the one the
// practice world gives: "练习生" for the first, then "练习生2", "练习生3", ...
std::string PracticeCharacterName(int32_t id);
// A character created with its own name (GBK); ForgetPracticeNames clears them all (a new server).
void NamePracticeCharacter(int32_t id, const std::string& name);
void ForgetPracticeNames();
// Type 64 with one player's directory entry (name, no nickname, face, figure, sect, organisation, party).
std::string PlayerRecordMessage(int32_t id);
