#pragma once
// The carriages and ferries of the current map: the one manager of the game stage holds up to 100
// vehicles, moves them along the paths of dat\CartPath.dat in step with the game clock, draws them with
// their hover label and departure countdown, takes the vehicle messages (type 185, sub-codes 0..11) and
// keeps the player's riding state: boarding, the view that follows the ridden vehicle, the inside view
// and alighting.
//
// The server runs the timetable and decides who rides; the client places what it is told and refuses the
// obvious cases itself. What the vehicles need of the windows (the destination window, the alight
// question, the riding buttons, the ferry panel, the board-game hall) goes through CartHooks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "sea/transport/cart_files.h"
#include "world/zor_mapobject.h"

class MapDrawList;
class TDask_CartManager;
namespace platform { class Surface; }

// What the vehicles ask of the layers above; app/ wires them. An empty slot is a window that is not there.
struct CartHooks {
    // The board-game hall's lobby is open.
    Hook<bool()> casinoOpen{"CartHooks.casinoOpen"};
    // The two riding buttons are queued to show (button B reads "下船" on a ferry, "下车" otherwise) or hide.
    Hook<void(bool show, bool ferry)> ridingButtons{"CartHooks.ridingButtons"};
};
CartHooks& TheCartHooks();

// One vehicle. It is the map object the pointer finds over its figure; a click goes to the manager.
class TDask_Cart : public Tzor_MapObject {
public:
    explicit TDask_Cart(TDask_CartManager& owner);
    void Click() override;

    uint32_t countdownTick = 0;
    int32_t countdown = 0;  // seconds until departure, shown while standing
    int32_t id = 0;         // line × 100 + number
    uint8_t number = 0;
    uint8_t line = 0;
    int32_t figure = 0;
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t speed = 0;  // pixels per 2,000 ms
    uint32_t stepStart = 0;
    uint32_t frameTick = 0;
    int32_t startX = 0, startY = 0;
    uint8_t moving = 0;
    uint8_t direction = 3;
    uint8_t frame = 0;
    uint8_t frameCount = 8;
    uint16_t frameInterval = 30;
    uint8_t fromNode = 0, toNode = 0;
    int8_t pointIndex = 0;
    uint8_t station = 0;
    uint8_t mapEntryIndex = 0;
    uint8_t boardable = 1;
    uint8_t notTerminal = 1;
    std::array<int32_t, 21> seats{};  // seats[1..20]: the rider's character id, 0 empty

    // ---- motion (cart_motion.cpp) ----
    // One frame: the step toward the target by the time since it began, the turn to the next path point at
    // its end, and the figure's animation.
    void Move(uint32_t now);
    // Starts the step to the point (x low 16 bits, y high 16 bits) from the end of the last one.
    void SetWaypoint(uint32_t point, uint32_t now);
    // The next point of the current segment's path; false when the segment has no path or has ended.
    bool NextWaypoint(uint32_t now);
    static uint8_t DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The figure at the view and the countdown step (it runs only while the vehicle is drawn).
    void DrawAt(int32_t viewX, int32_t viewY);
    // The four label lines over the vehicle, as drawn when the pointer rests on it (GBK).
    std::vector<std::string> LabelLines() const;
    void DrawLabel(int32_t viewX, int32_t viewY, platform::Surface& back) const;

    int32_t OccupiedSeats() const;
    // Room for the player, or for every member of the player's walking group.
    bool HasSeatsFor(int32_t riders) const;
    // The first seat holding the character; 21 when none does.
    int32_t SeatOf(int32_t characterId) const;

private:
    void SegmentEnded();
    TDask_CartManager& owner_;
};

class TDask_CartManager {
public:
    static constexpr int32_t SlotCount = 100;

    // Loads the three data files under the data root.
    TDask_CartManager();
    // With tables already read (tests and tools).
    explicit TDask_CartManager(cartfile::CartTables tables);
    ~TDask_CartManager();
    TDask_CartManager(const TDask_CartManager&) = delete;
    TDask_CartManager& operator=(const TDask_CartManager&) = delete;

    const cartfile::CartTables& Tables() const { return tables_; }

    // ---- the slot table ----
    // Every vehicle goes (a map entry); the new map's arrive with later messages.
    void Clear();
    // One frame of every vehicle, each in its own guard.
    void UpdateAll(uint32_t now);
    // The vehicles around the view go into the map's depth list.
    void AddToDrawList(MapDrawList& list, int32_t viewX, int32_t viewY) const;
    int32_t FindVehicle(int32_t id) const;
    TDask_Cart* GetVehicle(int32_t slot) const;
    int32_t RiderAt(int32_t slot, int32_t seat) const;
    int32_t LiveCount() const { return liveCount_; }
    int32_t UsedRange() const { return usedRange_; }
    // The slot of the vehicle with that id, made when absent (figure, speed and frame rate by its line).
    // RangeError for an id outside 1..25,599 or a full table.
    int32_t CreateOrUpdate(int32_t id);
    void RemoveVehicle(int32_t id);
    // One count byte, then the 4-byte id of every other rider of the player's vehicle on the scene.
    std::string FellowRiderList() const;

    // ---- messages (type 185, the body sub-code first) ----
    void HandleMessage(std::string_view body);

    // ---- timetable and placement (cart_placement.cpp) ----
    int32_t StationOfState(int32_t state, int32_t line) const;
    int32_t StateOfStation(int32_t code, int32_t line, int32_t mapEntryIndex) const;
    int32_t MapEntryIndexOf(int32_t line, int32_t state, int32_t position) const;
    void PlaceAtState(int32_t slot, int32_t state);
    void ParkAtStation(int32_t slot, int32_t stationIndex, int32_t position);
    void ParkOnArrival(int32_t slot, int32_t code);
    void EnterAtMapEntry(int32_t slot);
    void PlaceByTimetable(int32_t line, int32_t slot, int32_t state);
    void PlaceOnMapPath(int32_t slot, int32_t state, float remaining);
    // The path point index from which `remaining` pixels are left to the path's end.
    int32_t PointAtDistance(const cartfile::Path& path, float remaining);
    void StartOnPath(int32_t slot, const cartfile::Path& path, int32_t k, int32_t from, int32_t to);
    // The distance still to go before the end of the segment: (b + c − minute) game minutes at the speed.
    static float RemainingDistance(int32_t timetable, int32_t runOffset, int32_t gameMinute, int32_t speed);

    // ---- boarding, riding and alighting (cart_riding.cpp) ----
    void ClickVehicle(TDask_Cart& cart);
    void AskAlight();
    void AlightConfirmed(bool ok);
    // The alight request's payload after the type byte (sub-code 2 alone, 4 with the walking group).
    std::string AlightPayload(int32_t slot) const;
    void SendAlight(int32_t slot);
    void SeatRiders();
    void CentreOnRiddenVehicle();
    void SetDeckView(int32_t mode);
    // The slot of the vehicle the player rides, or -1.
    int32_t RiddenSlot() const;
    int32_t OwnRiddenId() const;
    // The character rides a vehicle the inside view shows: drawn inside, not on the map.
    bool ShownInside(int32_t characterId) const;
    // Seat table position of seat 1..20 inside a vehicle of the line.
    static bool SeatPosition(int32_t line, int32_t seat, int32_t& x, int32_t& y);
    // The inside scene of the line: "0007", "61" or "109".
    static const char* InsideScene(int32_t line);
    // The weather follows the map (the inside of a vehicle under way shows map 7's).
    static void WeatherOfMap(int32_t map);

    // The riding player sees the inside of the vehicle; its inside scene is under way; a boarding request
    // is outstanding (the destination window sets it when it sends one).
    bool InsideView = false;
    bool UnderWay = false;
    bool BoardingPending = false;
    int32_t riderX = 0, riderY = 0;
    // The current map and the game minute come from the scene controller; tests may set them here.
    int32_t mapOverride = -1;
    int32_t minuteOverride = -1;
    int32_t CurrentMap() const;
    int32_t GameMinute() const;

private:
    friend class TDask_Cart;
    int32_t FreeSlot() const;
    TDask_Cart& At(int32_t slot) const;
    int32_t RequireVehicle(int32_t id) const;
    void AddVehicle(int32_t id, int32_t state, std::string_view riders);
    void OnDeparture(int32_t id, int32_t code);
    void OnArrival(int32_t id, int32_t code, std::string_view riders);
    void AddArrivedVehicle(int32_t id, int32_t code, std::string_view riders);
    void AlightRiders(int32_t slot, std::string_view riders);
    void OnBoarded(int32_t id, std::string_view riders);
    void OnRidersLeft(int32_t id, std::string_view ids);
    void AddVehicleWithRiders(int32_t id, int32_t state, std::string_view riders);
    void ArrivalNotice(int32_t slot, int32_t code);
    void AlightPoint(int32_t slot, int32_t& x, int32_t& y) const;
    void OpenInsideView(TDask_Cart& cart);
    void HideRidingButtons();

    cartfile::CartTables tables_;
    int32_t liveCount_ = 0;
    float distance_ = 0;
    std::array<TDask_Cart*, SlotCount> slots_{};
    std::array<int32_t, 4> savedView_{};
    int32_t usedRange_ = 0;
};
