/*
 * Turns plot lists and single plot updates into two sets of state: the housing controller's
 * records, and the element values that decide what the scene shows. One reader decodes the same
 * 30-byte entry for all four handlers. On a village or town map a list rebuilds the shared value
 * vector and hands it to the scene; an update patches one plot's three values in it and then
 * refreshes the elements from it, so it relies on an earlier list having sized the vector. The
 * scene handlers leave the controller's records alone.
 */
#include "housing/handlers/house_plots.h"

#include <algorithm>
#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/handlers/house_common.h"
#include "world/interior.h"
#include "world/scene_elements.h"

namespace {

// Two 4-byte ids, five single bytes, the name's length byte and its 16-byte field: 4 + 4 + 5 + 1 +
// 16 = 30. ReadPlotEntry consumes exactly this much, so the two must change together.
constexpr size_t PlotEntryBytes = 30;
constexpr size_t MaxPlotEntries = 255;
// The tables below share out these elements without gap or overlap: 23 plots x 3 + 31 fixed = 100
// for a village, 22 x 3 + 21 = 87 for a town. An element dropped from a table would stay at the
// hidden value 5 after each list.
constexpr size_t VillageElements = 100, TownElements = 87;
constexpr uint8_t HousingSceneKind = 1, HouseSceneKind = 8;

// House, door and signboard elements by plot number - 1.
constexpr int32_t VillagePlotElements[23][3] = {
    {0, 3, 8},    {1, 4, 6},    {7, 11, 12},  {13, 14, 19}, {20, 21, 27}, {33, 34, 37}, {25, 26, 22}, {32, 35, 31},
    {50, 51, 49}, {57, 58, 56}, {64, 66, 62}, {67, 69, 65}, {72, 73, 71}, {77, 78, 75}, {84, 87, 81}, {89, 94, 88},
    {85, 86, 83}, {91, 92, 90}, {17, 18, 15}, {29, 30, 28}, {38, 40, 36}, {45, 48, 46}, {54, 55, 52}};
constexpr int32_t TownPlotElements[22][3] = {
    {0, 3, 6},    {7, 10, 13},  {12, 18, 20}, {22, 24, 26}, {27, 29, 32}, {35, 36, 38}, {41, 43, 47}, {31, 37, 34},
    {39, 42, 40}, {48, 51, 46}, {71, 76, 79}, {77, 82, 84}, {1, 4, 2},    {8, 11, 9},   {15, 17, 16}, {45, 49, 50},
    {52, 54, 53}, {57, 59, 58}, {61, 64, 62}, {67, 70, 69}, {65, 68, 66}, {73, 75, 74}};
// Elements that always show (value 2) on the two kinds of housing map.
constexpr int32_t VillageFixed[] = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                    61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};
constexpr int32_t TownFixed[] = {5, 14, 19, 21, 23, 25, 28, 30, 33, 44, 55, 56, 60, 63, 72, 78, 80, 81, 83, 85, 86};

struct PlotEntryView {
    int32_t owner, tenant;
    uint8_t plot, style, groundDoor, upperDoor, signboard;
    std::string name;
};

// The order of the reads is the wire format. The name's field is consumed whole whatever its
// length byte says, so an entry cut short inside it fails at Require even when the name is empty.
PlotEntryView ReadPlotEntry(std::string_view entry) {
    bytes::Cursor in(entry);
    PlotEntryView e{};
    e.owner = in.I32();
    e.tenant = in.I32();
    e.plot = in.U8();
    e.style = in.U8();
    e.groundDoor = in.U8();
    e.upperDoor = in.U8();
    e.signboard = in.U8();
    const uint8_t length = in.U8();
    // The name's field holds 16 bytes after its length: a longer length keeps the field's bytes.
    e.name = std::string(in.Bytes(16).substr(0, std::min<size_t>(length, 16)));
    in.Require();
    return e;
}

Rmirv_EmptySpace PlotRecordOf(uint16_t map, std::string_view entry) {
    const PlotEntryView e = ReadPlotEntry(entry);
    Rmirv_EmptySpace r;
    r.map = map;
    r.ownerId = e.owner;
    r.tenantId = e.tenant;
    r.plot = e.plot;
    r.style = e.style;
    r.groundMap = Tmirv_homeHandle::HouseMapNumber(map, e.plot);
    // The upper floor's map is the ground floor's number plus one. A ground map of 0 keeps the
    // upper one at 0 too, instead of yielding map 1.
    r.upperMap = r.groundMap == 0 ? 0 : static_cast<uint16_t>(r.groundMap + 1);
    r.groundDoor = e.groundDoor;
    r.upperDoor = e.upperDoor;
    r.signboard = e.signboard;
    r.signboardName = e.name;
    return r;
}

// The map number and the count of whole entries of a plot list; more than 255 entries end the message.
size_t PlotListCount(const std::string& body, uint16_t& map) {
    bytes::Cursor in(body, 1);
    map = in.U16();
    in.Require();
    // Require has already proved the three header bytes, so the subtraction cannot wrap. Bytes
    // after the last whole entry are ignored: a 70-byte body gives 67 / 30 = 2 entries.
    const size_t n = (body.size() - 3) / PlotEntryBytes;
    if (n > MaxPlotEntries) throw RangeError();
    return n;
}

std::string_view PlotListEntry(const std::string& body, size_t i) {
    // The view points into the body, so callers copy it into a string before keeping it.
    return std::string_view(body).substr(3 + i * PlotEntryBytes, PlotEntryBytes);
}

// Writes the plot's three values at its element numbers; a plot the map does not have is skipped.
// A number beyond the vector is passed over for a list but ends an update when strict, for
// instance when no list has filled the vector yet.
void StorePlotValues(std::vector<int32_t>& values, bool village, const PlotEntryView& e, bool strict) {
    std::array<int32_t, 3> at{};
    if (!HousePlotElementNumbers(village, e.plot, at)) return;
    const auto v = HousePlotElementValues(village, e.plot, e.style, e.groundDoor, e.signboard);
    for (size_t k = 0; k < 3; ++k) {
        if (static_cast<size_t>(at[k]) >= values.size()) {
            if (strict) throw RangeError();
            continue;
        }
        values[static_cast<size_t>(at[k])] = v[k];
    }
}

// One element after an update: shown with its new picture, hidden, or left as it is.
void RefreshHouseElement(TElmHandle& element, int32_t value) {
    // The fixed elements' value 2 matches no branch below either, so an update leaves their
    // picture and state as they are.
    if (value == 0) return;
    // Signboard 1 gives 21,031 and lies inside this range, as does a village house of style 4 at
    // 2,100,004. Style 0 adds 3,000,000, which lands above the range and hides the element.
    if (value > 21'001 && value < 2'200'807) {
        element.pictureName = std::to_string(value);
        element.state = 1;
        element.LoadFrames(element.pictureName);
    } else if (value == 5 || value > 2'200'807) {
        element.state = 5;
    }
}

}  // namespace

std::vector<int32_t>& HouseElementValues() {
    static std::vector<int32_t> values;
    return values;
}

bool HousePlotElementNumbers(bool village, uint8_t plot, std::array<int32_t, 3>& out) {
    const size_t plots = village ? 23 : 22;
    // Plot numbers start at 1, so 0 is refused before it could index row -1. On false, out is left
    // untouched.
    if (plot < 1 || plot > plots) return false;
    const int32_t* row = village ? VillagePlotElements[plot - 1] : TownPlotElements[plot - 1];
    out = {row[0], row[1], row[2]};
    return true;
}

std::array<int32_t, 3> HousePlotElementValues(bool village, uint8_t plot, uint8_t style, uint8_t groundDoor,
                                              uint8_t signboard) {
    // Style 0 stands in as 3,000,000 so that the sums below need no case of their own: village
    // plot 5 becomes 5,100,000, which RefreshHouseElement hides.
    const int32_t k = style == 0 ? 3'000'000 : style;
    const int32_t sign = signboard == 0 ? 5 : 21'030 + signboard;
    if (village) {
        int32_t house = 2'100'000 + k;
        if (plot == 1 || plot == 2) house = 2'100'200 + k;
        else if (plot == 3 || plot == 23) house = 2'100'300 + k;
        return {house, groundDoor == 2 ? 2'100'600 + k : 5, sign};
    }
    // Town plot 13 has one picture whatever its style; only style 0 or a ground door other than 2
    // picks the number above 5,000,000 that hides it.
    if (plot == 13) return {style != 0 ? 2'200'806 : 5'200'806, groundDoor == 2 ? 2'200'606 : 5'200'606, sign};
    // Town pictures count from style 11: style 12 on plot 2 gives 2,200,001, and on plot 1 it
    // gives 2,200,701.
    const int32_t house = plot == 1 || plot == 15 || plot == 20 ? 2'200'700 + k - 11 : 2'200'000 + k - 11;
    return {house, groundDoor == 2 ? 2'200'600 + k - 11 : 5, sign};
}

void HandlePlotList(const std::string& body) {
    uint16_t map = 0;
    const size_t n = PlotListCount(body, map);
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    // Both lists are cut or grown to the new count, so entry i and record i describe the same plot
    // and no plot of an earlier map remains.
    home->plotEntries.resize(n);
    home->plotRecords.resize(n);
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i) {
        const std::string_view entry = PlotListEntry(body, i);
        home->plotEntries[i] = std::string(entry);
        home->plotRecords[i] = PlotRecordOf(map, entry);
    }
    home->FillPlotPrices();
    home->FillPlotLabels();
}

void ApplyPlotListToScene(const std::string& body) {
    uint16_t map = 0;
    const size_t n = PlotListCount(body, map);
    auto* home = find<Tmirv_homeHandle>();
    if (home) home->sceneEntries.resize(n);
    if (house::SceneKind() != HousingSceneKind) return;
    const bool village = Tmirv_homeHandle::IsVillageMap(map), town = Tmirv_homeHandle::IsTownMap(map);
    std::vector<int32_t>& values = HouseElementValues();
    if (village || town) {
        // Everything starts hidden, then the fixed elements are switched on and the listed plots
        // written over the rest. A plot missing from the list therefore shows no house, door or
        // signboard.
        values.assign(village ? VillageElements : TownElements, 5);
        if (village)
            for (int32_t e : VillageFixed) values[static_cast<size_t>(e)] = 2;
        else
            for (int32_t e : TownFixed) values[static_cast<size_t>(e)] = 2;
    }
    const int32_t ownPlot = house::OwnPlotIndex();
    for (size_t i = 0; i < n; ++i) {
        const std::string_view entry = PlotListEntry(body, i);
        if (home) home->sceneEntries[i] = std::string(entry);
        const PlotEntryView e = ReadPlotEntry(entry);
        // The upper door's state matters only for the player's own plot, and is taken even when
        // the map is neither village nor town.
        if (ownPlot == e.plot)
            if (auto* draw = find<TRALD_KDraw>()) draw->upperDoorState = e.upperDoor;
        if (village || town) StorePlotValues(values, village, e, false);
    }
    if ((village || town) && !values.empty())
        if (auto* scene = find<TQuen_SceneHandle>())
            scene->ApplyElementStates(values, static_cast<uint8_t>(values.size() - 1));
}

void HandlePlotUpdate(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t map = in.U16();
    // A body without a whole entry is refused before anything changes.
    const std::string_view entry = in.Bytes(PlotEntryBytes);
    in.Require();
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    // The record is decoded before the lists are touched; from here the update replaces, removes
    // or adds one record.
    const Rmirv_EmptySpace record = PlotRecordOf(map, entry);
    home->plotEntries.assign(1, std::string(entry));
    auto& records = home->plotRecords;
    // The lists hold the current map's plots, so the plot number alone finds the record.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const Rmirv_EmptySpace& r) { return r.plot == record.plot; });
    // An owner of 0 removes a plot's record: with plots 3 and 5 listed, an update of 5 without
    // owner leaves 3. An empty list takes the record whatever its owner.
    if (records.empty()) records.push_back(record);
    else if (found != records.end() && record.ownerId != 0) *found = record;
    else if (found != records.end()) records.erase(found);
    else if (record.ownerId != 0) records.push_back(record);
    home->FillPlotPrices();
    home->FillPlotLabels();
}

void ApplyPlotUpdateToScene(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t map = in.U16();
    in.Require();
    const uint8_t kind = house::SceneKind();
    if (kind == HousingSceneKind) {
        const int32_t owner = in.I32(), tenant = in.I32();
        in.Require();
        // Negative ids are refused here, before the shared values are patched.
        if (owner < 0 || tenant < 0) throw RangeError();
        const PlotEntryView e = ReadPlotEntry(std::string_view(body).substr(3));
        const bool village = Tmirv_homeHandle::IsVillageMap(map), town = Tmirv_homeHandle::IsTownMap(map);
        if (!village && !town) return;
        std::vector<int32_t>& values = HouseElementValues();
        StorePlotValues(values, village, e, true);
        auto* scene = find<TQuen_SceneHandle>();
        if (!scene) return;
        // The smallest of the three limits bounds the loop, so neither the vector nor the scene's
        // layer is indexed past its end.
        const size_t last = std::min({village ? VillageElements : TownElements, values.size(),
                                      static_cast<size_t>(TQuen_SceneHandle::LayerCapacity)});
        // Runs over the whole layer, not just the changed plot; the other elements are set again
        // from the values they already had.
        for (size_t i = 0; i < last; ++i) RefreshHouseElement(scene->Element(3, static_cast<int32_t>(i)), values[i]);
    } else if (kind == HouseSceneKind) {
        // Inside a house there are no plot elements to refresh, so only the upper door of the
        // player's own plot is taken over.
        const PlotEntryView e = ReadPlotEntry(std::string_view(body).substr(3));
        if (house::OwnPlotIndex() == e.plot)
            if (auto* draw = find<TRALD_KDraw>()) draw->upperDoorState = e.upperDoor;
    }
}
