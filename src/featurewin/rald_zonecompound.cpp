/*
 * Lets the player pair a necklace with a stone and sends the pair to the server. Start fills the
 * bag list with what the current map allows. Drops run through the Accept functions, which record
 * the pair in necklace and stone, and dropping an item back on the list clears its slot. Confirm
 * builds the request from those two records, not from the grids, so record and slot have to change
 * together.
 */
#include "featurewin/rald_zonecompound.h"

#include <algorithm>
#include <string>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/hq_building_menu.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

// A slot is a grid of exactly one cell, which is why ZcEmpty only deals with cell (0, 0).
TDask_Grid* ZcSlotGrid(Tzor_GrBasic* parent, int32_t x, uint8_t id) {
    auto* g = new TDask_Grid(parent);
    g->SetBounds(x, 322, 38, 38);
    g->visible = g->enabled = true;
    g->SetPicture("market03");
    g->Setup(1, 1, 0, id);
    return g;
}

// Does nothing when the slot or its cell is missing.
void ZcEmpty(TDask_Grid* slot) {
    if (auto* cell = slot ? slot->CellAt(0, 0) : nullptr) *cell = TDask_Grid::GridCell{};
}

}  // namespace

std::pair<uint16_t, uint16_t> Trald_ZoneCompound::NecklaceAndStoneOf(int32_t map) {
    if (!IsHeadquartersMap(map)) return {0, 0};
    // Headquarters 1..4 have their own pair; the rest share the fifth.
    const int32_t k = std::min(HeadquartersOfMap(map), 5) - 1;
    // Headquarters 3 gives k = 2, so 24036 and 44039; headquarters 7 is cut to 5 and gives 24038
    // and 44041.
    return {static_cast<uint16_t>(FirstNecklace + k), static_cast<uint16_t>(FirstStone + k)};
}

// Start runs on every call, so opening an open window again refills its list.
Trald_ZoneCompound& Trald_ZoneCompound::Open() {
    auto& w = FormInstance<Trald_ZoneCompound>();
    w.Start();
    return w;
}

Trald_ZoneCompound::Trald_ZoneCompound() {
    SetBounds(277, 24, 483, 363);
    background = Painter().FindPic("psn001");
    visible = true;
    confirmButton = MakeHudButton(this, 100, 385, 70, 30, "famark24", [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 200, 385, 70, 30, "advskl01", [this] { Close(); });
    bagList = new TDask_Grid(this);
    bagList->SetBounds(64, 131, 272, 50);
    bagList->visible = bagList->enabled = true;
    bagList->SetPicture("market03");
    bagList->Setup(0, 0, 0, 1);
    necklaceSlot = ZcSlotGrid(this, 110, 2);
    stoneSlot = ZcSlotGrid(this, 204, 3);
    // The callback's result tells the grid whether the drop is accepted; only item, value and uses
    // are needed for the request.
    necklaceSlot->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        return AcceptNecklace(item, value, uses);
    };
    stoneSlot->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        return AcceptStone(item, value, uses);
    };
    bagList->OnDropIn = [this](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
        return AcceptBackInList(item);
    };
}

Trald_ZoneCompound::~Trald_ZoneCompound() { forget<Trald_ZoneCompound>(this); }

// Needs the bag list the constructor makes, since FillBagList uses it without a test.
void Trald_ZoneCompound::Start() {
    FillBagList();
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Trald_ZoneCompound::FillBagList() {
    const auto [wantedNecklace, wantedStone] = NecklaceAndStoneOf(OwnMapNumber());
    if (wantedNecklace == 0) {
        // Outside a headquarters the list stays empty.
        bagList->CellLists.assign(TDask_Grid::BagTabs, {});
        return;
    }
    const auto* role = find<Tzor_Role>();
    // The clamp keeps a page's reported length within 0..BagPage::Slots, so the loop below stays
    // inside the slots; without a role it is 0.
    auto pageLength = [role](int32_t page) {
        return role ? static_cast<size_t>(std::clamp(role->Page(page).length, 0, BagPage::Slots)) : size_t{0};
    };
    // Starting from empty tabs keeps a second Start from adding the same items twice. A tab's
    // index is its bag page less one: page 2 fills index 1, page 4 index 3.
    bagList->CellLists.assign(TDask_Grid::BagTabs, {});
    bagList->CellLists[0].assign(1, {});
    bagList->CellLists[1].assign(pageLength(2), {});
    bagList->CellLists[2].assign(1, {});
    bagList->CellLists[3].assign(pageLength(4), {});
    if (!role) return;
    // Necklaces are looked for on page 2 only and stones on page 4 only.
    for (const auto& [page, wanted] : {std::pair{2, wantedNecklace}, std::pair{4, wantedStone}}) {
        const BagPage& p = role->Page(page);
        for (size_t i = 0; i < pageLength(page); ++i) {
            const InventorySlot& s = p.slots[i];
            if (s.item == wanted) bagList->AddItem(page, s.item, s.value, s.uses, s.state);
        }
    }
}

// Takes the whole necklace range; it is the list that narrows the offer to the map's own. A later
// drop replaces the earlier choice.
bool Trald_ZoneCompound::AcceptNecklace(uint16_t item, uint16_t value, uint8_t uses) {
    if (!IsNecklace(item)) {
        notices::Notice("属性不合"_gbk, 0);
        return false;
    }
    necklace = {item, value, uses};
    return true;
}

bool Trald_ZoneCompound::AcceptStone(uint16_t item, uint16_t value, uint8_t uses) {
    if (!IsStone(item)) {
        notices::Notice("属性不合"_gbk, 0);
        return false;
    }
    stone = {item, value, uses};
    return true;
}

// The item's number alone decides which slot is emptied. An item of neither kind changes nothing
// and is accepted too.
bool Trald_ZoneCompound::AcceptBackInList(uint16_t item) {
    if (IsNecklace(item)) {
        necklace = {};
        ZcEmpty(necklaceSlot);
    } else if (IsStone(item)) {
        stone = {};
        ZcEmpty(stoneSlot);
    }
    return true;
}

void Trald_ZoneCompound::Confirm() {
    // With either choice missing nothing is sent and the window just closes.
    if (necklace.item != 0 && stone.item != 0) {
        // The braces make a string of these two characters; parentheses would mean a count and a
        // fill character.
        std::string m{static_cast<char>(150), static_cast<char>(200)};
        // The necklace goes first, then the stone, each as item, value and one byte of uses.
        for (const Choice& c : {necklace, stone}) {
            bytes::PutU16(m, c.item);
            bytes::PutU16(m, c.value);
            m += static_cast<char>(c.uses);
        }
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendRawMessage(m);
    }
    Close();
}

void Trald_ZoneCompound::Close() { CloseFormLater(this); }

void Trald_ZoneCompound::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawText(2, left + 132, top + 58, 0, 0xFE04, 0, 180, 18, "属性升级"_gbk, true);
    paint.DrawText(0, left + 115, top + 302, 0, 0x001F, 0, 100, 16, "项链"_gbk, true);
    paint.DrawText(0, left + 200, top + 302, 0, 0x07E0, 0, 100, 16, "属性石"_gbk, true);
}

void Trald_ZoneCompound::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Comes before the children, so that grids and buttons lie on top of the background.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
