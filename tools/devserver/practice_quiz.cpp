/*
 * Serves quiz questions from fixed tables and judges the answers, with state kept per player id. A
 * timed quiz is opened by a chat command or by the quiz keeper's request, sends a record number
 * and a place, and is gone after one answer. A contest is started by chat and sends its questions
 * as text, the next one going out with the verdict on the last. In both, the server remembers the
 * place of the right answer and compares the player's choice with it. Each call returns an Answer
 * holding the replies and a log line.
 */
#include "devserver/practice_quiz.h"

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

constexpr uint8_t PqEventType = 50, PqFeatureType = 184, PqClassType = 49, PqGameCommand = 152;
constexpr uint8_t PqPairQuizOpen = 174, PqPairQuizVerdict = 175, PqPairQuizAnswer = 172;

std::string PqHex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        if (!out.empty()) out.push_back(' ');
        // The cast to an unsigned byte keeps the index within 0 to 15 for bytes above 127 as well.
        out.push_back(digits[static_cast<uint8_t>(c) >> 4]);
        out.push_back(digits[static_cast<uint8_t>(c) & 15]);
    }
    return out;
}

std::string_view PqChatText(std::string_view request) {
    while (!request.empty() && request.back() == '\0') request.remove_suffix(1);
    // Trailing zeros are gone by now and the first two bytes are skipped, so a request with
    // nothing after them gives an empty text.
    return request.size() > 2 ? request.substr(2) : std::string_view();
}

bool PqEndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

PracticeQuizQuestion PqQ(const char* q, const char* a1, const char* a2, const char* a3, const char* a4) {
    using platform::Utf8ToGbk;
    return {Utf8ToGbk(q), Utf8ToGbk(a1), Utf8ToGbk(a2), Utf8ToGbk(a3), Utf8ToGbk(a4)};
}

// Kind 1: sums, with "none of these" as the fourth answer of every seventh and as the right answer of
// every thirteenth question.
std::vector<PracticeQuizQuestion> PqStitchTable() {
    std::vector<PracticeQuizQuestion> t;
    for (int k = 1; k <= 60; ++k) {
        // The numbers follow from k, so the table is the same on every run. For k = 1, a is 5 and
        // b is 6: the answers are 11, 12, 10 and 13, the right one first.
        const int a = k * 3 % 17 + 2, b = k * 5 % 11 + 1, sum = a + b;
        const std::string q = "练功算术第"_gbk + std::to_string(k) + "题："_gbk + std::to_string(a) + " 加 "_gbk +
                              std::to_string(b) + " 等于多少？"_gbk;
        // For k = 13 the sum is 7 + 11 = 18, but 19, 20 and 21 are offered, which makes "none of
        // these" right. It still stands first, like every right answer in these tables.
        if (k % 13 == 0) {
            t.push_back({q, "以上皆非"_gbk, std::to_string(sum + 1), std::to_string(sum + 2), std::to_string(sum + 3)});
            continue;
        }
        const std::string fourth = k % 7 == 0 ? "以上皆非"_gbk : std::to_string(sum + 2);
        t.push_back({q, std::to_string(sum), std::to_string(sum + 1), std::to_string(sum - 1), fourth});
    }
    return t;
}

// The first answer after the question must be the right one: ContestQuestion takes q[1] as right
// and q[2] to q[4] as wrong.
std::vector<PracticeQuizQuestion> PqThemed(int32_t kind) {
    switch (kind) {
        case 2: return {PqQ("灯笼高挂，什么节日最常见？", "元宵节", "端午节", "重阳节", "冬至"),
                        PqQ("猜一字：一口咬掉牛尾巴", "告", "舌", "吉", "以上皆非"),
                        PqQ("猜一物：有面无口，有脚无手", "桌子", "椅子", "灯笼", "扇子")};
        case 3: return {PqQ("南瓜长在哪里？", "藤上", "树上", "水里", "石缝"),
                        PqQ("南瓜灯要点什么？", "蜡烛", "火把", "星星", "以上皆是"),
                        PqQ("南瓜子可以怎么吃？", "炒熟", "生吞", "煮汤", "不能吃")};
        case 4: return {PqQ("新年第一天叫什么？", "元旦", "除夕", "中秋", "清明"),
                        PqQ("过年贴在门上的是？", "春联", "告示", "地图", "画卷")};
        case 5: return {PqQ("同心同德，下一句是？", "齐心协力", "各自为政", "南辕北辙", "一意孤行"),
                        PqQ("比翼双飞说的是？", "两只鸟", "一匹马", "三条鱼", "四头牛"),
                        PqQ("心有灵犀一点通，指的是？", "默契", "争吵", "远行", "习武")};
        case 6: return {PqQ("跌打损伤该用什么？", "金创药", "烈酒", "冷水", "以上皆非"),
                        PqQ("何处可买草药？", "药铺", "铁匠铺", "钱庄", "客栈")};
        case 7: return {PqQ("青岚山上哪种兵器最多？", "长剑", "铁锤", "弓箭", "长鞭"),
                        PqQ("习武之人每日最先做的是？", "练功", "睡觉", "喝酒", "赌钱")};
        default: return {};
    }
}

// The length goes into a single byte, so a text must not be longer than 255 bytes.
std::string PqText8(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

}  // namespace

// The tables are built on the first call and then shared. Slot 0 is an empty filler so that kind
// can be the index; a kind outside 1 to 7 gets an empty table.
const std::vector<PracticeQuizQuestion>& PracticeQuizTable(int32_t kind) {
    static const std::array<std::vector<PracticeQuizQuestion>, 8> tables{
        std::vector<PracticeQuizQuestion>{}, PqStitchTable(), PqThemed(2), PqThemed(3), PqThemed(4), PqThemed(5), PqThemed(6), PqThemed(7)};
    static const std::vector<PracticeQuizQuestion> none;
    return kind >= 1 && kind <= 7 ? tables[static_cast<size_t>(kind)] : none;
}

// Picks the next question and its right place from the count asked so far, wrapping round the
// table. With its two questions, asked = 2 gives the first question again, now with the right
// answer at place 3. The place is stored in the contest for judging the reply.
std::string PracticeQuiz::ContestQuestion(Contest& c) {
    const auto& table = PracticeQuizTable(7);
    const PracticeQuizQuestion& q = table[static_cast<size_t>(c.asked) % table.size()];
    c.place = static_cast<uint8_t>(c.asked % 4 + 1);
    ++c.asked;
    std::string m{static_cast<char>(PqEventType), char(12)};
    m += PqText8(q[0]);
    // The right answer at its place, the wrong ones around it in order.
    for (int32_t shown = 1, wrong = 2; shown <= 4; ++shown) m += PqText8(shown == c.place ? q[1] : q[static_cast<size_t>(wrong++)]);
    return m;
}

// The counter is shared by all players and picks both numbers, each starting at 1. With opened_ at
// 3 and three questions in the table, the record is 1 and the place 4. A quiz still pending for
// this id is replaced.
void PracticeQuiz::OpenTimed(int32_t id, Answer& a) {
    const auto& table = PracticeQuizTable(5);
    Timed t;
    t.record = static_cast<uint16_t>(opened_ % table.size() + 1);
    t.place = static_cast<uint8_t>(opened_ % 4 + 1);
    ++opened_;
    timed_[id] = t;
    std::string m{static_cast<char>(PqFeatureType), static_cast<char>(PqPairQuizOpen)};
    bytes::PutU16(m, t.record);
    m.push_back(static_cast<char>(t.place));
    a.replies.push_back(m);
    a.log = "timed quiz opened: " + PqHex(m);
}

PracticeQuiz::Answer PracticeQuiz::Chat(int32_t id, std::string_view chatRequest) {
    const uint8_t type = bytes::At(chatRequest, 0);
    if (type < 2 || type > 4) return {};
    const std::string_view text = PqChatText(chatRequest);
    Answer a;
    if (PqEndsWith(text, "/timedquiz")) {
        OpenTimed(id, a);
    } else if (PqEndsWith(text, "/quizcontest")) {
        Contest& c = contests_[id];
        // Points and the total of right answers last from one contest to the next; the rest of the
        // state starts afresh, even if a contest was still running.
        const int32_t keep = c.points, total = c.totalRight;
        c = Contest{};
        c.points = keep;
        c.totalRight = total;
        c.open = true;
        a.replies.push_back(std::string{static_cast<char>(PqEventType), char(17), char(1)});
        a.replies.push_back(ContestQuestion(c));
        a.log = "quiz contest started";
    }
    return a;
}

PracticeQuiz::Answer PracticeQuiz::Request(int32_t id, std::string_view request) {
    const uint8_t type = bytes::At(request, 0), sub = bytes::At(request, 1);
    Answer a;
    if (type == PqGameCommand && sub == PqPairQuizAnswer) {
        const auto it = timed_.find(id);
        if (it == timed_.end() || request.size() != 3) return a;
        const auto choice = static_cast<uint8_t>(request[2]);
        const bool right = choice == it->second.place;
        // The verdict was worked out before the erase, which invalidates the iterator. Once the
        // entry is gone, a second answer finds no quiz and gets no reply.
        timed_.erase(it);
        a.replies.push_back(std::string{static_cast<char>(PqFeatureType), static_cast<char>(PqPairQuizVerdict), char(right ? 1 : 2)});
        a.log = "timed quiz answer " + PqHex(request) + (right ? ": right" : ": wrong");
        return a;
    }
    if (type != PqClassType) return a;
    if (sub == KeeperQuizRequest) {
        // the quiz keeper's service: exactly the two bytes
        if (request.size() != 2) return a;
        OpenTimed(id, a);
        // OpenTimed has already written its own log line, so the keeper's part is put in front of
        // it.
        a.log = "quiz keeper asked " + PqHex(request) + "; " + a.log;
        return a;
    }
    // A plain lookup, so that a score query or a quit does not create a contest for the player.
    const auto cit = contests_.find(id);
    Contest* c = cit == contests_.end() ? nullptr : &cit->second;
    switch (sub) {
        case 0x09: {
            if (!c || !c->open || request.size() != 3) return a;
            // This must come before ContestQuestion, which overwrites the place with that of the
            // next question.
            const bool right = static_cast<uint8_t>(request[2]) == c->place;
            right ? ++c->right : ++c->wrong;
            if (right) {
                ++c->totalRight;
                c->points += PointsPerRightAnswer;
            }
            a.replies.push_back(std::string{static_cast<char>(PqEventType), char(13), char(right ? 1 : 2)});
            // asked counts the questions sent, including the one just answered. Once it reaches
            // ContestQuestions, the summary goes out instead and the contest closes.
            if (c->asked < ContestQuestions) {
                a.replies.push_back(ContestQuestion(*c));
            } else {
                std::string summary{static_cast<char>(PqEventType), char(14)};
                bytes::PutU16(summary, c->right);
                bytes::PutU16(summary, c->wrong);
                bytes::PutI32(summary, c->totalRight);
                a.replies.push_back(summary);
                c->open = false;
            }
            a.log = "contest answer " + PqHex(request) + (right ? ": right" : ": wrong");
            return a;
        }
        case 0x0A: {
            std::string m{static_cast<char>(PqEventType), char(15)};
            bytes::PutI32(m, c ? c->totalRight : 0);
            // A player with no contest entry is told 0 right answers and StartPoints.
            bytes::PutI32(m, c ? c->points : StartPoints);
            a.replies.push_back(m);
            a.log = "contest score query " + PqHex(request);
            return a;
        }
        case 0x0B: {
            if (request.size() != 6) return a;
            Contest& own = contests_[id];
            // The 64-bit type keeps the product exact: 65535 times 65535 is 4,294,836,225, too
            // much for a 32-bit int.
            const int64_t cost = bytes::GetU16(request, 2), count = bytes::GetU16(request, 4);
            a.log = "contest exchange " + PqHex(request);
            if (count == 0 || cost * count > own.points) {
                // A refusal shows in the log alone; the player gets no reply and keeps the points.
                a.log += ": refused";
                return a;
            }
            own.points -= static_cast<int32_t>(cost * count);
            std::string m{static_cast<char>(PqEventType), char(16)};
            bytes::PutU16(m, 48015);  // the first prize's item, one per count
            bytes::PutU16(m, 0);
            m.push_back('\0');
            // The count has one byte in the reply, so 300 is sent as 255 instead of wrapping to
            // 44.
            m.push_back(static_cast<char>(count > 255 ? 255 : count));
            a.replies.push_back(m);
            return a;
        }
        case 0x20:
            // Closing the contest makes later answers go unheeded, while the entry keeps its
            // points for queries and exchanges.
            if (c) c->open = false;
            a.log = "contest quit " + PqHex(request);
            return a;
        default: return a;
    }
}
