#pragma once
// The practice server's carriage: for accounts whose name holds "rider", run n of line 1 crosses the
// open country 1000 by the game clock (the other roads keep a map without it). It
// stands at 苗族市集 (station 18), leaves, stands at 西夏站 (station 4) and leaves the map again; a player
// on the map hears the vehicle list (185/1) on entering and the arrivals (185/2) and departures (185/3) as
// they fall due. Boarding ([153][1] alone, [153][3] with the group) seats the player (185/4) or fails
// (185/9); alighting ([153][2], [153][4]) puts the player at the station's alight point (185/2 with the
// leaving rider) or fails (185/10). It reads what the client sends with its own reader and logs every
// request and answer with its exact bytes.
//
// For accounts whose name holds "ferry", the ferry of line 5 stands at 扬州港 (station 14) by the island of
// the sea map 9804 when the player enters beside it. A rider boards it as the carriage's riders do; it sails
// out of the map, the rider is carried into the port map 9853 (message 8, then 185/6 with the rider), where
// it comes in from the map's edge and reaches 艋舯港 (station 16, 185/2). The rider gets off there by
// clicking the standing ferry ([153][2]). The open-sea maps the real crossing passes between the two have
// no ground in the data kit, so the practice ferry goes from the one map straight into the other.
//
// The same plan gives the data kit its route files, so the client's files and this server agree.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace practicecarts {

constexpr uint16_t Map = 1000;
constexpr int32_t Line = 1;
constexpr uint8_t FromStation = 18, ToStation = 4;  // positions 5 and 6 of line 1
constexpr uint16_t PassItem = 38101;  // every rider is given one on entering the map
// Game minutes of run 0: at 苗族市集 603..607, at 西夏站 611..615. Run n is 120 n minutes later.
constexpr int32_t ArriveFrom = 603, LeaveFrom = 607, ArriveTo = 611, LeaveTo = 615;
// The world clock the practice server gives (1200 ke: minute 720 of the day when the player enters).
constexpr int32_t EntryMinute = 720;
constexpr int32_t MinuteMs = 5000;
// How long after its last departure the vehicle has left the map.
constexpr int32_t GoneAfterMs = 15'000;

struct Point {
    uint16_t x = 0, y = 0;
};

// The ferry: run 1 of line 5, by a wall clock counted from the rider's entry.
constexpr int32_t FerryLine = 5;
constexpr int32_t Ferry = 100 * FerryLine + 1;
constexpr uint16_t FerrySea = 9804, FerryPortMap = 9853;
constexpr uint8_t FerryFrom = 14, FerryTo = 16;  // positions 1 and 2 of line 5
// Where a ferry rider enters the sea map: on the island's west shore, by the ferry's berth.
constexpr uint16_t FerryStartX = 2440, FerryStartY = 1200;
// Milliseconds from the entry: the departure from 扬州港; then the crossing into the port map; then the
// arrival at 艋舯港; then the ferry stands there this long before it goes.
// An empty ferry stands FerryLeaveMs at its berth; once a rider is aboard it leaves FerryBoardedMs later,
// so a slow client is never left behind by the wall clock.
constexpr int32_t FerryLeaveMs = 90'000, FerryBoardedMs = 5'000, FerryCrossMs = 6'000, FerryLandMs = 7'000, FerryStandMs = 60'000;
// Where vehicles of line 1 stand and where riders get off at a station on the practice map; (0, 0) for
// stations elsewhere.
Point StopPoint(uint8_t station);
Point AlightPoint(uint8_t station);
// The ferry's path out of 扬州港 on the sea map (segment 1-2, path 1 of line 5) and its way into 艋舯港 on
// the port map (segment 7-8, path 4), which begins at the line's third map entry.
std::vector<Point> FerryOutPath();
std::vector<Point> FerryInPath();
// The path from 苗族市集 to 西夏站 on map 1000 (segment 17-18, path 11 of line 1; the timetable's crossing of
// the map, segment 21-22, path 13, has the same points).
std::vector<Point> LinePath();

struct Stop {
    uint16_t code = 0;
    int32_t arrive = 0, depart = 0;
};
struct MapCrossing {
    int16_t map = 0;
    uint16_t minute = 0, x = 0, y = 0;
};
// The line records of the data kit: line 1 with its 18 map crossings (map 1000 as the 8th and 12th), the
// ferry line 5 with its six, the other lines with their stops only.
std::vector<Stop> Stops(int32_t line);
std::vector<MapCrossing> Crossings(int32_t line);

}  // namespace practicecarts

class PracticeCarts {
public:
    struct Answer {
        bool handled = false;
        std::vector<std::string> replies;
        std::vector<std::string> log;
        bool moved = false;  // the player was put at (x, y)
        uint16_t x = 0, y = 0;
        uint16_t map = 0;  // with moved: the player was carried into this map

    };
    static bool IsRider(const std::string& account) { return account.find("rider") != std::string::npos; }
    static bool IsFerryRider(const std::string& account) { return account.find("ferry") != std::string::npos; }
    // The player enters map 1000 at this time: a pass into the bag, the run it meets and the vehicle list.
    Answer Enter(int32_t ownId, int64_t nowMs);
    // The player enters the sea map by 扬州港: a pass into the bag and the vehicle list with the ferry.
    Answer EnterFerry(int32_t ownId, int64_t nowMs);
    bool OnFerryRoad(int32_t ownId) const { return ferries_.count(ownId) != 0; }
    // Arrivals and departures that fell due since the last call.
    Answer Due(int32_t ownId, int64_t nowMs);
    // A [153] request of sub-code 1..4; handled is false for the others.
    Answer Request(int32_t ownId, const std::string& message, int64_t nowMs);
    void Leave(int32_t ownId) {
        riders_.erase(ownId);
        ferries_.erase(ownId);
    }

    // The vehicle id of the player's run, 0 before the player entered.
    int32_t VehicleOf(int32_t ownId) const;

private:
    struct Rider {
        int64_t enteredMs = 0;
        int32_t run = 0;
        int32_t sent = 0;  // events told so far: 1 arrival, 2 departure, 3 arrival, 4 departure, 5 gone
        uint8_t seat = 0;  // 0: not aboard
    };
    int32_t Minute(const Rider& r, int64_t nowMs) const;
    // 0 before the first arrival, 9 standing at 苗族市集, 10 travelling, 11 standing at 西夏站, 12 left.
    int32_t StateAt(const Rider& r, int32_t minute) const;
    struct FerryRider {
        int64_t enteredMs = 0;
        int64_t crossedMs = 0, landedMs = 0;  // 0 until it happened
        int64_t boardedMs = -1;  // -1 while nobody is aboard at the berth
        int32_t sent = 0;  // events told so far: 1 departure, 2 crossing, 3 arrival, 4 departure, 5 gone
        uint8_t seat = 0;  // 0: not aboard
    };
    Answer FerryDue(int32_t ownId, int64_t nowMs);
    Answer FerryRequest(FerryRider& r, int32_t ownId, uint8_t sub, uint8_t station, std::string_view rest, int64_t nowMs);
    std::map<int32_t, Rider> riders_;
    std::map<int32_t, FerryRider> ferries_;
};

// The bytes as two-digit hex, for the log.
std::string PracticeCartHex(const std::string& bytes);
