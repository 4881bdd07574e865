#pragma once
// The travelling children: the records of every child this client has heard of (up to 2800), where on
// its route a traveller is after the seconds it has travelled, and the route-walking steps of a child.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"

class TDask_ChildMan;
class TDask_ChildManager;
class TChild_Route;

// What the children's items and work need of the work component and of the child window above the
// core; app/ and the child window fill them.
struct KidHooks {
    // The work component's work area of a kind at a map point; -1 when there is none.
    Hook<int32_t(int32_t mapX, int32_t mapY, int32_t kind)> findWorkArea{"KidHooks.findWorkArea"};
    // The work component marks a work area's plot (the first step of a work cycle).
    Hook<void(uint8_t area)> setPlotFlag{"KidHooks.setPlotFlag"};
    // The child window opens on its skills page.
    Hook<void()> showSkillsPage{"KidHooks.showSkillsPage"};
    // The own child's equipment changed at a position (1..9); the open child window follows it.
    Hook<void(uint16_t item, int16_t value, int32_t position, uint8_t uses)> equipConfirmed{"KidHooks.equipConfirmed"};
    Hook<void(int32_t position)> unequipConfirmed{"KidHooks.unequipConfirmed"};
};
KidHooks& TheKidHooks();

struct KidRecord {
    int32_t childId = 0;  // 0: free
    uint8_t figure = 0, face = 0;
    std::array<int16_t, 3> equipment{};
    std::string name;  // at most 16 bytes
    uint8_t state = 0;
    uint16_t workItem = 0;
    uint16_t x = 0, y = 0;
    uint16_t routeCode = 0;
    uint8_t seconds = 0;
    uint8_t workArea = 0;
    uint32_t tick = 0;
    uint16_t mountLooks = 0;
};

class TDask_KidManager {
public:
    static constexpr int32_t Capacity = 2800;
    static constexpr size_t TravelEntryBytes = 35;
    static constexpr size_t ChildEntryBytes = 39;
    static constexpr uint32_t StaleMs = 155'000;

    int32_t IndexOfRecord(int32_t childId) const;
    // The record of the id, the first free one, else a new one at the end; -1 (logged) when all 2800
    // are in use or the entry is short.
    int32_t StoreTravel(std::string_view entry);
    int32_t StoreEntry(std::string_view entry);
    // A 39-byte child entry rebuilt from the record; -1 when there is none.
    int32_t BuildEntry(int32_t childId, std::string& out) const;
    void RemoveKid(int32_t childId);
    void SetState(int32_t childId, uint8_t state);
    const KidRecord* Record(int32_t index) const;
    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    // Seconds travelled by now: the stored seconds plus the whole seconds since, at most 255.
    static uint8_t SecondsAt(const KidRecord& r, uint32_t now);

    bool IsCityRouteOnThisMap(int32_t cityRoute) const;
    void ShowTraveller(int32_t index, int32_t region);
    void ReadTravelList(std::string_view payload);
    void TravelUpdate(int32_t childId, uint16_t routeCode);
    int32_t ShowChildOfMan(int32_t parentId);
    void ShowTravellers();
    void RemoveStale();
    // A travelling child reached its destination.
    void NextWaypoint(TDask_ChildMan& child);
    void StartLine(TDask_ChildMan& child);

    // The map the own character stands on.
    static uint16_t SceneMap();

private:
    int32_t RecordFor(int32_t childId);
    void ChangeRoute(int32_t childId, uint16_t code, bool keepSeconds);
    std::vector<KidRecord> records_;
};

// Route walking of a child on its line or city route.
namespace kidroute {
void StartLineAt(TDask_ChildMan& c, int32_t n);
void WalkToLineStart(TDask_ChildMan& c, uint16_t map);
void StartCityWalk(TDask_ChildMan& c);
void WalkToCityPoint(TDask_ChildMan& c);
void StartRouteFor(TDask_ChildManager& m, int32_t slot, int32_t region, uint16_t code);
}  // namespace kidroute
