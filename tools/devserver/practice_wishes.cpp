/*
 * Runs the wish lanterns as a two-step exchange: a player first asks for a lantern (63) and is
 * offered it, then sends the text for that same lantern (62). The offer is remembered per player
 * between the two requests, and a hung wish updates the lantern and the player's last day
 * together. Greeting replays the hung wishes to somebody who enters later.
 */
#include "devserver/practice_wishes.h"

#include <chrono>

#include "base/bytes.h"
#include "platform/codepage.h"

namespace {

std::string Notice(const std::string& utf8) { return std::string{char(20), char(3)} + platform::Utf8ToGbk(utf8); }

std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        if (!out.empty()) out.push_back(' ');
        // The cast keeps the index between 0 and 15; a negative char shifted right would index
        // before the table.
        out.push_back(Digits[static_cast<uint8_t>(c) >> 4]);
        out.push_back(Digits[static_cast<uint8_t>(c) & 15]);
    }
    return out;
}

std::string WishMessage(int32_t wisher, uint8_t lantern, const std::string& text) {
    std::string m{char(188), char(74)};
    bytes::PutI32(m, wisher);
    m.push_back(static_cast<char>(lantern));
    return m + text;
}

}  // namespace

int64_t PracticeWishDay() {
    using namespace std::chrono;
    return duration_cast<days>(system_clock::now().time_since_epoch()).count();
}

std::vector<std::string> PracticeWishes::Greeting() const {
    std::vector<std::string> out{std::string{char(188), char(77), char(1)}};
    std::string list{char(188), char(75)};
    for (const auto& [number, wish] : lanterns) {
        bytes::PutI32(list, wish.wisher);
        list.push_back(static_cast<char>(number));
        // One byte is enough for the length, since Relay refuses texts longer than 100 bytes.
        list.push_back(static_cast<char>(wish.text.size()));
        list += wish.text;
    }
    // A list of just its two header bytes holds no wish and is not sent.
    if (list.size() > 2) out.push_back(list);
    return out;
}

PracticeWishes::Outcome PracticeWishes::Relay(int32_t sender, std::string_view request, int64_t day) {
    Outcome out;
    if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 158) return out;
    const auto sub = static_cast<uint8_t>(request[1]);
    if (sub != 62 && sub != 63) return out;
    const std::string bytes = Hex(request);
    // Unlike a request that is not a wish at all, a refused one gets both a log line and a notice
    // to its sender.
    auto refuse = [&](const std::string& why, const std::string& notice) {
        out.log = "wish request refused (" + why + ") " + bytes;
        out.relays.push_back({Notice(notice), false, {sender}});
        return out;
    };
    if (request.size() < 3) return refuse("unreadable", "许愿失败");
    const auto lantern = static_cast<uint8_t>(request[2]);
    if (lantern < 1 || lantern > LanternCount) return refuse("no such lantern", "许愿失败");
    const auto last = lastWishDay.find(sender);
    if (last != lastWishDay.end() && last->second == day) return refuse("already wished today", "你今天许过愿了");
    // Checked for both steps, because an offer reserves nothing. Two players may be offered
    // lantern 5; the first text hangs there and the second is refused here.
    if (lanterns.count(lantern)) return refuse("lantern taken", "这盏灯已有人许愿了");
    if (sub == 63) {
        if (request.size() != 3) return refuse("unreadable", "许愿失败");
        // A new offer replaces the player's earlier one, so only the lantern asked for last can
        // take a text.
        offered[sender] = lantern;
        out.log = "wish lantern offered " + bytes;
        out.relays.push_back({std::string{char(188), char(76), static_cast<char>(lantern)}, false, {sender}});
        return out;
    }
    const std::string text(request.substr(3));
    const auto offer = offered.find(sender);
    if (offer == offered.end() || offer->second != lantern) return refuse("lantern not offered", "许愿失败");
    // The limit counts bytes as sent, so 100 bytes hold 50 two-byte characters. A refusal here
    // keeps the offer, and the player can send another text.
    if (text.empty() || text.size() > MaxWishBytes) return refuse("text empty or too long", "许愿失败");
    // State changes only after every check has passed, so a refused text uses up neither the offer
    // nor the day's wish.
    offered.erase(offer);
    lanterns[lantern] = {sender, text};
    lastWishDay[sender] = day;
    out.log = "wish hung " + bytes;
    out.relays.push_back({WishMessage(sender, lantern, text), true, {}});
    return out;
}
