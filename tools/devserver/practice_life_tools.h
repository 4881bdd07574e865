#pragma once
// The practice server's advanced-skill tools, read with its own readers:
// - a craftsman (an account whose name holds "craft") enters with a prospecting tool (45201), a
//   pick-a-player repair tool (45233), the furnace (58256), a seed (44201) and a hoe (45014) in the bag
//   and the furnace's state (189/34); practice_advanced_skill.h gives him the skills they need.
// - exploring: a resource chosen with a prospecting tool (160/1: tool item, value, uses, u16 resource
//   59001..59699) is found by the radar (189/1: result 1, level 3, direction 2, zone 7).
// - the resource radar: "/radar [level direction]" sends 189/1 (result 1, level, direction, zone 7),
//   "/radar none" result 2, "/radarnear level" 189/5; the radar's answer 160/2 (u16 zone, u8 1 apply or
//   2 cancel) is logged.
// - the zone workers: "/workers id..." sends 189/9 (zone 7, the ids); an authorisation 160/3 (u16 zone,
//   int32 id) is answered with 189/3 (id, result 1, zone).
// - the craftsman's own work area: on entry a wood area (item 59340, zone 7, operation 1) is placed for
//   him 160 pixels east of where he stands (189/2); his click on it asks for its workers (160/7, u16
//   zone), answered with 189/9 (the zone, then the ids authorised through 160/3 so far, at most four).
// - the alchemy furnace: "/furnace [mode level experience]" sends 189/34; a piece 160/29 (u16 recipe
//   record) whose record makes a virtual treasure (61532..61543) from materials in the bag is started
//   with 189/35; its time-up 160/30 takes the materials (one item-taken message 11 each), gives the
//   product with 189/36 (item, value 0, uses 1, count 1) and raises the furnace's experience (189/34).
// - crystal refining: 158/77 starts; 158/78 (three u16 items) takes the crystals named that the bag holds.
// - "/repair": the caller opens a repair of the player's own item (practice_repair.h answers its steps).
// Every request's exact bytes go to the log; malformed ones are refused and change nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_shop.h"

struct PracticeLedger;
struct PracticeComposeRecipe;

struct PracticeLifeToolsAnswer {
    std::string log;  // empty: not one of these requests or commands
    std::vector<std::string> replies;
    bool openOwnRepair = false;  // "/repair": the caller opens a repair of the player's own item
};

class PracticeLifeTools {
public:
    static constexpr uint16_t Zone = 7;
    static constexpr uint16_t ProspectingTool = 45201, RepairPickTool = 45233, FurnaceItem = 58256;
    static constexpr uint16_t Seed = 44201, Hoe = 45014;

    // The craftsman's tools (none for another account), and the messages that hand them over on entry.
    static std::vector<PracticeShopItem> CraftsmanTools(const std::string& account);
    std::vector<std::string> CraftsmanGreeting(const std::string& account) const;
    static constexpr uint16_t WorkAreaItem = 59340;
    static std::vector<std::string> CraftsmanWorkArea(const std::string& account, int32_t ownId, uint16_t x, uint16_t y);

    PracticeLifeToolsAnswer Answer(PracticeLedger& bag, const std::vector<PracticeComposeRecipe>& recipes,
                                   std::string_view request);
    PracticeLifeToolsAnswer Chat(std::string_view line);

    uint8_t furnaceMode = 1;
    uint16_t furnaceLevel = 10;
    int32_t furnaceExperience = 0;
    // The piece under way: its recipe record (1-based), 0 none.
    uint16_t pieceRecord = 0;
    std::vector<std::string> requestsRead;
    // The characters authorised for the zone through 160/3, in order.
    std::vector<int32_t> zoneWorkers;

    std::string FurnaceState() const;
};
