/*
 * Builds the headquarters messages and takes donated materials out of a player's bag. Chat matches
 * typed commands and Answer reads binary requests by their first bytes; both return an empty log
 * when the input is not theirs, so a caller can tell a refusal from a foreign message. The bag
 * belongs to the ledger passed in, while the store totals live in the object and are shared by
 * every donor. A donation is checked whole against a copy of the bag before the bag or the totals
 * change.
 */
#include "devserver/practice_hq_deposit.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_shop.h"

namespace {

std::string PhqHex(std::string_view data) {
    std::string out;
    char b[4];
    for (unsigned char c : data) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Trailing NULs are cut first, since ends_with would otherwise miss a terminated line. The first
// byte must be a channel from 2 to 4, and whatever stands between it and the command is ignored.
bool PhqSaid(std::string_view request, std::string_view command) {
    while (!request.empty() && request.back() == '\0') request.remove_suffix(1);
    if (request.empty()) return false;
    const auto channel = static_cast<uint8_t>(request[0]);
    return channel >= 2 && channel <= 4 && request.size() > command.size() && request.ends_with(command);
}

// The material kind (0 wood .. 3 charcoal) of a donatable item, -1 for others.
int PhqKind(uint16_t item) {
    // The result indexes totals and added, so the numbering must follow the order of totals.
    if (item >= 44151 && item <= 44156) return 0;
    if (item >= 44001 && item <= 44007) return 1;
    if (item >= 44008 && item <= 44021) return 2;
    if ((item >= 44157 && item <= 44161) || item == 44168) return 3;
    return -1;
}

// Writes a length byte and then the name over the block's zeros. The replacement is as long as
// what it replaces, so later offsets hold as long as the name fits before the block's end.
void PhqName(std::string& block, size_t at, const std::string& name) {
    block[at] = static_cast<char>(name.size());
    block.replace(at + 1, name.size(), name);
}

}  // namespace

std::string PracticeHqDeposit::BidsMessage() {
    std::string m{char(180), char(1), char(1)};
    // The first price, 5000000000, does not fit 32 bits, so prices go out as 64-bit values.
    const std::pair<std::string, int64_t> bids[] = {{"青龙帮"_gbk, 5000000000LL}, {"白虎堂"_gbk, 120000}, {"朱雀门"_gbk, 7}};
    for (const auto& [name, price] : bids) {
        bytes::PutU8(m, static_cast<uint8_t>(name.size()));
        m += name;
        bytes::PutI64(m, price);
    }
    return m;
}

std::string PracticeHqDeposit::StockMessage() const {
    std::string m{char(180), char(4)};
    for (uint32_t t : totals) bytes::PutU32(m, t);
    return m;
}

std::string PracticeHqDeposit::WarNewsMessage() {
    // The offsets below are fixed positions in this block; the last field starts at 699 and its 4
    // bytes end exactly at 703.
    std::string block(703, '\0');
    PhqName(block, 0, "白虎堂"_gbk);
    PhqName(block, 21, "朱雀门"_gbk);
    PhqName(block, 630, "青龙帮"_gbk);
    PhqName(block, 653, "玄武会"_gbk);
    PhqName(block, 676, "白虎堂"_gbk);
    bytes::SetLE(block, 699, 3005, 4);
    return std::string{char(173), char(10)} + block;
}

PracticeHqAnswer PracticeHqDeposit::Chat(PracticeLedger& bag, std::string_view request) {
    PracticeHqAnswer a;
    if (PhqSaid(request, "/hqbids")) {
        a.replies.push_back(BidsMessage());
        a.log = "headquarters bids sent " + PhqHex(a.replies.back());
    } else if (PhqSaid(request, "/hqstock")) {
        a.replies.push_back(StockMessage());
        a.log = "headquarters stock sent " + PhqHex(a.replies.back());
    } else if (PhqSaid(request, "/warnews")) {
        a.replies.push_back(WarNewsMessage());
        a.log = "war news sent (703-byte block)";
    } else if (PhqSaid(request, "/hqgive")) {
        // 44151 is listed twice, so this gives two wood copies and one stone, each with its own
        // bag entry, because a donation removes one entry per cell.
        for (uint16_t item : GivenMaterials) {
            bag.bag.push_back({item, 0, 1});
            std::string m(1, char(119));
            bytes::PutU16(m, item);
            bytes::PutU16(m, 0);
            bytes::PutU8(m, 1);
            bytes::PutU8(m, 1);
            a.replies.push_back(m);
        }
        a.log = "headquarters materials given";
    }
    return a;
}

PracticeHqAnswer PracticeHqDeposit::Answer(PracticeLedger& bag, const std::string& request) {
    PracticeHqAnswer a;
    // The command panel's "组织情报" asks for the organisation's news: the war news block answers it.
    if (request.size() == 1 && static_cast<uint8_t>(request[0]) == 140) {
        a.replies.push_back(WarNewsMessage());
        a.log = "organisation news request 8c: war news sent";
        return a;
    }
    // Its "捐献物资" asks to donate materials ([147][1] alone): the store totals open the donation window.
    if (request.size() >= 2 && static_cast<uint8_t>(request[0]) == 147 && request[1] == 1) {
        // The log is filled before the length check, so a longer request counts as handled and is
        // refused by name.
        a.log = "donation window request " + PhqHex(request);
        if (request.size() != 2) {
            a.log += ": refused (not 2 bytes)";
            return a;
        }
        a.replies.push_back(StockMessage());
        a.log += ": stock sent";
        return a;
    }
    if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 147 || request[1] != 2) return a;
    a.log = "donation " + PhqHex(request);
    const std::string_view cells = std::string_view(request).substr(2);
    // At most 24 cells of 5 bytes pass, 122 bytes with the two leading ones; a body of 12 bytes is
    // refused because 2 are left over.
    if (cells.empty() || cells.size() % CellBytes != 0 || cells.size() / CellBytes > MostCells) {
        a.log += ": refused (not whole cells)";
        return a;
    }
    // Cells are taken from this copy, so a refusal at a later cell leaves the real bag as it was.
    // Erasing each match also means that naming an item twice needs two held copies.
    std::vector<PracticeShopItem> left = bag.bag;
    std::vector<std::tuple<uint16_t, uint16_t, uint8_t, uint8_t>> taken;
    std::array<uint32_t, 4> added{};
    for (size_t at = 0; at < cells.size(); at += CellBytes) {
        const uint16_t item = bytes::GetU16(cells, at), value = bytes::GetU16(cells, at + 2);
        const uint8_t uses = static_cast<uint8_t>(cells[at + 4]);
        const int kind = PhqKind(item);
        const auto copy = std::find_if(left.begin(), left.end(), [&](const PracticeShopItem& b) {
            return b.item == item && b.value == value && b.uses == uses;
        });
        // This must come before the cast of kind below, where -1 would become a huge index into
        // added.
        if (kind < 0 || copy == left.end()) {
            a.log += ": refused (" + std::to_string(item) + (kind < 0 ? " is no material)" : " not held)");
            return a;
        }
        left.erase(copy);
        ++added[static_cast<size_t>(kind)];
        // Equal copies are merged into one entry with a count, which fits a byte because there are
        // at most 24 cells.
        auto same = std::find_if(taken.begin(), taken.end(), [&](const auto& t) {
            return std::get<0>(t) == item && std::get<1>(t) == value && std::get<2>(t) == uses;
        });
        if (same == taken.end()) taken.emplace_back(item, value, uses, 1);
        else ++std::get<3>(*same);
    }
    // From here nothing can be refused. Two equal wood copies and one stone give two messages of
    // type 11, with counts 2 and 1.
    bag.bag = std::move(left);
    for (const auto& [item, value, uses, count] : taken) {
        std::string m(1, char(11));
        bytes::PutU16(m, item);
        bytes::PutU16(m, value);
        bytes::PutU8(m, uses);
        bytes::PutU8(m, count);
        a.replies.push_back(m);
    }
    // The totals grow before StockMessage reads them, so the reply shows the new amounts: two wood
    // and one stone turn 120 and 80 into 122 and 81.
    for (size_t k = 0; k < totals.size(); ++k) totals[k] += added[k];
    a.replies.push_back(StockMessage());
    a.log += ": donated " + std::to_string(cells.size() / CellBytes);
    return a;
}
