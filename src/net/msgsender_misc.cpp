// The two shared multiplexed requests: composition and headquarters (147), and the miscellaneous
// invitations, pointer actions, quizzes and polling (148). Each sub-code's shape is a row of data.
#include <array>
#include <utility>

#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
enum Field : uint8_t {
    None = 0,
    Word = 1,        // the 16-bit value
    Sequenced = 2,   // sequence value and check byte
    Switch = 4,      // headquarters editor switch byte
    Text = 8,        // the text, raw to the end
    DWord = 16,      // the 32-bit value
    Byte = 32,       // the byte value
};

// Index = sub-code; the fields in their order of writing: word, sequence, switch, dword, byte, text.
constexpr std::array<uint8_t, 16> ComposeShapes{
    0xFF, None, Text, Word | Sequenced, Word, Word | Text, Word, None, Word | Text, Text, Text,
    Switch | Text, Switch | Text, Text, Text, Text};
constexpr std::array<uint8_t, 24> MiscShapes{
    0xFF, DWord, DWord | Byte, DWord, None, None, None, None, None, None, Byte, None,
    DWord, None, Text, Byte, Byte | Text, Text, Text, None, None, None, None, DWord};
} // namespace

void Tzor_MsgSender::SendComposeCommand(uint8_t subCode, uint16_t value, std::string_view text) {
    if (subCode >= ComposeShapes.size() || ComposeShapes[subCode] == 0xFF)
        return Refuse("147: sub-code outside 1..15");
    const uint8_t shape = ComposeShapes[subCode];
    std::string m{char(147), static_cast<char>(subCode)};
    if (shape & Word) m += PackWord(value);
    if (shape & Sequenced) {
        m += PackDWord(NextSequence());
        m.push_back(static_cast<char>(CheckByte(m)));
    }
    if (shape & Switch) m.push_back(headquartersEditing && headquartersEditing() ? '\0' : '\1');
    if (shape & Text) m.append(text);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendMiscRequest(uint8_t subCode, int32_t value, uint8_t byteValue, std::string_view text) {
    if (subCode >= MiscShapes.size() || MiscShapes[subCode] == 0xFF) return Refuse("148: sub-code outside 1..23");
    const uint8_t shape = MiscShapes[subCode];
    if ((shape & DWord) && value < 0) return Refuse("148: negative value");
    std::string m{char(148), static_cast<char>(subCode)};
    if (shape & DWord) m += PackDWord(static_cast<uint32_t>(value));
    if (shape & Byte) m.push_back(static_cast<char>(byteValue));
    if (shape & Text) m.append(text);
    Queue(std::move(m));
}
