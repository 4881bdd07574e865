/*
 * Decodes headquarters messages: the first byte of the body selects a handler and the rest is its
 * payload. Handlers turn the payload into notices, lists for the window hooks, or changes to the
 * scene and the role. Each hook is tested before it is called, so a message can be handled with no
 * window attached. Values outside the accepted ranges raise RangeError, in some handlers after
 * part of the work is done. The layout mode links two messages: one sets it to 6 and a later one
 * moves it to 7.
 */
#include "handlers/hq_messages.h"


#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/headquarters_names.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "trade/quen_bank.h"

namespace {

// The size is tested before adding, so 1001 entries are accepted and the next one throws.
constexpr size_t BoxEntryCapacity = 1001;

// The list outlives the message, so a reference given to the show hook stays valid, though the
// next stored-items message clears and refills it.
std::vector<HeadquartersBoxEntry>& BoxEntries() {
    static std::vector<HeadquartersBoxEntry> entries;
    return entries;
}

// Gives 0 when the own character is not known, which lies outside the building maps and so counts
// as not inside.
int32_t OwnMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

void Bids(std::string_view payload) {
    HeadquartersHooks& h = TheHeadquartersHooks();
    // While the bids window is open a new list is dropped unread.
    if (h.bidsOpen && h.bidsOpen()) return;
    bytes::Cursor in(payload);
    const uint8_t site = in.U8();
    in.Require();
    // Called only for its range check: site 0 or 9 throws before any bid is read.
    BidTargetName(site);
    std::vector<HeadquartersBid> bids;
    while (!in.AtEnd()) {
        HeadquartersBid bid;
        bid.organisation = std::string(in.Text8());
        bid.amount = in.I64();
        in.Require();
        bids.push_back(std::move(bid));
    }
    if (h.showBids) h.showBids(site, bids);
}

void BidResult(std::string_view payload) {
    const std::string& site = BidTargetName(bytes::At(payload, 0));
    // Byte 0 is the site, byte 1 the result and the 64-bit bid starts at byte 2. Any result other
    // than 1 is announced as a failure.
    const uint8_t result = bytes::At(payload, 1);
    const int64_t bid = bytes::GetI64(payload, 2);
    notices::Notice("竞标「"_gbk + site + "」"_gbk + (result == 1 ? "成功"_gbk : "失败"_gbk) + "，目前最高标价："_gbk +
                    std::to_string(bid));
}

void Outbid(std::string_view payload) {
    const std::string& site = BidTargetName(bytes::At(payload, 0));
    // There is no result byte here, so the amount starts at byte 1.
    const int64_t amount = bytes::GetI64(payload, 1);
    notices::Notice("组织竞标「"_gbk + site + "」"_gbk + "被取代，退回标价钱："_gbk + std::to_string(amount));
}

void Layout(std::string_view payload) {
    const uint8_t action = bytes::At(payload, 0);
    HeadquartersHooks& h = TheHeadquartersHooks();
    auto* scene = find<Tzor_SceneCtrl>();
    if (action == 1) {
        std::vector<std::pair<uint8_t, uint16_t>> pieces;
        bytes::Cursor in(payload, 1);
        while (in.Remaining() >= 3) {
            // The kind is read in its own statement because C++ does not fix the order in which
            // call arguments are evaluated; two reads inside emplace_back could swap the fields.
            const uint8_t kind = in.U8();
            pieces.emplace_back(kind, in.U16());
        }
        if (h.showLayoutPieces) h.showLayoutPieces(IsHeadquartersBuildingMap(OwnMap()), pieces);
        // Advances only from 6, the mode set by action 2; any other mode is left as it is.
        if (scene && scene->headquartersLayoutMode == 6) scene->headquartersLayoutMode = 7;
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
        // Tested last, so the whole pieces are already shown and the cursor's action cancelled
        // when this throws. Seven bytes after the action make two pieces and leave one byte over.
        if (!in.AtEnd()) throw RangeError("headquarters layout: a cut piece");
    } else if (action == 2) {
        const int32_t id = bytes::GetI32(payload, 1);
        if (id < 0) throw RangeError("headquarters layout: negative id");
        auto* players = find<Tzor_PlayerManager>();
        const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
        // A player missing from the directory gives no notice and leaves the layout mode
        // unchanged.
        if (!p) return;
        notices::Notice(p->GetName() + "正在布置总坛"_gbk);
        if (scene) scene->headquartersLayoutMode = 6;
    }
}

void BuildingStock(std::string_view payload) {
    // Stock of another map is ignored, for instance when the player has moved on since.
    if (bytes::GetU16(payload, 0) != OwnMap()) return;
    const std::string_view rest = bytes::Slice(payload, 6, payload.size() - 6);
    HeadquartersHooks& h = TheHeadquartersHooks();
    // With the window already open the entries are not decoded; only the refresh below runs.
    if (!(h.buildingStockOpen && h.buildingStockOpen())) {
        const bool inside = IsHeadquartersBuildingMap(OwnMap());
        std::vector<HeadquartersStockEntry> entries;
        bytes::Cursor in(rest);
        while (in.Remaining() >= 5) {
            HeadquartersStockEntry e;
            e.kind = in.U8();
            e.count = in.U16();
            e.value = in.U16();
            // Some kinds are left out of the list, but only while the player stands on a building
            // map.
            if (!(inside && IsHiddenStoreKind(e.kind))) entries.push_back(e);
        }
        if (h.showBuildingStock) h.showBuildingStock(entries);
    }
    if (h.refreshBuildingStock) h.refreshBuildingStock();
}

void LaidOut(std::string_view payload) {
    std::vector<HeadquartersLaidPiece> pieces;
    bytes::Cursor in(payload);
    while (in.Remaining() >= 3) {
        HeadquartersLaidPiece piece;
        piece.kind = in.U8();
        piece.column = in.U8();
        piece.row = in.U8();
        pieces.push_back(piece);
    }
    // An empty list is passed on as well, so the hook also hears of a layout without pieces.
    if (auto& apply = TheHeadquartersHooks().applyLayout) apply(pieces);
}

void StoredItems(std::string_view payload) {
    (void)bytes::At(payload, 0);
    // The refusal only adds a notice here; the entries are still read and shown, whereas message 9
    // skips its window.
    if (bytes::At(payload, 1) == 1) notices::Notice("你无权使用此柜"_gbk);
    std::vector<HeadquartersBoxEntry>& entries = BoxEntries();
    entries.clear();
    std::vector<HeadquartersBoxEntry> flat;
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
    for (const HeadquartersBoxEntry& e : entries) {
        if (e.count == 0) throw RangeError("headquarters box: an entry of none");
        // Repeats an entry once per piece: counts 2 and 3 make two entries but five flat ones. The
        // hook receives both forms.
        flat.insert(flat.end(), e.count, e);
    }
    if (flat.empty()) notices::Notice("您没有任何物品"_gbk);
    if (auto& show = TheHeadquartersHooks().showStoredItems) show(entries, flat);
}

void Stored() {
    // The bank's item waiting for the store answer.
    const auto* visit = find<TQuen_BankHandle>();
    if (!visit || visit->PendingItem.item == 0) return;
    // The answer carries no item, so the one remembered by the bank tells which item to name and
    // take from the bag.
    const uint16_t item = visit->PendingItem.item, value = visit->PendingItem.value;
    const uint8_t uses = visit->PendingItem.uses;
    const auto* items = find<Tzor_ItemTable>();
    // Cut to 78 bytes without splitting a double-byte character; without an item table the notice
    // simply has no name.
    notices::Notice(CutGbkWhole("您已经成功存入"_gbk + (items ? items->NameOf(item) : std::string()), 78));
    if (auto* role = find<Tzor_Role>()) role->RemoveItem(item, value, 0, uses);
}

}  // namespace

HeadquartersHooks& TheHeadquartersHooks() {
    static HeadquartersHooks hooks;
    return hooks;
}

const std::string& BidTargetName(uint8_t site) {
    if (site < 1 || site > 8) throw RangeError("headquarters site outside 1..8");
    return HeadquartersName(site);
}

bool IsHeadquartersBuildingMap(int32_t map) { return map >= 9606 && map <= 9613; }

bool IsHiddenStoreKind(uint8_t kind) {
    switch (kind) {
        case 2: case 12: case 13: case 42: case 75: case 76: case 79: return true;
        default: return kind >= 81 && kind <= 90;
    }
}


void HandleHeadquartersMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    // A view into body, so anything that needs the payload after this call must copy it. A body of
    // one byte gives an empty payload.
    const std::string_view payload = std::string_view(body).substr(1);
    HeadquartersHooks& h = TheHeadquartersHooks();
    switch (sub) {
        case 1: Bids(payload); break;
        case 2: BidResult(payload); break;
        case 3: Outbid(payload); break;
        case 4:
            // An open stock window is updated in place; otherwise the show hook receives the same
            // payload.
            if (h.stockOpen && h.stockOpen()) {
                if (h.updateStock) h.updateStock(payload);
            } else if (h.showStock) {
                h.showStock(payload);
            }
            break;
        case 5: Layout(payload); break;
        case 6: {
            const uint8_t result = bytes::At(payload, 0);
            if (result == 1) notices::Notice("布置总坛成功"_gbk);
            else if (result == 2) {
                notices::Notice("布置总坛失败"_gbk);
                // A failed layout starts again at once; results other than 1 and 2 pass without a
                // notice.
                if (h.startLayout) h.startLayout();
            }
            break;
        }
        case 7: BuildingStock(payload); break;
        case 8: LaidOut(payload); break;
        case 9:
            (void)bytes::At(payload, 0);
            if (bytes::At(payload, 1) == 1) notices::Notice("你无权使用此柜"_gbk);
            else if (h.showBoxChoice) h.showBoxChoice();
            break;
        case 10: StoredItems(payload); break;
        case 11: Stored(); break;
        case 12: notices::Notice("您已经成功提出"_gbk); break;
        // Unknown message numbers are ignored without an error.
        default: break;
    }
}
