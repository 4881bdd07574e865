/*
 * Handles the server's answers for the prize machines, the poke board and the box leaderboard.
 * Each handler reads the sub-code, takes the values from the body and then drives the matching
 * window. Opening answers create the window through FormInstance, while results of a running game
 * use find and so reach only a window that already exists. The two reel boards are shuffled here
 * and stored in the player's role before their window is shown.
 */
#include "handlers/machine_messages.h"

#include <algorithm>
#include <array>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "events/light_ring.h"
#include "events/windows/box_leaderboard.h"
#include "account/feature_choice_list.h"
#include "events/windows/gxo_online_laba.h"
#include "events/windows/prux_laba.h"
#include "events/windows/rald_happypoke.h"
#include "events/windows/rald_laba.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"

namespace {

using MachineEntry = Tzor_Role::ReelEntry;

void MachineNotice(const std::string& text) { notices::Notice(text, 0); }

// The texts of the machine's opening and purchase answers, by result.
const std::string* MachinePurchaseText(uint8_t result) {
    switch (result) {
        case 2: return &"点数不足"_gbk;
        case 3: return &"资格不符"_gbk;
        case 4: return &"物品种类不对"_gbk;
        default: return nullptr;
    }
}

// Four bytes: kind, a two-byte item and count. It does not check the read; the caller looks at
// Remaining beforehand or calls Require afterwards.
MachineEntry ReadMachineEntry(bytes::Cursor& c) {
    MachineEntry e;
    e.kind = c.U8();
    e.item = c.U16();
    e.count = c.U8();
    return e;
}

// The board from the entries after the sub-code: at most N whole entries (extra ones and a cut one are
// not read), the others empty, placed in a random order so the same list lands differently each time.
template <size_t N> void FillMachineBoard(const std::string& body, std::array<MachineEntry, N>& board) {
    std::array<MachineEntry, N> sent{};
    bytes::Cursor c(body, 1);
    for (size_t i = 0; i < N && c.Remaining() >= 4; ++i) sent[i] = ReadMachineEntry(c);
    std::string order;
    // The order holds the numbers 1 to N. If the entry at place 0 is 3, board[0] receives sent[2].
    MakeRandomOrderText(static_cast<uint8_t>(N), 1, order);
    board = {};
    for (size_t m = 0; m < N; ++m) {
        const int32_t n = RandomOrderEntry(order, m);
        // A number outside 1 to N would index past the sent entries; its cell stays empty instead.
        if (n >= 1 && n <= static_cast<int32_t>(N)) board[m] = sent[static_cast<size_t>(n - 1)];
    }
}

MachineEntry ReadMachinePrize(const std::string& body) {
    bytes::Cursor c(body, 1);
    const MachineEntry e = ReadMachineEntry(c);
    c.Require();
    return e;
}

std::string MachineItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

}  // namespace

// Sub-codes 96 and 99 share their result byte: 1 opens the window for 96 and confirms the purchase
// for 99, and other results go through the common texts.
void HandleSlotMachine(const std::string& body) {
    bytes::Cursor c(body, 0);
    const uint8_t sub = c.U8();
    switch (sub) {
        case 96:
        case 99: {
            const uint8_t result = c.U8();
            c.Require();
            if (result == 1) {
                if (sub == 96) FormInstance<TRald_Laba>().Show();
                else MachineNotice("购买成功"_gbk);
            } else if (const std::string* text = MachinePurchaseText(result)) {
                MachineNotice(*text);
            }
            break;
        }
        case 97: {
            const uint16_t prize = c.U16();
            c.Require();
            // Prize 0 is the refusal for lack of points, so no spin starts. Any other value is the
            // prize the spin is given.
            if (prize == 0) return MachineNotice("点数不足"_gbk);
            if (auto* w = find<TRald_Laba>()) w->StartSpin(prize);
            break;
        }
        case 98: {
            c.U16();  // not used
            // The result is signed: a byte of 255 reaches StartGuess as -1.
            const auto result = static_cast<int8_t>(c.U8());
            c.Require();
            if (auto* w = find<TRald_Laba>()) w->StartGuess(result);
            break;
        }
        default: break;
    }
}

void HandlePokeBoard(const std::string& body) {
    bytes::Cursor c(body, 0);
    const uint8_t sub = c.U8();
    switch (sub) {
        case 100: ShowFeatureChoiceList(0, 16, std::string_view(body).substr(1)); break;
        case 101: {
            const uint16_t number = c.U16();
            // The serial ties later messages to this board: 102 and 103 compare it before they
            // touch a cell.
            const uint32_t serial = c.U32();
            c.Require();
            // A board cut short is still a board: the cells it does not carry are unpoked.
            if (c.AtEnd()) throw RangeError();
            // At most 100 cell bytes are taken, and what follows them is ignored. A body with 30
            // cells fills columns 0 to 2, and the resize makes the other 70 zero.
            std::string cells(c.Bytes(std::min<size_t>(100, c.Remaining())));
            cells.resize(100, '\0');
            auto& w = FormInstance<TRald_HappyPoke>();
            // Column-major: cell (i, j) is byte 10 (i - 1) + (j - 1).
            for (size_t k = 0; k < 100; ++k) w.cells[k / 10][k % 10] = static_cast<uint8_t>(cells[k]) != 0 ? 1 : 0;
            w.boardNumber = number;
            w.boardSerial = serial;
            w.Show();
            break;
        }
        case 102: {
            c.U16();
            const uint32_t serial = c.U32();
            const uint8_t column = c.U8(), row = c.U8();
            const uint8_t blanks = c.U8(), consolation = c.U8(), grand = c.U8();
            c.Require();
            auto* w = find<TRald_HappyPoke>();
            // An update for another board is dropped without a word. Compare 103, where a
            // differing serial closes the window.
            if (!w || serial != w->boardSerial) break;
            // Cell byte 0 changes only the counters; a cell outside the board ends the message.
            if (column != 0) {
                // Column and row are checked by Cell, which gives null outside the board. The
                // throw comes before the counters are stored, so they keep their old values.
                uint8_t* cell = w->Cell(column, row);
                if (!cell) throw RangeError();
                *cell = 1;
            }
            w->blanksLeft = blanks;
            w->consolationLeft = consolation;
            w->grandLeft = grand;
            break;
        }
        case 103: {
            c.U16();
            const uint32_t serial = c.U32();
            const uint8_t column = c.U8(), row = c.U8(), result = c.U8();
            const uint16_t prize = c.U16();
            c.Require();
            auto* w = find<TRald_HappyPoke>();
            if (!w) break;
            // The answer belongs to a board the window no longer shows, so the window closes, and
            // neither notice nor prize is processed.
            if (serial != w->boardSerial) return w->Close();
            // Results 2 to 4 mean the cell was opened; 5 is a refusal and leaves the cell as it
            // was.
            if (result >= 2 && result <= 4) {
                // A cell outside the board ends the message: no notice, no prize, the window not ready.
                uint8_t* cell = w->Cell(column, row);
                if (!cell) throw RangeError();
                *cell = 1;
                static const std::array<const std::string*, 3> texts{&"铭谢惠顾.."_gbk, &"安慰奖.."_gbk, &"头奖.."_gbk};
                // Result 2 picks text 0, and 4 picks text 2; the test above keeps the index within
                // the three texts.
                MachineNotice(*texts[result - 2u]);
            } else if (result == 5) {
                MachineNotice("点数不足"_gbk);
            }
            // Set before the count is read, so a message cut off after the prize still leaves the
            // window ready.
            w->ready = 1;
            if (prize == 0) break;
            // The count byte is read only when there is a prize; a message with prize 0 may end
            // before it.
            const uint8_t count = c.U8();
            c.Require();
            MachineNotice("获得 "_gbk + MachineItemName(prize) + "*" + std::to_string(count));
            break;
        }
        case 104:
            if (auto* w = find<TRald_HappyPoke>()) w->Close();
            break;
        default: break;
    }
}

void HandleTreasureMachine(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    switch (sub) {
        case 112: {
            auto* role = find<Tzor_Role>();
            // The board is stored in the role, so without one the window is not opened either.
            if (!role) break;
            std::array<MachineEntry, 22> board{};
            FillMachineBoard(body, board);
            role->SetTreasureReel(board);
            auto& w = FormInstance<TGxo_Online_Laba>();
            // The callback captures the window by reference and is held by that same window.
            w.OnPosition = [&w](int32_t position) { w.ShowPrizeInfo(position); };
            w.Show();
            break;
        }
        case 113: {
            const MachineEntry prize = ReadMachinePrize(body);
            if (auto* w = find<TGxo_Online_Laba>()) w->StartSpin(prize.kind, prize.item, prize.count);
            break;
        }
        case 114: ShowFeatureChoiceList(0, 30, {}); break;
        default: break;
    }
}

void HandleKeyBoxes(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    auto* role = find<Tzor_Role>();
    switch (sub) {
        case 115: {
            if (!role) break;
            std::array<MachineEntry, 18> board{};
            FillMachineBoard(body, board);
            role->SetKeyBoxReel(board);
            auto& w = FormInstance<TPrux_Laba>();
            // The window may be left over from an earlier game, so the ring is put back to idle
            // with target 0 before it is shown again.
            w.ring.state = LightRing::Idle;
            w.ring.target = 0;
            w.OnPosition = [&w](int32_t position) { w.ShowPrizeInfo(position); };
            w.CountKeys();
            w.Show();
            break;
        }
        case 116: {
            // Read before the window is looked up, so a cut message throws whether or not the
            // window exists.
            MachineEntry prize = ReadMachinePrize(body);
            auto* w = find<TPrux_Laba>();
            if (TPrux_Laba::CurrentMode() == TPrux_Laba::Mode::SpecialBox) {
                // The special box's count names its prize; the board holds each prize once, with count 1.
                const uint8_t count = prize.count;
                // The item is exchanged for the one on the board, and the text is built from that
                // new item together with the count as sent.
                prize.item = TPrux_Laba::SpecialBoxPrize(prize.item, count, &ClientRandom);
                const std::string text = TPrux_Laba::SpecialBoxText(prize.item, count);
                // Without a window there is no spin to wait for, so the result is told at once.
                // With one, the text is stored in it before the spin starts.
                if (!w) return MachineNotice(text);
                w->resultText = text;
                w->resultCount = count;
                prize.count = 1;
            }
            if (w) w->StartSpin(prize.kind, prize.item, prize.count);
            break;
        }
        case 119:
            if (auto* w = find<TPrux_Laba>()) w->CountKeys();
            MachineNotice("加码成功.."_gbk);
            break;
        default: break;
    }
}

void HandleKeyBoxRanking(const std::string& body) {
    bytes::Cursor c(body, 1);
    const uint16_t own = c.U16();
    c.Require();
    BoxRankTable& table = BoxRanking();
    // The table is shared and outlives the message, so old rows are cleared first; a shorter list
    // would otherwise keep the tail of the last one.
    table.fill({});
    // Rows until the end of the message; the table holds 20, and a 21st row ends the message with the
    // 20 kept and the window not shown.
    for (size_t n = 0; c.Remaining() > 0; ++n) {
        if (n == table.size()) throw RangeError();
        // The final row may be shorter than a full entry; Read is handed just the bytes that
        // remain.
        table[n] = BoxRankEntry::Read(c.Bytes(std::min(BoxRankEntry::Bytes, c.Remaining())));
    }
    // Must be asked before FormInstance, which makes the missing window. The own count is set only
    // on a window made here.
    const bool made = find<TPrux_KeyKing>() == nullptr;
    auto& w = FormInstance<TPrux_KeyKing>();
    if (made) w.ownCount = own;
    w.Show();
}
