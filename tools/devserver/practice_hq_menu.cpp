/*
 * Checks headquarters menu requests and keeps one beast state, made of branch, level, feeding
 * total and unit value, that all players change together. Answer picks the request by its first
 * two bytes; upgrades are answered through Levels and feeding through Feeding, both of which read
 * that state, so it must be changed before they are called. Ring and necklace requests are only
 * checked and logged, with no reply.
 */
#include "devserver/practice_hq_menu.h"

#include "base/bytes.h"

std::string PracticeHqMenu::Levels() const {
    std::string m{static_cast<char>(169), static_cast<char>(51)};
    // All eight headquarters get the same branch and level, three bytes each, so the message is 26
    // bytes long.
    for (int hq = 1; hq <= 8; ++hq) m += {static_cast<char>(hq), static_cast<char>(branch), static_cast<char>(level)};
    return m;
}

// The total is read at call time, so callers add a contribution first. With a total of 0, a unit
// value of 500 sends 500 and 500.
std::string PracticeHqMenu::Feeding(uint8_t sub, int32_t contribution) const {
    std::string m{static_cast<char>(169), static_cast<char>(sub)};
    bytes::PutI32(m, contribution);
    bytes::PutI32(m, feedingTotal);
    return m;
}

PracticeHqMenuAnswer PracticeHqMenu::Answer(int32_t from, const std::string& message) {
    PracticeHqMenuAnswer a;
    if (message.size() < 2) return a;
    const auto type = static_cast<uint8_t>(message[0]), sub = static_cast<uint8_t>(message[1]);
    const std::string bytes = " [" + bytes::Hex(message) + "]";
    auto refuse = [&](const std::string& what, const std::string& why) {
        a.log = what + " refused: " + why + bytes;
        return a;
    };
    if (type == 148 && sub == 20) {
        if (message.size() != 2) return refuse("headquarters ring 148/20", "not 2 bytes");
        a.log = "headquarters ring asked" + bytes;
        return a;
    }
    if (type == 150 && sub == 200) {
        if (message.size() != 12) return refuse("necklace upgrade 150/200", "not 12 bytes");
        // The two item numbers sit 5 bytes apart; the bytes after each are not examined, and no
        // bag is consulted.
        const uint16_t necklace = bytes::GetU16(message, 2), stone = bytes::GetU16(message, 7);
        if (necklace < 24034 || necklace > 24038) return refuse("necklace upgrade 150/200", "no necklace");
        if (stone < 44037 || stone > 44041) return refuse("necklace upgrade 150/200", "no attribute stone");
        a.log = "necklace upgrade: necklace " + std::to_string(necklace) + " stone " + std::to_string(stone) + bytes;
        return a;
    }
    // Lets only 31 to 34 through, so the default branch of the switch below is always 34.
    if (type != 155 || sub < 31 || sub > 34) return a;
    switch (sub) {
        case 31:
            if (message.size() != 3 || message[2] != 3) return refuse("beast upgrade 155/31", "not [155][31][3]");
            if (!Leads(from)) return refuse("beast upgrade 155/31", "not the leader");
            if (branch == 0) branch = 1;
            // The level stops at 5, where a further upgrade still succeeds and sends the unchanged
            // levels again.
            if (level < 5) ++level;
            a.replies.push_back(Levels());
            a.log = "beast upgraded to level " + std::to_string(level) + bytes;
            return a;
        case 32: {
            if (message.size() != 6) return refuse("feeding unit 155/32", "not 6 bytes");
            if (!Leads(from)) return refuse("feeding unit 155/32", "not the leader");
            const int32_t amount = bytes::GetI32(message, 2);
            // Checked before anything is stored, so a zero or negative amount can never lower the
            // feeding total.
            if (amount < 1 || amount > MaxUnitValue) return refuse("feeding unit 155/32", "outside 1..10000");
            unitValue = amount;
            feedingTotal += amount;
            a.replies.push_back(Feeding(53, amount));
            a.replies.push_back(Feeding(54, amount));
            a.log = "feeding unit value " + std::to_string(amount) + bytes;
            return a;
        }
        case 33:
            if (message.size() != 2) return refuse("feeding data 155/33", "not 2 bytes");
            // Reports the stored unit value with the current total and changes nothing; any player
            // may ask.
            a.replies.push_back(Feeding(53, unitValue));
            a.log = "feeding data asked" + bytes;
            return a;
        default: {
            if (message.size() != 6) return refuse("feeding items 155/34", "not 6 bytes");
            const uint16_t item = bytes::GetU16(message, 2), count = bytes::GetU16(message, 4);
            if (item == 0 || count == 0) return refuse("feeding items 155/34", "no item or no count");
            // The product is computed in 32 bits: 3 items are worth 30, and the largest count,
            // 65535, gives 655350.
            const int32_t worth = ItemWorth * count;
            feedingTotal += worth;
            a.replies.push_back(Feeding(54, worth));
            a.log = "fed " + std::to_string(count) + " of item " + std::to_string(item) + bytes;
            return a;
        }
    }
}
