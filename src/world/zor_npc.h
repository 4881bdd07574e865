#pragma once
// The NPCs of the scene: shopkeepers, guards, teachers and event figures that the server never announces.
// The client builds them from the scene's event data on every scene entry, lets some wander or patrol,
// rotates their idle lines, shows or hides them by the game clock and the event state, answers a click
// on one and draws them with their labels. The roaming monsters read this list too.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "world/zor_mapobject.h"

class MapDrawList;
class Tzor_PlainPic;
namespace platform {
class Surface;
}

// One NPC entry of the scene's event data, in its 94-byte form: +0 i16 number, +2 u16 kind, +4 short
// string of 20 bytes (name), +25 i32 home cell x, +29 i32 home cell y, +33 direction, +35 wander type,
// +36 i32 second cell x, +40 i32 second cell y, +44 two groups of five time bytes, +54 i32 idle-text number.
struct Tzor_NpcEntry {
    static constexpr size_t Size = 94;
    int16_t number = 0;
    uint16_t kind = 0;
    std::string name;
    int32_t cellX = 0, cellY = 0;
    uint8_t direction = 0, wanderType = 0;
    int32_t secondX = 0, secondY = 0;
    std::array<uint8_t, 10> timeBytes{};
    int32_t textNo = 0;
};

// A counter spot's 1-based number for the point, 0 when no spot lies exactly there.
int32_t FindCounterSpot(int32_t x, int32_t y);

// What the NPCs need of the subsystems above the map (the stage controller, the organisation ranks, the
// windows of other subsystems, the interior scene grid); app/ fills them. An empty hook does nothing or
// answers "none".
struct NpcHooks {
    // The control panel above: its event display mode (none: 0) and the hiding NPC's timer mark that
    // it keeps (none: null).
    Hook<int32_t()> panelDisplayMode{"NpcHooks.panelDisplayMode"};
    Hook<uint32_t*()> hiderTimerMark{"NpcHooks.hiderTimerMark"};
    // The scene's NPC entries (the event data's NPC list).
    Hook<std::vector<Tzor_NpcEntry>()> sceneEntries{"NpcHooks.sceneEntries"};
    Hook<void(int32_t number, std::string& text)> getText{"NpcHooks.getText"};
    // Fires the event script of the NPC's number (its talk); false when nothing fired.
    Hook<bool(int32_t number, Tzor_MapObject* npc)> happen{"NpcHooks.happen"};
    Hook<std::string()> accountName{"NpcHooks.accountName"};
    Hook<bool(int32_t id)> isListedGmId{"NpcHooks.isListedGmId"};
    // Banner holders, places 1..3: their side (1, 2, else none) and name.
    Hook<uint8_t(int32_t place)> bannerSide{"NpcHooks.bannerSide"};
    Hook<std::string(int32_t place)> bannerName{"NpcHooks.bannerName"};
    // The organisation rank holder: side, side text, organisation name; the banner it remembers.
    Hook<uint8_t()> rankSide{"NpcHooks.rankSide"};
    Hook<std::string()> rankSideText{"NpcHooks.rankSideText"}, rankOrgName{"NpcHooks.rankOrgName"};
    Hook<void(int32_t x, int32_t y, int32_t figure)> rememberRankBanner{"NpcHooks.rememberRankBanner"};
    // Blocks a banner's footprint in the interior grid.
    Hook<void(int32_t figure, int32_t x, int32_t y)> markFootprint{"NpcHooks.markFootprint"};
    Hook<bool()> smallFigures{"NpcHooks.smallFigures"};  // the scene controller's small-figure rooms
    // The windows a selection opens: the feature choice list of a mode, the banner's item group (1..3).
    Hook<void(int32_t mode)> openFeatureChoice{"NpcHooks.openFeatureChoice"};
    Hook<void(int32_t group)> openBannerItems{"NpcHooks.openBannerItems"};
    Hook<void(int32_t kind, int32_t x, int32_t y, int32_t mode)> startEventBattle{"NpcHooks.startEventBattle"};
    Hook<void(std::string message)> queueMessage{"NpcHooks.queueMessage"};
    Hook<void(const std::string& text)> errorLog{"NpcHooks.errorLog"}, mainLog{"NpcHooks.mainLog"};
    Hook<void(const std::string& text, int32_t colour)> notice{"NpcHooks.notice"};
};

class Tzor_NPCManager;

class Tzor_NPC : public Tzor_MapObject {
public:
    Tzor_NPC();
    ~Tzor_NPC() override;

    // Fills the copy of the NPC data record (a base-table position, at most 10000).
    void CopyNpcData(int32_t dataIndex);
    void StopMotion();
    // Stands the NPC at a new home point, at rest there.
    void PlaceHome(int32_t x, int32_t y);
    // Kinds 39003 and 39007 stay hidden on map 8000 whatever is asked.
    void SetShown(uint8_t value);
    void Step();
    void ChooseWanderTarget();

    // ---- visibility ----
    void UpdateShown();
    // True when the kind's special rule hides the NPC (it may set the shown flag and the position too).
    bool ApplySpecialShownRule(uint16_t kind);
    // Shown with a full rest before it walks, or hidden and stopped.
    void ShowWithRest();
    void HideAndStop();
    bool InWindow(int32_t s) const;

    // ---- selection and drawing ----
    void Click() override { DoSelect(); }
    void DoSelect();
    void DrawFigure(int32_t vx, int32_t vy, Tzor_PlainPic& target);
    void DrawLines(int32_t vx, int32_t vy, platform::Surface& back);
    void DrawLabel(int32_t vx, int32_t vy, platform::Surface& back);

    int16_t FNumber = 0;
    uint16_t FKind = 0;
    int32_t FX = 0, FY = 0;
    uint8_t FDir = 4;
    uint8_t FShown = 0;
    uint8_t FWanderType = 0;
    int32_t FHomeX = 0, FHomeY = 0;
    int32_t FPatrolX = 0, FPatrolY = 0;
    std::array<uint8_t, 10> FTimeBytes{};
    uint8_t FMoveState = 0;
    int32_t FTargetX = 0, FTargetY = 0;
    int32_t FSpeed = 150;
    uint32_t FMarkTime = 0, FFrameTime = 0, FStopTime = 0;
    int32_t FPause = 2600;
    uint32_t FSelectTime = 0;
    int32_t FStartX = 0, FStartY = 0;
    uint8_t FFrame = 0;
    uint8_t FFrameCount = 8;
    int16_t FFrameStep = 120;
    uint8_t FSpotIndex = 0;
    uint8_t FInBattle = 0;
    std::string FName;  // at most 20 bytes

    // The copy of the NPC data record: its 16-bit, 32-bit and byte fields in record order.
    struct DataCopy {
        uint16_t v23 = 0;
        uint16_t FFigure = 0;
        uint16_t v27 = 0;
        int32_t v29 = 0;
        uint16_t v33 = 0, v35 = 0;
        int32_t v37 = 0;
        uint16_t v41 = 0;
        int32_t v43 = 0;
        std::array<uint8_t, 8> bytes47{};
        uint16_t v55 = 0;
        std::array<int32_t, 5> v57{};
        uint16_t v77 = 0;
        std::array<uint8_t, 3> bytes79{};
        uint8_t FTag = 0;
        int16_t FRepute = 0;
        int32_t v85 = 0;
        std::array<uint16_t, 17> words{};
        std::array<int32_t, 16> longs{};
        struct Pair {
            int32_t value = 0;
            uint8_t byte = 0;
        };
        std::array<Pair, 10> entries{};
    } data;
    int32_t FTextNo = 0;
    std::string FLine;
    uint32_t FLineTime = 0;
    std::array<std::string, 10> FLines;
    uint16_t FOrigFigure = 0;

    Tzor_NPCManager* owner = nullptr;
};

// Entry 0..31 of the tag table over fought NPCs and monsters (their sect or side); empty outside.
std::string NpcTagText(int32_t entry);

class Tzor_NPCManager {
public:
    static constexpr int32_t Capacity = 3200;
    static constexpr int32_t EntryCapacity = 801;

    static NpcHooks& Hooks();

    Tzor_NPCManager();
    ~Tzor_NPCManager();

    int32_t AddNpc(int16_t number, uint16_t kind, std::string_view name);
    void Clear();
    void LoadScene();
    void ReloadEntry(int32_t entryIndex);
    void StepAll();
    Tzor_NPC* FindByNumber(int32_t number) const;
    int32_t IndexOfKind(int32_t kind, int32_t number) const;
    int32_t IndexOfKindAt(int32_t kind, int32_t x, int32_t y) const;
    int32_t IndexOfNthKind(int32_t kind, int32_t n) const;
    void RemoveAt(int32_t slot);
    void CopyOrRemove(int32_t kind, int32_t x, int32_t y, int32_t mode);
    // The banners of that number take the figure (the organisation rank holder's statue look).
    void SetBannerFigure(int16_t number, uint16_t figure);
    // The control panel's spot shuffle of the event NPCs: mode 1 the four of kind 41231, mode 2 the five
    // of kinds 41073 and 41074 trade their spots (position and home) in a random order.
    void ShuffleNpcSpots(int32_t mode);
    // The record in the slot; null for an empty slot or one outside the used part.
    Tzor_NPC* At(int32_t slot) const;

    // ---- visibility ----
    void ApplyShichenRules(int32_t s);
    void ApplyKeRules();
    void UpdateBannerFigures();
    // Follows the game clock: the shichen rules at every change of shichen, the ke rules at every change
    // of ke in the scenes that keep them.
    void FollowClock();

    // ---- drawing ----
    void AddToDrawList(MapDrawList& list, uint8_t kind, int32_t vx, int32_t vy);

    int32_t FLiveCount = 0;
    uint32_t FCount = 0;
    int32_t FCopyCount = 0;
    int32_t FLineIndex = 0;
    std::vector<std::unique_ptr<Tzor_NPC>> FItems;  // Capacity slots

    // The eight slot numbers of the event maps 17216..17235 taken so far in this load.
    std::array<bool, 9> slotTaken{};
    bool earlierSlotKind = false;  // a kind-60777 NPC came earlier in the entry list
    // The last shichen and ke the clock rules ran for (-1: none yet).
    int32_t lastShichen = -1, lastKe = -1;

private:
    void FillFromEntry(Tzor_NPC& npc, const Tzor_NpcEntry& e, int32_t cellSize) const;
    void ApplySceneLooks(Tzor_NPC& npc);
    void ApplySlotRule(Tzor_NPC& npc);
};

// Game-master display switches: kind-41xxx NPCs hidden, and labels at the feet.
extern uint8_t zor_HideNpc41;
extern uint8_t zor_LabelAtFeet;
inline constexpr uint32_t zor_NPCGap = 800;

// The game clock of the scene controller: shichen 0..11 and ke 0..7 (midday without a scene).
struct NpcClock {
    int32_t shichen = 6, ke = 0;
};
NpcClock CurrentNpcClock();
// The own character's map (the scene's number without one).
int32_t NpcOwnMap();
// The map controller's scene kind.
uint8_t NpcSceneKind();
// Name colour by repute: white above 350, cyan below -350, yellow otherwise.
uint16_t NpcNameColour(int32_t repute);
// The map's main-city flag for the special NPCs.
bool IsMainCityMap(int32_t map);
// The per-frame NPC work of the scene controller: the clock rules, then every NPC's step.
void StepSceneNpcs();
