/*
 * Runs a trade between two players: the handle holds both offers and the money, and the window
 * draws them and turns clicks into messages. A click on an item only sends; the bag and the table
 * change when the handle's add and remove methods run. Own items and money leave the role as they
 * go on the table, so an abandoned trade must give them back before the handle is destroyed.
 * CancelOpenTrade does that, while CloseTrade destroys the handle as it stands. The handle creates
 * the window and takes it down in its destructor.
 */
#include "trade/windows/quen_playertrade.h"

#include <algorithm>

#include "features/events/feature_event_state.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/filelog.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/role_stalls.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "player/pet_services.h"
#include "world/zor_manmanager.h"

namespace {

using TradeSlots = std::array<TQuen_PlayerTradeHandle::Slot, TQuen_PlayerTradeHandle::Slots>;

constexpr uint16_t PtrBeltBag = 40943, PtrStorageBag = 58276, PtrDevilItem = 45030, PtrPortableStall = 37148;

// Item 0 marks an empty slot. The first one is filled, so a gap left by PtrTake is reused before
// later slots: with slots 0 and 2 taken, the next item goes to slot 1. Returns false, changing
// nothing, when the table is full.
bool PtrPut(TradeSlots& slots, int32_t& count, uint16_t item, uint16_t value, uint8_t uses) {
    for (auto& s : slots)
        if (s.item == 0) {
            s = {item, value, uses, 0};
            ++count;
            return true;
        }
    return false;
}

// Item, value and uses must all match, and of identical entries the first goes. The other slots do
// not move, so the cells on screen keep their items.
bool PtrTake(TradeSlots& slots, int32_t& count, uint16_t item, uint16_t value, uint8_t uses) {
    for (auto& s : slots)
        if (s.item != 0 && s.item == item && s.value == value && s.uses == uses) {
            s = {};
            --count;
            return true;
        }
    return false;
}

void PtrAddMoney(uint32_t amount) {
    auto* role = find<Tzor_Role>();
    if (!role || amount == 0) return;
    // Attribute 60 takes the new purse total, not a difference. The sum is made in 64 bits so that
    // it cannot wrap at the 32-bit limit before it is stored.
    role->StoreAttr(60, static_cast<int64_t>(role->Money()) + amount);
}

int32_t PtrOwnId() {
    const auto* men = find<Tzor_ManManager>();
    // Without a manager the id is 0, which lies outside the game master range.
    return men ? men->ownId : 0;
}

// Game masters of this range may not give anything but points away.
bool PtrGameMaster() {
    const int32_t id = PtrOwnId();
    return id >= 351 && id <= 360;
}

bool PtrIn(uint16_t item, uint16_t first, uint16_t last) { return item >= first && item <= last; }

// First-page items that may always be handed over, whatever their class.
bool PtrFirstPageFree(uint16_t item) {
    return PtrIn(item, 11180, 11184) || PtrIn(item, 12181, 12185) || PtrIn(item, 13105, 13109) ||
           PtrIn(item, 14095, 14099) || PtrIn(item, 15119, 15123) || PtrIn(item, 15901, 15906) ||
           PtrIn(item, 18120, 18124);
}

bool PtrThirdPageFree(uint16_t item) {
    // 37148 and 58276 are listed here but still have a condition of their own in PtrRefusal.
    for (uint16_t free : {37122, 37123, 37124, 37148, 40840, 58276})
        if (item == free) return true;
    return false;
}

bool PtrSocketed(uint16_t item) {
    int32_t socket = 0;
    // Only the yes or no is used; the socket number the call fills in is dropped.
    return IsSocketedItem(item, socket);
}

// The storage bag still holds items (set by its store answers, cleared by a take that empties it).
bool PtrStorageBagInUse() {
    const auto* state = find<FeatureEventState>();
    return state && state->beltBagUsed;
}

// The portable stall's time stands still (set by the stall messages): the stall may not change hands then.
bool PtrStallTimeFrozen() {
    const auto* stock = find<RoleStallStock>();
    return stock && stock->portable.state == 1;
}

// The refusal for a bag item by its page; empty when it may go on the table.
std::string PtrRefusal(const Tzor_Role& role, int32_t page, uint16_t item) {
    const std::string refused = "此物品不可交易"_gbk;
    // The strict movable test is the common ground of all four pages; pages 1 to 3 add exceptions,
    // and page 4 has none.
    const bool movable = IsItemMovable(item, itemguard::Strict);
    switch (page) {
        case 1:
            return PtrFirstPageFree(item) || movable || GetSpecialItemClass(item) == 2 || PtrSocketed(item) ? std::string()
                                                                                                        : refused;
        case 2: return movable || PtrSocketed(item) ? std::string() : refused;
        case 3:
            // The two bag checks come before the free list, because 58276 is on that list and
            // would pass while still holding items.
            if (item == PtrBeltBag && role.HasBeltItems()) return "请先卸下霹雳腰包上的东西"_gbk;
            if (item == PtrStorageBag && PtrStorageBagInUse()) return "请先取出百纳袋所有物品"_gbk;
            if (!PtrThirdPageFree(item) && !movable) return refused;
            // The stall 37148 gets past the free list as well, so its frozen time is checked last
            // and has its own message.
            return item == PtrPortableStall && PtrStallTimeFrozen() ? "摆摊时间冻结中，无法交易"_gbk : std::string();
        case 4: return movable ? std::string() : refused;
        default: return refused;
    }
}

void PtrSend(const std::function<void(Tzor_MsgSender&)>& send) {
    // Without a sender the request is dropped silently, so a button press then sends nothing.
    if (auto* sender = find<Tzor_MsgSender>()) send(*sender);
}

}  // namespace

// ---- the money buttons ----------------------------------------------------------------------------------

void TQuen_TradeMoneyButton::Draw() {
    Tzor_Button::Draw();
    if (!hovered || hint.empty()) return;
    const UiPoint o = Origin();
    const int32_t x = o.x + left, y = o.y + top + height;
    // The box allows 8 pixels for each byte. A GBK Chinese character has two bytes, so a hint of
    // nine characters is 18 bytes and gives a box 148 pixels wide.
    Painter().FillRect({x, y, x + 8 * static_cast<int32_t>(hint.size()) + 4, y + 19}, 0xFFE0);
    Painter().DrawText(0, x + 2, y + 2, 0, 0x0841, 0, 8 * static_cast<int32_t>(hint.size()) + 4, 15, hint, true);
}

void TQuen_TradeMoneyButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiPoint o = Origin();
    // The button's position is relative to its parent, so the parent's origin is added before
    // comparing with the pointer, which is in screen coordinates.
    hovered = UiRect{o.x + left, o.y + top, o.x + left + width, o.y + top + height}.Holds(manager.pointerX,
                                                                                          manager.pointerY);
    Tzor_Button::Update(manager);
}

// ---- the window ---------------------------------------------------------------------------------------------

TQuen_PlayerTradeItemForm::TQuen_PlayerTradeItemForm() {
    SetBounds(150, 30, Width, Height);
    const bool simplified = IsSimplifiedChinese(false);
    UiPainter& paint = Painter();
    background_ = paint.FindPic(simplified ? "frm005s" : "frm005");
    numberBox_ = paint.FindPic("NumBx");
    StorageGrid::Layout layout;
    layout.tabX = 54;
    layout.tabY = 111;
    layout.cellX = 56;
    layout.cellY = 134;
    layout.barX = 257;
    layout.barY = 130;
    layout.simplifiedTabs = simplified;
    bag.Build(*this, layout, [this](int32_t page, int32_t slot, bool) { CellClicked(page, slot); });
    // Kind 0 keeps the bag cells apart from the table cells, where 1 is the own side and the
    // partner side is anything else to the source function below.
    for (StorageGridCell* c : bag.cells) c->kind = 0;
    for (int32_t side = 1; side <= 2; ++side)
        for (int32_t c = 0; c < static_cast<int32_t>(TQuen_PlayerTradeHandle::Rows); ++c)
            for (int32_t r = 0; r < static_cast<int32_t>(TQuen_PlayerTradeHandle::Columns); ++r) {
                auto* cell = new TQuen_PlayerTradeItemImage(this, static_cast<uint8_t>(side), c, r);
                // c steps to the right and r steps down, both by 40 pixels: own cell c 1, r 2 sits
                // at x 335, y 159. The bound of c is Rows and that of r is Columns, so the names
                // run crosswise to the screen.
                cell->SetBounds((side == 1 ? 295 : 404) + 40 * c, 79 + 40 * r, StorageGridCell::Size, StorageGridCell::Size);
                cell->source = [](const StorageGridCell& self) -> StorageCellItem {
                    // The trade is looked up on each call instead of being captured, so the cells
                    // show nothing when there is no trade.
                    const auto* trade = find<TQuen_PlayerTradeHandle>();
                    if (!trade) return {};
                    const auto& offer = self.kind == 1 ? trade->OwnOffer : trade->PartnerOffer;
                    // Slots run down a column first. If Columns were 5, column 1 row 2 would be
                    // slot 7. OwnSlotAt uses the same formula, and the two must stay alike or a
                    // click would take back a different item than the one shown.
                    const size_t at = static_cast<size_t>(self.column) * TQuen_PlayerTradeHandle::Columns +
                                      static_cast<size_t>(self.row);
                    if (at >= offer.size()) return {};
                    return {offer[at].item, offer[at].value, offer[at].uses};
                };
                if (side == 1) {
                    // Only own cells get a press action of this kind; the partner's items cannot
                    // be taken back from here.
                    cell->onPress = [this](StorageGridCell& self, bool) { TakeBackItem(self.column, self.row); };
                    ownCells.push_back(cell);
                } else {
                    otherCells.push_back(cell);
                }
            }
    carriedIcon.CarryOnPress(bag.cells, false);
    carriedIcon.CarryOnPress(std::vector<StorageGridCell*>(ownCells.begin(), ownCells.end()), false);
    carriedIcon.CarryOnPress(std::vector<StorageGridCell*>(otherCells.begin(), otherCells.end()), false);
    // Close sends action 0, confirm 1 and withdraw 2; AskComplete sends 3 or 4. The close and
    // withdraw buttons only send and leave the table and the window as they are.
    closeButton = MakeHudButton(this, 510, 17, 16, 16, "cls002", [] { PtrSend([](auto& s) { s.SendTradeAction(0); }); });
    confirmButton = MakeHudButton(this, 325, 361, 56, 30, "saf001", [this] { ConfirmPressed(); });
    withdrawButton = MakeHudButton(this, 398, 361, 56, 30, "saf002", [] { PtrSend([](auto& s) { s.SendTradeAction(2); }); });
    moneyButtons[0] = MakeHudButton<TQuen_TradeMoneyButton>(this, 370, 330, 38, 23, simplified ? "sil001s" : "sil001",
                                                            [this] { AskMoney(); });
    moneyButtons[0]->hint = "请按钮输入交易金额"_gbk;
    moneyButtons[1] = MakeHudButton<TQuen_TradeMoneyButton>(this, 120, 370, 76, 23, simplified ? "TrainP_s" : "TrainP",
                                                            [this] { AskPoints(); });
    moneyButtons[1]->hint = "请按钮输入交易点数"_gbk;
    moneyButtons[2] = MakeHudButton<TQuen_TradeMoneyButton>(this, 120, 305, 76, 23,
                                                            simplified ? "Bolk_Coins" : "Bolk_Coin", [this] { AskCoins(); });
    moneyButtons[2]->hint = "请按钮输入交易金额"_gbk;
    visible = true;
}

TQuen_PlayerTradeItemForm::~TQuen_PlayerTradeItemForm() {
    // The carried icon is dropped while the window and its cells still exist.
    carriedIcon.Drop(*this);
    forget<TQuen_PlayerTradeItemForm>(this);
}

void TQuen_PlayerTradeItemForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const auto* trade = find<TQuen_PlayerTradeHandle>();
    const auto* role = find<Tzor_Role>();
    const auto text = [&](int32_t x, int32_t y, uint16_t colour, uint16_t second, const std::string& s, int32_t wrap = 320) {
        paint.DrawText(0, left + x, top + y, 0, colour, second, wrap, 15, s, true);
    };
    for (auto [x, y] : {std::pair{49, 371}, {199, 371}, {49, 306}, {199, 306}}) paint.DrawPic(numberBox_, left + x, top + y, true);
    if (trade) {
        text(284, 50, 0xFFFF, 0xF800, ConvertNameForDisplay(trade->OwnName));
        text(400, 50, 0xFFFF, 0xF800, ConvertNameForDisplay(trade->PartnerName));
        // The own side shows the amount typed in, EnteredMoney. OwnMoney is the part already taken
        // out of the purse by SetOwnMoney, and the two can differ in between.
        text(305, 335, 0xF800, 0, std::to_string(trade->EnteredMoney));
        text(415, 335, 0xF800, 0, std::to_string(trade->PartnerMoney));
        text(50, 375, 0xF800, 0, std::to_string(trade->OwnSecondNumber));
        text(200, 375, 0xF800, 0, std::to_string(trade->PartnerSecondNumber));
        text(50, 310, 0xF800, 0, std::to_string(trade->OwnCoins));
        text(200, 310, 0xF800, 0, std::to_string(trade->PartnerCoins));
        text(58, 366, 0xFFE0, 0, trade->StatusText, 300);
    }
    if (role) text(162, 341, 0xF800, 0, std::to_string(role->Money()));
}

void TQuen_PlayerTradeItemForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    carriedIcon.Show(manager, *this);
}

void TQuen_PlayerTradeItemForm::ModalAgain() {
    // The number prompts call this once answered, also after a cancel, so that the trade window
    // takes input again.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(true, this);
}

void TQuen_PlayerTradeItemForm::CellClicked(int32_t page, int32_t slot) {
    if (PtrGameMaster()) return;
    const auto* role = find<Tzor_Role>();
    auto* trade = find<TQuen_PlayerTradeHandle>();
    // The slot is tested before it is used as an index into the page.
    if (!role || !trade || !role->IsSlotTradable(page, slot)) return;
    const InventorySlot& s = role->Page(page).slots[static_cast<size_t>(slot)];
    if (const std::string refusal = PtrRefusal(*role, page, s.item); !refusal.empty())
        return notices::Notice(refusal, 0);
    // The count changes when an item reaches the table, not when it is sent, so AddOwnItem has its
    // own check for a full table.
    if (trade->OwnOfferCount >= static_cast<int32_t>(TQuen_PlayerTradeHandle::Slots)) return;
    OfferItem(s.item, s.value, s.uses);
}

void TQuen_PlayerTradeItemForm::OfferItem(uint16_t item, uint16_t value, uint8_t uses) {
    if (RefuseActivatedItem(item, value, uses)) return;
    // Action 1 offers an item and action 2 takes it back. The item stays in the bag until
    // AddOwnItem runs.
    PtrSend([&](auto& s) { s.SendTradeItem(1, Tzor_MsgSender::StoredItem{item, value, uses}); });
}

void TQuen_PlayerTradeItemForm::TakeBackItem(int32_t column, int32_t row) {
    const auto* trade = find<TQuen_PlayerTradeHandle>();
    const TQuen_PlayerTradeHandle::Slot* s = trade ? trade->OwnSlotAt(column, row) : nullptr;
    if (!s || s->item == 0) return;
    // The item is named to the server by its three values, not by its slot, and RemoveOwnItem
    // later finds it by the same three.
    const Tzor_MsgSender::StoredItem item{s->item, s->value, s->uses};
    PtrSend([&](auto& sender) { sender.SendTradeItem(2, item); });
}

void TQuen_PlayerTradeItemForm::ConfirmPressed() {
    PtrSend([](auto& s) { s.SendTradeAction(1); });
    const auto* role = find<Tzor_Role>();
    // The confirmation has already gone out; the pet command follows only if the devil is named
    // and the item count test passes as well.
    if (role && ThePetServices().DevilNamed() && role->CompareItemCount(PtrDevilItem, 1, 1)) {
        notices::Notice("小鬼离开了"_gbk, 0);
        PtrSend([](auto& s) { s.SendDevilPetCommand(); });
    }
}

std::string TQuen_PlayerTradeItemForm::PaddedRange(uint32_t amount, const std::string& unit) {
    const std::string range = "0~" + std::to_string(amount) + unit;
    // Centres the range by padding it on the left, one blank less for every two bytes. "0~500"
    // with a two-byte unit is 7 bytes, so 10 - 3 gives 7 blanks. The result is held at 0 because a
    // negative count cast to size_t would become enormous.
    const int32_t blanks = 10 - static_cast<int32_t>(range.size()) / 2;
    return std::string(static_cast<size_t>(std::max(blanks, 0)), ' ') + range;
}

void TQuen_PlayerTradeItemForm::AskMoney() {
    auto* trade = find<TQuen_PlayerTradeHandle>();
    auto* input = find<Tzor_TextInputForm>();
    const auto* role = find<Tzor_Role>();
    if (PtrGameMaster() || !trade || !input || !role) return;
    // The amount on the table comes back to the purse first: the new amount replaces it, not adds to it.
    trade->ReturnOwnMoney();
    // The money on the table is back in the purse by now, so the range covers all of it: 700 in
    // the purse and 300 returned offer 0~1000. The callback looks the window up again because the
    // trade may have ended before the answer.
    input->AskNumber("     请输入金额     "_gbk + PaddedRange(role->Money(), "两"_gbk), 0, [](bool ok, int32_t amount) {
        if (auto* w = find<TQuen_PlayerTradeItemForm>()) w->MoneyEntered(ok, amount);
    });
}

void TQuen_PlayerTradeItemForm::MoneyEntered(bool ok, int32_t amount) {
    auto* trade = find<TQuen_PlayerTradeHandle>();
    const auto* role = find<Tzor_Role>();
    if (!trade || !role) return;
    if (!ok) {
        // AskMoney has already put the old amount back in the purse, so a cancel sends 0 to match.
        trade->EnteredMoney = 0;
        PtrSend([](auto& s) { s.SendTradeMoney(0); });
    } else if (const uint32_t wanted = static_cast<uint32_t>(std::max(amount, 0)); wanted <= role->Money()) {
        trade->EnteredMoney = wanted;
        PtrSend([&](auto& s) { s.SendTradeMoney(static_cast<int32_t>(wanted)); });
    }
    // More than the purse holds goes nowhere, without a word.
    ModalAgain();
}

void TQuen_PlayerTradeItemForm::AskPoints() {
    const auto* role = find<Tzor_Role>();
    auto* input = find<Tzor_TextInputForm>();
    // Game masters are not stopped here, since points are the one thing they may give.
    if (!role || !input) return;
    input->AskNumber("     请输入点数     "_gbk + PaddedRange(role->featureWord, "点"_gbk), 0, [](bool ok, int32_t n) {
        if (auto* w = find<TQuen_PlayerTradeItemForm>()) w->PointsEntered(ok, n);
    });
}

void TQuen_PlayerTradeItemForm::PointsEntered(bool ok, int32_t amount) {
    const auto* role = find<Tzor_Role>();
    if (ok && role) {
        // Raised to 0 before the unsigned comparison: -1 would turn into 4294967295 and be refused
        // as too many.
        amount = std::max(amount, 0);
        if (static_cast<uint32_t>(amount) > role->featureWord) notices::Notice("你没这么多点数喔!"_gbk, 0);
        else PtrSend([&](auto& s) { s.SendTradePoints(amount); });
    }
    ModalAgain();
}

void TQuen_PlayerTradeItemForm::AskCoins() {
    const auto* role = find<Tzor_Role>();
    auto* input = find<Tzor_TextInputForm>();
    // Coins are barred to game masters like money, but nothing is taken back first because no
    // coins leave the role in this window.
    if (PtrGameMaster() || !role || !input) return;
    input->AskNumber("     请输入金额     "_gbk + PaddedRange(role->entertainmentCoins, "两"_gbk), 0,
                     [](bool ok, int32_t n) {
                         if (auto* w = find<TQuen_PlayerTradeItemForm>()) w->CoinsEntered(ok, n);
                     });
}

void TQuen_PlayerTradeItemForm::CoinsEntered(bool ok, int32_t amount) {
    const auto* role = find<Tzor_Role>();
    if (ok && role) {
        amount = std::max(amount, 0);
        // As with points, an amount above the holding brings a notice and sends nothing.
        if (static_cast<uint32_t>(amount) > role->entertainmentCoins) notices::Notice("你没这么多娱乐币喔!"_gbk, 0);
        else PtrSend([&](auto& s) { s.SendTradeCoins(amount); });
    }
    ModalAgain();
}

std::string TQuen_PlayerTradeItemForm::ConvertNameForDisplay(const std::string& name) {
    std::string out = name;
    for (size_t i = 0; i < out.size(); ++i) {
        // Bytes below 0x80 stand alone; any other byte starts a two-byte character. Only the pair
        // A1 40 is changed, so 41 A1 40 42 becomes 41 A1 B7 42.
        if (static_cast<uint8_t>(out[i]) < 0x80) continue;
        if (i + 1 < out.size() && static_cast<uint8_t>(out[i]) == 0xA1 && static_cast<uint8_t>(out[i + 1]) == 0x40)
            out[i + 1] = static_cast<char>(0xB7);
        // Skips the second byte so that it is not read as a first one. In B0 A1 40 the A1 belongs
        // to B0, and the 40 after it must stay.
        ++i;
    }
    return out;
}

// ---- the controller -------------------------------------------------------------------------------------

TQuen_PlayerTradeHandle::TQuen_PlayerTradeHandle() {
    if (const auto* role = find<Tzor_Role>()) {
        MoneyAtStart = role->Money();
        // SetParties compares against this name, so it has to be set before the parties are known.
        OwnName = role->GetName();
    }
    window = new TQuen_PlayerTradeItemForm;
    // Registered so that the callbacks can find the window by type; the destructor compares this
    // registration with its own pointer to learn whether the window still exists.
    adopt<TQuen_PlayerTradeItemForm>(window);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->AddForm(window);
        manager->SetFormVisible(window, true);
        manager->SetModal(true, window);
    }
}

TQuen_PlayerTradeHandle::~TQuen_PlayerTradeHandle() {
    if (find<TQuen_PlayerTradeItemForm>() != window) return;  // already freed by the window manager
    // Forgotten at once, so lookups no longer return a window that is only waiting to be freed.
    // The manager frees it from its queue; without a manager there is no queue, and it is deleted
    // directly.
    forget<TQuen_PlayerTradeItemForm>(window);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, window);
        manager->RemoveForm(window);
        manager->QueueHide(window);
        manager->QueueFree(window);
    } else {
        delete window;
    }
}

void TQuen_PlayerTradeHandle::SetParties(int32_t askerId, int32_t askedId) {
    auto nameOf = [](int32_t id) -> std::string {
        // Ids 351 to 360 get a made-up name such as GM351 without a player lookup. For other ids a
        // player who is not found gives an empty name.
        if (id >= 351 && id <= 360) return "GM" + std::to_string(id);
        auto* players = find<Tzor_PlayerManager>();
        const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
        return p ? p->GetName() : std::string();
    };
    const std::string asker = nameOf(askerId), asked = nameOf(askedId);
    // Either side may have asked, so the partner is whoever does not bear the own name: if the
    // asker is the own player, the asked one becomes the partner, and the other way round.
    const bool askerIsPartner = asker != OwnName;
    PartnerName = askerIsPartner ? asker : asked;
    PartnerId = askerIsPartner ? askerId : askedId;
}

void TQuen_PlayerTradeHandle::AddOwnItem(uint16_t item, uint16_t value, uint8_t uses) {
    // The table is filled before the bag is emptied, so an item that finds no slot is still in the
    // bag.
    if (!PtrPut(OwnOffer, OwnOfferCount, item, value, uses)) {
        LogError("trade: an own item echoed onto a full table stays in the bag: " + std::to_string(item));
        return;
    }
    if (auto* role = find<Tzor_Role>()) role->RemoveItem(item, value, 0, uses);
    if (window) window->bag.RefreshRows();
}

void TQuen_PlayerTradeHandle::RemoveOwnItem(uint16_t item, uint16_t value, uint8_t uses) {
    // Nothing goes back to the bag unless it was really on the table; otherwise a repeated call
    // would create an item.
    if (!PtrTake(OwnOffer, OwnOfferCount, item, value, uses)) return;
    if (auto* role = find<Tzor_Role>()) role->AddItem(item, value, 0, uses);
    if (window) window->bag.RefreshRows();
}

void TQuen_PlayerTradeHandle::AddPartnerItem(uint16_t item, uint16_t value, uint8_t uses) {
    // Partner items change only the table; the role receives them in TakePartnerGoods.
    PtrPut(PartnerOffer, PartnerOfferCount, item, value, uses);
}

void TQuen_PlayerTradeHandle::RemovePartnerItem(uint16_t item, uint16_t value, uint8_t uses) {
    PtrTake(PartnerOffer, PartnerOfferCount, item, value, uses);
}

const TQuen_PlayerTradeHandle::Slot* TQuen_PlayerTradeHandle::OwnSlotAt(int32_t column, int32_t row) const {
    // The limits are crosswise, Rows for the column and Columns for the row, to fit the index
    // formula below.
    if (column < 0 || column >= static_cast<int32_t>(Rows) || row < 0 || row >= static_cast<int32_t>(Columns))
        return nullptr;
    return &OwnOffer[static_cast<size_t>(column) * Columns + static_cast<size_t>(row)];
}

// The amount is the new total on the table, and only the difference moves. From 300 to 500 takes
// 200 from the purse; from 300 to 100 gives 200 back.
void TQuen_PlayerTradeHandle::SetOwnMoney(uint32_t amount) {
    auto& role = the<Tzor_Role>();
    if (amount > OwnMoney) {
        const uint32_t more = amount - OwnMoney;
        // Checked before anything is stored, so after the throw the purse and OwnMoney are as they
        // were.
        if (more > role.Money()) throw RangeError();
        role.StoreAttr(60, static_cast<int64_t>(role.Money()) - more);
    } else {
        PtrAddMoney(OwnMoney - amount);
    }
    OwnMoney = amount;
}

void TQuen_PlayerTradeHandle::ReturnOwnItems() {
    auto* role = find<Tzor_Role>();
    for (auto& s : OwnOffer) {
        if (s.item != 0 && role) role->AddItem(s.item, s.value, s.flag, s.uses);
        // Each slot is emptied as it is handled, so a second call cannot give an item back twice.
        s = {};
    }
    OwnOfferCount = 0;
}

void TQuen_PlayerTradeHandle::ReturnOwnMoney() {
    PtrAddMoney(OwnMoney);
    // Cleared after the refund, so a further call adds nothing; AskMoney and CancelOpenTrade both
    // rely on this.
    OwnMoney = 0;
    EnteredMoney = 0;
}

void TQuen_PlayerTradeHandle::TakePartnerGoods() {
    // Own goods left the role when they went on the table, so only the partner's side is added
    // here. Neither PartnerMoney nor the slots are cleared: calling this twice would pay out
    // twice.
    PtrAddMoney(PartnerMoney);
    auto* role = find<Tzor_Role>();
    for (const auto& s : PartnerOffer)
        if (s.item != 0 && role) role->AddItem(s.item, s.value, s.flag, s.uses);
}

void TQuen_PlayerTradeHandle::AskComplete() {
    auto* dialog = find<Tzor_OKCancelForm>();
    if (!dialog) return;
    dialog->AskWithId(CompleteQuestionId, "你确认要完成此交易吗？"_gbk, [](bool ok, int32_t) {
        // Yes sends 3 and leaves the trade open with its window modal again; no goods change hands
        // here. No sends 4 and then undoes the trade locally.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendTradeAction(ok ? 3 : 4);
        if (ok) {
            if (auto* trade = find<TQuen_PlayerTradeHandle>(); trade && trade->window)
                if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(true, trade->window);
            return;
        }
        CancelOpenTrade();
    });
}

void CancelOpenTrade() {
    auto* trade = find<TQuen_PlayerTradeHandle>();
    if (!trade) return;
    // Money and items are kept only in the handle and its destructor returns neither, so both must
    // go back before it is destroyed.
    trade->ReturnOwnMoney();
    trade->ReturnOwnItems();
    destroy<TQuen_PlayerTradeHandle>();
}

// Returns nothing to the role, so the goods must be settled before this is called.
void CloseTrade() { destroy<TQuen_PlayerTradeHandle>(); }
