// Marriage and weddings, the combined-skill partner, the personal commands on a picked character or
// NPC, and the answers to kept yes/no questions.
#include <utility>

#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
// The first number refused: 40000 still passes and 40001 does not.
constexpr int32_t FirstNonPickableNpc = 40001;
// Both ends count, so 71 and 400 are inside. An id of 0, used below when the ownId hook is
// missing, is outside and so bars nothing.
bool IsGameMaster(int32_t id) { return id >= 71 && id <= 400; }

// Adds the id in four bytes to the lead bytes. The caller must have refused negative ids, which
// the cast would turn into large numbers.
std::string WithId(std::string lead, int32_t id) { return lead + PackDWord(static_cast<uint32_t>(id)); }
} // namespace

// The payload brings its own sub-code as its first byte, so an empty one would send a bare type
// and is refused.
void Tzor_MsgSender::SendWeddingCommand(std::string_view payload) {
    if (payload.empty()) return Refuse("138: no sub-code");
    Queue(std::string(1, char(138)).append(payload));
}

void Tzor_MsgSender::SendProposeMarriage(int32_t characterId) {
    if (characterId < 0) return Refuse("138/6: negative id");
    Queue(WithId({char(138), char(6)}, characterId));
}

// Five bytes follow the sub-code: number and value as words, then the uses in one byte.
void Tzor_MsgSender::SendGiveFlower(const StoredItem& item) {
    std::string m{char(138), char(10)};
    m += PackWord(item.number) + PackWord(item.value);
    m.push_back(static_cast<char>(item.uses));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendDivorce(int32_t spouseId) {
    if (spouseId < 0) return Refuse("138/11: negative id");
    Queue(WithId({char(138), char(11)}, spouseId));
}

void Tzor_MsgSender::SendDivorceAnswer(int32_t spouseId, uint8_t answer) {
    if (spouseId < 0) return Refuse("138/12: negative id");
    Queue(WithId({char(138), char(12)}, spouseId) + static_cast<char>(answer));
}

void Tzor_MsgSender::SendFamilyTarget14(int32_t characterId) {
    if (characterId < 0) return Refuse("138/14: negative id");
    Queue(WithId({char(138), char(14)}, characterId));
}

// The caller chooses the sub-code, and the text follows it unchanged to the end.
void Tzor_MsgSender::SendFamilyCommand(uint8_t subCode, std::string_view text) {
    Queue(std::string{char(138), static_cast<char>(subCode)}.append(text));
}

// The sender's own id is tested, not the target's: a game master cannot invite.
void Tzor_MsgSender::SendPartnerInvite(int32_t characterId) {
    if (characterId < 0) return Refuse("144/1: negative id");
    if (IsGameMaster(ownId ? ownId() : 0)) return Refuse("144/1: game master");
    Queue(WithId({char(144), char(1)}, characterId));
}

// Has no game-master test, unlike the invitation, so such a sender can still answer one.
void Tzor_MsgSender::SendPartnerAnswer(int32_t inviterId, uint8_t answer) {
    if (inviterId < 0) return Refuse("144/2: negative id");
    Queue(WithId({char(144), char(2)}, inviterId) + static_cast<char>(answer));
}

// The game-master bar applies to code 3; code 4 stays open to every sender.
void Tzor_MsgSender::SendPartnerCommand(uint8_t code) {
    if (code != 3 && code != 4) return Refuse("144: code outside 3..4");
    if (code == 3 && IsGameMaster(ownId ? ownId() : 0)) return Refuse("144/3: game master");
    Queue(std::string{char(144), static_cast<char>(code)});
}

// SendBeg and SendAlms make the same two tests and differ in the type byte alone, so a change to
// the rule has to be made in all three.
void Tzor_MsgSender::SendIntimidate(int32_t npcNumber) {
    if (npcNumber < 0 || npcNumber >= FirstNonPickableNpc) return Refuse("104: NPC number out of range");
    if (IsGameMaster(ownId ? ownId() : 0)) return Refuse("104: game master");
    // The round brackets matter: they make one byte of value 104, where braces would make two
    // bytes, 1 and 104.
    Queue(WithId(std::string(1, char(104)), npcNumber));
}

void Tzor_MsgSender::SendBeg(int32_t npcNumber) {
    if (npcNumber < 0 || npcNumber >= FirstNonPickableNpc) return Refuse("143: NPC number out of range");
    if (IsGameMaster(ownId ? ownId() : 0)) return Refuse("143: game master");
    Queue(WithId(std::string(1, char(143)), npcNumber));
}

void Tzor_MsgSender::SendAlms(int32_t npcNumber) {
    if (npcNumber < 0 || npcNumber >= FirstNonPickableNpc) return Refuse("154: NPC number out of range");
    if (IsGameMaster(ownId ? ownId() : 0)) return Refuse("154: game master");
    Queue(WithId(std::string(1, char(154)), npcNumber));
}

void Tzor_MsgSender::SendCorpseRights(int32_t playerId) {
    if (playerId < 0) return Refuse("37: negative id");
    Queue(WithId(std::string(1, char(37)), playerId));
}

// The kind must be 1 to 4, but the answer byte is passed on as given. The text follows without a
// length.
void Tzor_MsgSender::SendQuestionAnswer(uint8_t kind, uint8_t answer, std::string_view text) {
    if (kind < 1 || kind > 4) return Refuse("137: kind outside 1..4");
    Queue(std::string{char(137), static_cast<char>(kind), static_cast<char>(answer)}.append(text));
}
