#pragma once
// The server side of the pet pack and pet errand windows. The pet of a pet keeper's account carries a few
// items from the start (183/35 on entry). [151][28] and [151][29] put items on the pet and take them back:
// all or nothing, answered with the entries taken (183/36, 183/37) or an empty answer when the list is
// cut, would pass 100 items, or names an item the pet does not carry. [151][30] runs an errand at once and
// answers its result (183/38): selling pays 7/10 of 10 a piece, buying costs 11 a piece, depositing and
// delivering take the items off the pet, repairing sets their uses to 10, a search answers "same scene".
// The server reads the requests with its own cursor and keeps the pet's money inside its limit.
#include <cstdint>
#include <string>
#include <vector>

struct PracticePetItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    bool operator==(const PracticePetItem&) const = default;
};

// The items a character's pet carries, made on first use.
std::vector<PracticePetItem>& PracticePetItems(int32_t ownId);
// The pet's items for a character entering the world (pet keepers only, as the pet itself).
std::vector<std::string> PracticePetPackGreeting(int32_t ownId, const std::string& account);
// The answers to one type-151 request (type byte first); none for requests that are not these.
std::vector<std::string> AnswerPetPackRequest(int32_t ownId, const std::string& request);
