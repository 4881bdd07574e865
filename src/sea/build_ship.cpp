/*
 * Keeps the client's copy of a ship under construction: worker places, ship places, stock pages
 * and the held part. The readers replace server bytes with records through FillPart, which takes
 * class and name from the item table, so that table has to be loaded first. The stock operations
 * rely on each page holding one part group packed from place 1, and they refresh stockHasRoom and
 * the column pictures after a change. Requests go out through SendCommand, and the model mostly
 * waits for the answer before it moves a part. Places and pages count from 1, and the accessors
 * check no bounds, so callers test the range first.
 */
#include "sea/build_ship.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

// The values are positional: money, three item and count pairs, then fishing, craftsman,
// durability and passengers. Row 3 therefore asks 150,000 money, 20 of item 44153, 10 of 44152 and
// 20 of 44019, with fishing 40 and craftsman 10.
const std::array<ShipRequirement, 6> NewShipRequirementTable = {{
    {5, {{{44155, 10}, {0, 0}, {0, 0}}}, 20, 0, 20, 1},
    {8, {{{44154, 20}, {0, 0}, {0, 0}}}, 30, 0, 25, 2},
    {15, {{{44153, 20}, {44152, 10}, {44019, 20}}}, 40, 10, 30, 4},
    {20, {{{44153, 30}, {44152, 20}, {44018, 20}}}, 50, 20, 40, 5},
    {50, {{{44151, 30}, {44169, 10}, {44017, 30}}}, 60, 30, 50, 7},
    {80, {{{44151, 40}, {44169, 20}, {44016, 30}}}, 70, 40, 60, 7},
}};

const std::array<std::string, 8>& ShipKindNames() {
    static const std::array<std::string, 8> names = {"小艇"_gbk, "快艇"_gbk,   "虎级战船"_gbk,   "龙级战船"_gbk,
                                                     "樓船"_gbk, "铁甲大战船"_gbk, "幽灵快艇"_gbk, "爆炸船"_gbk};
    return names;
}

// Returns a reference to one function-local value, so a caller that assigns to the result changes
// what all other callers read.
int32_t& PendingShipValue() {
    static int32_t value = 0;
    return value;
}

TDask_BuildShip& NeedBuildShip() {
    if (auto* model = find<TDask_BuildShip>()) return *model;
    return make<TDask_BuildShip>();
}

namespace {

// The present places of each ship type 1..6 besides the cabin: single places, then two ranges.
struct ShipTypeSlots {
    // Shorter lists are padded with 0, which ApplyShipType skips; the order of the numbers has no
    // effect.
    std::array<uint8_t, 9> singles;
    uint8_t range1First, range1Last, range2First, range2Last;
};
// Indexed by ship type - 1. Type 1, for example, gets places 5, 9, 10 and 14..17, and the cabin at
// 13 on top.
constexpr std::array<ShipTypeSlots, 6> ShipTypeSlotTable = {{
    {{5, 10, 9}, 14, 17, 0, 0},
    {{2, 5, 10, 9, 11}, 14, 17, 28, 30},
    {{1, 4, 6, 10, 9, 11, 12}, 14, 19, 28, 33},
    {{1, 3, 4, 6, 10, 9, 11, 12}, 14, 22, 28, 33},
    {{1, 2, 3, 4, 5, 6, 10, 9, 11}, 14, 22, 28, 37},
    {{1, 3, 4, 5, 6, 10, 9, 11, 12}, 14, 23, 28, 38},
}};

}  // namespace

TDask_BuildShip::TDask_BuildShip() {
    LoadShipItems();
    SetupHitAreas();
}

TDask_BuildShip::~TDask_BuildShip() { forget<TDask_BuildShip>(this); }

void TDask_BuildShip::LoadShipItems() {
    std::string bytes;
    const auto path = ResolveDataPath("dat\\ShipItem.dat");
    // Returning here leaves shipItems as it was, which in the constructor means empty.
    if (!path || !platform::ReadWholeFile(*path, bytes)) return;
    LoadShipItems(bytes);
}

void TDask_BuildShip::LoadShipItems(std::string_view file) {
    try {
        shipItems = ReadShipItems(file);
    } catch (const std::exception& e) {
        // A throwing reader never reaches the assignment, so without this clear an earlier table
        // would stay in use beside the logged error.
        shipItems.clear();
        LogError(std::string("ship-building item table: ") + e.what());
    }
}

// Clears the records and the view state only. The held part, captain, berth, ship type and loaded
// pictures keep their values.
void TDask_BuildShip::ResetParts() {
    workers = {};
    ship = {};
    stock = {};
    selectedPlace = {};
    stage = {};
    frame = {};
    stageTick = {};
    frameTick = {};
    jobReportTick = {};
    jobReported = {};
    ownWorkerPlace = 0;
    selectedColumn = 0;
    shownPlace = 1;
    dragState = 0;
    stockHasRoom = true;
    strip1Start = 13;
    strip2Start = 28;
    firstVisiblePage = 1;
}

// ---- lookups ----

int32_t TDask_BuildShip::IndexOfShipItem(uint16_t id) const {
    // Runs backwards so that the last of several records with the same id wins. The test comes
    // before the decrement takes effect, so the unsigned index ends cleanly at 0 and an empty
    // table gives -1.
    for (size_t i = shipItems.size(); i-- > 0;)
        if (shipItems[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

// The pointer leads into the shipItems vector and is good only until the table is loaded again.
const ShipItemRecord* TDask_BuildShip::ShipItem(uint16_t id) const {
    const int32_t i = IndexOfShipItem(id);
    return i < 0 ? nullptr : &shipItems[static_cast<size_t>(i)];
}

std::string TDask_BuildShip::PartName(uint16_t id) const {
    const auto* item = ShipItem(id);
    return item ? CutGbkWhole(item->name, 20) : std::string();
}

// An unknown id gives class 0, which RequiredFittingClass returns for none of the places 1..42.
int32_t TDask_BuildShip::FittingClass(uint16_t id) const {
    const auto* item = ShipItem(id);
    return item ? item->fittingClass : 0;
}

std::string TDask_BuildShip::PictureNameOf(uint16_t id) {
    char name[8];
    // The remainder keeps the number to three digits, so the name fits the buffer with its end
    // mark: id 7 gives "B007", id 1041 gives "B041".
    std::snprintf(name, sizeof name, "B%03u", static_cast<unsigned>(id % 1000));
    return name;
}

int32_t TDask_BuildShip::RequiredFittingClass(int32_t place) {
    if ((place >= 1 && place <= 3) || place == 7 || place == 8) return 1;
    if (place >= 4 && place <= 6) return 2;
    if (place == 9) return 4;
    if (place == 10) return 3;
    if (place == 11 || place == 12) return 5;
    return place >= 13 && place <= ShipPlaces ? 6 : 0;
}

int32_t TDask_BuildShip::FirstFreeIndex(int32_t page) const {
    for (int32_t p = 1; p <= PagePlaces; ++p)
        if (Stock(page, p).filled == 0) return p;
    return -1;
}

int32_t TDask_BuildShip::StockCount() const {
    int32_t n = 0;
    for (const auto& page : stock)
        for (const auto& r : page) n += r.filled != 0;
    return n;
}

// Looks at the first place alone. That suffices while pages stay packed from place 1, which
// RemoveStockPart ensures by closing the gap it makes.
int32_t TDask_BuildShip::PageGroup(int32_t page) const {
    const auto& first = Stock(page, 1);
    return first.filled ? GroupOf(first.partId) : -1;
}

int32_t TDask_BuildShip::OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// captainId is -1 until a captain is known, and the first test keeps that state from matching any
// own id.
bool TDask_BuildShip::IsCaptain() const { return captainId >= 0 && OwnId() == captainId; }

// Leaves playerName untouched. An id missing from the item table still fills the place, with class
// 0 and an empty name.
void TDask_BuildShip::FillPart(ShipPartRecord& r, uint16_t id, uint8_t value) {
    r.partId = id;
    r.value = value;
    r.fittingClass = FittingClass(id);
    r.partName = PartName(id);
    r.pictureName = PictureNameOf(id);
    r.filled = 1;
    r.present = 1;
}

void TDask_BuildShip::SendCommand(uint8_t sub, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(sub, payload);
}

// ---- readers ----

void TDask_BuildShip::ApplyShipType() {
    // Only presence and class are set anew; part ids and filled marks stay. Every place is first
    // marked absent, so a change of type leaves no place of the former type behind.
    for (int32_t p = 1; p <= ShipPlaces; ++p) {
        Ship(p).present = 0;
        Ship(p).fittingClass = RequiredFittingClass(p);
    }
    Ship(CabinPlace).present = 1;
    // An unknown type ends here with the cabin as the one present place, and the table is not
    // indexed.
    if (shipType < 1 || shipType > 6) return;
    const ShipTypeSlots& row = ShipTypeSlotTable[shipType - 1u];
    for (uint8_t p : row.singles)
        if (p != 0) Ship(p).present = 1;
    if (row.range1First != 0)
        for (int32_t p = row.range1First; p <= row.range1Last; ++p) Ship(p).present = 1;
    if (row.range2First != 0)
        for (int32_t p = row.range2First; p <= row.range2Last; ++p) Ship(p).present = 1;
}

void TDask_BuildShip::ReadInstalledParts(std::string_view entries) {
    ApplyShipType();
    // The cabin and the pictures follow even when a faulty entry ends the reading.
    struct CabinAndPictures {
        TDask_BuildShip& model;
        ~CabinAndPictures() {
            // Runs after the entries, so the cabin's id and picture win over an entry for place
            // 13. The name is set by hand because PictureNameOf(99) would give "B099". The
            // pictures load last, since they depend on the names set before.
            model.Ship(CabinPlace).partId = 99;
            model.Ship(CabinPlace).pictureName = "B070";
            model.LoadSlotPictures();
        }
    } finish{*this};
    bytes::Cursor c(entries);
    while (!c.AtEnd()) {
        const uint8_t place = c.U8(), id = c.U8(), value = c.U8();
        c.Require();
        // Ship(place) indexes the array unchecked, so the range has to be tested before the part
        // is filled in.
        if (place < 1 || place > ShipPlaces) throw RangeError();
        FillPart(Ship(place), id, value);
    }
}

// Also notes the captain's own place, so captainId must be set before the workers are read.
void TDask_BuildShip::FillWorker(int32_t place, int32_t id, uint8_t partId) {
    if (id == captainId) ownWorkerPlace = place;
    ShipPartRecord& w = Worker(place);
    // Cleared first so that a player who is not found leaves an empty name, not the previous
    // worker's; JobTimeUp treats an empty name as nobody's own job.
    w.playerName.clear();
    if (auto* players = find<Tzor_PlayerManager>())
        if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id))) w.playerName = CutGbkWhole(p->name, 16);
    w.partId = partId;
    // For a worker this field holds the place number, not a class from the item table.
    w.fittingClass = place;
    w.partName = PartName(partId);
    w.pictureName = PictureNameOf(partId);
    w.filled = 1;
    w.present = 1;
    // The group is the id divided by ten, so ids 10..19 and 60..69 get picture "P004" and the
    // others "P003".
    const int32_t group = GroupOf(partId);
    LoadPicture(workerPictures[static_cast<size_t>(place - 1)], group == 1 || group == 6 ? "P004" : "P003");
}

void TDask_BuildShip::ReadWorkers(std::string_view entries) {
    bytes::Cursor c(entries);
    while (!c.AtEnd()) {
        const uint8_t place = c.U8();
        const int32_t id = c.I32();
        const uint8_t partId = c.U8();
        c.Require();
        if (place < 1 || place > WorkerPlaces || id < 0) throw RangeError();
        FillWorker(place, id, partId);
    }
}

void TDask_BuildShip::ReadStock(std::string_view entries) {
    struct Entry {
        std::string text;
        uint8_t id, value;
    };
    std::vector<Entry> list;
    // Steps over whole pairs only; an odd last byte is left out here and raises the error after
    // the rest has been applied.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        const auto id = static_cast<uint8_t>(entries[i]), value = static_cast<uint8_t>(entries[i + 1]);
        list.push_back({std::to_string(id) + "#" + std::to_string(value), id, value});
    }
    // Digits and "#" only: the plain byte order is the case-free text order, "#" before every digit.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.text < b.text; });
    // A change of group opens the next page at place 1. Group -1 matches no id, so the first entry
    // opens page 1. Values sort as text too: part 41 with value 100 comes before part 41 with
    // value 20, since "41#100" is less than "41#20".
    int32_t page = 0, place = 0, group = -1;
    for (const Entry& e : list) {
        if (GroupOf(e.id) != group) {
            // Running out of pages or places ends the whole fill, not just the current group.
            if (++page > Pages) break;
            group = GroupOf(e.id);
            place = 1;
            selectedPlace[static_cast<size_t>(page - 1)] = 1;
        } else if (++place > PagePlaces) {
            break;
        }
        FillPart(Stock(page, place), e.id, e.value);
    }
    stockHasRoom = StockCount() < StockLimit;
    firstVisiblePage = 1;
    LoadFirstColumnPictures();
    if (entries.size() % 2 != 0) throw RangeError();  // a cut last entry: what came before stays
}

// ---- stock operations ----

bool TDask_BuildShip::RequestInstall(int32_t page, int32_t place) {
    if (page < 1 || page > Pages || place < 1 || place > ShipPlaces) return false;
    const int32_t sel = selectedPlace[static_cast<size_t>(page - 1)];
    if (sel < 1 || sel > PagePlaces) return false;
    const ShipPartRecord& part = Stock(page, sel);
    if (!part.filled) return false;
    if (part.fittingClass != Ship(place).fittingClass) {
        notices::Notice("装错位置"_gbk);
        dragState = 0;
        return false;
    }
    // The part now in the place is copied before the request goes out, so that it can be returned
    // to the stock once its place has been taken over.
    if (Ship(place).filled) HoldPart(1, place);
    std::string payload;
    payload += static_cast<char>(berth);
    payload += static_cast<char>(place);
    // Sent as one byte, the width in which ReadStock takes ids.
    payload += static_cast<char>(part.partId);
    payload += static_cast<char>(part.value);
    SendCommand(6, payload);
    return true;
}

// Copies the record and leaves its place as it was. A source or place out of range changes
// nothing, so an earlier held part and its flag remain.
void TDask_BuildShip::HoldPart(int32_t source, int32_t place, int32_t page) {
    if (source == 1 && place >= 1 && place <= ShipPlaces) held = Ship(place);
    else if (source == 2 && page >= 1 && page <= Pages && place >= 1 && place <= PagePlaces) held = Stock(page, place);
    else return;
    heldFlag = true;
}

void TDask_BuildShip::ShowReceivingPage(int32_t page, int32_t place) {
    // Scrolls just far enough to show the page. With page 1 first and page 9 receiving, the first
    // page becomes 9 - 6 = 3, so pages 3..9 show and page 9 is column 7.
    if (page < firstVisiblePage) firstVisiblePage = page;
    else if (page > firstVisiblePage + Columns - 1) firstVisiblePage = page - (Columns - 1);
    selectedPlace[static_cast<size_t>(page - 1)] = static_cast<uint8_t>(place);
    selectedColumn = page - firstVisiblePage + 1;
    shownPlace = static_cast<uint8_t>(place);
    LoadColumnPictures(firstVisiblePage);
}

// Does not test heldFlag, so the caller must know that a part is held. Clearing the flag leaves
// the held record readable for the lines below.
void TDask_BuildShip::ReturnHeldPart() {
    heldFlag = false;
    const int32_t group = GroupOf(held.partId);
    for (int32_t page = 1; page <= Pages; ++page) {
        if (PageGroup(page) != group) continue;
        const int32_t place = FirstFreeIndex(page);
        // A full page of the group is passed over, as a later page may hold the same group with
        // room left.
        if (place < 0) continue;
        FillPart(Stock(page, place), held.partId, held.value);
        stockHasRoom = StockCount() < StockLimit;
        ShowReceivingPage(page, place);
        // From place 2 on the page holds more than one part, so there is something to step
        // through.
        if (place >= 2) shipyardwin::ShowPartButtons();
        return;
    }
    PutHeldOnNewPage();
}

void TDask_BuildShip::PutHeldOnNewPage() {
    heldFlag = false;
    for (int32_t page = 1; page <= Pages; ++page) {
        if (Stock(page, 1).filled) continue;
        FillPart(Stock(page, 1), held.partId, held.value);
        stockHasRoom = StockCount() < StockLimit;
        ShowReceivingPage(page, 1);
        return;
    }
}

void TDask_BuildShip::AddMadePart(int32_t workerPlace, uint8_t value) {
    if (workerPlace < 1 || workerPlace > WorkerPlaces) return;
    // The part id comes from the worker's record, so this has to run before ClearWorker empties
    // it.
    const uint16_t id = Worker(workerPlace).partId;
    const int32_t group = GroupOf(id);
    int32_t target = 0, place = 0;
    for (int32_t page = 1; page <= Pages && target == 0; ++page) {
        const int32_t free = FirstFreeIndex(page);
        // A full page holds 50 parts, which is StockLimit itself, so nothing more may be added
        // anywhere.
        if (free < 0) return;
        if (PageGroup(page) == group) target = page, place = free;
    }
    // No page has this group yet: the first empty page takes it, starting at place 1.
    if (target == 0) {
        for (int32_t page = 1; page <= Pages && target == 0; ++page)
            if (!Stock(page, 1).filled) target = page, place = 1;
        if (target == 0) return;
    }
    FillPart(Stock(target, place), id, value);
    stockHasRoom = StockCount() < StockLimit;
    ShowReceivingPage(target, place);
}

std::pair<int32_t, int32_t> TDask_BuildShip::FindStockPart(uint16_t id, uint8_t value) const {
    for (int32_t page = 1; page <= Pages; ++page)
        for (int32_t place = 1; place <= PagePlaces; ++place) {
            const auto& r = Stock(page, place);
            if (r.filled && r.partId == id && r.value == value) return {page, place};
        }
    return {0, 0};
}

void TDask_BuildShip::RemoveStockPart(int32_t page, int32_t place) {
    if (page < 1 || page > Pages || place < 1 || place > PagePlaces) return;
    auto& rows = stock[static_cast<size_t>(page - 1)];
    // Closes the gap: removing place 3 of 5 moves 4 and 5 to 3 and 4, and the selection goes to 2.
    // For place 50 the moved range is empty. The last place is reset afterwards because the move
    // leaves a stale record there.
    std::move(rows.begin() + place, rows.end(), rows.begin() + (place - 1));
    rows.back() = ShipPartRecord{};
    auto& sel = selectedPlace[static_cast<size_t>(page - 1)];
    sel = static_cast<uint8_t>(place > 1 ? place - 1 : 1);
    shownPlace = sel;
    // The column loses its selection only when its page has become empty.
    if (!rows.front().filled && selectedColumn == page - firstVisiblePage + 1) selectedColumn = 0;
    stockHasRoom = StockCount() < StockLimit;
    LoadColumnPictures(firstVisiblePage);
}

// Keeps present and fittingClass, because the place still exists on the ship and RequestInstall
// compares its class with the next part.
void TDask_BuildShip::ClearSlot(int32_t place) {
    if (place < 1 || place > ShipPlaces) return;
    ShipPartRecord& r = Ship(place);
    r.partId = 0;
    r.value = 0;
    r.partName.clear();
    r.pictureName.clear();
    r.filled = 0;
}

void TDask_BuildShip::ClearWorker(int32_t place) {
    if (place < 1 || place > WorkerPlaces) return;
    Worker(place) = ShipPartRecord{};
    // Freed before loading because LoadPicture keeps the old picture when it fails, which would
    // leave the former part on show.
    workerPartPictures[static_cast<size_t>(place - 1)].reset();
    LoadPicture(workerPartPictures[static_cast<size_t>(place - 1)], "BEmpty");
    workerPictures[static_cast<size_t>(place - 1)].reset();
}

void TDask_BuildShip::OpenItemWindow() {
    if (!stockHasRoom) return notices::Notice("仓库已满，无法建造"_gbk);
    if (itemWindowOpen) return;
    // Set before the window is made, so a second call returns early.
    itemWindowOpen = true;
    shipyardwin::OpenItemWindow();
}

void TDask_BuildShip::ItemWindowClosed() {
    itemWindowOpen = false;
    itemPreview.reset();
}

// ---- money and materials ----

void TDask_BuildShip::SetCaptainMoney(int64_t money) {
    if (auto* role = find<Tzor_Role>()) role->SetAttribute(60, money);
}

void TDask_BuildShip::PayShipType(int32_t type) {
    if (type < 1 || type > 6) return;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const ShipRequirement& row = NewShipRequirementTable[static_cast<size_t>(type - 1)];
    const uint32_t cost = static_cast<uint32_t>(row.money) * 10000u;
    // Too little money ends the payment with no material taken either; it also keeps the unsigned
    // subtraction below from wrapping.
    if (role->Money() < cost) return;
    SetCaptainMoney(static_cast<int64_t>(role->Money() - cost));
    for (const auto& m : row.materials)
        if (m.item != 0) TakeItems(m.count, m.item);
}

void TDask_BuildShip::TakeItems(int32_t count, uint16_t item) {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    // Removes one piece per turn. When the first call returns 0, a second one with 20 as third
    // argument follows, so a count of 10 makes 10 to 20 calls.
    for (int32_t i = 0; i < count; ++i)
        if (role->RemoveItem(item, 0, 0, 200) == 0) role->RemoveItem(item, 0, 20, 200);
}

void TDask_BuildShip::TakeMaterials(uint8_t partId) {
    const auto* item = ShipItem(partId);
    if (!item) return;
    for (const auto& m : item->materials)
        if (m.item != 0) TakeItems(m.count, m.item);
}

// ---- job time ----

void TDask_BuildShip::ReportJobDone(int32_t workerPlace) {
    std::string payload;
    payload += static_cast<char>(berth);
    payload += static_cast<char>(workerPlace);
    SendCommand(4, payload);
}

bool TDask_BuildShip::JobTimeUp(int32_t workerPlace, uint32_t now) {
    // True for a place out of range, so the caller frees the bar.
    if (workerPlace < 1 || workerPlace > WorkerPlaces) return true;
    const auto i = static_cast<size_t>(workerPlace - 1);
    if (IsCaptain()) {
        ReportJobDone(workerPlace);
    } else if (!Worker(workerPlace).playerName.empty()) {
        auto* players = find<Tzor_PlayerManager>();
        std::string ownName;
        if (players)
            if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(OwnId()))) ownName = p->name;
        // The worker's name was stored cut to 16 bytes, so the own name is cut the same way;
        // otherwise a longer name would never match.
        if (!ownName.empty() && CutGbkWhole(ownName, 16) == Worker(workerPlace).playerName) {
            // Once, then again only after a pause: the server's answer (8 or 9) ends the job.
            if (!jobReported[i] || now - jobReportTick[i] >= JobReportRetryMs) {
                ReportJobDone(workerPlace);
                jobReported[i] = true;
                jobReportTick[i] = now;
            }
            // Leaves before the reset below, so the animation state stays until the server ends
            // the job.
            return false;
        }
    }
    stage[i] = 0;
    frame[i] = 0;
    stageTick[i] = 0;
    frameTick[i] = 0;
    if (IsCaptain() && ownWorkerPlace == workerPlace) ownWorkerPlace = 0;
    return true;
}

void TDask_BuildShip::RequestFinish() {
    if (itemWindowOpen || !IsCaptain()) return;
    // Built by count and character, so berth 0 is still sent as one byte.
    SendCommand(7, std::string(1, static_cast<char>(berth)));
}
