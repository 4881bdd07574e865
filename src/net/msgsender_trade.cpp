// Money and goods requests: player trade, NPC shops, the bank and its storage, the escort agency and
// post office, the auction house and bounties.
#include <utility>

#include "base/gbk.h"
#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
// Builds the money and goods messages byte by byte and passes each finished one to Queue. Amounts
// and ids are mostly tested for a negative value before they are packed as unsigned, and a failed
// test ends in Refuse with nothing queued. Several requests also carry a sequence number and a
// check byte computed over the bytes in front of it, so the order in which fields are appended is
// part of the format. ItemFields gives stored items a common layout, and RunsByUses condenses a
// selection for the escort consignment.
bool TradeBarred(int32_t id) { return (id >= 71 && id <= 350) || (id >= 361 && id <= 400); }

// Packs number, value and uses in that order. SendTradeItem writes the same three fields itself,
// since it puts a constant word before them.
std::string ItemFields(const Tzor_MsgSender::StoredItem& item) {
    return PackWord(item.number) + PackWord(item.value) + static_cast<char>(item.uses);
}
} // namespace

// Joins only neighbours with equal uses, and compares neither number nor value, so the caller must
// pass items that belong together. Uses of 5, 5, 3, 5 give three runs with counts 2, 1 and 1. Each
// run keeps its first item as the sample.
std::vector<Tzor_MsgSender::ItemRun> Tzor_MsgSender::RunsByUses(const std::vector<StoredItem>& chosen) {
    std::vector<ItemRun> runs;
    for (const StoredItem& item : chosen) {
        // A run that has reached 65535 is closed, and the next equal item opens a new one.
        if (!runs.empty() && runs.back().item.uses == item.uses && runs.back().count < 0xFFFF) {
            ++runs.back().count;
            continue;
        }
        runs.push_back({item, 1});
    }
    return runs;
}

void Tzor_MsgSender::SendTradeRequest(int32_t playerId) {
    if (playerId < 0) return Refuse("28/1/1: negative id");
    // Without an ownId hook the id counts as 0, which is not barred. The barred ranges leave a
    // gap: 350 and 361 are refused, 351 to 360 pass.
    if (TradeBarred(ownId ? ownId() : 0)) return Refuse("28/1/1: game master");
    Queue(std::string{char(28), char(1), char(1)} + PackDWord(static_cast<uint32_t>(playerId)));
}

void Tzor_MsgSender::SendTradeAction(uint8_t action) {
    if (action > 4) return Refuse("28/1/2: action outside 0..4");
    Queue(std::string{char(28), char(1), char(2), static_cast<char>(action)});
}

void Tzor_MsgSender::SendTradeItem(uint8_t action, const StoredItem& item, uint8_t count) {
    if (action < 1 || action > 2) return Refuse("28/1/3: action outside 1..2");
    std::string m{char(28), char(1), char(3), static_cast<char>(action)};
    m += PackWord(4) + PackWord(item.number) + PackWord(item.value);
    m.push_back(static_cast<char>(item.uses));
    m.push_back(static_cast<char>(count));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendTradeMoney(int32_t total) {
    if (total < 0) return Refuse("28/1/4: negative amount");
    Queue(std::string{char(28), char(1), char(4)} + PackDWord(static_cast<uint32_t>(total)));
}

// --- the secure trade's entertainment coins and points on the table ---
void Tzor_MsgSender::SendTradeCoins(int32_t amount) {
    if (amount < 0) return Refuse("28/1/5: negative amount");
    Queue(std::string{char(28), char(1), char(5)} + PackDWord(static_cast<uint32_t>(amount)));
}

void Tzor_MsgSender::SendTradePoints(int32_t amount) {
    if (amount < 0) return Refuse("28/1/6: negative amount");
    Queue(std::string{char(28), char(1), char(6)} + PackDWord(static_cast<uint32_t>(amount)));
}

void Tzor_MsgSender::SendShopSell(std::string_view lines) { Queue(std::string(1, char(50)).append(lines)); }
void Tzor_MsgSender::SendShopBuy(std::string_view lines) { Queue(std::string(1, char(10)).append(lines)); }

void Tzor_MsgSender::SendOpenBank() {
    // An unset hook counts as unlocked. When the money is locked, the player gets the notice and
    // the request is refused as well.
    if (moneyLocked && moneyLocked()) {
        Notice("钱装上锁，请开通手机锁"_gbk);
        return Refuse("35: money locked");
    }
    Queue(std::string(1, char(35)));
}

void Tzor_MsgSender::SendBankMoney(uint8_t direction, int32_t amount) {
    // Direction 2 is kept out because type 33 with a 2 is the remittance, which has a different
    // layout.
    if (direction > 1) return Refuse("33: direction outside 0..1");
    if (amount < 0) return Refuse("33: negative amount");
    std::string m{char(33), static_cast<char>(direction)};
    m += PackDWord(static_cast<uint32_t>(amount));
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendBankRemit(int32_t amount, std::string_view recipient) {
    if (amount < 0) return Refuse("33/2: negative amount");
    std::string m{char(33), char(2)};
    m += PackDWord(static_cast<uint32_t>(amount));
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    // The recipient comes after the check byte, so it is not covered, and it has no length because
    // it runs to the end of the message.
    m.append(recipient);
    Queue(std::move(m));
}

// Unlike SendStoreItem, this sends no count, sequence number or check byte.
void Tzor_MsgSender::SendBankStoreItem(const StoredItem& item) { Queue(char(113) + ItemFields(item)); }

void Tzor_MsgSender::SendStoreItem(uint8_t direction, const StoredItem& item, uint16_t count) {
    if (direction > 1) return Refuse("34: direction outside 0..1");
    std::string m{char(34), static_cast<char>(direction)};
    m += ItemFields(item) + PackWord(count) + PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendEscortRequest() { Queue(std::string(1, char(62))); }
void Tzor_MsgSender::SendEscortJobKind(uint8_t kind) { Queue(std::string{char(64), static_cast<char>(kind)}); }

void Tzor_MsgSender::SendTakeJob(uint8_t kind, int32_t jobId) {
    if (jobId < 0) return Refuse("67: negative id");
    std::string m{char(67), static_cast<char>(kind)};
    m += PackDWord(static_cast<uint32_t>(jobId)) + PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendEscortDeliver(const StoredItem& item) {
    std::string m = char(65) + ItemFields(item) + PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendPostDeliver(const StoredItem& item) {
    std::string m = char(60) + ItemFields(item) + PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendEscortConsign(std::string_view recipient, const std::vector<StoredItem>& chosen) {
    if (recipient.empty() || recipient.size() > 255) return Refuse("61: name does not fit");
    const auto runs = RunsByUses(chosen);
    // All runs are checked before the first is queued, so a consignment is never sent in part. 300
    // neighbouring items with equal uses form one run of 300 and refuse the whole request, since
    // the count has only one byte. An empty selection queues nothing.
    for (const ItemRun& run : runs)
        if (run.count > 255) return Refuse("61: run does not fit");
    for (const ItemRun& run : runs) {
        std::string m{char(61), static_cast<char>(recipient.size())};
        m.append(recipient);
        // The run's first item speaks for all of them, with the count telling how many there are.
        m += ItemFields(run.item);
        m.push_back(static_cast<char>(run.count));
        Queue(std::move(m));
    }
}

void Tzor_MsgSender::SendEscortTakeObjects(const std::vector<uint8_t>& positions) {
    // An empty selection is not treated as an error: it returns without a refusal.
    if (positions.empty()) return;
    std::string entries(positions.begin(), positions.end());
    // Here the check byte leads, covering the type byte and the entries.
    const uint8_t check = CheckByte(char(63) + entries);
    Queue(std::string{char(63), static_cast<char>(check)} + entries);
}

void Tzor_MsgSender::SendAuctionOpen() { Queue(std::string(1, char(52))); }
// Shares type 36 with SendOptionValue but stops after the code, with no value byte.
void Tzor_MsgSender::SendAuctionClose() { Queue(std::string{char(36), char(2)}); }

void Tzor_MsgSender::SendAuctionBid(uint8_t channelIndex, int32_t bid) {
    // The index is sent plus one, so 0 goes out as 1; 255 would become 256 and wrap to 0 in the
    // byte, and is refused.
    if (channelIndex == 255 || bid < 0) return Refuse("54: value does not fit");
    std::string m{char(54), static_cast<char>(channelIndex + 1)};
    m += PackDWord(static_cast<uint32_t>(bid));
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

// The channel number is sent as given, whereas SendAuctionBid takes an index and adds one.
void Tzor_MsgSender::SendAuctionSell(uint8_t channelNumber, const StoredItem& item, uint8_t lots, int32_t price) {
    if (price < 0) return Refuse("53: negative price");
    std::string m = char(53) + std::string(1, static_cast<char>(channelNumber)) + ItemFields(item);
    m.push_back(static_cast<char>(lots));
    m += PackDWord(static_cast<uint32_t>(price));
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendBountyPost(std::string_view target, int32_t reward) {
    // The reward goes as its 32-bit pattern: a negative one is the server's to judge.
    if (target.size() > 255) return Refuse("100: name does not fit");
    // The length byte marks where the name ends, which the reward behind it makes necessary.
    std::string m{char(100), static_cast<char>(target.size())};
    m.append(target);
    m += PackDWord(static_cast<uint32_t>(reward));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendBountyLicence() { Queue(std::string(1, char(101))); }
