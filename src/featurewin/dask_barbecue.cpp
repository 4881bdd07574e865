/*
 * Runs the roasting window, which keeps two lists: the food in the bag and the items on the grill.
 * Open fills both, looks up the camp fire and shows the window. A grid cell finds its record
 * through the scroll row, and letting a dragged cell go leads through DropAt to PutOnGrill, which
 * sends a request. Neither that request nor a click on a spot changes the grill list;
 * SetGrillList, AddGrillItem and RemoveGrillItem do. GrillItems and GrillNames run in parallel and
 * have to change together.
 */
#include "featurewin/dask_barbecue.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/feature_event_state.h"
#include "featurewin/org_window_kit.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/man_util.h"
#include "world/objects/world_objects.h"

namespace {

// Serves both as the bag page number and as the index into FirstRow.
constexpr int32_t BbFoodPage = 4;

std::string BbItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

UiPoint BbCorner(const Tzor_GrBasic& c) {
    const UiPoint o = c.Origin();
    return {o.x + c.left, o.y + c.top};
}

// The camp fire's frame onto the back surface at a fixed screen point; black pixels stay out.
void BbBlitFrame(const Tzor_Mem8bit* pic, int32_t x, int32_t y, const WorldObjectRect& r) {
    if (!pic || !pic->Loaded) return;
    platform::Surface& back = platform::BackSurface();
    const platform::PixelView v = back.View();
    if (v.Empty()) return;
    // The picture works directly on the back surface's pixels, so the frame appears there without
    // a copy back.
    Tzor_PlainPic target;
    target.Borrow(v.pixels, v.width, v.height, v.pitch);
    target.DrawRect(x, y, *pic, {r.left, r.top, r.right, r.bottom}, true);
}

}  // namespace

// ---- grid cells ----

TDask_BarbeImage::TDask_BarbeImage(TDask_Barbecue* owner, int32_t aColumn, int32_t aRow)
    : Tzor_Image(owner), column(aColumn), row(aRow), owner_(owner) {}

// With first row 2, the cell at row 1, column 3 shows record (2 + 1) * 5 + 3 = 18. Numbers from
// RoastableCount up to the capacity are still returned; Draw and PutOnGrill check the count.
int32_t TDask_BarbeImage::Slot() const {
    const int32_t slot = (owner_->FirstRow[BbFoodPage] + row) * 5 + column;
    return slot >= 0 && slot < TDask_Barbecue::RoastableCapacity ? slot : -1;
}

void TDask_BarbeImage::Draw() {
    const int32_t slot = Slot();
    const TDask_Barbecue::Roastable* r = slot >= 0 ? &owner_->Roastables[static_cast<size_t>(slot)] : nullptr;
    // A dragged cell hands its icon to the menu handler and draws nothing itself. It leaves before
    // hidden is touched, so hidden still tells MouseUp whether the cell showed food when the drag
    // began.
    if (dragging) {
        if (auto* windows = find<Tzor_MenuHandler>(); windows && r) windows->draggedIcon = r->item;
        return;
    }
    // Starts out hidden on each draw and is shown again once an icon has been painted, so an empty
    // cell cannot be dropped on the fire.
    hidden = true;
    picture = 0;
    // Cells past the list, food in use (state 16 and up) and food already asked for stay empty.
    if (!r || slot >= owner_->RoastableCount || r->item == 0 || (r->state & 0x7F) >= 16 ||
        r->availability != TDask_Barbecue::Available)
        return;
    const UiPoint at = BbCorner(*this);
    Painter().DrawItemIcon(at.x, at.y, r->item, true);
    hidden = false;
    picture = r->item;
}

void TDask_BarbeImage::MouseDown(uint8_t shift, int32_t x, int32_t y) { Tzor_Image::MouseDown(shift, x, y); }

// The drop is judged where the pointer is let go, in screen coordinates.
void TDask_BarbeImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
    // Read before the base handler runs, since that may end the drag.
    const bool wasShown = !hidden && dragging;
    Tzor_Image::MouseUp(shift, x, y);
    const auto* windows = find<Tzor_MenuHandler>();
    if (wasShown && windows && Parent() == owner_) owner_->DropAt(Slot(), windows->pointerX, windows->pointerY);
}

// ---- the window ----

TDask_Barbecue::TDask_Barbecue() {
    SetBounds(110, 50, 599, 422);
    picture = orgwin::Pic("merc02");
    for (int32_t c = 0; c < 5; ++c)
        for (int32_t r = 0; r < 4; ++r) {
            // Cells are stored column by column: column 2, row 1 is cell 9, at 380, 170 in the
            // window.
            auto* cell = new TDask_BarbeImage(this, c, r);
            cell->SetBounds(300 + 40 * c, 130 + 40 * r, 36, 36);
            cell->visible = cell->enabled = true;
            cells[static_cast<size_t>(c * 4 + r)] = cell;
        }
    scrollBar = new Tzor_ScrollBar(this);
    scrollBar->SetBounds(501, 128, 26, 166);
    UseItemListScrollLook(*scrollBar, 110);
    // Moving the bar changes just the first row; the cells pick it up through Slot when they are
    // next drawn.
    scrollBar->OnChange = [this] { FirstRow[BbFoodPage] = std::clamp(scrollBar->position, 0, MaxRow); };
    closeButton = new Tzor_Button(this);
    closeButton->SetBounds(555, 28, 16, 16);
    closeButton->picture = orgwin::Pic("cls002");
    closeButton->visible = closeButton->enabled = true;
    closeButton->OnClick = [this] { Close(); };
}

TDask_Barbecue::~TDask_Barbecue() { forget<TDask_Barbecue>(this); }

// The id goes into the take-off request, while the slot finds the fire's object for drawing and
// roasting. The food has to be collected before SetUpScroll, which works out the rows from its
// count.
void TDask_Barbecue::Open(const std::vector<uint16_t>& list, int32_t campfireId) {
    SetGrillList(list);
    CampfireId = campfireId;
    const auto* table = find<TDask_ItemNpcManager>();
    CampfireSlot = table ? table->FindObject(campfireId, TDask_ItemNpc::Campfire) : -1;
    CollectRoastables();
    SetUpScroll();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// The list must not be the window's own GrillItems, which is emptied before the copy starts.
void TDask_Barbecue::SetGrillList(const std::vector<uint16_t>& list) {
    GrillItems.clear();
    GrillNames.clear();
    for (uint16_t item : list) {
        GrillItems.push_back(item);
        GrillNames.push_back(BbItemName(item));
    }
}

void TDask_Barbecue::AddGrillItem(uint16_t item) {
    GrillItems.push_back(item);
    GrillNames.push_back(BbItemName(item));
    // Rebuilding from the bag also drops the Requested marks, so food still lying there can be
    // dragged again.
    CollectRoastables();
}

void TDask_Barbecue::RemoveGrillItem(uint16_t item) {
    const auto at = std::find(GrillItems.begin(), GrillItems.end(), item);
    if (at == GrillItems.end()) return;
    // The name goes first, because erasing from GrillItems makes the iterator that gives the index
    // invalid.
    GrillNames.erase(GrillNames.begin() + (at - GrillItems.begin()));
    GrillItems.erase(at);
}

// Starts from an empty list, so without a role no food is shown. It stops at the page's length,
// the slots it can hold or the list's capacity, whichever comes first.
void TDask_Barbecue::CollectRoastables() {
    Roastables = {};
    RoastableCount = 0;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const BagPage& page = role->Page(BbFoodPage);
    const int32_t length = std::min(page.length, BagPage::Slots);
    for (int32_t i = 0; i < length && RoastableCount < RoastableCapacity; ++i) {
        const InventorySlot& s = page.slots[static_cast<size_t>(i)];
        if (s.item == 0 || !TDask_ItemNpcManager::IsRoastable(s.item)) continue;
        // States 0 and 128 are available. Any other, such as 5, keeps its place in the list but
        // its cell stays empty.
        const uint8_t availability = (s.state != 0 && s.state != 128) ? NotAvailable : Available;
        Roastables[static_cast<size_t>(RoastableCount++)] = {s.item, s.value, s.uses, s.state, availability};
    }
}

void TDask_Barbecue::SetUpScroll() {
    // Rounds up: 23 foods need (23 + 4) / 5 = 5 rows, so MaxRow is 4 and the last row can be
    // scrolled to the top. If the list has shrunk, a first row of 6 is pulled back to 4.
    const int32_t rows = (RoastableCount + 4) / 5;
    MaxRow = rows > 0 ? rows - 1 : 0;
    FirstRow[BbFoodPage] = std::clamp(FirstRow[BbFoodPage], 0, MaxRow);
    scrollBar->SetMax(MaxRow);
    scrollBar->SetPosition(FirstRow[BbFoodPage]);
}

// The right and bottom edges are outside the box: the first spot covers 132 to 175 across and 92
// to 135 down, counted from the window's corner.
int32_t TDask_Barbecue::GrillSpotAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < Spots; ++i) {
        const int32_t sx = left + SpotPlaces[static_cast<size_t>(i)][0], sy = top + SpotPlaces[static_cast<size_t>(i)][1];
        if (x >= sx && x < sx + 44 && y >= sy && y < sy + 44) return i;
    }
    return -1;
}

void TDask_Barbecue::DropAt(int32_t slot, int32_t x, int32_t y) {
    // The fire's box is in fixed screen coordinates, like the places where DrawCampfire paints.
    // With the window at 110, 50 it spans 131 to 236 across and 136 to 278 down inside it. Which
    // spot was hit is not passed on.
    const bool onFire = x >= 241 && x < 347 && y >= 186 && y < 329;
    if (GrillSpotAt(x, y) != -1 || onFire) PutOnGrill(slot);
}

void TDask_Barbecue::PutOnGrill(int32_t slot) {
    if (GrillItems.size() >= static_cast<size_t>(Spots)) return;
    if (slot < 0 || slot >= RoastableCount) return;
    const auto* table = find<TDask_ItemNpcManager>();
    const TDask_ItemNpc* fire = table ? table->GetObject(CampfireSlot) : nullptr;
    if (!fire) return;  // the window closes on the next frame
    Roastable& r = Roastables[static_cast<size_t>(slot)];
    // Marked after the fire is found, so food is not hidden without a request going out. The mark
    // empties the cell on its next draw, which keeps the same food from being dragged twice.
    r.availability = Requested;
    TDask_ItemNpcManager::SendRoast(fire->Id, r.item, r.value, r.uses);
}

void TDask_Barbecue::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // GrillSpotAt expects a screen point, so the pointer's own position replaces the arguments.
    if (const auto* windows = find<Tzor_MenuHandler>()) x = windows->pointerX, y = windows->pointerY;
    ClickedEntry = -1;
    for (size_t i = 0; i < GrillItems.size() && i < static_cast<size_t>(Spots); ++i)
        if (GrillSpotAt(x, y) == static_cast<int32_t>(i)) {
            ClickedEntry = static_cast<int32_t>(i);
            // Forgetting the hovered spot makes Update show its tip again if the pointer stays
            // there.
            HoverEntry = -1;
            break;
        }
    if (ClickedEntry < 0) return;
    const uint16_t item = GrillItems[static_cast<size_t>(ClickedEntry)];
    const auto* role = find<Tzor_Role>();
    const auto* table = find<Tzor_ItemTable>();
    if (!role || !table) return;
    // Reaching the maximum load exactly is allowed: with 95 of 100 carried, an item of weight 5
    // passes and one of 6 gives the notice.
    if (role->GetMaxLoad() < role->GetCarriedWeight() + table->WeightOf(item)) return notices::Notice("负重不足"_gbk, 0);
    if (!IsThirdBagItemKind(table->KindOf(item))) return;
    std::string payload;
    // The request names the fire and the item, not the spot. The entry stays on the grill until
    // RemoveGrillItem is called.
    bytes::PutI32(payload, CampfireId);
    bytes::PutU16(payload, item);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(21, payload);
}

void TDask_Barbecue::Close() {
    // A second call does nothing, so the closing command is sent once.
    if (closing) return;
    closing = true;
    if (auto* state = find<FeatureEventState>()) state->lastUsedItem = 0;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(19, {});
    GrillItems.clear();
    GrillNames.clear();
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    CloseFormLater(this);
}

void TDask_Barbecue::DrawCampfire() {
    const auto* table = find<TDask_ItemNpcManager>();
    const TDask_ItemNpc* fire = table ? table->GetObject(CampfireSlot) : nullptr;
    // The slot may hold an object of another kind, which must not be painted as a fire.
    if (!fire || fire->Kind != TDask_ItemNpc::Campfire) return;
    if (fire->State <= 2)
        BbBlitFrame(table->pictures.fires[fire->State].get(), 250, fire->State == 0 ? 210 : 258, fire->SourceRect);
    // Variants 1 to 5 use grill pictures 0 to 4, and any other value draws no grill. Painted after
    // the fire, so the grill lies over it.
    if (fire->Variant >= 1 && fire->Variant <= 5)
        BbBlitFrame(table->pictures.grills[static_cast<size_t>(fire->Variant - 1)].get(), 230, 180, fire->SourceRect2);
}

// Paints from back to front and leaves the spots empty; Update adds the item icons on top.
void TDask_Barbecue::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    DrawCampfire();
    paint.DrawPicRect(orgwin::Pic("merc08"), left + 297, top + 127, {188, 32, 392, 200}, true);
    paint.DrawPic(orgwin::Pic("itmscrl"), left + 500, top + 127, true);
    const int32_t cell = orgwin::Pic("itmcell");
    for (const auto& spot : SpotPlaces) paint.DrawPic(cell, left + spot[0], top + spot[1], true);
}

// The entry must be below both Spots and the size of GrillItems, as the loop in Update ensures.
void TDask_Barbecue::ShowSpotTip(int32_t entry) {
    const auto& spot = SpotPlaces[static_cast<size_t>(entry)];
    if (auto* info = find<Tzor_ItemInfoForm>())
        info->ShowItem(GrillItems[static_cast<size_t>(entry)], 0, 200, left + spot[0] - 10, top + spot[1] - 144, -1);
}

void TDask_Barbecue::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    bool anyUnder = false;
    for (size_t i = 0; i < GrillItems.size() && i < static_cast<size_t>(Spots); ++i) {
        const auto& spot = SpotPlaces[i];
        const int32_t sx = left + spot[0], sy = top + spot[1];
        if (GrillSpotAt(manager.pointerX, manager.pointerY) == static_cast<int32_t>(i)) {
            anyUnder = true;
            // The tip is opened when the pointer reaches another spot, not again on every frame it
            // rests there.
            if (static_cast<int32_t>(i) != HoverEntry) {
                ShowSpotTip(static_cast<int32_t>(i));
                HoverEntry = static_cast<int32_t>(i);
            }
        }
        Painter().DrawItemIcon(sx + 3, sy + 3, GrillItems[i], true);
    }
    const bool inPanel = manager.pointerX >= left + 297 && manager.pointerX < left + 501 &&
                         manager.pointerY >= top + 127 && manager.pointerY < top + 295;
    // Leaving a spot closes its tip, except over the food panel, where HoverEntry and the popup
    // stay as they are until the pointer moves off it.
    if (!anyUnder && HoverEntry != -1 && !inPanel) {
        HoverEntry = -1;
        manager.OpenPopup(nullptr);
    }
    RecordWhenUnderPointer(manager);
    // The cells, scroll bar and close button are updated after the window has painted, so they
    // appear above its pictures.
    for (TDask_BarbeImage* c : cells) c->Update(manager);
    scrollBar->Update(manager);
    closeButton->Update(manager);
}
