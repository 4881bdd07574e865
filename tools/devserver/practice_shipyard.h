#pragma once
// The practice server's shipyard: one ship under construction at berth 3. A new-ship order [156][1] (kind,
// name) costs the kind's money and materials from the captain's ledger and puts him into the building
// scene (186/1, 186/4, 186/5, 186/6). The captain makes a part himself or offers the job to another player
// ([156][2] → 186/7, or 186/2 to the hired player, whose [156][3] answer brings him into the scene or
// tells the captain 186/3); a job's time reported by [156][4] finishes the part into the stock (186/9).
// Parts are installed [156][6] → 186/11, taken off [156][20] → 186/40, discarded [156][5] → 186/10; the
// ship is finished [156][7] → 186/13 for everybody in the scene. Its own readers check the captain, the
// berth, the places, the salary against the captain's money, and log every request with its exact bytes.
//
// Chat commands, for tests that want the scene at once: "/shipyard" starts a build of a fast boat (kind
// 2) at no cost with three parts in stock (11, 21, 61); "/shipyard make N" has the captain start making
// part N; "/shipyard done W" ends the job of worker place W.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

struct PracticeLedger;

class PracticeShipyard {
public:
    using Ledgers = std::function<PracticeLedger&(int32_t id)>;
    static constexpr int8_t Berth = 3;
    static constexpr uint8_t FinishedValue = 60;

    explicit PracticeShipyard(Ledgers ledgers) : ledgers_(std::move(ledgers)) {}

    struct Answer {
        std::vector<std::string> log;  // empty: not a shipyard request
        std::vector<PracticeRelay> relays;
    };
    // One message of type 156 (type byte first) from a player; `online` are the players in the world.
    Answer Request(int32_t fromId, std::string_view message, const std::vector<int32_t>& online);
    Answer Chat(int32_t fromId, std::string_view message);

    int32_t captain = 0;  // 0: no ship under construction
    uint8_t kind = 0;
    std::string name;
    std::array<std::pair<uint8_t, uint8_t>, 43> places{};  // [place] = {part, value}; part 0 = empty
    struct Job {
        int32_t id = 0;  // 0: a free worker place
        uint8_t part = 0;
    };
    std::array<Job, 5> jobs{};  // worker places 1..4
    std::vector<std::pair<uint8_t, uint8_t>> stock;
    std::vector<int32_t> inScene;  // the captain first
    struct Offer {
        int32_t worker = 0;
        uint8_t part = 0;
        int32_t salary = 0;
        int8_t tag = 0;
    };
    std::vector<Offer> offers;

private:
    Ledgers ledgers_;
    int8_t nextTag_ = 1;
    std::string EnterMessage() const;
    std::string WorkersMessage() const;
    std::string StockMessage() const;
    void StartBuild(int32_t captainId, uint8_t shipKind, std::string shipName, Answer& a);
    bool StartJob(int32_t worker, uint8_t part, Answer& a);
    bool FinishJob(int32_t from, uint8_t place, Answer& a);
};
