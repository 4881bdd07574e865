#include "devserver/practice_followers.h"

#include "base/bytes.h"
#include "devserver/practice_world.h"
#include "platform/codepage.h"

namespace {

void PutFollowerU16At(std::string& entry, size_t at, uint16_t v) {
    entry[at] = static_cast<char>(v & 0xFF);
    entry[at + 1] = static_cast<char>(v >> 8);
}

void PutFollowerTextAt(std::string& entry, size_t at, const std::string& utf8) {
    std::string slot;
    PutFixedText(slot, platform::Utf8ToGbk(utf8), 10);
    entry.replace(at, slot.size(), slot);
}

}  // namespace

WalkerFollowers PracticeWalkerFollowers(int32_t walkerId) {
    // The wanderer escorts a cart to Xixia with his bodyguard and his dog; the scholar keeps a cat.
    if (walkerId == 20001) return {47040, 43001, "阿福", 52003, "阿黄"};
    if (walkerId == 20002) return {0, 0, "", 52001, "小白"};
    // The swordsman drives a convoy's escort cart, which the PK pointer may rob.
    if (walkerId == 20003) return {47085, 0, "", 0, ""};
    return {};
}

void PutWalkerFollowers(std::string& viewEntry, const WalkerFollowers& f) {
    if (viewEntry.size() != 90) return;
    PutFollowerU16At(viewEntry, 60, f.cargo);
    PutFollowerU16At(viewEntry, 63, f.companion);
    PutFollowerTextAt(viewEntry, 65, f.companionName);
    PutFollowerU16At(viewEntry, 76, f.pet);
    PutFollowerTextAt(viewEntry, 78, f.petName);
}
