/*
 * Shows a pet trade to one of its two sides and keeps the local bag and money in step with it.
 * Open wipes the old trade and sets the side, so SetPetInfo, SetMoney and AddEntry have to come
 * after it. Clicks on money, withdrawal, confirm and close only send requests; the lists change
 * when AddEntry or RemoveEntry is called. On side 2 an added item leaves the bag at once, so
 * Complete only has to settle money and the pet there, while Cancel has to put the items back.
 */
#include "pets/windows/fyx_pettradeform.h"

#include <algorithm>
#include <limits>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_itemselectform.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/pet_figure_offsets.h"
#include "pets/windows/rald_petbankform.h"
#include "player/pet_items.h"
#include "player/pets.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr int32_t MoneyCode = 60;

// The constructor calls this once for the money button, so the picture is fixed when the window is
// built.
const char* Pick(const char* simplified, const char* other) { return IsSimplifiedChinese(false) ? simplified : other; }

const std::string& OwnerOnly() { return "拥有Q宝的交易方,无法使用此按钮!"_gbk; }

void SendEntries(uint8_t action, const std::string& entries) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetTradeItem(action, entries);
}

// One packed item followed by a byte of 1. OfferOwnPet sends it with action 1 and WithdrawAt with
// action 2.
std::string WireEntry(uint16_t item, uint16_t value, uint8_t uses) {
    std::string e = PackPetWireItem({item, value, uses});
    e.push_back(1);
    return e;
}

// Money moves by the offered amount without wrapping: the server's own value follows with the pet's
// transfer result and replaces it.
void MoveMoney(Tzor_Role& role, int64_t delta) {
    const int64_t now = role.Money();
    // The sum is made in 64 bits before it is limited: 100 held less 300 gives -200, which is
    // stored as 0, and the upper end is the largest 32-bit value.
    const int64_t next = std::clamp<int64_t>(now + delta, 0, std::numeric_limits<uint32_t>::max());
    role.StoreAttr(MoneyCode, next);
}

}  // namespace

Tfyx_PetTradeForm::Tfyx_PetTradeForm() {
    SetBounds(150, 50, 536, 425);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("pad012");
    track_ = paint.FindPic("scr004");
    MakeHudButton(this, 477, 45, 16, 16, "cls002", [this] { CloseClick(); });
    MakeHudButton(this, 73, 329, 21, 17, "pad013", [this] { PageBack(); });
    MakeHudButton(this, 280, 329, 21, 17, "pad014", [this] { PageForward(); });
    pageThumb_ = MakeShownThumb(this, Tzor_ScrollButton::Horizontal, PageThumbMin, 330, 10, 10, PageThumbMin,
                                PageThumbMax, "scr003");
    pageThumb_->OnMove = [this] {
        if (pageCount <= 1) return;
        // With 3 pages a thumb at 180 gives (180 - 97) * 2 / 165 + 1 = page 2; because the
        // division rounds down, page 3 comes only at 262.
        page = static_cast<uint8_t>((pageThumb_->Position() - PageThumbMin) * (pageCount - 1) /
                                        (PageThumbMax - PageThumbMin) + 1);
        page = std::clamp<uint8_t>(page, 1, pageCount);
    };
    MakeHudButton(this, 145, 368, 76, 30, "pad015", [this] { ConfirmClick(); });
    MakeHudButton(this, 322, 367, 76, 30, "pad016", [this] { UnconfirmClick(); });
    MakeHudButton(this, 417, 329, 38, 23, Pick("sil001s", "sil001"), [this] { MoneyClick(); });
    MakeHudButton(this, 443, 74, 24, 38, "pad23", [this] { OfferItemsClick(); });
    MakeHudButton(this, 445, 116, 17, 20, "pad018", [this] { GridUp(); });
    MakeHudButton(this, 445, 301, 17, 20, "pad019", [this] { GridDown(); });
    gridThumb_ = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 443, GridThumbMin, 10, 10, GridThumbMin,
                                GridThumbMax, "scr003");
    gridThumb_->OnMove = [this] {
        if (rowCount <= visibleRows) return;
        topRow = std::max(0, (gridThumb_->Position() - GridThumbMin) * (rowCount - visibleRows) /
                                 (GridThumbMax - GridThumbMin));
    };
    // These twelve cells never move. Scrolling changes topRow, and PetCellEntryAt uses it to find
    // the place a cell shows.
    for (int32_t r = 0; r < VisibleRows; ++r)
        for (int32_t c = 0; c < Columns; ++c) {
            auto* cell = new Tfyx_PetItemImage(this, CellKind, c, r);
            cell->SetBounds(358 + 40 * c, 76 + 40 * r, Tfyx_PetItemImage::Size, Tfyx_PetItemImage::Size);
            cells.push_back(cell);
        }
    visible = true;
    Reset();
}

Tfyx_PetTradeForm::~Tfyx_PetTradeForm() {
    // The window owns the picker that OfferItemsClick made. It is taken out of the manager before
    // the delete, so the manager is not left holding a freed form.
    if (picker) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(picker);
        delete picker;
    }
    if (find<Tfyx_PetTradeForm>() == this) forget<Tfyx_PetTradeForm>(this);
}

void Tfyx_PetTradeForm::Open(uint8_t aSide) {
    Reset();
    side = aSide;
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Tfyx_PetTradeForm::Reset() {
    topRow = 0;
    rowCount = 0;
    visibleRows = VisibleRows;
    pet = {};
    page = 1;
    pageCount = 3;
    figure = 0;
    mood = sick = 0;
    interval = 150;
    lastTick = FrameTick;
    frame = 0;
    direction = 5;
    money = 0;
    ClearLists();
    moneyLabel.clear();
    tradePending = true;
    offerOpen = true;
    PlaceThumbs();
}

// Empties the places without touching the bag. Items that must go back to the player have to pass
// through ReturnOfferedItems first.
void Tfyx_PetTradeForm::ClearLists() {
    items.fill({});
    pets.fill({});
    itemCount = petCount = 0;
}

void Tfyx_PetTradeForm::SetPetInfo(const PetTradeInfo& info) {
    pet = info;
    // The kind is capped before the cast because a plain cast would wrap: 117537 would turn into
    // 52001, a real pet kind.
    figure = Tzor_Role::GetPetFigure(static_cast<uint16_t>(std::min<uint32_t>(info.kind, 0xFFFF)));
    const int32_t category = PetMoodFromValue(info.moodValue);
    // A negative category becomes 0, which DrawInfo shows as the normal mood.
    mood = category >= 0 ? static_cast<uint8_t>(category) : 0;
    sick = info.sickCode == 1 ? 1 : 0;
}

void Tfyx_PetTradeForm::OfferOwnPet() {
    const auto* role = find<Tzor_Role>();
    const int32_t kind = role ? role->GetPetKind() : 0;
    // Rejects a missing pet and a kind that would not fit the 16-bit wire field. Nothing is listed
    // here; the pet shows in the list only after AddEntry.
    if (kind <= 0 || kind > 0xFFFF) return;
    const auto* table = find<Tzor_ItemTable>();
    const uint8_t uses = table ? table->UsesMaxOf(static_cast<uint16_t>(kind)) : 0;
    SendEntries(1, WireEntry(static_cast<uint16_t>(kind), 0, uses));
}

bool Tfyx_PetTradeForm::AddEntry(uint16_t item, uint16_t value, uint8_t uses, int32_t extra,
                                 const std::string& text) {
    // The kind alone picks the list: 52001 to 52019 go to the pets, other codes to the items. The
    // two lists have their own places and counts.
    const bool isPet = IsPetKind(item);
    auto& list = isPet ? pets : items;
    int32_t& count = isPet ? petCount : itemCount;
    // Item 0 marks a free place. Taking the first one refills a gap left by RemoveEntry, and the
    // other entries keep their places.
    auto free = std::find_if(list.begin(), list.end(), [](const TradeEntry& e) { return e.item == 0; });
    if (item == 0 || free == list.end()) return false;
    *free = TradeEntry{item, value, uses, extra, text, 0};
    ++count;
    // Only the paying side loses the item from its bag; side 1 is merely shown what the other
    // player offers. A pet stays with its owner until the trade is settled.
    if (!isPet && side == 2)
        if (auto* role = find<Tzor_Role>()) role->RemoveItem(item, value, 0, uses);
    RecountRows();
    return true;
}

// Searches the items only, by item, value and uses; the last two arguments play no part. Of
// several equal entries just the first goes, and with no match the bag stays unchanged as well.
void Tfyx_PetTradeForm::RemoveEntry(uint16_t item, uint16_t value, uint8_t uses, int32_t, const std::string&) {
    auto place = std::find_if(items.begin(), items.end(), [&](const TradeEntry& e) {
        return e.item != 0 && e.item == item && e.value == value && e.uses == uses;
    });
    if (place == items.end()) return;
    *place = {};
    itemCount = std::max(0, itemCount - 1);
    if (side == 2)
        if (auto* role = find<Tzor_Role>()) role->AddItem(item, value, 0, uses);
    RecountRows();
}

void Tfyx_PetTradeForm::RecountRows() {
    visibleRows = VisibleRows;
    // Half the items rounded up, plus five spare rows: 5 items give 3 + 5 = 8 rows, so 6 in view
    // leave 2 scroll steps.
    rowCount = (itemCount + Columns - 1) / Columns + 5;
    // Needs the new rowCount: when a removal shortens the list, a topRow past its end is pulled
    // back. The inner max covers an empty list, where 5 - 6 would give the clamp an upper bound
    // below its lower one.
    topRow = std::clamp(topRow, 0, std::max(0, rowCount - visibleRows));
    PlaceThumbs();
}

void Tfyx_PetTradeForm::SetMoney(uint32_t amount) {
    money = amount;
    // DrawInfo prints no amount while this label is empty, so an offer of 0 shows as "0" but a
    // trade without an offer shows nothing.
    moneyLabel = std::to_string(amount);
}

// Side 1 gains the money and the offered items; side 2 pays and gains the pet. Without a role, or
// with another side, neither bag nor money changes.
void Tfyx_PetTradeForm::Complete() {
    auto* role = find<Tzor_Role>();
    if (role && side == 1) {
        MoveMoney(*role, money);
        for (TradeEntry& e : items)
            if (e.item != 0 && !IsPetKind(e.item)) {
                role->AddItem(e.item, e.value, 0, e.uses);
                // The place is emptied as its item is handed over, so another pass over the list
                // cannot add the same item twice.
                e = {};
            }
        itemCount = 0;
    } else if (role && side == 2) {
        // Widened before the minus sign: negating the unsigned 300 directly would give 4294966996,
        // not -300.
        MoveMoney(*role, -static_cast<int64_t>(money));
        for (TradeEntry& e : pets)
            if (IsPetKind(e.item)) {
                role->AddItem(e.item, e.value, 0, e.uses);
                e = {};
            }
        petCount = 0;
    }
    tradePending = true;
}

void Tfyx_PetTradeForm::ReturnOfferedItems() {
    auto* role = find<Tzor_Role>();
    for (TradeEntry& e : items) {
        if (e.item == 0) continue;
        if (role) role->AddItem(e.item, e.value, 0, e.uses);
        e = {};
    }
    itemCount = 0;
    RecountRows();
}

void Tfyx_PetTradeForm::Cancel() {
    // Side 1 never had these items taken from its bag, so returning them there would create items
    // it does not own.
    if (side == 2) ReturnOfferedItems();
    tradePending = false;
}

// Only hides the windows. It neither returns items nor tells the server, so a trade that is called
// off needs Cancel as well.
void Tfyx_PetTradeForm::Close() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // A pick still open gives its marks back: the trade it would feed is over.
        if (picker && picker->visible) {
            picker->ReleaseChosen();
            manager->SetModal(false, picker);
            manager->QueueHide(picker);
        }
        manager->SetModal(false, this);
        manager->QueueHide(this);
    }
}

void Tfyx_PetTradeForm::WithdrawAt(int32_t position) {
    if (side != 2 || position < 0 || position >= Places) return;
    const TradeEntry& e = items[static_cast<size_t>(position)];
    if (e.item == 0) return;
    // A request only: the item stays in its place and out of the bag until RemoveEntry is called
    // for it.
    SendEntries(2, WireEntry(e.item, e.value, e.uses));
}

void Tfyx_PetTradeForm::ReleaseOfferedSlot(uint16_t item, uint16_t value, uint8_t uses) {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const int32_t page = role->PageOfItem(item);
    if (page < 1 || page > 4) return;
    BagPage& bag = role->Page(page);
    for (InventorySlot& s : bag.slots)
        if (s.Code() == Tfyx_ItemSelectForm::OfferedMark && s.item == item && s.value == value && s.uses == uses) {
            // Keeps the top bit of the state and clears the seven below it, where the mark sits:
            // 149 (128 + 21) becomes 128. The return after it means one slot is freed a call, even
            // when several are equal.
            s.state = static_cast<uint8_t>(s.state & 0x80);
            return;
        }
}

// The window stays open here; hiding it is left to Close.
void Tfyx_PetTradeForm::CloseClick() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetTradeCommand(0);
}

void Tfyx_PetTradeForm::ConfirmClick() {
    // Locks the offer before the request goes out: from now on MoneyClick and OfferItemsClick do
    // nothing for side 2.
    offerOpen = false;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetTradeCommand(1);
}

void Tfyx_PetTradeForm::UnconfirmClick() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetTradeCommand(2);
}

void Tfyx_PetTradeForm::MoneyClick() {
    if (side == 1) return notices::Notice(OwnerOnly(), 0);
    if (side != 2 || !offerOpen) return;
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber("请输入交易金额"_gbk, 0, [](bool ok, int32_t number) {
            if (auto* w = find<Tfyx_PetTradeForm>()) w->MoneyEntered(ok, number);
        });
}

void Tfyx_PetTradeForm::MoneyEntered(bool ok, int32_t number) {
    // The server holds the money and refuses what the player has not got.
    if (!ok || number < 0) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetRequest24(number);
}

void Tfyx_PetTradeForm::OfferItemsClick() {
    if (side == 1) return notices::Notice(OwnerOnly(), 0);
    if (side != 2 || !offerOpen) return;
    // Made on first use and then kept: Close only hides the picker, and the destructor frees it.
    if (!picker) {
        picker = new Tfyx_ItemSelectForm;
        adopt<Tfyx_ItemSelectForm>(picker);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(picker);
    }
    picker->Open();
}

void Tfyx_PetTradeForm::PageBack() {
    if (page > 1) --page;
    PlaceThumbs();
}

void Tfyx_PetTradeForm::PageForward() {
    if (page < pageCount) ++page;
    PlaceThumbs();
}

void Tfyx_PetTradeForm::GridUp() {
    if (topRow >= 1) --topRow;
    PlaceThumbs();
}

void Tfyx_PetTradeForm::GridDown() {
    if (topRow < rowCount - visibleRows) ++topRow;
    PlaceThumbs();
}

void Tfyx_PetTradeForm::PlaceThumbs() {
    // Both thumbs divide by their number of steps, so a list that fits and a single page are
    // handled apart. With 8 rows and topRow 1 the grid thumb stands at 136 + 153 * 1 / 2 = 212.
    if (gridThumb_ && rowCount > visibleRows)
        gridThumb_->top = GridThumbMin + (GridThumbMax - GridThumbMin) * topRow / (rowCount - visibleRows);
    else if (gridThumb_)
        gridThumb_->top = GridThumbMin;
    if (pageThumb_)
        pageThumb_->left = pageCount <= 1 ? PageThumbMin
                                          : PageThumbMin + (PageThumbMax - PageThumbMin) * (page - 1) / (pageCount - 1);
}

bool Tfyx_PetTradeForm::PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const {
    const int32_t place = (topRow + cell.row) * Columns + cell.column;
    // The spare rows can reach past the array: 350 items make 180 rows, and the bottom row then
    // starts at place 358.
    if (place < 0 || place >= Places) return false;
    const TradeEntry& e = items[static_cast<size_t>(place)];
    // The last field carries the price in the shop; here it is -1. It is filled in for an empty
    // place too, so callers must go by the return value.
    out = {e.item, e.value, e.uses, e.extra, -1};
    return e.item != 0;
}

void Tfyx_PetTradeForm::PetCellWithdraw(const Tfyx_PetItemImage& cell) {
    WithdrawAt((topRow + cell.row) * Columns + cell.column);
}

void Tfyx_PetTradeForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPicRect(track_, left + 449, top + 136, UiRect{0, 0, 10, 100}, true);
    paint.DrawPicRect(track_, left + 449, top + 206, UiRect{0, 200, 10, 300}, true);
}

void Tfyx_PetTradeForm::DrawFigure() {
    if (figure <= 0) return;
    interval = PetFigureInterval(sick, mood);
    // The wait depends on sickness and mood. However long the pause was, a draw moves on by one
    // frame at most, and frame 7 is followed by 0.
    if (FrameTick - lastTick > interval) {
        frame = frame >= 7 ? 0 : frame + 1;
        lastTick = FrameTick;
    }
    const auto [dx, dy] = PetFigureOffset(PetFigureWindow::Trade, figure);
    DrawPetFigure(figure, frame, 5, 2, left + dx, top + dy);
}

void Tfyx_PetTradeForm::DrawInfo() {
    UiPainter& paint = Painter();
    const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
        if (s.empty()) return;
        const int32_t wrap = std::max(12 * static_cast<int32_t>(s.size()), paint.TextWidth(0, s, 0));
        paint.DrawText(0, left + x, top + y, 0, colour, 0, wrap, 12, s, true);
    };
    const auto owner = static_cast<int32_t>(pet.ownerName.size());
    const auto other = static_cast<int32_t>(pet.otherName.size());
    // Centres the name in 154 pixels at 9 pixels a byte: 8 bytes leave 82, so the text starts 41
    // further in, at 153.
    text(112 + (154 - 9 * owner) / 2, 47, 0x001F, pet.ownerName);
    text(333 + (119 - 9 * other) / 2, 47, 0x001F, pet.otherName);
    if (!moneyLabel.empty())
        text(313 + 100 - paint.TextWidth(0, moneyLabel, 0), 333, 0x0841, moneyLabel);
    struct Row {
        std::string label, value;
        uint16_t colour = 0xFFFF;
        int32_t x = 146;
    };
    std::vector<Row> rows;
    if (page == 1) {
        rows = {{"驯服度"_gbk, std::to_string(pet.tameness)},
                {"成长值"_gbk, std::to_string(pet.growth)},
                {"饱食度"_gbk, std::to_string(pet.satiety)},
                {"疲劳值"_gbk, std::to_string(pet.fatigue)},
                {"学习力"_gbk, std::to_string(pet.learning)}};
    } else if (page == 2) {
        // Moods 2, 3 and 4 have their own words below; other values, 0 included, keep this normal
        // text.
        Row moodRow{"情绪"_gbk, "正常"_gbk};
        if (mood == 2) moodRow.value = "高兴"_gbk;
        else if (mood == 3) moodRow.value = "愤怒"_gbk, moodRow.colour = 0xF800;
        else if (mood == 4) moodRow.value = "伤心"_gbk, moodRow.colour = 0xFFE0;
        rows = {{"力量"_gbk, std::to_string(pet.strength)},
                {"体能"_gbk, std::to_string(pet.stamina)},
                {"速度"_gbk, std::to_string(pet.speed)},
                moodRow,
                sick == 1 ? Row{"状态"_gbk, "生病"_gbk, 0xF800} : Row{"状态"_gbk, "正常"_gbk}};
    } else {
        rows = {{"成长点数"_gbk, std::to_string(pet.growthPoints), 0xFFFF, 166}};
    }
    int32_t y = 210;
    for (const Row& r : rows) {
        text(86, y, 0xFFE0, r.label);
        text(r.x, y, r.colour, r.value);
        y += 20;
    }
}

void Tfyx_PetTradeForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background goes first, or it would cover the figure and the texts.
    Draw();
    DrawFigure();
    DrawInfo();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
