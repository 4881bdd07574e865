/*
 * Applies the quiz contest's messages to the QuizBoard in the event lobby and reports results as
 * notices. A question marks the board as made and fills its texts; the summary needs that mark and
 * reuses the question and answer texts for the final figures. The score is kept only while its own
 * window exists. Sign-up, prize and exchange messages leave the board alone and work through
 * notices, the role's money or a choice list.
 */
#include "events/handlers/quiz_messages.h"

#include <array>
#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "account/feature_choice_list.h"
#include "events/event_lobby.h"
#include "events/windows/rald_quiz.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

// The quiz's own action request on its fixed target.
constexpr uint32_t QuizTarget = 8184321;

std::string Cut(std::string_view text, size_t chars) { return CutGbkWhole(text, chars); }

// A length byte and its text; a text cut short by the end of the body keeps what is there.
std::string ReadShortText(bytes::Cursor& in) {
    const uint8_t n = in.U8();
    in.Require();
    // A length of 20 with 5 bytes left gives those 5 bytes. A missing length byte is an error,
    // though, caught by the check above.
    return std::string(in.Bytes(std::min<size_t>(n, in.Remaining())));
}

std::string ItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

}  // namespace

void HandleQuizQuestion(const std::string& body) {
    QuizBoard& quiz = TheEventLobby().quiz;
    quiz.made = true;
    // The own character is halted before the question appears.
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* own = men->OwnCharacter()) own->StopAndSnap();
    Trald_StitchQA::ShowQuestion();
    bytes::Cursor in(body, 1);
    if (in.AtEnd()) throw RangeError();
    quiz.questionText = Cut(ReadShortText(in), QuizBoard::QuestionChars);
    // The texts follow one another, so the reading order must match the body. Texts stored before
    // a failed read stay on the board.
    for (std::string& answer : quiz.answerTexts) answer = Cut(ReadShortText(in), QuizBoard::AnswerChars);
}

void HandleQuizAnswerResult(const std::string& body) {
    switch (bytes::At(body, 1)) {
        case 1: return notices::Notice("答对了"_gbk);
        case 2: return notices::Notice("答错了"_gbk);
        // Result 3 shows no notice but sends a six-byte request: 17, the four-byte target and 4.
        case 3: {
            std::string request(1, char(17));
            bytes::PutU32(request, QuizTarget);
            request.push_back(4);
            if (auto* link = find<Tzor_Commute>()) link->QueueMessage(request);
            return;
        }
        default: return;
    }
}

void HandleQuizSummary(const std::string& body) {
    QuizBoard& quiz = TheEventLobby().quiz;
    // Without an earlier question there is no board to turn into a summary.
    if (!quiz.made) return;
    bytes::Cursor in(body, 1);
    const uint16_t right = in.U16(), wrong = in.U16();
    const int32_t total = in.I32();
    in.Require();
    Trald_StitchQA::ShowQuestion();
    quiz.ended = true;
    // With no answers at all the divisor becomes 1 and the rate 0, which avoids a division by
    // zero. Otherwise 1 right and 2 wrong give 100 / 3, cut to 33.
    const int32_t base = right + wrong == 0 ? 1 : right + wrong;
    quiz.questionText = "「智力大挑战活动结束」"_gbk;
    quiz.answerTexts = {Cut("累计答对"_gbk + std::to_string(total) + "题"_gbk, QuizBoard::AnswerChars),
                        Cut("本次活动一共答对"_gbk + std::to_string(right) + "题"_gbk, QuizBoard::AnswerChars),
                        Cut("本次活动一共答错"_gbk + std::to_string(wrong) + "题"_gbk, QuizBoard::AnswerChars),
                        Cut("本次活动答对率"_gbk + std::to_string(right * 100 / base) + "_", QuizBoard::AnswerChars)};
}

void HandleQuizScore(const std::string& body) {
    // With the inquiry window gone, the score is dropped before the body is read.
    if (!find<Trald_Inquire_QA>()) return;
    bytes::Cursor in(body, 1);
    const int32_t correct = in.I32(), score = in.I32();
    in.Require();
    TheEventLobby().score = {correct, score};
}

void HandleQuizExchanged(const std::string& body) {
    // Six places, each an item with its summed count, in the order the items first came.
    std::array<std::pair<uint16_t, int32_t>, 6> got{};
    // Six bytes an entry, with the item in the first two and the count in the last; the three
    // between are not read.
    for (size_t at = 1; at + 6 <= body.size(); at += 6) {
        const uint16_t item = bytes::GetU16(body, at);
        const uint8_t count = static_cast<uint8_t>(body[at + 5]);
        // Items 500 x2, 600 x1 and 500 x3 end as 500 x5 and 600 x1. A seventh different item finds
        // no place and is left out.
        for (auto& place : got) {
            if (place.first == 0) place.first = item;
            if (place.first == item) {
                place.second += count;
                break;
            }
        }
    }
    for (const auto& [item, count] : got) {
        if (item == 0) continue;
        // The head is cut to 78 so that " X" still fits within 80. The count is added after the
        // cut, so a long item name cannot push it out.
        const std::string head = Cut("恭喜你兑换到『"_gbk + ItemName(item), 78);
        notices::Notice(Cut(head + " X", 80) + std::to_string(count) + "』！"_gbk);
    }
}

void HandleQuizSignUp(const std::string& body) {
    switch (bytes::At(body, 1)) {
        case 1: notices::Notice("「智力大挑战活动」，报名成功"_gbk); break;
        case 2: notices::Notice("非报名时间！"_gbk); break;
        case 3: notices::Notice("已经报名..."_gbk); break;
        default: break;
    }
    // The money after the sign-up fee, when the server sends it whole.
    if (body.size() >= 6)
        if (auto* role = find<Tzor_Role>()) role->StoreAttr(60, bytes::GetU32(body, 2));
}

void HandleQuizPrizeClaim(const std::string& body) {
    switch (bytes::At(body, 1)) {
        case 1: return ShowFeatureChoiceList(0, 26, {});
        case 2: return notices::Notice("资格不符"_gbk);
        case 3: return notices::Notice("已领过奖品.."_gbk);
        default: return;
    }
}

void HandleQuizExchangeList(const std::string& body) {
    // Passes on the list without its sub-code; an empty body becomes an empty list instead of a
    // substr error.
    ShowFeatureChoiceList(0, 13, std::string_view(body).substr(body.empty() ? 0 : 1));
}

void HandleQuizExchangeResult(const std::string& body) {
    // Here 0 means success, unlike the answer, sign-up and claim results, where it is 1.
    switch (bytes::At(body, 1)) {
        case 0: return notices::Notice("兑换成功！"_gbk);
        case 1: return notices::Notice("兑换点数不足"_gbk);
        case 2: return notices::Notice("物品信息有误"_gbk);
        default: return;
    }
}
