/*
 * Drives a practice lobby through one challenge, from the chat command that opens it to the reply
 * that seats two players or drops it. Order matters, since an answer counts only while the named
 * player's challenge to that sender is pending, and table chat goes nowhere until both are seated.
 * Each test builds its own lobby, so no seat carries over.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_lobby.h"

namespace {

std::string ChatLine(const std::string& text) { return std::string{char(3), char(1)} + text; }
std::string AnswerOf(uint8_t answer, int32_t challenger) {
    std::string m{char(49), static_cast<char>(answer)};
    bytes::PutI32(m, challenger);
    return m;
}

TEST(PracticeLobby, ChallengeAnswerSeatsBothPlayersAndRelaysTableChat) {
    PracticeLobby lobby;
    const auto sent = lobby.Chat(10, ChatLine("/challenge"), {20});
    ASSERT_EQ(sent.size(), 2u);
    // The explicit length 6 keeps the zero bytes; a plain literal would end after the first byte.
    EXPECT_EQ(sent[1].message, std::string("\x32\x00\x0A\x00\x00\x00", 6));
    EXPECT_EQ(sent[1].ids, std::vector<int32_t>{20});

    EXPECT_TRUE(lobby.Answer(30, AnswerOf(1, 10)).empty());  // not challenged
    EXPECT_TRUE(lobby.Answer(20, AnswerOf(1, 11)).empty());  // not by that player
    EXPECT_TRUE(lobby.Answer(20, AnswerOf(1, 10) + "x").empty());
    EXPECT_TRUE(lobby.Chat(20, ChatLine("/table hi"), {10}).empty());  // nobody at a table yet
    // The refused answers above left the challenge pending, so the correct one still seats 10 and
    // 20.
    const auto seated = lobby.Answer(20, AnswerOf(1, 10));
    ASSERT_EQ(seated.size(), 3u);
    EXPECT_EQ(seated[1].message.size(), 2u + 153u);
    EXPECT_EQ(lobby.table, (std::vector<int32_t>{10, 20}));

    const auto chat = lobby.Chat(20, ChatLine("/table hi"), {10});
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].message, std::string("\x32\x3E\x14\x00\x00\x00\x02hi", 9));
    EXPECT_EQ(chat[0].ids, std::vector<int32_t>{10});
    EXPECT_TRUE(lobby.Chat(20, ChatLine("plain words"), {10}).empty());
}

TEST(PracticeLobby, RefusedChallengeSeatsNobody) {
    PracticeLobby lobby;
    lobby.Chat(10, ChatLine("/challenge"), {20});
    EXPECT_TRUE(lobby.Answer(20, AnswerOf(2, 10)).empty());
    EXPECT_TRUE(lobby.table.empty());
    EXPECT_EQ(lobby.answersRead.size(), 1u);
    EXPECT_TRUE(lobby.Answer(20, AnswerOf(1, 10)).empty());  // the challenge is gone
}

}  // namespace
