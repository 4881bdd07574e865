/*
 * Runs the window where an item and a stone are paired and sent off. OpenFor replaces any open
 * window, and the constructor lays out a bag grid and two one-cell grids whose drop handlers ask
 * AcceptItem, AcceptStone and AcceptBagDrop for a verdict. Confirm packs both cells into a
 * request; modes 1 to 3 then close the window, while mode 4 stays open so ShowStrengthenResult can
 * write the outcome into the cells. In mode 4 AcceptItem also sets stoneRecord and limit, which
 * UpdateLevelTexts, Draw and Confirm depend on.
 */
#include "featurewin/bolk_inlay.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/man_util.h"

namespace {

// A pip is 19 pixels wide in the picture, so a pitch of 21 leaves a gap of 2.
constexpr int32_t PipPitch = 21;
// Bonuses are 4 bytes each at offset 1 + 4 * level, so level 15 takes bytes 61 to 64, the last of
// the 65-byte record.
constexpr int32_t MaxBonusLevel = 15;

void Notice(const std::string& text) { notices::Notice(text, 0); }

const Tzor_ItemTable* Items() { return find<Tzor_ItemTable>(); }

uint8_t KindOf(uint16_t item) { return Items() ? Items()->KindOf(item) : 0; }

// Gives -1 without an item table. StoneRecord turns anything below 1 into null, so the two can be
// chained with one null check at the end.
int32_t FindStoneRecord(uint16_t item) { return Items() ? Items()->FindSuitStone(item) : -1; }

// The 65-byte record at a 1-based position; null outside the table.
const std::string* StoneRecord(int32_t position) {
    const Tzor_ItemTable* t = Items();
    if (!t || position < 1 || position > static_cast<int32_t>(t->suitStones.size())) return nullptr;
    return &t->suitStones[static_cast<size_t>(position - 1)];
}

// A kind outside 1..5 gives an empty name, and the level line then shows the bare number.
std::string BonusName(uint8_t kind) {
    switch (kind) {
        case 1: return "攻加"_gbk;
        case 2: return "防加"_gbk;
        case 3: return "闪避加"_gbk;
        case 4: return "反击加"_gbk;
        case 5: return "爆击加"_gbk;
        default: return {};
    }
}

// The pointer leads into the grid itself: ShowStrengthenResult changes the cells by writing
// through it.
TDask_Grid::GridCell* Cell(TDask_Grid* grid) { return grid ? grid->CellAt(0, 0) : nullptr; }

TDask_Grid* MakeCellGrid(Tzor_GrBasic* parent, int32_t x, int32_t y, const char* picture, uint8_t id) {
    auto* g = new TDask_Grid(parent);
    g->SetBounds(x, y, 38, 38);
    g->visible = g->enabled = true;
    g->SetPicture(picture);
    g->Setup(1, 1, 0, id);
    return g;
}

// The part of a request that names a cell: item, count-or-key, slot byte.
void PutCell(std::string& m, const TDask_Grid::GridCell& c, bool withItem) {
    if (withItem) bytes::PutU16(m, c.Item);
    bytes::PutU16(m, c.Value);
    m += static_cast<char>(c.Uses);
}

}  // namespace

std::string TBolk_Inlay::Title(uint8_t m) {
    switch (m) {
        case 1: return "属性镶嵌"_gbk;
        case 2: return "天勤强化"_gbk;
        case 3: return "武防镶嵌"_gbk;
        case 4: return "石头强化"_gbk;
        default: return {};
    }
}

// Mode 4 has its own size, pictures and positions; the other three modes share one layout.
TBolk_Inlay::TBolk_Inlay(uint8_t aMode) : mode(aMode) {
    const bool four = aMode == 4;
    strengthenPage = four;
    if (four) SetBounds(199, 24, 402, 500);
    else SetBounds(277, 24, 483, 363);
    background = Painter().FindPic(four ? "Suit001" : "psn001");
    pipPicture = four ? Painter().FindPic("Suit002") : -1;
    scrollPicture = Painter().FindPic("itmscrl");
    confirmButton = MakeHudButton(this, four ? 114 : 100, four ? 410 : 385, 70, 30, "famark24", [this] { Confirm(); });
    closeButton = MakeHudButton(this, four ? 219 : 200, four ? 410 : 385, 70, 30, "advskl01", [] { CloseInstance(); });
    bagGrid = new TDask_Grid(this);
    bagGrid->SetBounds(four ? 85 : 64, four ? 110 : 131, 272, 50);
    bagGrid->visible = bagGrid->enabled = true;
    bagGrid->SetPicture("market03");
    // The bag shows only what this mode can take.
    bagGrid->SetupFilteredBag(mode);
    const char* cellPicture = four ? "itmcell" : "market03";
    itemCell = MakeCellGrid(this, four ? 127 : 110, four ? 350 : 322, cellPicture, 2);
    stoneCell = MakeCellGrid(this, four ? 232 : 204, four ? 350 : 322, cellPicture, 3);
    // The drop handlers give a verdict and do not fill the cells themselves. In mode 4 AcceptItem
    // also prepares the pips and level texts, so it needs the dropped value as well as the item.
    itemCell->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t, uint8_t, uint16_t, const std::string&) {
        return AcceptItem(item, value);
    };
    stoneCell->OnDropIn = [this](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
        return AcceptStone(item);
    };
    bagGrid->OnDropIn = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t index, const std::string&) {
        return AcceptBagDrop(index);
    };
    if (four) {
        currentLine = nextLine = TBolk_StrList{};
        // The lines hold screen coordinates, which Draw uses without adding the window's corner,
        // so SetBounds has to run before top is read here.
        currentLine.y = nextLine.y = top + 320;
        currentLine.height = nextLine.height = 18;
    }
}

TBolk_Inlay::~TBolk_Inlay() { forget<TBolk_Inlay>(this); }

// CloseInstance finds the window to close through the global lookup, so it has to run before adopt
// puts the new one there.
TBolk_Inlay& TBolk_Inlay::OpenFor(uint8_t aMode) {
    CloseInstance();
    auto* w = new TBolk_Inlay(aMode);
    adopt<TBolk_Inlay>(w);
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(w);
    w->Show();
    return *w;
}

void TBolk_Inlay::CloseInstance() {
    // The close can come from the window's own button.
    CloseFormLater(find<TBolk_Inlay>());
}

void TBolk_Inlay::Show() {
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Gives 0 both for a missing cell and for a stored value of 0; HasItem tells whether an item is
// there.
uint16_t TBolk_Inlay::ItemLevel() const {
    const auto* c = Cell(itemCell);
    return c ? c->Value : 0;
}

bool TBolk_Inlay::HasItem() const {
    const auto* c = Cell(itemCell);
    return c && c->Item != 0;
}

// Judges the value that comes with the drop, not the one in itemCell.
bool TBolk_Inlay::AcceptItem(uint16_t item, uint16_t value) {
    switch (mode) {
        case 1:
            if (IsFourthBagItemKind(KindOf(item))) return false;
            // Refused when the value is 4096 or more and one of bits 5 to 8 is set: 4128 (4096 +
            // 32) is refused, 4096 itself passes, and so does 32.
            if (value > 4095 && (value & 0x1E0) != 0) {
                Notice("镶嵌格数已满"_gbk);
                return false;
            }
            return true;
        // The opposite of the test in AcceptStone, so in this mode a given item fits exactly one
        // of the two cells. Mode 1 splits items the same way by the fourth-bag kinds.
        case 2: return !IsThirdBagItemKind(KindOf(item));
        case 3: {
            int32_t socketValue = 0;
            return IsSocketedItem(item, socketValue);
        }
        case 4: {
            if (GetSpecialItemClass(item) != 4) return false;
            const int32_t at = FindStoneRecord(item);
            const std::string* record = StoneRecord(at);
            // An item without a record may still lie in the cell, but with stoneRecord at -1
            // Confirm returns without sending.
            if (!record) {
                stoneRecord = -1;
                return true;
            }
            stoneRecord = at;
            // Byte 4 of the record is the highest level, and Confirm compares against the same
            // byte. The row of pips is centred: a limit of 10 in the 402-pixel window starts at
            // (402 - 210) / 2 = 96.
            limit = static_cast<uint8_t>((*record)[4]);
            pipOriginX = (width - limit * PipPitch) / 2;
            // Has to come after stoneRecord and limit are set, because the texts are built from
            // both.
            UpdateLevelTexts(value);
            return true;
        }
        default: return false;
    }
}

bool TBolk_Inlay::AcceptStone(uint16_t item) {
    const std::string wrongItem = "未放入武器防具,或武器防具不符"_gbk;
    switch (mode) {
        case 1: return IsFourthBagItemKind(KindOf(item));
        case 2: return IsThirdBagItemKind(KindOf(item));
        case 3: {
            const auto* c = Cell(itemCell);
            const Tzor_ItemTable* t = Items();
            // The item's value serves here as the key of its inlay record, not as a level. The
            // result is a 1-based position; without a cell or table it is -1, so passing the check
            // below also proves that t is not null.
            const int32_t socket = c && t ? t->FindInlayRecord(c->Value) : -1;
            const std::string* stone = StoneRecord(FindStoneRecord(item));
            if (!HasItem() || GetSpecialItemClass(item) != 4 || socket < 1 || !stone) {
                Notice(wrongItem);
                return false;
            }
            if (socket > static_cast<int32_t>(t->sockets.size())) return false;
            const std::string& inlay = t->sockets[static_cast<size_t>(socket - 1)];
            const uint8_t k = static_cast<uint8_t>((*stone)[2]);
            // Byte 2 of the stone's record picks the slot it goes into. For 2, the inlay record
            // must have at least 2 slots (byte 5) and zero in the four bytes from offset 14,
            // meaning nothing is set there yet. Values outside 1..3 skip this check.
            if (k >= 1 && k <= 3) {
                const uint8_t slots = bytes::At(inlay, 5);
                if (slots < k || bytes::GetU32(inlay, 6 + 4 * k) != 0) {
                    Notice("请放入相对应之原料"_gbk);
                    return false;
                }
            }
            return true;
        }
        case 4: {
            if (!HasItem()) {
                Notice(wrongItem);
                return false;
            }
            const uint16_t l = ItemLevel();
            if (l > 10) return true;
            // Level 2 asks for LowStone, 3 and 6 for MidStone, 7 and 10 for HighStone.
            const uint16_t needed = l < 3 ? LowStone : l <= 6 ? MidStone : HighStone;
            if (item == needed) return true;
            Notice("请放入强化石"_gbk);
            return false;
        }
        default: return false;
    }
}

// A tab with nothing in it takes the drop at any column; otherwise the target cell must exist and
// be empty.
bool TBolk_Inlay::AcceptBagDrop(int32_t column) {
    const int32_t tab = bagGrid->CurrentTab();
    if (bagGrid->CountOf(tab) == 0) return true;
    const auto* c = bagGrid->CellAt(tab, column);
    return c && c->Item == 0;
}

// The common part is item, value, uses and the stone's item number, 7 bytes after the request
// character. Modes 3 and 4 append the stone's value and uses, 3 bytes more. A missing cell is sent
// as an empty one.
void TBolk_Inlay::Confirm() {
    const TDask_Grid::GridCell item = Cell(itemCell) ? *Cell(itemCell) : TDask_Grid::GridCell{};
    const TDask_Grid::GridCell stone = Cell(stoneCell) ? *Cell(stoneCell) : TDask_Grid::GridCell{};
    std::string p;
    PutCell(p, item, true);
    bytes::PutU16(p, stone.Item);
    auto* sender = find<Tzor_MsgSender>();
    auto send = [&](char sub, std::string tail) {
        if (sender) sender->SendSharkGameCommand(std::string(1, sub) + p + tail);
    };
    std::string stoneTail;
    PutCell(stoneTail, stone, false);
    switch (mode) {
        case 1: send('4', {}); return CloseInstance();
        case 2:
            send('5', {});
            if (auto* role = find<Tzor_Role>()) role->ClearHammers();
            return CloseInstance();
        case 3: send('7', stoneTail); return CloseInstance();
        case 4: {
            const std::string* record = StoneRecord(stoneRecord);
            // Mode 4 sends nothing without an item or its record, nor once the level has reached
            // byte 4 of the record: level 10 with a limit of 10 gives the notice.
            if (!HasItem() || !record) return;
            if (ItemLevel() >= static_cast<uint8_t>((*record)[4])) return Notice("已达强化上限"_gbk);
            send('8', stoneTail);
            return;
        }
        default: return CloseInstance();
    }
}

// The result code picks the first notice, but the level decides what happens to the item: 0
// empties its cell, anything else becomes its new value. The stone cell is emptied whatever the
// outcome.
void TBolk_Inlay::ShowStrengthenResult(uint8_t r, uint8_t l) {
    if (!strengthenPage) return;
    resultShown = true;
    result = r;
    level = l;
    if (r == 0) Notice("强化失败"_gbk);
    else if (r == 1) Notice("强化成功"_gbk);
    if (auto* c = Cell(stoneCell)) *c = TDask_Grid::GridCell{};
    auto* item = HasItem() ? Cell(itemCell) : nullptr;
    if (l > 0) {
        // Compared before the value is overwritten: 4 going to 5 announces an upgrade, while 4
        // staying 4 or falling to 3 is stored without that notice.
        if (item && item->Value < l) Notice("物品升级"_gbk);
        if (item) item->Value = l;
        UpdateLevelTexts(l);
    } else {
        Notice("物品损毁"_gbk);
        if (item) *item = TDask_Grid::GridCell{};
    }
}

// Builds the current and next level lines from the record chosen by AcceptItem, and leaves them as
// they are when there is none.
void TBolk_Inlay::UpdateLevelTexts(int32_t n) {
    const std::string* record = StoneRecord(stoneRecord);
    if (!record) return;
    // The level comes from bag data: one the record has no bonus for shows no lines rather than reading
    // past the record.
    if (n < 0 || n > MaxBonusLevel) {
        currentLine.text.clear();
        nextLine.text.clear();
        return;
    }
    const std::string name = BonusName(static_cast<uint8_t>((*record)[3]));
    auto bonus = [&](int32_t k) { return std::to_string(bytes::GetI32(*record, static_cast<size_t>(1 + 4 * k))); };
    // Level 0 needs its own text: its offset would be 1, where the kind and limit bytes lie
    // instead of a bonus.
    currentLine.text = n == 0 ? "0级:效果无"_gbk : std::to_string(n) + "级:"_gbk + name + bonus(n);
    // With a limit of 10, level 9 still shows level 10 as next, and level 10 shows that the limit
    // is reached.
    if (n >= limit || n + 1 > MaxBonusLevel) nextLine.text = "已达上限"_gbk;
    else nextLine.text = std::to_string(n + 1) + "级:"_gbk + name + bonus(n + 1);
    const int32_t centre = left + width / 2;
    // Eight pixels per byte: a Chinese character is two bytes in GBK and so 16 wide. The level 0
    // text has 10 bytes and is 80 wide. The current line ends 16 left of the centre and the next
    // starts 16 right of it, leaving room for the arrow.
    currentLine.width = 8 * static_cast<int32_t>(currentLine.text.size());
    nextLine.width = 8 * static_cast<int32_t>(nextLine.text.size());
    currentLine.x = centre - 16 - currentLine.width;
    nextLine.x = centre + 16;
}

void TBolk_Inlay::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    // The grids are children: the base pass draws them after this.
    const std::string title = Title(mode);
    if (mode != 4) {
        paint.DrawText(2, left + 132, top + 58, 1, 0xFE04, 0, 200, 24, title, true);
        return;
    }
    // Checked every frame, so the pips and level lines vanish once the item has left its cell,
    // however it left.
    if (!HasItem()) limit = 0;
    const int32_t lit = ItemLevel();
    for (int32_t i = 0; i < limit; ++i) {
        // The right half of the picture is the lit pip. At level 3 with a limit of 5, pips 0 to 2
        // are lit and 3 and 4 are not.
        const UiRect src = i < lit ? UiRect{19, 0, 38, 20} : UiRect{0, 0, 19, 20};
        paint.DrawPicRect(pipPicture, left + pipOriginX + PipPitch * i, top + 290, src, true);
    }
    if (limit != 0) {
        for (const TBolk_StrList* line : {&currentLine, &nextLine})
            paint.DrawText(0, line->x, line->y, 0, 0xFFFF, 0, std::max(line->width, 8), line->height, line->text, true);
        paint.DrawText(0, left + 193, currentLine.y, 0, 0xFFFF, 0, 24, 18, "=>", true);
    }
    paint.DrawText(2, left + 153, top + 40, 1, 0xFE04, 0, 200, 24, title, true);
    paint.DrawText(2, left + 189, top + 360, 1, 0xF800, 0, 24, 24, "?", true);
}

void TBolk_Inlay::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
