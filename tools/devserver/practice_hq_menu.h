#pragma once
// The practice server's side of the headquarters building menu and the holy beast: the beast upgrade
// ([155][31][3], the leader's), the feeding data ([155][33]), the feeding unit value ([155][32] + i32,
// the leader's, 1..10000), feeding items ([155][34] + item u16 + count u16), the necklace upgrade
// ([150][200], 12 bytes) and the headquarters ring ([0x94][0x14]). Its own readers check every byte;
// the log line carries the exact bytes of each request.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PracticeHqMenuAnswer {
    std::vector<std::string> replies;
    std::string log;  // empty: the message was none of these
};

class PracticeHqMenu {
public:
    // What one feeding item is worth in feeding units.
    static constexpr int32_t ItemWorth = 10;
    static constexpr int32_t MaxUnitValue = 10000;

    PracticeHqMenuAnswer Answer(int32_t from, const std::string& message);

    // Whether a character leads the organisation holding the headquarters; empty: everyone does.
    std::function<bool(int32_t id)> isLeader;
    // The beast of every practice headquarters: branch, level and feeding total.
    uint8_t branch = 1, level = 1;
    int32_t feedingTotal = 0;
    int32_t unitValue = 100;

private:
    bool Leads(int32_t id) const { return !isLeader || isLeader(id); }
    std::string Levels() const;
    std::string Feeding(uint8_t sub, int32_t contribution) const;
};
