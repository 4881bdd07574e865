// Gathering work on the map, composition from recipes, work-tool use and book reading.
#include <utility>

#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
constexpr uint8_t StopWork = 3;

// Five bytes, low byte first in each word: number 258, value 5 and uses 1 become 2, 1, 5, 0, 1.
std::string ToolFields(const Tzor_MsgSender::StoredItem& tool) {
    return PackWord(tool.number) + PackWord(tool.value) + static_cast<char>(tool.uses);
}
} // namespace

void Tzor_MsgSender::SendWorkAction(uint8_t action, uint8_t kind, uint8_t area, const StoredItem& tool) {
    std::string m(1, char(90));
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(action));
    // Stopping names no work: the server ends whatever is running.
    if (action == StopWork) {
        // Seven zeros take the place of kind, area and the five tool bytes, so both forms stay 14
        // bytes long with the check byte.
        m.append(7, '\0');
    } else {
        m.push_back(static_cast<char>(kind));
        m.push_back(static_cast<char>(area));
        m += ToolFields(tool);
    }
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendSowRequest(uint8_t plot, uint16_t seedItem) {
    // This message carries neither a sequence number nor a check byte, unlike the farm action
    // below.
    Queue(std::string{char(91), static_cast<char>(plot)} + PackWord(seedItem));
}

void Tzor_MsgSender::SendFarmAction(uint8_t plot, uint8_t action, const StoredItem& tool) {
    std::string m(1, char(92));
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(plot));
    m.push_back(static_cast<char>(action));
    m += ToolFields(tool);
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendComposeRequest(uint16_t product, const StoredItem& tool) {
    std::string m(1, char(27));
    m += PackWord(product) + PackDWord(NextSequence());
    // Taken before the tool fields are added, so it covers only type, product and sequence number.
    // Moving it to the end, where messages 90 and 92 have it, would change both its value and its
    // position.
    m.push_back(static_cast<char>(CheckByte(m)));
    m += ToolFields(tool);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendUseItemOnTarget(const StoredItem& item) {
    // The hook is optional and runs before the message is queued.
    if (selectWorkTool) selectWorkTool(item.number);
    Queue(char(95) + ToolFields(item));
}

void Tzor_MsgSender::SendReadBook(const StoredItem& item) { Queue(char(96) + ToolFields(item)); }

// --- composition: the talisman and the upgrade of a base item ---

void Tzor_MsgSender::SendUpgradeBaseItem(uint16_t item, uint16_t value, uint8_t uses) {
    Queue(std::string{char(150), char(201)} + ToolFields({item, value, uses}));
}
