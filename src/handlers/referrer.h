#pragma once
// The retail-disc referrer question (type 148): the server asks who gave the player the game disc; the
// answer goes back as message 121 with the value the question carried.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ReferrerQuestion {
    int32_t value = 0;    // the question's value, sent back (plus 5) with the answer
    bool asking = false;  // the dialog waits for the player
    bool done = false;    // the server said no question is due
};
ReferrerQuestion& TheReferrerQuestion();

// i32 value, u8 ask. A non-zero ask opens the shared text dialog; 0 marks the question as done.
void HandleReferrerPrompt(const std::string& body);
// The dialog's answer. OK: the typed id (a disc prefix of two letters may lead it); an id that is not a
// positive number asks again. Cancel: the login account, when it is a number, stands for the referrer.
void AnswerReferrerPrompt(bool ok, const std::string& text);
// The positive decimal id in a typed answer, after one of the disc prefixes (any case); none otherwise.
std::optional<int32_t> ReferrerIdFromText(std::string_view text);
