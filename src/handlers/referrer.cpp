/*
 * Keeps the server's question in one shared ReferrerQuestion, asks the player through the text
 * dialog and sends the answer. HandleReferrerPrompt must store the value before the dialog opens,
 * because SendReferrer picks it up from there when the answer comes. An unusable id loops back
 * through AskAgain until the player types a usable one or cancels.
 */
#include "handlers/referrer.h"

#include <array>
#include <charconv>
#include <climits>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/handler_host.h"
#include "net/msgsender.h"

namespace {

// The letters the ids printed on the retail discs may begin with.
constexpr std::array<std::string_view, 7> DiscPrefixes{"HK", "TD", "SH", "SC", "JF", "GN", "TW"};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The whole text must be digits that fit an int32: "12a", "0", "-5", " 7" and "3000000000" all
// give nothing.
std::optional<int32_t> PositiveDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

void AskAgain() {
    auto* input = find<Tzor_TextInputForm>();
    // Without the dialog the asking flag stays as it was, so it is not raised for a question
    // nobody can see.
    if (!input) return;
    TheReferrerQuestion().asking = true;
    input->AskText("请输入给你正式版游戏光碟的玩家ID"_gbk, AnswerReferrerPrompt);
}

void SendReferrer(int32_t referrerId) {
    const int32_t value = TheReferrerQuestion().value;
    // The answer carries the value plus 5; a value that cannot take it has no answer.
    if (value > INT32_MAX - 5) return LogInfo("referrer answer: the question's value does not fit");
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendReferrerId(referrerId, value);
}

}  // namespace

ReferrerQuestion& TheReferrerQuestion() {
    static ReferrerQuestion question;
    return question;
}

std::optional<int32_t> ReferrerIdFromText(std::string_view text) {
    if (text.size() >= 2) {
        // At most one prefix is removed, in any case: "hk123" gives 123, while "HK" leaves an
        // empty text and "HKTD5" leaves "TD5", neither of them an id.
        const char head[2] = {Upper(text[0]), Upper(text[1])};
        for (std::string_view prefix : DiscPrefixes)
            if (prefix == std::string_view(head, 2)) {
                text.remove_prefix(2);
                break;
            }
    }
    return PositiveDecimal(text);
}

void HandleReferrerPrompt(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t value = in.I32();
    const uint8_t ask = in.U8();
    in.Require();
    ReferrerQuestion& q = TheReferrerQuestion();
    // Stored even when ask is 0 and no dialog follows.
    q.value = value;
    if (ask == 0) {
        q.done = true;
        return;
    }
    AskAgain();
}

void AnswerReferrerPrompt(bool ok, const std::string& text) {
    // Cleared first, since AskAgain below sets it again for a rejected id.
    TheReferrerQuestion().asking = false;
    if (!ok) {
        // Cancel names the player's own account, which on the disc editions is a number; any other
        // account has nothing to send.
        const auto own = PositiveDecimal(TheHandlerHost().LoginAccount());
        if (!own) return LogInfo("referrer question cancelled: the account is not a number");
        return SendReferrer(*own);
    }
    if (const auto id = ReferrerIdFromText(text)) return SendReferrer(*id);
    AskAgain();
}
