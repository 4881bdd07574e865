/*
 * Simulates a race step by step against a clock the caller supplies. Start lays out the swimmers
 * and sets when the first step falls due; Due then runs each step whose time has come, and Results
 * closes the race and updates the win and loss table. Swimmers enter order_ as they finish, and
 * the race ends when that list is as long as the field.
 */
#include "devserver/practice_shark_race.h"

#include <algorithm>
#include <bit>

#include "base/bytes.h"

namespace {

std::string RaceNews(uint8_t sub) { return std::string{char(172), static_cast<char>(sub)}; }

void PutRaceDouble(std::string& out, double v) { bytes::PutI64(out, std::bit_cast<int64_t>(v)); }

}  // namespace

std::map<int32_t, std::pair<uint16_t, uint16_t>>& PracticeSharkRace::Records() {
    // One table for the whole process, so races at different tables add to the same counts.
    static std::map<int32_t, std::pair<uint16_t, uint16_t>> records;
    return records;
}

std::string PracticeSharkRace::Start(const std::vector<int32_t>& members, int64_t nowMs) {
    ids_.assign(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(members.size(), 5)));
    sharks_.clear();
    order_.clear();
    // Terrain: the threshold, the deep water, the shoal.
    std::string m = RaceNews(28) + std::string{char(1), char(2), char(3)};
    for (size_t i = 0; i < ids_.size(); ++i) {
        Swimmer s;
        s.id = ids_[i];
        s.speed = 60.0 - 5.0 * static_cast<double>(i);
        sharks_.push_back(s);
        bytes::PutU8(m, static_cast<uint8_t>(i + 1));
        bytes::PutI32(m, s.id);
        // Four colours go round, so the fifth lane has colour 1 again.
        bytes::PutU8(m, static_cast<uint8_t>(i % 4 + 1));
        PutRaceDouble(m, s.speed);
    }
    running_ = true;
    steps_ = 0;
    nextStep_ = nowMs + CountdownMs;
    return m;
}

std::string PracticeSharkRace::Positions() const {
    std::string m = RaceNews(32);
    for (const Swimmer& s : sharks_) {
        bytes::PutI32(m, s.id);
        PutRaceDouble(m, s.speed);
        bytes::PutU8(m, s.section);
        bytes::PutU16(m, static_cast<uint16_t>(s.distance));
    }
    return m;
}

std::string PracticeSharkRace::Results() {
    std::string m = RaceNews(33);
    for (size_t k = 0; k < order_.size(); ++k) {
        // A reference into the map: a newcomer starts at 0 and 0, and the increments persist.
        // Calling this twice for one race would count it twice.
        auto& [wins, losses] = Records()[order_[k]];
        if (k == 0) ++wins;
        else ++losses;
        bytes::PutI32(m, order_[k]);
        bytes::PutU16(m, wins);
        bytes::PutU16(m, losses);
    }
    running_ = false;
    return m;
}

std::vector<std::string> PracticeSharkRace::Due(int64_t nowMs) {
    std::vector<std::string> out;
    // A late call catches up on missed steps: started at 0, a call at 5700 runs the steps of 5000,
    // 5300 and 5600.
    while (running_ && nowMs >= nextStep_) {
        nextStep_ += StepMs;
        ++steps_;
        if (steps_ == BiteStep && sharks_.size() >= 2) {
            std::string mark = RaceNews(36), bite = RaceNews(37);
            bytes::PutI32(mark, sharks_[1].id);
            bytes::PutI32(bite, sharks_[1].id);
            bytes::PutI32(bite, sharks_[0].id);
            out.push_back(mark);
            out.push_back(bite);
            // Applied before this step's swimming. The host covers 300 in five steps at 60, then
            // needs 1500 at 50, finishing on step 35; the second lane at 55 finishes on step 33
            // and wins.
            sharks_[0].speed -= 10;
        }
        for (Swimmer& s : sharks_) {
            if (s.finished) continue;
            s.distance += static_cast<int32_t>(s.speed);
            if (s.distance < SectionLength) continue;
            if (s.section < 3) {
                ++s.section;
                // The surplus carries over: at 55, eleven steps make 605, and the next section
                // starts at 5.
                s.distance -= SectionLength;
            } else {
                s.distance = SectionLength;
                s.finished = true;
                order_.push_back(s.id);
            }
        }
        out.push_back(Positions());
        if (order_.size() == sharks_.size()) out.push_back(Results());
    }
    return out;
}
