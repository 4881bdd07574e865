#pragma once
// The practice server's village 21000 and its 23 plots, driven by chat lines and answered with the
// housing messages of types 188 and 187; the books (owners, houses, stalls) are its own, the money and
// the bag are the shop ledger's. Every message sent is logged with its bytes.
//  - "/plots" -> 188/16 the village's plots to the speaker.
//  - "/buyplot N" -> 188/1 (result 1 and the money, or 0 when the plot is taken or the money short) and,
//    on a sale, 188/34 the plot to those who see it (PlotUpdate); "/build N S" -> 188/2 (0 built, 1 not the
//    owner, 2 a style outside 1..20, 3 money short, 4 a house stands) and 188/34; "/sellland N" -> 188/32;
//    "/sellhouse N" -> 188/3; "/myplots" -> 188/31 the speaker's plots.
//  - "/landtax", "/housetax", "/loan" -> 188/37, 188/14, 188/15 (paid); "/remind N" -> 187/14..19 for
//    plot N.
//  - "/permit NAME" -> 188/4; "/permits" -> 188/7 with the names given; "/door S" -> 188/10; "/sign K"
//    -> 188/9 and 188/34.
//  - "/layout S" -> 187/3 a floor of style S with a cabinet (kind 3) and a bookcase (kind 9);
//    "/furnish" -> 187/1 mode 1 for the speaker's map.
//  - the house stall of the speaker's plot: "/houseput N PRICE" puts the speaker's bag item N (1-based)
//    up for sale -> 188/26; "/houseview OWNER" -> 188/24 the stall of that owner; "/housebuy OWNER K"
//    buys entry K: the buyer's money and room and the owner's item are checked, then the buyer gets
//    119 (the item), 123 (the purse) and 188/28, the owner 11 (the item gone) and 188/30 (the buyer and
//    the money); a refused purchase -> 188/29 to the buyer and nothing moves.
//  Money travels in signed 32-bit fields here: a speaker whose purse is beyond them is refused (logged;
//  "/buyplot" answers 188/1 with result 0). Every refused line tells the speaker why with a system
//  message (20, kind 3).
//  - "/gamefee F", "/restfee F" -> 188/38, 188/39; the answers 158/36 and 158/35 -> 188/43 and 188/42
//    with the fee taken; "/porter ITEM" -> 188/45; "/safebox" -> 188/44.
//  - "/houseprobe" -> 187/20; the answer (type 28: 1, 1 and 32 bits) is held to [Codes] FurnitureReply;
//    the log says only whether it matched.
//  - the own house: "/ownhouse" gives the speaker plot 2 with a large village house (style 1), furnished
//    with a bed, a cabinet, a purchase stall and a sales stall on its ground floor, and 188/34.
//    The village's door leads from map 1000 to 21000 and back; a house's door opens from 21000 to its
//    ground floor only where a house stands, and the stairs to the upper floor only while its door is
//    open. Entering 21000 sends 188/16; entering a floor sends 187/3 with the floor's furniture.
//  - the furniture: 158/34 and 158/33 from a visitor standing in a house ask the rest and game fees
//    (188/39, 188/38); the resident (the owner of a house not let, or its tenant) rests and plays
//    without a fee (158/35, 158/36 answered at once). 157/5 opens a storage piece of the floor the
//    speaker stands in: logged with the piece and whether the speaker lives there; a piece that is no
//    storage, or no house, is refused.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/practice_house_windows.h"
#include "devserver/practice_party.h"
#include "devserver/practice_shop.h"

class PracticeHousing {
public:
    static constexpr uint16_t Village = 21000;
    static constexpr size_t Plots = 23, StallEntries = 30;
    static constexpr uint32_t LandPrice = 100'000, HousePrice = 400'000;

    struct Plot {
        int32_t owner = 0, tenant = 0;
        uint8_t style = 0, groundDoor = 1, upperDoor = 1, sign = 0;
        std::string ownerName;
    };
    struct StallEntry {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
        int32_t price = 0;
    };
    struct Outcome {
        std::string log;  // empty: not a housing request
        std::vector<PracticeRelay> relays;
    };
    using Ledgers = std::function<PracticeLedger&(int32_t id)>;
    using Names = std::function<std::string(int32_t id)>;

    // One request of a player standing on `map`: a chat line or one of the answers above.
    Outcome Request(int32_t ownId, uint16_t map, const std::string& request, const Ledgers& ledgerOf, const Names& nameOf);

    // The doors of the village and its houses, by the books of this server.
    bool HouseDoor(uint16_t from, uint16_t to) const;
    // What a player entering `map` is sent: the plot list on the village, the floor's layout in a house.
    std::vector<std::string> Entered(uint16_t map) const;
    // The plot whose house has floor `map` (1..23), 0 for none.
    static uint8_t PlotOfFloor(uint16_t map);
    bool IsResident(int32_t id, uint8_t plot) const;

    // One piece of furniture of a ground floor: kind, column, row.
    struct Piece {
        uint8_t kind = 0, col = 0, row = 0;
    };
    static constexpr uint8_t HomePlot = 2;
    static constexpr int32_t RestFee = 200, GameFee = 300;
    std::map<uint8_t, std::vector<Piece>> furniture;  // by plot: the ground floor's pieces

    // The 30-byte plot entry and the 188/16 list, as the client reads them.
    std::string PlotEntry(uint8_t plot) const;
    std::string PlotList() const;
    // 188/34 for `plot`, to those who see that plot: the players on the village and in the plot's house.
    // A plot update is news of the map a player stands on; others never hear it.
    PracticeRelay PlotUpdate(uint8_t plot) const;

    // The players in the world and the map each stands on; set by the server. Unset: nobody is in the
    // village, and plot updates reach nobody.
    std::function<std::vector<std::pair<int32_t, uint16_t>>()> whereabouts;

    std::array<Plot, Plots> plots{};
    std::map<int32_t, std::vector<StallEntry>> stalls;  // by owner
    std::vector<std::string> permits;
    std::map<int32_t, int32_t> pendingFee;  // by player: the fee asked
    int furnitureAnswers = 0, furnitureRefused = 0;
    PracticeHouseWindows windows;  // the house windows' own requests (practice_house_windows.h)
};
