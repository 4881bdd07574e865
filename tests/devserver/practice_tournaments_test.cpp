/*
 * The tests send byte requests to the practice tournament code and compare what comes back. The
 * duel reader is a plain function of its message, while the other two tests each keep one
 * PracticeTournaments object, so a request there can change what later ones meet. In the team test
 * that order matters: a team has to be made before its password, its member places and the leaving
 * of it can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_contest_script.h"
#include "devserver/practice_tournaments.h"

namespace {

// Bytes are pushed one at a time, so zeros inside a message are kept, and a name or password can
// follow as plain text.
std::string Raw(std::initializer_list<int> head, const std::string& tail = "") {
    std::string s;
    for (int b : head) s.push_back(static_cast<char>(b));
    return s + tail;
}

// The duel event's choice as the character window sends it: a side's character, or a suitor; anything
// else (a character outside its scenario, another side, a cut or long message) joins nothing.
TEST(PracticeTournaments, TheDuelEventsChoiceIsReadAsItsWindowSendsIt) {
    EXPECT_EQ(ReadPracticeDuelChoice(Raw({155, 26, 1, 1, 1})), "duel event choice: character 1 of side 1");
    EXPECT_EQ(ReadPracticeDuelChoice(Raw({155, 26, 21, 2, 1})), "duel event choice: character 21 of side 2");
    // The last byte chooses the reading: with 1 the third byte is a side's character, with 2 it is
    // a suitor numbered 19 lower, so 41 gives 22 and 42 gives 23.
    EXPECT_EQ(ReadPracticeDuelChoice(Raw({155, 26, 41, 1, 2})), "duel event choice: suitor 22");
    EXPECT_EQ(ReadPracticeDuelChoice(Raw({155, 26, 42, 1, 2})), "duel event choice: suitor 23");
    for (const std::string& bad : {Raw({155, 26, 0, 1, 1}), Raw({155, 26, 22, 1, 1}), Raw({155, 26, 3, 3, 1}),
                                   Raw({155, 26, 41, 1, 1}), Raw({155, 26, 40, 1, 2}), Raw({155, 26, 1, 1}),
                                   Raw({155, 26, 1, 1, 1, 0}), Raw({155, 27, 1, 1, 1}), Raw({49, 26, 1, 1, 1})})
        EXPECT_FALSE(ReadPracticeDuelChoice(bad).has_value());
}

TEST(PracticeTournaments, QueriesAreReadByteForByte) {
    PracticeTournaments t;
    struct Case {
        std::string request;
        int answerSub;  // 0: no answer
    };
    // Near pairs show what decides an answer: 155, 3, 1, 2 needs a name after it and 155, 13, 6 a
    // text, while a fifth byte spoils 155, 4, 1, 0.
    const std::vector<Case> cases = {
        {Raw({155, 3, 1, 1}), 5},       {Raw({155, 3, 4, 1}), 0},      {Raw({155, 3, 1, 2}), 0},
        {Raw({155, 3, 1, 2}, "bob"), 5}, {Raw({155, 3, 1, 3}, "x"), 0}, {Raw({155, 4, 1, 0}), 6},
        {Raw({155, 4, 0, 0}), 0},       {Raw({155, 4, 1, 0, 4}), 0},   {Raw({155, 7, 23, 0, 1}), 8},
        {Raw({155, 7, 23, 0, 3}), 0},   {Raw({155, 15, 37}), 0},       {Raw({155, 15, 36}), 22},
        {Raw({155, 13, 5}), 18},        {Raw({155, 13, 6}, "x"), 19},  {Raw({155, 13, 6}), 0},
        {Raw({155, 19}), 0},
    };
    for (const Case& c : cases) {
        const auto out = t.Answer(7, "me", c.request);
        if (c.answerSub == 0) {
            EXPECT_TRUE(out.empty()) << c.request.size();
        } else {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(static_cast<uint8_t>(out[0].message[1]), c.answerSub);
            EXPECT_EQ(out[0].ids, std::vector<int32_t>{7});
        }
    }
    // Role 37 was refused before 36 was accepted, so a refusal must leave no entry here.
    EXPECT_EQ(t.rolesChosen, std::vector<uint8_t>{36});
}

TEST(PracticeTournaments, TeamsCheckPasswordsAndPrizesTheirCounts) {
    PracticeTournaments t;
    ASSERT_EQ(t.Answer(1, "cap", Raw({49, 'f'}, "pw")).size(), 1u);
    EXPECT_TRUE(t.Answer(1, "cap", Raw({49, 'f'})).empty());      // already in a team
    EXPECT_TRUE(t.Answer(2, "b", Raw({49, 'g', 1}, "no")).empty());
    EXPECT_TRUE(t.Answer(2, "b", Raw({49, 'g', 2}, "pw")).empty());  // no such team
    const auto joined = t.Answer(2, "b", Raw({49, 'g', 1}, "pw"));
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_TRUE(joined[0].toEveryone);
    // The list has a fixed size, 3582 bytes, although a single team has been made.
    EXPECT_EQ(joined[0].message.size(), 2u + 20 * 179);
    // Teams are numbered from 1 in requests but from 0 in the vector, and the captain holds place
    // 0.
    EXPECT_EQ(t.teams[0].members[1], "b");
    t.Answer(2, "b", Raw({49, 'h', 1}));
    EXPECT_EQ(t.teams[0].members[1], "");
    t.Answer(1, "cap", Raw({49, 'h', 1}));
    EXPECT_EQ(t.teams[0].members[0], "");

    EXPECT_TRUE(t.Answer(1, "cap", Raw({49, 'j', 1, 0xF9, 0x2A, 4, 0})).empty());  // 11001 holds 3
    const auto took = t.Answer(1, "cap", Raw({49, 'j', 1, 0xF9, 0x2A, 3, 0}));
    ASSERT_EQ(took.size(), 1u);
    // Numbers are low byte first: 0x2AFA is 11002 with count 1, and 0x2EF4 is 12020 with count 2.
    // The prize is given although the player has left the team above.
    EXPECT_EQ(took[0].message, Raw({169, 175, 0xFA, 0x2A, 1, 0, 0xF4, 0x2E, 2, 0}));
}

}  // namespace
