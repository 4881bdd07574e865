#pragma once
// The practice server's mailboxes and pass codes. Each character starts with five letters; the server
// answers the list (56 -> 62) and letter (58 -> 70) requests, deletes (66) and takes letters (55) with its
// own readers, and judges a typed pass code (49 171 2) against the code table both sides make from the
// shared [Codes] PassCodeSeed setting. Each answer carries a log line with the bytes it judged.
#include <cstdint>
#include <string>
#include <vector>

struct PracticeMailAnswer {
    std::string log;  // empty: not a mail or pass-code request
    std::vector<std::string> replies;
};

PracticeMailAnswer AnswerPracticeMail(int32_t ownId, const std::string& request);
// Message 189/64/1 naming the code at row and column (1..100), remembered as the one the character must
// answer.
std::string PracticePassCodeAsk(int32_t ownId, uint8_t row, uint8_t column);
// The senders of the practice mailbox, oldest first (what a fresh character's list shows).
std::vector<std::string> PracticeMailSenders(int32_t ownId);
