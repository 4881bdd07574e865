#pragma once
// The server side of the pet's life-skill choice and money transfers: [151][27][skill] develops a life
// skill the pet has not got (answered with the attribute block, 183/24); [151][31] and [151][32] with a
// 32-bit amount store money on the pet or withdraw it, enforcing both sides' limits, and always answer
// with both amounts (183/39). The player's money is the practice server's own count for the character.
#include <cstdint>
#include <string>
#include <vector>

// The answers to one type-151 request (type byte first); none for requests that are not these.
std::vector<std::string> AnswerPetSkillRequest(int32_t ownId, const std::string& request);
// The practice player's money for a character, made on first use.
int64_t& PracticePlayerMoney(int32_t ownId);
// Every character's money back to the starting count (a new server: what an earlier server in the same
// process paid or was told does not carry over).
void ForgetPracticePurses();
