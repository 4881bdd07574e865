/*
 * Handles the messages of the organisation's headquarters. HandleHeadquartersMessage strips the
 * sub-code and passes the rest to a function that shows a notice or fills a window. Laying out is
 * a round trip: StartHeadquartersLayout sends the request, Layout opens the editor when the answer
 * grants it, and a failed result sends the request again. The box shares the bank's state: its
 * contents go into the bank handle's entries, and a stored item is taken from the bank's pending
 * item.
 */
#include "housing/handlers/hq_messages.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "featurewin/dask_itemform.h"
#include "featurewin/hq_building_menu.h"
#include "housing/house_draw.h"
#include "housing/hq_editor.h"
#include "housing/hq_interior.h"
#include "housing/windows/vosk_boxselect.h"
#include "housing/windows/vosk_zone.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/headquarters_names.h"
#include "world/zor_man.h"
#include "world/society_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"
#include "trade/quen_bank.h"
#include "trade/windows/bank_forms.h"

namespace {

// One five-byte record of the building stock: kind, then count and value as 16-bit numbers.
struct HeadquartersStockEntry {
    uint8_t kind = 0;
    uint16_t count = 0, value = 0;
};
// One six-byte record of the box, with its fields in the order in which StoredItems reads them.
struct HeadquartersBoxEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, count = 0;
};

// Tested before a record is read, so 1001 entries pass and the 1002nd throws.
constexpr size_t BoxEntryCapacity = 1001;

// The list outlives the message that filled it, so StoredItems has to clear it before reading new
// records.
std::vector<HeadquartersBoxEntry>& BoxEntries() {
    static std::vector<HeadquartersBoxEntry> entries;
    return entries;
}

// Gives 0 when there is no own character.
int32_t OwnMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

// An open list is not refreshed: the second list is dropped.
void Bids(std::string_view payload) {
    SocietyServices& society = TheSocietyServices();
    if (society.HeadquartersBidsOpen()) return;
    bytes::Cursor in(payload);
    const uint8_t site = in.U8();
    in.Require();
    // Throws for a site outside 1..8, before any bid is read.
    const std::string& name = BidTargetName(site);
    std::vector<std::pair<std::string, int64_t>> bids;
    while (!in.AtEnd()) {
        std::string organisation(in.Text8());
        const int64_t amount = in.I64();
        // Called inside the loop, before the bid joins the list; the window is opened after the
        // last one has been read.
        in.Require();
        bids.emplace_back(std::move(organisation), amount);
    }
    society.ShowHeadquartersBids(name, bids);
}

// The donated material totals (i32 each) fill the open window anew, or open it in mode 1.
void DonatedStock(std::string_view payload) {
    if (auto* w = find<TDask_ItemForm>()) return w->UpdateStock(payload);
    FormInstance<TDask_ItemForm>(uint8_t{1}).ShowStock(payload);
}

// The building toolbar with the pieces left (two buttons hidden inside the headquarters buildings), the
// headquarters layout chosen and no piece kind picked; the editor keeps the stock of each category.
void ShowLayoutPieces(const std::vector<std::pair<uint8_t, uint16_t>>& pieces) {
    auto* draw = find<TVosk_KDraw>();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!draw) return;
    TVosk_ZoneWorkForm& bar = TVosk_ZoneWorkForm::Open(*draw);
    bar.LayOutForPlace();
    for (const auto& [kind, amount] : pieces) bar.editor.SetCategoryStock(kind, amount);
    KInteriorEngine& e = *draw->engine;
    // Copies the current layout into the working one and throws RangeError when a record does not
    // fit the editor. It runs before the scene kind, the selection and the edit mode change, so a
    // refused layout leaves those three as they were.
    e.BeginEditing();
    if (scene && scene->sceneKind == 6) scene->sceneKind = 7;
    e.SelectFurnitureKind(0);
    e.EditMode = HqPlace;
    if (auto* map = find<Tzor_MapCtrl>()) e.Grid.SetView(map->viewX, map->viewY);
    // Comes last, when the category stock, the selected kind and the edit mode are in place.
    bar.RefreshList();
}

// The payload holds the site at 0, the result at 1 and the highest bid from 2 on. Results other
// than 1 are told as a failure.
void BidResult(std::string_view payload) {
    const std::string& site = BidTargetName(bytes::At(payload, 0));
    const uint8_t result = bytes::At(payload, 1);
    const int64_t bid = bytes::GetI64(payload, 2);
    notices::Notice("竞标「"_gbk + site + "」"_gbk + (result == 1 ? "成功"_gbk : "失败"_gbk) + "，目前最高标价："_gbk +
                    std::to_string(bid));
}

void Outbid(std::string_view payload) {
    const std::string& site = BidTargetName(bytes::At(payload, 0));
    const int64_t amount = bytes::GetI64(payload, 1);
    notices::Notice("组织竞标「"_gbk + site + "」"_gbk + "被取代，退回标价钱："_gbk + std::to_string(amount));
}

void Layout(std::string_view payload) {
    const uint8_t action = bytes::At(payload, 0);
    auto* scene = find<Tzor_SceneCtrl>();
    if (action == 1) {
        std::vector<std::pair<uint8_t, uint16_t>> pieces;
        bytes::Cursor in(payload, 1);
        while (in.Remaining() >= 3) {
            // Read into a variable of its own because C++ does not fix the order in which function
            // arguments are evaluated; two reads inside the call could swap kind and amount.
            const uint8_t kind = in.U8();
            pieces.emplace_back(kind, in.U16());
        }
        ShowLayoutPieces(pieces);
        if (scene && scene->headquartersLayoutMode == 6) scene->headquartersLayoutMode = 7;
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
        // Tested after the whole pieces have been used: with 7 bytes of records the toolbar opens
        // with two pieces, then the byte left over throws.
        if (!in.AtEnd()) throw RangeError("headquarters layout: a cut piece");
    } else if (action == 2) {
        const int32_t id = bytes::GetI32(payload, 1);
        if (id < 0) throw RangeError("headquarters layout: negative id");
        auto* players = find<Tzor_PlayerManager>();
        const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
        // A player who is not known here gives no notice and leaves the layout mode alone.
        if (!p) return;
        notices::Notice(p->GetName() + "正在布置总坛"_gbk);
        // Mode 6 lasts until an answer with action 1 turns it into 7.
        if (scene) scene->headquartersLayoutMode = 6;
    }
}

void BuildingStock(std::string_view payload) {
    // Stock of a map other than the one the own character stands on is ignored.
    if (bytes::GetU16(payload, 0) != OwnMap()) return;
    // The records start at offset 6; bytes 2 to 5 are not read.
    const std::string_view rest = bytes::Slice(payload, 6, payload.size() - 6);
    // A store window already on screen keeps its entries and the records are not parsed;
    // FillStockList at the end still runs for it.
    if (const auto* w = find<TVosk_ZoneStoreForm>(); !(w && w->visible)) {
        const bool inside = IsHeadquartersBuildingMap(OwnMap());
        std::vector<HeadquartersStockEntry> entries;
        bytes::Cursor in(rest);
        while (in.Remaining() >= 5) {
            HeadquartersStockEntry e;
            e.kind = in.U8();
            e.count = in.U16();
            e.value = in.U16();
            // Hidden kinds are dropped inside the headquarters buildings: kind 85 is left out on
            // map 9606 but listed on map 9600.
            if (!(inside && IsHiddenStoreKind(e.kind))) entries.push_back(e);
        }
        if (auto* draw = find<TVosk_KDraw>()) {
            TVosk_ZoneStoreForm& store = TVosk_ZoneStoreForm::Open(*draw);
            store.entries.clear();
            for (const HeadquartersStockEntry& e : entries) store.AddStockEntry(e.kind, e.count, e.value);
        }
    }
    if (auto* store = find<TVosk_ZoneStoreForm>()) store->FillStockList();
}

// The laid-out buildings (kind, column, row) replace the old ones, then the fixed pieces and the blocking
// grid.
void LaidOut(std::string_view payload) {
    std::vector<TVosk_KDraw::Placed> pieces;
    bytes::Cursor in(payload);
    // One or two bytes left after the last whole record are ignored here, whereas Layout throws on
    // them.
    while (in.Remaining() >= 3) {
        const uint8_t kind = in.U8();
        const uint8_t column = in.U8();
        pieces.push_back({kind, column, in.U8()});
    }
    if (auto* draw = find<TVosk_KDraw>()) draw->ApplyLayout(pieces);
}

std::string BoxLine(const HeadquartersBoxEntry& e) {
    const auto* items = find<Tzor_ItemTable>();
    char name[64];
    // The padding counts bytes, not characters: a name of four two-byte characters gets seven
    // spaces. Names beyond 63 bytes are cut by the buffer.
    std::snprintf(name, sizeof name, "%-15s", items ? items->NameOf(e.item).c_str() : "");
    return name + std::string(" X ") + std::to_string(e.count);
}

// The headquarters box answers through the bank's withdrawal list; an empty box hides the
// received-objects window.
void ShowBoxItems(const std::vector<HeadquartersBoxEntry>& entries, bool empty) {
    TQuen_BankHandle& bank = GetBankHandle();
    bank.EntryCount = 0;
    std::vector<std::string> lines;
    for (const HeadquartersBoxEntry& e : entries) {
        // The bank's array sets the limit. Entries beyond it are neither stored nor listed, which
        // keeps line n and bank entry n about the same item.
        if (bank.EntryCount >= static_cast<int32_t>(TQuen_BankHandle::MaxEntries)) break;
        // The bank's entry takes the count before the value, unlike the box record.
        bank.Entries[static_cast<size_t>(bank.EntryCount++)] = {e.item, e.count, e.value, e.uses};
        lines.push_back(BoxLine(e));
    }
    if (empty) return bankvisit::HideStoredItems();
    bankvisit::ShowStoredItems(lines);
}

void ShowBoxChoice() {
    const auto* windows = find<Tzor_MenuHandler>();
    TVosk_BoxSelectMenu::Open(windows ? windows->pointerX : 300, windows ? windows->pointerY : 200);
}

void StoredItems(std::string_view payload) {
    (void)bytes::At(payload, 0);
    if (bytes::At(payload, 1) == 1) notices::Notice("你无权使用此柜"_gbk);
    std::vector<HeadquartersBoxEntry>& entries = BoxEntries();
    entries.clear();
    size_t copies = 0;
    bytes::Cursor in(payload, 2);
    while (in.Remaining() >= 6) {
        if (entries.size() >= BoxEntryCapacity) throw RangeError("headquarters box: more than 1001 entries");
        HeadquartersBoxEntry e;
        e.item = in.U16();
        e.value = in.U16();
        e.uses = in.U8();
        e.count = in.U8();
        entries.push_back(e);
    }
    // Every entry is checked before ShowBoxItems runs, so an entry of none throws while the bank's
    // list is still the old one. As each count is at least 1, a total of 0 means that no record
    // came.
    for (const HeadquartersBoxEntry& e : entries) {
        if (e.count == 0) throw RangeError("headquarters box: an entry of none");
        copies += e.count;
    }
    if (copies == 0) notices::Notice("您没有任何物品"_gbk);
    ShowBoxItems(entries, copies == 0);
}

void Stored() {
    // The bank's item waiting for the store answer.
    const auto* visit = find<TQuen_BankHandle>();
    // Item 0 means that nothing is waiting to be stored.
    if (!visit || visit->PendingItem.item == 0) return;
    const uint16_t item = visit->PendingItem.item, value = visit->PendingItem.value;
    const uint8_t uses = visit->PendingItem.uses;
    const auto* items = find<Tzor_ItemTable>();
    notices::Notice(CutGbkWhole("您已经成功存入"_gbk + (items ? items->NameOf(item) : std::string()), 78));
    // The item leaves the role here, on the answer; value and uses go along with the item number
    // to tell which one is meant.
    if (auto* role = find<Tzor_Role>()) role->RemoveItem(item, value, 0, uses);
}

}  // namespace

void StartHeadquartersLayout() {
    const int32_t map = OwnMapNumber();
    // Dividing by 100 accepts maps 9600 to 9799: 9613 gives 96 and passes, 9800 gives 98 and is
    // refused with the notice.
    if (map / 100 != 96 && map / 100 != 97) return notices::Notice("在总坛内才能布置"_gbk, 0);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendComposeCommand(4, static_cast<uint16_t>(map), {});
}

const std::string& BidTargetName(uint8_t site) {
    if (site < 1 || site > 8) throw RangeError("headquarters site outside 1..8");
    return HeadquartersName(site);
}

bool IsHeadquartersBuildingMap(int32_t map) { return map >= 9606 && map <= 9613; }

// Seven single kinds and the range 81 to 90 are hidden: 42 and 85 are, 43 is not.
bool IsHiddenStoreKind(uint8_t kind) {
    switch (kind) {
        case 2: case 12: case 13: case 42: case 75: case 76: case 79: return true;
        default: return kind >= 81 && kind <= 90;
    }
}


void HandleHeadquartersMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    // A body of the sub-code alone leaves an empty view, which is enough for 11 and 12, as they
    // read no payload.
    const std::string_view payload = std::string_view(body).substr(1);
    switch (sub) {
        case 1: Bids(payload); break;
        case 2: BidResult(payload); break;
        case 3: Outbid(payload); break;
        case 4: DonatedStock(payload); break;
        case 5: Layout(payload); break;
        case 6: {
            const uint8_t result = bytes::At(payload, 0);
            if (result == 1) notices::Notice("布置总坛成功"_gbk);
            else if (result == 2) {
                notices::Notice("布置总坛失败"_gbk);
                // A failed layout asks again at once; the player gets the toolbar back when the
                // answer arrives as sub-code 5 with action 1.
                StartHeadquartersLayout();
            }
            break;
        }
        case 7: BuildingStock(payload); break;
        case 8: LaidOut(payload); break;
        case 9:
            (void)bytes::At(payload, 0);
            if (bytes::At(payload, 1) == 1) notices::Notice("你无权使用此柜"_gbk);
            else ShowBoxChoice();
            break;
        case 10: StoredItems(payload); break;
        case 11: Stored(); break;
        case 12: notices::Notice("您已经成功提出"_gbk); break;
        default: break;
    }
}
