/*
 * Answers mailbox and pass-code requests from boxes that live in memory for as long as the process
 * runs, one per character, made on first use. AnswerPracticeMail looks for the chat command first
 * and then picks a handler by the type byte; a default answer with an empty log means the request
 * was none of these. Asking for a pass code stores its table position in the character's box, and
 * the later 49 171 2 request is judged against that position and uses it up.
 */
#include "devserver/practice_mail.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "base/bytes.h"
#include "platform/codepage.h"
#include "text/consttexts.h"

namespace {

// The strings hold GBK bytes, so their sizes are the byte counts that go into the messages.
struct PmLetter {
    std::string sender, title, text;
    uint8_t read = 0;
};

struct PmBox {
    std::vector<PmLetter> letters;
    // The row is in the high byte and the column in the low byte. Both count from 1, so 0 can't be
    // a real position.
    uint16_t passPosition = 0;  // 0: no code asked
};

PmBox MakeBox() {
    PmBox box;
    const char* senders[] = {"师父", "客服中心", "小师妹", "掌柜", "镖头"};
    const char* titles[] = {"练功心得", "欢迎来到青岚", "明日比武", "货款已到", "押镖路线"};
    // Rows 1 and 3 start as read, rows 0, 2 and 4 as unread.
    for (int i = 0; i < 5; ++i)
        box.letters.push_back({platform::Utf8ToGbk(senders[i]), platform::Utf8ToGbk(titles[i]),
                               platform::Utf8ToGbk("江湖路远，保重。") + "  2026-3-2 9:05:03 ", static_cast<uint8_t>(i % 2)});
    return box;
}

PmBox& BoxOf(int32_t ownId) {
    // References into a std::map survive later insertions, so a caller may keep its box while
    // BoxOf runs again, as the pass-code command does.
    static std::map<int32_t, PmBox> boxes;
    auto it = boxes.find(ownId);
    if (it == boxes.end()) it = boxes.emplace(ownId, MakeBox()).first;
    return it->second;
}

std::string PmHex(const std::string& bytes) {
    std::string out;
    // Room for a blank, two digits and the terminator.
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
        out += b;
    }
    return out;
}

// The title goes out without a length byte, so it must be exactly 30 bytes: longer ones are cut,
// shorter ones padded with blanks.
std::string PmTitle(const std::string& title) {
    std::string t = title.substr(0, 30);
    t.resize(30, ' ');
    return t;
}

// The message carries no row numbers. A letter's place in the list is the index that requests 58
// and 66 use, so a delete shifts the rows after it.
std::string ListMessage(const PmBox& box) {
    std::string m(1, char(62));
    for (const PmLetter& l : box.letters) {
        m.push_back(static_cast<char>(l.sender.size()));
        m += l.sender;
        m.push_back(static_cast<char>(l.read));
        m += PmTitle(l.title);
    }
    return m;
}

std::string LetterMessage(const PmLetter& l) {
    std::string m(1, char(70));
    m.push_back(static_cast<char>(l.sender.size()));
    m += l.sender;
    // One length covers title and text together, so a text may have at most 225 bytes before this
    // byte overflows.
    m.push_back(static_cast<char>(30 + l.text.size()));
    return m + PmTitle(l.title) + l.text;
}

// 66: indices strictly ascending and inside the mailbox, or the whole request is refused.
PracticeMailAnswer Delete(PmBox& box, const std::string& request) {
    std::vector<size_t> rows;
    for (size_t i = 1; i < request.size(); ++i) {
        const size_t row = static_cast<uint8_t>(request[i]);
        if (row >= box.letters.size() || (!rows.empty() && row <= rows.back()))
            return {"mail delete refused: " + PmHex(request), {}};
        rows.push_back(row);
    }
    // Erasing from the highest row down keeps the remaining indices valid. With five letters, rows
    // 1 and 3 are erased as 3, then 1, and three letters are left.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) box.letters.erase(box.letters.begin() + static_cast<long>(*it));
    return {"mail delete " + PmHex(request) + ", " + std::to_string(box.letters.size()) + " left", {}};
}

// 55 255: the receivers block, then at least the 30-byte title and the date's blanks.
PracticeMailAnswer Take(const std::string& request) {
    bytes::Cursor in(request, 1);
    if (in.U8() != 255) return {"mail refused: not a letter to players", {}};
    const uint8_t n = in.U8();
    std::vector<std::string> names;
    // Stops at the first name that runs past the end, so a count larger than the data adds no long
    // run of empty names.
    for (uint8_t k = 0; k < n && !in.Overrun(); ++k) names.emplace_back(in.Text8());
    const size_t content = in.Overrun() ? 0 : in.Remaining();
    if (in.Overrun() || n == 0 || content < 34 || request.back() != ' ') return {"mail refused: malformed " + PmHex(request.substr(0, 8)), {}};
    std::string log = "mail sent to " + std::to_string(n) + " (";
    for (size_t k = 0; k < names.size(); ++k) log += (k ? "," : "") + PmHex(names[k]);
    log += "), content " + std::to_string(content) + " bytes";
    std::vector<std::string> replies;
    // Each receiver named gets a reply of its own; the letter itself is not put into a mailbox.
    for (const std::string& name : names) replies.push_back(std::string{char(26), char(3)} + name);
    return {log, replies};
}

PracticeMailAnswer JudgePassCode(PmBox& box, const std::string& request) {
    if (request.size() < 3 || static_cast<uint8_t>(request[1]) != 171) return {};
    const uint8_t sub = static_cast<uint8_t>(request[2]);
    if (sub == 1) return {"pass code acknowledged", {}};
    if (sub != 2) return {};
    const std::string typed = request.substr(3);
    const uint16_t at = box.passPosition;
    // Cleared before the comparison, so each ask allows one try. After a right or a wrong code,
    // another answer is refused until a new code is asked.
    box.passPosition = 0;
    // With nothing asked, the first test fails and the table is not consulted for row 0. A stored
    // 9790 splits into row 38 and column 62.
    const bool right = at != 0 && typed.size() == 4 && typed == PassCode(at >> 8, at & 0xFF);
    // The typed code itself is not logged, only whether it held.
    const std::string shown = PmHex(request.substr(0, 3)) + " + " + std::to_string(typed.size()) + " bytes";
    return {"pass code " + shown + (right ? " accepted" : " refused"),
            {std::string{char(189), char(64), 2, static_cast<char>(right ? 1 : 0)}}};
}

// A chat line (types 2..4) that ends in "/passcode": the server asks the speaker for a pass code, each
// time at another place of the table.
bool IsPassCodeCommand(std::string_view request) {
    while (!request.empty() && request.back() == '\0') request.remove_suffix(1);
    constexpr std::string_view command = "/passcode";
    const auto type = request.empty() ? 0 : static_cast<uint8_t>(request[0]);
    // Trailing zero bytes are gone by now, and text between the type byte and the command is
    // ignored.
    return type >= 2 && type <= 4 && request.size() > command.size() && request.ends_with(command);
}

}  // namespace

PracticeMailAnswer AnswerPracticeMail(int32_t ownId, const std::string& request) {
    if (request.empty()) return {};
    PmBox& box = BoxOf(ownId);
    if (IsPassCodeCommand(request)) {
        // One counter for all characters, so asks by different players also move the position on.
        static unsigned asked = 0;
        ++asked;
        // The first ask gives row 38, column 62, the second row 75, column 23. As 37 and 61 share
        // no factor with 100, a position comes back only after 100 asks.
        const auto row = static_cast<uint8_t>(1 + asked * 37 % 100), column = static_cast<uint8_t>(1 + asked * 61 % 100);
        return {"pass code asked at " + std::to_string(row) + "," + std::to_string(column),
                {PracticePassCodeAsk(ownId, row, column)}};
    }
    switch (static_cast<uint8_t>(request[0])) {
    case 56: return {"mail list of " + std::to_string(box.letters.size()), {ListMessage(box)}};
    case 58: {
        if (request.size() != 2) return {"mail read refused: " + PmHex(request), {}};
        const size_t row = static_cast<uint8_t>(request[1]);
        if (row >= box.letters.size()) return {"mail read refused: row " + std::to_string(row), {}};
        // Marked before the reply is built, so the next list shows the letter as read.
        box.letters[row].read = 1;
        return {"mail read " + std::to_string(row), {LetterMessage(box.letters[row])}};
    }
    case 66: return Delete(box, request);
    case 55: return Take(request);
    case 49: return JudgePassCode(box, request);
    default: return {};
    }
}

std::string PracticePassCodeAsk(int32_t ownId, uint8_t row, uint8_t column) {
    // A new ask replaces an unanswered one; only the latest position counts.
    BoxOf(ownId).passPosition = static_cast<uint16_t>(row << 8 | column);
    // The message names the column before the row, the reverse of the parameters and of the stored
    // value.
    return std::string{char(189), char(64), 1, static_cast<char>(column), static_cast<char>(row)};
}

std::vector<std::string> PracticeMailSenders(int32_t ownId) {
    std::vector<std::string> out;
    for (const PmLetter& l : BoxOf(ownId).letters) out.push_back(l.sender);
    return out;
}
