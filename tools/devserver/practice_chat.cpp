/*
 * Turns a player's chat request into the message to pass on and the players who get it, and
 * supplies the names and directory entries shown for practice characters. The type byte picks one
 * of three branches; each settles the recipients, has the link block checked and wraps the
 * remaining bytes behind a common header. A failure fills the caller's reason and gives no relay.
 * Chosen names live in one shared table, which the name lookup asks first and the directory entry
 * uses through that lookup.
 */
#include "devserver/practice_chat.h"

#include <map>


#include "base/bytes.h"
#include "devserver/practice_scene.h"
#include "devserver/practice_world.h"
#include "net/msgsender.h"
#include "platform/codepage.h"

namespace {

constexpr int32_t FirstPracticeId = 10001;
constexpr uint8_t MaxLinks = 5;

// Notes why a request is not relayed.
std::nullopt_t Refuse(std::string& why, const char* text) {
    // std::nullopt converts to any optional, so callers can store the reason and leave in a single
    // return statement.
    why = text;
    return std::nullopt;
}

// The link block at the cursor, whole; nothing when it is cut short or too long.
std::optional<std::string> LinkBlock(bytes::Cursor& c, std::string& why) {
    const uint8_t count = c.U8();
    if (c.Overrun()) return Refuse(why, "chat line too short");
    if (count > MaxLinks) return Refuse(why, "more than five item links");
    // Five bytes per link: a count of 2 takes 10 bytes, and a count of 0 takes none, so the block
    // is then just its count byte.
    const std::string_view links = c.Bytes(count * size_t{5});
    if (c.Overrun()) return Refuse(why, "chat item links run past the end");
    return std::string(1, static_cast<char>(count)) + std::string(links);
}

std::string Incoming(uint8_t channel, int32_t sender, const std::string& links, std::string_view rest) {
    std::string m{char(4), static_cast<char>(channel)};
    bytes::PutI32(m, sender);
    return m + links + std::string(rest);
}

}  // namespace

std::optional<ChatRelay> RelayChatRequest(int32_t senderId, bool gameMaster, std::string_view request, std::string& why) {
    bytes::Cursor c(request);
    const uint8_t type = c.U8();
    ChatRelay relay;
    if (type == 2) {
        const uint8_t channel = c.U8();
        // Channels 3, 7 and 12 are absent because the type 3 and type 4 branches below produce
        // them.
        static constexpr uint8_t Relayed[] = {1, 2, 4, 5, 6, 11, 13};
        bool known = false;
        for (uint8_t r : Relayed) known = known || r == channel;
        if (c.Overrun() || !known) return Refuse(why, "chat channel not relayed");
        if (channel == 2 && !gameMaster) return Refuse(why, "game-master channel refused");
        auto links = LinkBlock(c, why);
        if (!links) return std::nullopt;
        // Flowers and wishes start with the receiver's id; the line is shown to everyone.
        if ((channel == 11 || channel == 13) && c.Remaining() < 4) return Refuse(why, "receiver missing");
        // The check above only counts bytes, so on channels 11 and 13 the receiver's id is still
        // unread and goes out at the head of the rest.
        relay.message = Incoming(channel, senderId, *links, c.Rest());
        relay.toEveryone = true;
        return relay;
    }
    if (type == 3) {
        const int32_t target = c.I32();
        if (c.Overrun()) return Refuse(why, "whisper too short");
        auto links = LinkBlock(c, why);
        if (!links) return std::nullopt;
        relay.message = Incoming(3, senderId, *links, c.Rest());
        relay.ids = {target};
        return relay;
    }
    if (type == 4) {
        // Talk to the players around (channel 7), or [4][255] to the marked friends (channel 12).
        uint8_t channel = 7;
        // 255 in the count's place is a marker, so a plain list can name at most 254 players.
        if (c.Remaining() >= 1 && static_cast<uint8_t>(request[1]) == 255) {
            c.Skip(1);
            channel = 12;
        }
        const uint8_t count = c.U8();
        // The count is one byte, which bounds the loop; a single overrun check afterwards covers
        // the count and all the ids.
        for (uint8_t i = 0; i < count; ++i) relay.ids.push_back(c.I32());
        if (c.Overrun()) return Refuse(why, "talk list too short");
        auto links = LinkBlock(c, why);
        if (!links) return std::nullopt;
        relay.message = Incoming(channel, senderId, *links, c.Rest());
        return relay;
    }
    return Refuse(why, "not a chat request");
}

namespace {
std::map<int32_t, std::string>& ChosenNames() {
    static std::map<int32_t, std::string> names;
    return names;
}
}  // namespace

void NamePracticeCharacter(int32_t id, const std::string& name) { ChosenNames()[id] = name; }
void ForgetPracticeNames() { ChosenNames().clear(); }

std::string PracticeCharacterName(int32_t id) {
    if (const auto chosen = ChosenNames().find(id); chosen != ChosenNames().end()) return chosen->second;
    const std::string base = platform::Utf8ToGbk(ThePracticeWorld().characterName);
    // Ids up to 10001 get the bare name; 10002 gives 10002 - 10001 + 1 = 2 as the suffix.
    return id <= FirstPracticeId ? base : base + std::to_string(id - FirstPracticeId + 1);
}

std::string PlayerRecordMessage(int32_t id) {
    std::string m(1, char(64));
    bytes::PutI32(m, id);
    // The cut to 16 bytes comes before the length byte is written, so the length matches the bytes
    // that follow.
    const std::string name = PracticeCharacterName(id).substr(0, 16);
    m.push_back(static_cast<char>(name.size()));
    m += name;
    m.push_back(0);   // no nickname
    m.push_back(1);   // face
    // The figure the entry's record gives (attribute 231): the directory entry must not undo it.
    m.push_back(static_cast<char>(ThePracticeRole().attrs.at(231)));
    bytes::PutU16(m, 1);  // the practice sect
    bytes::PutU16(m, 1);  // the practice organisation
    bytes::PutU16(m, 1);  // the practice party
    return m;
}
