#pragma once
// A shark race the practice server runs for one table of its race room: the set-up (172/28: the three
// sections' terrain, then lane, id, colour and speed of every member), after the client's 5 s countdown the
// positions every 300 ms (172/32), one attack and bite halfway (172/36, 172/37), and once every shark has
// swum the three sections the finishing order with each player's wins and losses (172/33). The race is
// deterministic: the host swims fastest, each later member a little slower, the bitten one slower still.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PracticeSharkRace {
public:
    static constexpr int64_t CountdownMs = 5000, StepMs = 300;
    static constexpr int32_t SectionLength = 600;
    static constexpr int32_t BiteStep = 6;

    // The set-up for the members (the host first, at most five).
    std::string Start(const std::vector<int32_t>& members, int64_t nowMs);
    // What is due by now, oldest first; the last is the results, after which the race is over.
    std::vector<std::string> Due(int64_t nowMs);
    bool Running() const { return running_; }
    const std::vector<int32_t>& Members() const { return ids_; }

    // Wins and losses by player, kept from race to race.
    static std::map<int32_t, std::pair<uint16_t, uint16_t>>& Records();

private:
    struct Swimmer {
        int32_t id = 0;
        double speed = 0;
        uint8_t section = 1;
        int32_t distance = 0;
        bool finished = false;
    };
    std::string Positions() const;
    std::string Results();

    std::vector<int32_t> ids_;
    std::vector<Swimmer> sharks_;
    std::vector<int32_t> order_;
    bool running_ = false;
    int64_t nextStep_ = 0;
    int32_t steps_ = 0;
};
