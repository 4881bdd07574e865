/*
 * Runs the windows with which a player fills, prices, advertises and sets up a stall, and buys
 * from another's, for a street and a portable kind told apart by StallSet. They share one
 * RoleStallStock; the stock and price windows copy its entries into `copies`, whose index is the
 * list line. A click is checked against local rules and then sent as a stall request, and
 * UpdateLine and RefreshPrice bring later changes into the lists. The stock window leads to the
 * price list, the hawking lines or the portable stall's money, and the price list to the price
 * input. On closing, these inner windows unregister, dismiss themselves and make their caller
 * modal again if it is still open.
 */
#include "crafts/windows/stall_forms.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/fyx_faceoffform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/zor_db_itempic.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "base/bytes.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/gbbig5.h"
#include "ui/form_instance.h"
#include "ui/kit_listbox.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

using stallrules::IsStallEntryPriced;

namespace {

// Colours are 16-bit values with five bits of red, six of green and five of blue: 0xF800 is full
// red, 0x07E0 full green.
constexpr uint16_t StallRed = 0xF800, StallGreen = 0x07E0, StallWhite = 0xFFFF, StallDark = 0x0841;
// The lowest five bits all set: full blue.
constexpr uint16_t StallLabelColour = 31;

std::string StallItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

// Gives 0 when the item table doesn't exist, which callers then compare or send like any other
// maximum.
uint8_t StallUsesMax(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->UsesMaxOf(item) : 0;
}

void StallNotice(const std::string& text) { notices::Notice(text, 0); }

// Makes the shared stock on first use, so callers get a reference and need no null check.
RoleStallStock& StallStore() {
    if (auto* s = find<RoleStallStock>()) return *s;
    return make<RoleStallStock>();
}

// Also used to take the modal state back after a dialog or an inner window. With no focus given
// the window itself gets it; without a menu handler the window merely becomes visible.
void StallModal(Tzor_GrBasic* window, Tzor_GrBasic* focus) {
    window->visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(focus ? focus : window);
        m->SetModal(true, window);
    }
}

void StallHideTooltip() {
    if (auto* tip = find<Tzor_ItemInfoForm>()) tip->SetVisible(false);
}

// The two price texts of a line: ("单价=", price) or both empty.
std::pair<std::string, std::string> StallPriceTexts(const StallEntry& e) {
    // Barter goods come first and money is appended: an item with count 3 plus 500 money gives the
    // name, " X 3 ", the money word and 500.
    std::string price;
    if (e.barterItem != 0) price = StallItemName(e.barterItem) + " X " + std::to_string(e.barterCount);
    if (e.money != 0) {
        if (price.empty()) price = "金钱 "_gbk + std::to_string(e.money);
        else price += " " + "金钱"_gbk + " " + std::to_string(e.money);
    }
    // An unpriced entry gives two empty texts, not a lone label; the price list tests the second
    // one to show its "not set" text.
    if (price.empty()) return {};
    return {"单价="_gbk, price};
}

// Ends a window's modal state and frees it at the manager's next queue pass (at once without one); its
// global is cleared by the caller first.
void StallDismiss(Tzor_GrBasic* w) {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, w);
        m->RemoveForm(w);
        m->QueueFree(w);
    } else {
        delete w;
    }
}

template <class W> void StallCloseIfOpen() {
    if (W* w = find<W>()) w->Close();
}

bool StallPortableTermRuns() { return StallStore().portable.secondsLeft > 0; }

// Font 2 gets a line height of 24, other fonts 16.
void StallDrawText(int32_t font, int32_t x, int32_t y, uint16_t colour, const std::string& text) {
    Painter().DrawText(font, x, y, 0, colour, 0, 600, font == 2 ? 24 : 16, text, true);
}

}  // namespace

// Without an own character the answer is false, so the checks built on it treat the player as not
// at a stall.
bool OwnStandsAtStall() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own && own->IsAtStall();
}

// Collects what the placing rules need to know. Without an own character the map and position keep
// the defaults of StallPlace.
stallrules::StallPlace OwnStallPlace() {
    stallrules::StallPlace place;
    const uint8_t kind = CurrentSceneKind();
    place.sceneKind = kind;
    const auto* men = find<Tzor_ManManager>();
    if (const Tzor_Man* own = men ? men->OwnCharacter() : nullptr) {
        place.map = own->mapNumber;
        place.x = own->GetX();
        place.y = own->GetY();
    }
    // The scene kind is captured by value because the function is called after this one has
    // returned.
    place.blocked = [kind](int32_t column, int32_t row) {
        if (IsWalkCellBlocked(kind, column, row)) return true;
        // Objects block a cell only in scene kind 0; in other kinds the walk map alone decides.
        return kind == 0 && Tzor_ManManager::IsBlockedByObject(column, row);
    };
    // A world object's footprint (a sand castle, another stall) takes the place too.
    place.placeTaken = [](int32_t x, int32_t y) {
        const auto* objects = find<TDask_ItemNpcManager>();
        return objects && objects->IsPlaceTaken(x, y);
    };
    return place;
}

namespace {

// The open window of a stall kind: the dialogs' answers find it anew, since it may have closed meanwhile.
StallStockFormBase* StallStockOf(StallSet set) {
    if (set == StallSet::Street) return find<TB_StallInOutItemForm>();
    return find<TK_StallInOutItemForm>();
}

StallPriceFormBase* StallPriceOf(StallSet set) {
    if (set == StallSet::Street) return find<TB_SetItemPriceForm>();
    return find<TK_SetItemPriceForm>();
}

}  // namespace

// Without a message sender the request is dropped and the caller isn't told.
void SendStallRequest(uint8_t subCode, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendStallCommand(subCode, payload);
}

// ==== the stock window ====

StallStockFormBase::StallStockFormBase(StallSet s) : set(s) {
    SetBounds(200, 70, 500, 379);
    background = Painter().FindPic("sghost01");
    grid = new TDask_Grid(this);
    grid->SetBounds(25, 100, 232, 168);
    grid->SetPicture("market03");
    grid->visible = grid->enabled = true;
    grid->Setup(0, 0, 0, 1);
    // Dragging is locked and the three drop handlers below refuse, so items move by click alone:
    // left for one piece, right for a chosen number. Each move thus passes the checks in PutOne or
    // AskPutCount.
    grid->DragLocked = true;
    grid->OnCellClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t index, const std::string&) {
        // CurrentTab is raised by one because the tab that PutOne hands on to RemoveItem is
        // counted from 1 here.
        PutOne(item, value, uses, grid->CurrentTab() + 1, index);
        return false;
    };
    grid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        AskPutCount(item, value, uses);
        return false;
    };
    grid->OnDropIn = [](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) { return false; };
    grid->OnDropReplace = grid->OnDropIn;
    grid->OnDropInFromCell = grid->OnDropIn;
    list = new TB_ListBox(this);
    list->SetBackground("clrball4", UiRect{270, 80, 181, 201});
    list->SetTrack("cwugon21", UiRect{180, 0, 15, 201});
    list->SetUpButton("cwugon22", UiRect{180, 0, 15, 15});
    list->SetDownButton("cwugon23", UiRect{180, 185, 15, 15});
    list->SetThumb("cwugon24", UiRect{180, 15, 15, 15});
    list->visible = list->enabled = true;
    list->HoverHighlight = true;
    list->OnLineClick = [this](int32_t line) { TakeOne(line); };
    list->OnLineRightClick = [this](int32_t line) { AskTakeCount(line); };
    list->OnHover = [this](int32_t line) { ShowLineInfo(line); };
    const bool portable = set == StallSet::Portable;
    // The portable stall has a fifth action at y 350. With a step of 26 the second row ends at 300
    // + 26 + 20 = 346 and leaves a gap above it; a step of 30 would end at 350.
    const int32_t rowStep = portable ? 26 : 30;
    const char* texts[] = {"设定价格", "设定叫卖对话", "摆设摊位", "收起摊位"};
    for (int32_t i = 0; i < 4; ++i) {
        // Converted before measuring, because the width counts GBK bytes at 8 pixels each: four
        // Chinese characters are 8 bytes, so 64 pixels.
        const std::string text = platform::Utf8ToGbk(texts[i]);
        // Fills two columns from top to bottom: action 1 stands at x 30 in the second row, action
        // 2 at x 180 in the first.
        const int32_t x = 30 + (i / 2) * 150, y = 300 + (i % 2) * rowStep;
        actions.push_back({text, UiRect{x, y, x + 8 * static_cast<int32_t>(text.size()), y + 20}});
    }
    // Stored at index 4 although its action number is 5; Draw and MouseDown both translate 5 to 4.
    // Keep the order of this vector in step with them.
    if (portable) actions.push_back({"提领金钱"_gbk, UiRect{30, 350, 92, 370}});
    MakeHudButton(this, 475, 10, 16, 16, "cls002", [this] { Close(); });
    visible = true;
}


void StallStockFormBase::Show() {
    Refill();
    StallModal(this, nullptr);
}

void StallStockFormBase::Close() {
    StallHideTooltip();
    // Unregistered before it is dismissed, so that a dialog answer arriving meanwhile no longer
    // finds this window.
    Forget();
    StallDismiss(this);
}

void StallStockFormBase::Refill() {
    // The list and `copies` are emptied together, since line n of the list must stay copies[n].
    // The hovered line goes too, because its number may now mean another item.
    hovered = -1;
    list->Clear();
    copies.clear();
    grid->FillFromBag();
    // Empty slots are left out, so a line number is not a stock slot number. With `copies` empty,
    // UpdateLine just adds lines here and returns nothing to the bag.
    for (const StallEntry& e : StallStore().stock)
        if (e.item != 0) UpdateLine(e, true);
}

std::string StallStockFormBase::LineText(const StallEntry& e) const {
    const std::string name = StallItemName(e.item);
    // Long names are shortened to fit the line: of a 24-byte name the street window keeps at most
    // 10 bytes and the portable one at most 20, followed by dots and the count.
    if (name.size() >= 11) {
        const size_t keep = set == StallSet::Street ? 10 : 20;
        const std::string x = set == StallSet::Street ? ".. X " : ".. x ";
        return CutGbkWhole(name, keep) + x + std::to_string(e.count);
    }
    return name + " X " + std::to_string(e.count);
}

// Brings one line into step with a stock entry, matched by item and value together. An unknown
// entry is added, a known one rewritten, and one with count 0 removed. Both `copies` and the list
// must change at the same position.
void StallStockFormBase::UpdateLine(const StallEntry& e, bool returnToBag) {
    auto it = std::find_if(copies.begin(), copies.end(), [&](const StallEntry& c) { return c.item == e.item && c.value == e.value; });
    int64_t at = -1;
    if (it == copies.end()) {
        // An entry that was never listed and has no pieces needs no line.
        if (e.count == 0) return;
        at = list->AddLine(LineText(e));
        copies.push_back(e);
    } else {
        at = it - copies.begin();
        // Puts the difference back into the bag grid piece by piece: a count falling from 5 to 2
        // adds three. It has to run before the copy is overwritten, as the old count is read from
        // there. An entry with uses 0 returns with the item's full uses.
        if (returnToBag && e.count < it->count)
            for (int32_t n = e.count; n < it->count; ++n) grid->AddItemByKind(e.item, e.value, e.uses ? e.uses : StallUsesMax(e.item), 0, 1);
        if (e.count != 0) {
            *it = e;
            list->SetLineText(at, LineText(e));
        } else {
            // Later lines move up by one in both places. `it` is invalid from here on, which is
            // why the line number was taken before.
            copies.erase(it);
            list->DeleteLine(at);
            // After the last line has gone the hovered number could lie past the end.
            if (hovered >= static_cast<int32_t>(copies.size())) hovered = -1;
            return;
        }
    }
    // Red marks an entry with a price, as the legend in Draw says; 0 is the colour of the rest.
    list->SetLineColor(at, IsStallEntryPriced(e) ? StallRed : 0);
}

// Takes the price that SendPrice recorded when the request went out and writes it into the copy.
// Nothing changes when no such record exists or the item isn't listed. The line text stays, since
// it holds no price; its colour may change.
void StallStockFormBase::RefreshPrice(uint16_t item, uint16_t value) {
    const StallPrice* p = StallStore().FindPendingStallPrice(set, item, value);
    auto it = std::find_if(copies.begin(), copies.end(), [&](const StallEntry& c) { return c.item == item && c.value == value; });
    if (!p || it == copies.end()) return;
    it->barterItem = p->barterItem;
    it->barterCount = p->barterCount;
    it->money = p->money;
    list->SetLineColor(it - copies.begin(), IsStallEntryPriced(*it) ? StallRed : 0);
}

bool StallStockFormBase::AtStall() const {
    const bool flag = OwnStandsAtStall();
    // The portable stall may be open while the character isn't standing at it, so its own flag
    // counts as well.
    if (set == StallSet::Portable) return flag || StallStore().portable.open == 1;
    return flag;
}

// True means refused, with the notice already shown, so callers just return. The street stall has
// no term and passes.
bool StallStockFormBase::TermRefuses() const {
    if (set != StallSet::Portable || StallPortableTermRuns()) return false;
    StallNotice("摊位期限已到期！"_gbk);
    return true;
}

// Item moves: the portable stall's open flag stops them silently; standing at a stall refuses them;
// the portable stall's term must run.
bool StallStockFormBase::MovesBlocked(bool& silent) const {
    silent = false;
    // Sets the flag and returns true in one step.
    if (set == StallSet::Portable && StallStore().portable.open == 1) return silent = true;
    if (OwnStandsAtStall()) {
        StallNotice("摆摊时不能做这件事"_gbk);
        return true;
    }
    return TermRefuses();
}

namespace {

// Gathers the item's class, uses and the belt's state for the shared rules. The result is the
// refusal text to show, empty when the item may be put in.
std::string StallPutChecks(const RoleStallStock& stock, uint16_t item, uint16_t value, uint8_t uses) {
    const auto* table = find<Tzor_ItemTable>();
    const auto* role = find<Tzor_Role>();
    stallrules::StallPutItem put;
    put.item = item;
    put.value = value;
    put.uses = uses;
    put.usesMax = StallUsesMax(item);
    const int32_t row = table ? table->GetItemRecordIndex(item) : 0;
    // The class is read only for a row above 0; an item that isn't in the table counts as class 0.
    put.itemClass = table && row > 0 ? table->ClassAt(row) : 0;
    put.specialClass = GetSpecialItemClass(item);
    put.beltHoldsItems = role && role->HasBeltItems();
    return stallrules::StallPutKindRefusal(stock, put);
}

}  // namespace

// Puts one piece in. The checks run before the request, and the piece leaves the bag grid at once
// without waiting for an answer; the stall list is left to UpdateLine.
void StallStockFormBase::PutOne(uint16_t item, uint16_t value, uint8_t uses, int32_t tab, int32_t cell) {
    if (item == 0) return;
    bool silent = false;
    if (MovesBlocked(silent)) return;
    const RoleStallStock& stock = StallStore();
    if (const std::string refusal = StallPutChecks(stock, item, value, uses); !refusal.empty()) return StallNotice(refusal);
    // Only a piece with its full uses may go in, which is why the stall can group pieces by item
    // and value.
    if (uses != StallUsesMax(item)) return StallNotice("已使用过或已受损的物品不能放入随身摊"_gbk);
    // Null when the stall has none of this kind yet; then the limit for one kind can't have been
    // reached.
    const StallEntry* held = stock.Entry(item, value);
    if (held && held->count >= RoleStallStock::MostOfOneKind) return StallNotice("再也放不下这样物品"_gbk);
    SendStallRequest(stallrules::CodesOf(set).put, stallrules::PutPayload(item, value, uses, 1));
    // Tab and cell are passed on so that the clicked piece disappears, not another one of the same
    // kind.
    grid->RemoveItem(item, value, uses, tab, cell);
}

void StallStockFormBase::AskPutCount(uint16_t item, uint16_t value, uint8_t uses) {
    if (item == 0) return;
    bool silent = false;
    if (MovesBlocked(silent)) return;
    const RoleStallStock& stock = StallStore();
    if (const std::string refusal = StallPutChecks(stock, item, value, uses); !refusal.empty()) return StallNotice(refusal);
    const uint8_t usesMax = StallUsesMax(item);
    const auto* role = find<Tzor_Role>();
    // Counts only pieces with full uses. A right click on a worn piece therefore still works if
    // complete ones are carried, and gives the notice below if not.
    int64_t n = role ? role->CountMatchingItems(item, value, usesMax) : 0;
    if (n <= 0) return StallNotice("无完整的物品可放入随身摊"_gbk);
    const StallEntry* held = stock.Entry(item, value);
    const int32_t inStall = held ? held->count : 0;
    if (inStall >= RoleStallStock::MostOfOneKind) return StallNotice("再也放不下这样物品"_gbk);
    // The range offered is also limited by the room left: with 35 carried and room for 20, the
    // player may enter 1..20.
    n = std::min<int64_t>(n, RoleStallStock::MostOfOneKind - inStall);
    // What was asked about is kept in the window because the number arrives later, in
    // PutCountChosen. The full uses are stored, not those of the clicked piece, to match what was
    // counted.
    asked = StallEntry{item, value, usesMax, 0, 0, 0, 0};
    askedMax = static_cast<int32_t>(n);
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskNumber("请输入要放入「"_gbk + StallItemName(item) + "」的数量"_gbk + "(1.." + std::to_string(n) + ")", 0,
                     [s = set](bool ok, int32_t number) {
                         if (StallStockFormBase* w = StallStockOf(s)) w->PutCountChosen(ok, number);
                     });
}

void StallStockFormBase::PutCountChosen(bool ok, int32_t number) {
    // The number is checked against the range again here; the prompt merely names that range as
    // text.
    if (!ok || number < 1 || number > askedMax || asked.item == 0) return;
    SendStallRequest(stallrules::CodesOf(set).put,
                     stallrules::PutPayload(asked.item, asked.value, asked.uses, static_cast<uint16_t>(number)));
    // Removes by kind, since the pieces may lie in several cells and no single cell was chosen.
    grid->RemoveItemsByKind(asked.item, asked.value, asked.uses, number);
    // The number dialog had the input, so this window takes the modal state back.
    StallModal(this, nullptr);
}

void StallStockFormBase::TakeOne(int32_t line) {
    // The list may report a line that no longer exists, or -1 for none.
    if (line < 0 || line >= static_cast<int32_t>(copies.size())) return;
    bool silent = false;
    if (MovesBlocked(silent)) return;
    const StallEntry& e = copies[static_cast<size_t>(line)];
    // The copy can be behind the stock, so the kind must still be there before a piece is asked
    // for.
    if (StallStore().FindStallItem(e.item, e.value) < 0) return;
    // Unlike putting in, taking out changes no grid here: UpdateLine adds the pieces to the bag
    // when it is told of the lower count.
    SendStallRequest(stallrules::CodesOf(set).take, stallrules::TakePayload(e.item, e.value, 1));
}

void StallStockFormBase::AskTakeCount(int32_t line) {
    if (line < 0 || line >= static_cast<int32_t>(copies.size())) return;
    bool silent = false;
    if (MovesBlocked(silent)) return;
    // Copied by value, as the list can be refilled or lose lines while the number dialog is up.
    asked = copies[static_cast<size_t>(line)];
    askedMax = asked.count;
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    const std::string prompt = set == StallSet::Street
                                   ? "请输入要从随身摊收回「"_gbk + StallItemName(asked.item) + "」的数量"_gbk
                                   : "请输入要从随身摊收回_"_gbk + StallItemName(asked.item) + "_" + "的数量"_gbk;
    input->AskNumber(prompt + "(1.." + std::to_string(askedMax) + ")", 0,
                     [s = set](bool ok, int32_t number) {
                         if (StallStockFormBase* w = StallStockOf(s)) w->TakeCountChosen(ok, number);
                     });
}

void StallStockFormBase::TakeCountChosen(bool ok, int32_t number) {
    if (!ok || number < 1 || number > askedMax || asked.item == 0) return;
    SendStallRequest(stallrules::CodesOf(set).take,
                     stallrules::TakePayload(asked.item, asked.value, static_cast<uint16_t>(number)));
    StallModal(this, nullptr);
}

// Shows the tooltip and price of the line under the pointer. It is called repeatedly while
// hovering, so an unchanged line returns early; -1 clears both texts and hides the tooltip.
void StallStockFormBase::ShowLineInfo(int32_t line) {
    if (line == hovered) return;
    priceText1.clear();
    priceText2.clear();
    hovered = line;
    if (line < 0 || line >= static_cast<int32_t>(copies.size())) return StallHideTooltip();
    const bool street = set == StallSet::Street;
    const Tzor_GrBasic* priceWin = street ? static_cast<Tzor_GrBasic*>(find<TB_SetItemPriceForm>())
                                          : static_cast<Tzor_GrBasic*>(find<TK_SetItemPriceForm>());
    const Tzor_GrBasic* hawkWin = street ? static_cast<Tzor_GrBasic*>(find<TB_SetHawkString>())
                                         : static_cast<Tzor_GrBasic*>(find<TK_SetHawkString>());
    // No tooltip is raised while the price list or the hawking window is up.
    if ((priceWin && priceWin->visible) || (hawkWin && hawkWin->visible)) return;
    const StallEntry& e = copies[static_cast<size_t>(line)];
    if (auto* tip = find<Tzor_ItemInfoForm>()) {
        const auto* m = find<Tzor_MenuHandler>();
        // The tooltip stands 150 pixels left of the list's edge at 270: with the window at x 200
        // that is x 320. Without a menu handler it falls back to the window's top.
        tip->ShowItem(e.item, e.value, e.uses, left + 270 - 150, m ? m->pointerY : top, -1);
    }
    std::tie(priceText1, priceText2) = StallPriceTexts(e);
}

// Gives the action numbers that DoAction understands. Draw and MouseDown both use this list, so an
// action that isn't drawn can't be clicked. At a stall only taking it down (3) remains.
std::vector<int32_t> StallStockFormBase::ActiveActions() const {
    if (AtStall()) return {3};
    if (set == StallSet::Portable) return {0, 1, 2, 5};
    return {0, 1, 2};
}

void StallStockFormBase::DoAction(int32_t action) {
    const bool ownAtStall = OwnStandsAtStall();
    RoleStallStock& stock = StallStore();
    const bool portable = set == StallSet::Portable;
    // The term is checked for pricing, hawking and setting up, but not for 3 and 5: when it has
    // run out the stall can still be taken down and its money withdrawn.
    if (portable && (action == 0 || action == 1 || action == 2) && TermRefuses()) return;
    switch (action) {
        case 0:
            if (ownAtStall) return StallNotice("摆摊时不能做这件事"_gbk);
            if (stallrules::CountStallKinds(stock) == 0) return StallNotice("目前随身摊内无任何物品"_gbk);
            if (portable) TK_SetItemPriceForm::Open().Show();
            else TB_SetItemPriceForm::Open().Show();
            return;
        case 1:
            if (ownAtStall) return StallNotice("摆摊时不能做这件事"_gbk);
            if (portable) TK_SetHawkString::Open().Show();
            else TB_SetHawkString::Open().Show();
            return;
        // Setting up checks in turn for a carriage or ship, a stall already standing, at least one
        // priced kind and the place. The first failure gives its notice and the window stays open.
        case 2: {
            const auto* role = find<Tzor_Role>();
            if (role && (role->carriageId != 0 || role->shipId != 0)) return StallNotice("此地不宜摆摊"_gbk);
            if (ownAtStall) return StallNotice("摊位已经摆好了"_gbk);
            if (stallrules::CountPricedStallKinds(stock) == 0) return StallNotice("目前随身摊内无任何可供贩卖的物品"_gbk);
            // The position is read at the moment of the click, since the character may have moved
            // since the window opened.
            const stallrules::StallPlace place = OwnStallPlace();
            if (const std::string refusal = stallrules::StallPlaceRefusal(place, set); !refusal.empty())
                return StallNotice(refusal);
            if (portable) {
                // The appearance window (carpet 1, figure style 1) sends the set-up.
                TRald_FaceOffForm2::OpenInstance().Open(1, 1);
                // Close must be the last step, here and below: without a menu handler it deletes
                // this object at once, so no member may be used after it.
                return Close();
            }
            // The walk is ended before the request goes out, so that the character isn't still
            // moving when the stall is set up.
            if (auto* men = find<Tzor_ManManager>())
                if (Tzor_Man* own = men->OwnCharacter()) own->StopAndSnap();
            SendStallRequest(24, {});
            return Close();
        }
        case 3:
            if (!AtStall()) return StallNotice("还没摆摊子"_gbk);
            if (portable) {
                // Cleared at once, without waiting for an answer, so the open flag no longer
                // blocks item moves or makes AtStall true.
                stock.portable.open = 0;
                SendStallRequest(46, {});
            } else {
                SendStallRequest(25, {});
            }
            return Close();
        case 5:
            if (portable) Trald_InputEditForm_Money::OpenOnce();
            return;
        default: return;
    }
}

void StallStockFormBase::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    StallDrawText(2, left + 105, top + 30, StallWhite, "身上"_gbk);
    StallDrawText(2, left + 325, top + 30, StallWhite, "随身摊"_gbk);
    StallDrawText(0, left + 270, top + 60, StallRed, "红字-已设定价格可以贩卖"_gbk);
    // Counts lines, that is different kinds, not pieces.
    StallDrawText(0, left + 325, top + 340, StallGreen, "目前已存放"_gbk + std::to_string(copies.size()) + "种物品"_gbk);
    StallDrawText(0, left + 280, top + 290, StallWhite, priceText1);
    StallDrawText(0, left + 280, top + 310, StallWhite, priceText2);
    if (set == StallSet::Portable)
        StallDrawText(0, left + 130, top + 350, StallRed, "摊位内金额:"_gbk + std::to_string(StallStore().portable.money));
    const auto* m = find<Tzor_MenuHandler>();
    for (int32_t a : ActiveActions()) {
        const Action& act = actions[static_cast<size_t>(a == 5 ? 4 : a)];
        const UiRect r{left + act.rect.left, top + act.rect.top, left + act.rect.right, top + act.rect.bottom};
        // The right and bottom edges are outside the rectangle, as in MouseDown, so the
        // highlighted text is exactly the one a click would choose.
        const bool over = m && m->pointerX >= r.left && m->pointerX < r.right && m->pointerY >= r.top && m->pointerY < r.bottom;
        if (over) paint.FillRect(r, StallGreen);
        StallDrawText(0, r.left, r.top, over ? StallDark : StallLabelColour, act.text);
    }
}

void StallStockFormBase::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Tzor_Form::Update(manager);
    const UiRect r = list->ScreenRect();
    const bool overList = manager.pointerX >= r.left && manager.pointerX < r.right && manager.pointerY >= r.top &&
                          manager.pointerY < r.bottom;
    // Clears the tooltip and price texts once the pointer has left the list, whether or not the
    // list itself reports it.
    if (!overList && hovered >= 0) ShowLineInfo(-1);
}

void StallStockFormBase::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t a : ActiveActions()) {
        const Action& act = actions[static_cast<size_t>(a == 5 ? 4 : a)];
        // The click position is compared in screen coordinates, so the window's corner is added to
        // each stored rectangle. The loop ends with the first hit, because DoAction may close and
        // free the window.
        if (x >= left + act.rect.left && x < left + act.rect.right && y >= top + act.rect.top && y < top + act.rect.bottom)
            return DoAction(a);
    }
}

// Forget runs again here for a window freed without Close; after a Close it finds nothing left to
// do.
TB_StallInOutItemForm::~TB_StallInOutItemForm() { Forget(); }
void TB_StallInOutItemForm::Forget() {
    // The global is cleared only if it still names this window. A closed one may be freed later,
    // when a new window has already registered, and that one must stay.
    if (find<TB_StallInOutItemForm>() == this) forget<TB_StallInOutItemForm>(this);
}
// Open only hands out the window; Show has to follow to fill it and make it modal.
TB_StallInOutItemForm& TB_StallInOutItemForm::Open() { return FormInstance<TB_StallInOutItemForm>(); }
TK_StallInOutItemForm::~TK_StallInOutItemForm() { Forget(); }
void TK_StallInOutItemForm::Forget() {
    if (find<TK_StallInOutItemForm>() == this) forget<TK_StallInOutItemForm>(this);
}
TK_StallInOutItemForm& TK_StallInOutItemForm::Open() { return FormInstance<TK_StallInOutItemForm>(); }

// ==== the price list ====

StallPriceFormBase::StallPriceFormBase(StallSet s) : set(s) {
    SetBounds(300, 50, 317, 449);
    background = Painter().FindPic("lote04");
    list = new TB_ListBox(this);
    list->MoveTo(29, 80);
    list->visible = list->enabled = true;
    list->HoverHighlight = true;
    list->OnLineClick = [this](int32_t line) { AskPrice(line); };
    list->OnLineRightClick = [this](int32_t line) { AskCancel(line); };
    list->OnHover = [this](int32_t line) { ShowLineInfo(line); };
    MakeHudButton(this, 291, 10, 16, 16, "cls002", [this] { Close(); });
    visible = true;
}


// The list is rebuilt at each showing, so counts changed in the stock window appear here.
void StallPriceFormBase::Show() {
    Fill();
    StallModal(this, nullptr);
}

void StallPriceFormBase::Close() {
    // Copied first because StallDismiss may delete this object, and the set is still needed to
    // find the caller.
    const StallSet s = set;
    Forget();
    StallDismiss(this);
    Tzor_GrBasic* caller = s == StallSet::Street ? static_cast<Tzor_GrBasic*>(find<TB_StallInOutItemForm>())
                                                   : static_cast<Tzor_GrBasic*>(find<TK_StallInOutItemForm>());
    // If the stock window has been closed meanwhile there is nothing to return to.
    if (caller) StallModal(caller, nullptr);
}

// Keeps lines and `copies` parallel by adding to both for each filled slot. The line number that
// travels through the dialogs below is therefore an index into `copies`.
void StallPriceFormBase::Fill() {
    list->Clear();
    copies.clear();
    hovered = -1;
    for (const StallEntry& e : StallStore().stock) {
        if (e.item == 0) continue;
        const int64_t at = list->AddLine(StallItemName(e.item) + " X " + std::to_string(e.count));
        copies.push_back(e);
        if (IsStallEntryPriced(e)) list->SetLineColor(at, StallRed);
    }
}

void StallPriceFormBase::AskPrice(int32_t line) {
    if (line < 0 || line >= static_cast<int32_t>(copies.size())) return;
    const StallEntry& e = copies[static_cast<size_t>(line)];
    const RoleStallStock& stock = StallStore();
    // Only the street stall is limited here, and only for a line without a price: with 5 kinds
    // allowed and 5 priced, a sixth is refused, but the price of any of the five can still be
    // changed.
    if (set == StallSet::Street && !IsStallEntryPriced(e) &&
        stallrules::CountPricedStallKinds(stock) >= stallrules::SellableKindsForLevel(stock.level))
        return StallNotice("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品"_gbk);
    StallInputPriceFormBase& input = set == StallSet::Street ? static_cast<StallInputPriceFormBase&>(TB_InputPriceForm::Open())
                                                             : static_cast<StallInputPriceFormBase&>(TK_InputPriceForm::Open());
    // The current price is filled in as the starting value. The line number goes along and comes
    // back in PriceChosen, with the window looked up again by its set.
    input.Ask(line, "《请输入"_gbk + StallItemName(e.item) + "的单价》"_gbk, e.money, e.barterCount,
              e.barterItem ? StallItemName(e.barterItem) : std::string(),
              [s = set](int32_t l, uint16_t priceItem, int32_t money, uint16_t count) {
                  if (StallPriceFormBase* w = StallPriceOf(s)) w->PriceChosen(l, priceItem, money, count);
              });
}

void StallPriceFormBase::AskCancel(int32_t line) {
    if (line < 0 || line >= static_cast<int32_t>(copies.size())) return;
    const StallEntry& e = copies[static_cast<size_t>(line)];
    // There is nothing to cancel on a line without a price.
    if (!IsStallEntryPriced(e)) return;
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    const std::string end = set == StallSet::Street ? "？"_gbk : std::string("_");
    // The line serves as the question's id and returns to CancelConfirmed.
    ask->AskWithId(line, "确定要取消贩卖"_gbk + StallItemName(e.item) + end,
                   [s = set](bool ok, int32_t id) {
                       if (StallPriceFormBase* w = StallPriceOf(s)) w->CancelConfirmed(ok, id);
                   });
}

// Sends a price and records it as pending in the shared stock. The copies stay as they are until
// RefreshPrice reads that record, so both steps are needed for the list to show the new price.
void StallPriceFormBase::SendPrice(const StallEntry& e, uint16_t priceItem, uint16_t count, int32_t money) {
    SendStallRequest(stallrules::CodesOf(set).price, stallrules::PricePayload(e.item, e.value, priceItem, count, money));
    StallStore().RecordPendingStallPrice(set, StallPrice{e.item, e.value, priceItem, count, money});
}

void StallPriceFormBase::CancelConfirmed(bool ok, int32_t line) {
    // The line is checked again because the list may have been refilled while the question was
    // open.
    if (!ok || line < 0 || line >= static_cast<int32_t>(copies.size())) return;
    // A price with no item, no count and no money is how a sale is cancelled.
    SendPrice(copies[static_cast<size_t>(line)], 0, 0, 0);
}

void StallPriceFormBase::PriceChosen(int32_t line, uint16_t priceItem, int32_t money, uint16_t count) {
    if (line < 0 || line >= static_cast<int32_t>(copies.size())) return;
    // A count without a barter item means nothing, so item 0, count 7 and money 300 becomes a
    // price of 300 money. This must come before the comparison below, or a stray count would look
    // like a change.
    if (priceItem == 0) count = 0;
    money = std::max(money, 0);
    const StallEntry& e = copies[static_cast<size_t>(line)];
    // An unchanged price sends no request.
    if (priceItem == e.barterItem && count == e.barterCount && money == e.money) return;
    SendPrice(e, priceItem, count, money);
}

// Works like the stock window's method of the same name, on this window's own copies.
void StallPriceFormBase::RefreshPrice(uint16_t item, uint16_t value) {
    const StallPrice* p = StallStore().FindPendingStallPrice(set, item, value);
    auto it = std::find_if(copies.begin(), copies.end(), [&](const StallEntry& c) { return c.item == item && c.value == value; });
    if (!p || it == copies.end()) return;
    it->barterItem = p->barterItem;
    it->barterCount = p->barterCount;
    it->money = p->money;
    list->SetLineColor(it - copies.begin(), IsStallEntryPriced(*it) ? StallRed : 0);
}

void StallPriceFormBase::ShowLineInfo(int32_t line) {
    if (line == hovered) return;
    priceText1.clear();
    priceText2.clear();
    hovered = line;
    if (line < 0 || line >= static_cast<int32_t>(copies.size())) return StallHideTooltip();
    const Tzor_GrBasic* input = set == StallSet::Street ? static_cast<Tzor_GrBasic*>(find<TB_InputPriceForm>())
                                                        : static_cast<Tzor_GrBasic*>(find<TK_InputPriceForm>());
    // The price input covers this step, so no tooltip or price text appears while it is visible.
    if (input && input->visible) return;
    const StallEntry& e = copies[static_cast<size_t>(line)];
    if (auto* tip = find<Tzor_ItemInfoForm>()) {
        const auto* m = find<Tzor_MenuHandler>();
        tip->ShowItem(e.item, e.value, e.uses, left + list->left - 150, m ? m->pointerY : top, -1);
    }
    std::tie(priceText1, priceText2) = StallPriceTexts(e);
    // An unpriced line gets a text of its own here, while the stock window leaves both texts
    // empty.
    if (priceText2.empty()) priceText1 = "尚未设定"_gbk;
}

void StallPriceFormBase::Draw() {
    Painter().DrawPic(background, left, top, true);
    StallDrawText(2, left + 85, top + 20, StallWhite, "《设定价格》"_gbk);
    StallDrawText(0, left + 20, top + 60, StallGreen, "滑鼠左键=设定价格，滑鼠右键=取消贩卖"_gbk);
    StallDrawText(0, left + 30, top + 400, StallWhite, priceText1);
    StallDrawText(0, left + 30, top + 420, StallWhite, priceText2);
}

TB_SetItemPriceForm::~TB_SetItemPriceForm() { Forget(); }
void TB_SetItemPriceForm::Forget() {
    if (find<TB_SetItemPriceForm>() == this) forget<TB_SetItemPriceForm>(this);
}
TB_SetItemPriceForm& TB_SetItemPriceForm::Open() { return FormInstance<TB_SetItemPriceForm>(); }
TK_SetItemPriceForm::~TK_SetItemPriceForm() { Forget(); }
void TK_SetItemPriceForm::Forget() {
    if (find<TK_SetItemPriceForm>() == this) forget<TK_SetItemPriceForm>(this);
}
TK_SetItemPriceForm& TK_SetItemPriceForm::Open() { return FormInstance<TK_SetItemPriceForm>(); }

// ==== the price input ====

namespace {

// Makes an editor of the common height of 32; `most` limits the length of its text.
Tzor_Editor* StallEditor(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, const char* picture, int32_t most) {
    auto* e = new Tzor_Editor(parent);
    e->SetBounds(x, y, w, 32);
    e->picture = Painter().FindPic(picture);
    e->SetMaxLength(most);
    e->visible = e->enabled = true;
    return e;
}

}  // namespace

StallInputPriceFormBase::StallInputPriceFormBase(StallSet s) : set(s), title("《请输入单价》"_gbk) {
    SetBounds(350, 150, 250, 350);
    background = Painter().FindPic("ash001");
    nameEditor = StallEditor(this, 40, 85, 198, "cwugon26", 20);
    // Four digits for the count and seven for the money allow at most 9999 pieces and 9999999
    // money.
    countEditor = StallEditor(this, 78, 140, 158, "yes003", 4);
    moneyEditor = StallEditor(this, 78, 200, 158, "yes003", 7);
    MakeHudButton(this, 30, 250, 74, 30, "pad020", [this] { Confirm(); });
    MakeHudButton(this, 150, 250, 74, 30, "pad021", [this] { Close(); });
    visible = true;
}


// Fills the input for one line and shows it. The window keeps the callback and line until Confirm;
// asking again replaces both, so only the latest question is answered.
void StallInputPriceFormBase::Ask(int32_t aLine, const std::string& aTitle, int32_t money, int32_t count,
                                  const std::string& priceItemName, Chosen callback) {
    line = aLine;
    chosen = std::move(callback);
    title = aTitle;
    // In the simplified setting the name is converted from Big5 to GB before it is shown.
    nameEditor->SetText(IsSimplifiedChinese(false) ? Big5ToGb(priceItemName) : priceItemName);
    countEditor->SetText(std::to_string(count));
    moneyEditor->SetText(std::to_string(money));
    StallModal(this, nameEditor);
}

// Turns the typed item name into an item number, lets the shared rules check the three fields
// together and passes the result to the callback. A refusal leaves the window open with the text
// still in it.
void StallInputPriceFormBase::Confirm() {
    const std::string name = nameEditor->Text();
    // Stays 0 both for an empty and for an unknown name. The typed name is passed on beside it, so
    // the rules can tell the two apart.
    uint16_t found = 0;
    uint8_t foundClass = 0;
    if (!name.empty())
        if (const auto* table = find<Tzor_ItemTable>())
            if (const int32_t row = table->FindItemByName(name); row > 0) {
                found = table->ItemNumberAt(row);
                foundClass = table->ClassAt(row);
            }
    const stallrules::PriceInputResult r =
        stallrules::CheckPriceInput({name, countEditor->Text(), moneyEditor->Text()}, found, foundClass);
    if (!r.refusal.empty()) return StallNotice(r.refusal);
    // The callback and line are copied to locals because Close may free this window. Closing comes
    // first so that the price list is modal again when it handles the answer.
    const Chosen callback = chosen;
    const int32_t l = line;
    Close();
    if (callback) callback(l, r.priceItem, r.money, r.priceCount);
}

void StallInputPriceFormBase::Close() {
    // Kept for the same reason as in the price list: it must outlive this object. The way back
    // leads to the price list, not to the stock window.
    const StallSet s = set;
    Forget();
    StallDismiss(this);
    Tzor_GrBasic* caller = s == StallSet::Street ? static_cast<Tzor_GrBasic*>(find<TB_SetItemPriceForm>())
                                                   : static_cast<Tzor_GrBasic*>(find<TK_SetItemPriceForm>());
    if (caller) StallModal(caller, nullptr);
}

void StallInputPriceFormBase::Draw() {
    Painter().DrawPic(background, left, top, true);
    // Centres the title in the width of 250 at 8 pixels a byte: a title of 20 bytes is 160 wide
    // and starts at 45.
    const int32_t titleX = left + (250 - 8 * static_cast<int32_t>(title.size())) / 2;
    StallDrawText(0, titleX, top + 20, StallWhite, title);
    StallDrawText(0, left + 58, top + 40, StallDark, "没有价格=取消贩卖"_gbk);
    StallDrawText(0, left + 100, top + 60, StallDark, "物品名称"_gbk);
    StallDrawText(0, left + 120, top + 120, StallDark, "X");
    StallDrawText(0, left + 33, top + 148, StallDark, "数量"_gbk);
    StallDrawText(0, left + 120, top + 175, StallDark, "+");
    StallDrawText(0, left + 33, top + 210, StallDark, "金钱"_gbk);
}

TB_InputPriceForm::~TB_InputPriceForm() { Forget(); }
void TB_InputPriceForm::Forget() {
    if (find<TB_InputPriceForm>() == this) forget<TB_InputPriceForm>(this);
}
TB_InputPriceForm& TB_InputPriceForm::Open() { return FormInstance<TB_InputPriceForm>(); }
TK_InputPriceForm::~TK_InputPriceForm() { Forget(); }
void TK_InputPriceForm::Forget() {
    if (find<TK_InputPriceForm>() == this) forget<TK_InputPriceForm>(this);
}
TK_InputPriceForm& TK_InputPriceForm::Open() { return FormInstance<TK_InputPriceForm>(); }

// ==== the hawking lines ====

StallHawkFormBase::StallHawkFormBase(StallSet s) : set(s) {
    SetBounds(100, 50, 522, 397);
    background = Painter().FindPic("market01");
    // Editor i belongs to shoutLines[i]; they stand 45 pixels apart, from y 80 to 260, and Draw
    // places its labels with the same step.
    for (int32_t i = 0; i < 5; ++i) editors.push_back(StallEditor(this, 200, 80 + 45 * i, 198, "cwugon26", 20));
    MakeHudButton(this, 140, 310, 74, 30, "pad020", [this] { Send(); });
    MakeHudButton(this, 300, 310, 74, 30, "pad021", [this] { Close(); });
    visible = true;
}


void StallHawkFormBase::Show() {
    const RoleStallStock& stock = StallStore();
    // Loads the stored lines each time, so edits left unsent by an earlier Close are gone.
    for (size_t i = 0; i < editors.size(); ++i) editors[i]->SetText(stock.shoutLines[i]);
    StallModal(this, editors[0]);
}

// Sends the changed lines, one request for each, and writes them into the shared stock at once.
// With only the second line edited, a single request with number 2 goes out.
void StallHawkFormBase::Send() {
    RoleStallStock& stock = StallStore();
    uint8_t nonEmpty = 0;
    for (size_t i = 0; i < editors.size(); ++i) {
        // Cut to the permitted length before comparing and sending, so that the stored text is the
        // same as the sent one.
        const std::string text = CutGbkWhole(editors[i]->Text(), RoleStallStock::ShoutLineBytes);
        // Counted before the unchanged lines are skipped, or the total would miss them. A line
        // that was emptied isn't counted but is still sent.
        if (!text.empty()) ++nonEmpty;
        if (text == stock.shoutLines[i]) continue;
        SendStallRequest(stallrules::CodesOf(set).hawk, stallrules::HawkPayload(static_cast<uint8_t>(i + 1), text));
        stock.shoutLines[i] = text;
    }
    stock.shoutLineCount = nonEmpty;
    Close();
}

void StallHawkFormBase::Close() {
    const StallSet s = set;
    Forget();
    StallDismiss(this);
    Tzor_GrBasic* caller = s == StallSet::Street ? static_cast<Tzor_GrBasic*>(find<TB_StallInOutItemForm>())
                                                   : static_cast<Tzor_GrBasic*>(find<TK_StallInOutItemForm>());
    if (caller) StallModal(caller, nullptr);
}

void StallHawkFormBase::Draw() {
    Painter().DrawPic(background, left, top, true);
    StallDrawText(2, left + 150, top + 30, StallWhite, "《请输入叫卖对话》"_gbk);
    const char* labels[] = {"第一句：", "第二句：", "第三句：", "第四句：", "第五句："};
    for (int32_t i = 0; i < 5; ++i) StallDrawText(0, left + 120, top + 90 + 45 * i, StallWhite, platform::Utf8ToGbk(labels[i]));
}

TB_SetHawkString::~TB_SetHawkString() { Forget(); }
void TB_SetHawkString::Forget() {
    if (find<TB_SetHawkString>() == this) forget<TB_SetHawkString>(this);
}
TB_SetHawkString& TB_SetHawkString::Open() { return FormInstance<TB_SetHawkString>(); }
TK_SetHawkString::~TK_SetHawkString() { Forget(); }
void TK_SetHawkString::Forget() {
    if (find<TK_SetHawkString>() == this) forget<TK_SetHawkString>(this);
}
TK_SetHawkString& TK_SetHawkString::Open() { return FormInstance<TK_SetHawkString>(); }

// ==== the buyer window ====

StallTradeFormBase::StallTradeFormBase(StallSet s) : set(s) {
    SetBounds(300, 50, 317, 449);
    background = Painter().FindPic("lote04");
    countEditor = StallEditor(this, 30, 260, 158, "yes003", 4);
    // The Enter key takes the same path as the buy button, so Buy has to do the checks itself.
    countEditor->OnEnterKey = [this] { Buy(); };
    buyButton = MakeHudButton(this, 60, 380, 56, 30, "Buy002", [this] { Buy(); });
    MakeHudButton(this, 200, 380, 56, 30, "Buy003", [this] { CloseSelf(); });
    visible = true;
}


// Collects the buyer's money, barter goods, load and carried items and lets the shared rules work
// out how many pieces they allow. Without a role nothing can be bought.
int64_t StallTradeFormBase::MaxBuyable(const StallEntry& e) {
    const auto* role = find<Tzor_Role>();
    const auto* table = find<Tzor_ItemTable>();
    if (!role) return 0;
    stallrules::BuyerMeans means;
    // Barter goods count only with value 0 and full uses. The field keeps its default when the
    // price asks for none.
    if (e.barterItem != 0) means.priceItemsHeld = role->CountMatchingItems(e.barterItem, 0, StallUsesMax(e.barterItem));
    means.money = role->Money();
    means.carriedItems = role->CountCarriedItems(true);
    means.maxLoad = role->GetMaxLoad();
    means.carriedWeight = role->GetCarriedWeight();
    means.itemWeight = table ? table->WeightOf(e.item) : 0;
    return stallrules::MaxBuyable(e, means);
}

// Stores the offer, builds its texts and opens the window. The limit worked out here stays in
// force until Buy, so the offer must be shown again for a change in money or load to count.
void StallTradeFormBase::ShowOffer(const StallEntry& entry) {
    offer = entry;
    leftText = "还剩"_gbk + std::to_string(entry.count) + "个"_gbk;
    priceText.clear();
    if (entry.barterItem != 0) priceText = StallItemName(entry.barterItem) + " x " + std::to_string(entry.barterCount);
    if (entry.money != 0) {
        if (!priceText.empty()) priceText += " + ";
        priceText += "金钱"_gbk + " " + std::to_string(entry.money);
    }
    offeredMax = MaxBuyable(entry);
    if (offeredMax > 0) {
        // The stall's own count is the second limit: a buyer who can pay for 12 when 5 are left is
        // offered 1..5.
        offeredMax = std::min<int64_t>(offeredMax, entry.count);
        prompt = "请问要买几个？(1.."_gbk + std::to_string(offeredMax) + ")";
    } else {
        offeredMax = 0;
        prompt = "没有足够的金钱或物品可购买或负重不足"_gbk;
    }
    const bool canBuy = offeredMax > 0;
    // When nothing can be bought the field and button are disabled, and the focus goes to the
    // window instead of the field.
    countEditor->enabled = canBuy;
    buyButton->enabled = canBuy;
    countEditor->Clear();
    StallModal(this, canBuy ? static_cast<Tzor_GrBasic*>(countEditor) : nullptr);
}

void StallTradeFormBase::Buy() {
    if (offeredMax <= 0) return;
    const std::string text = countEditor->Text();
    // The conversion comes after the tests for digits and length, so it sees at most nine digits
    // and can't overflow.
    if (!stallrules::IsAllDigits(text) || text.size() > 9 || std::stoll(text) <= 0)
        return StallNotice("请输入大于1的整数"_gbk);
    const auto* role = find<Tzor_Role>();
    // A belt bag asked for as barter can't be handed over while items are on the belt.
    if (offer.barterItem == stallrules::BeltBag && role && role->HasBeltItems())
        return StallNotice("请先卸下霹雳腰包上的东西"_gbk);
    // Too large a number is reduced, not refused: 50 entered with a limit of 12 asks for 12.
    const int64_t count = std::min<int64_t>(std::stoll(text), offeredMax);
    const auto* ground = find<Tzor_GdItemManager>();
    // The seller and the slot come from the ground item manager's last inquiry, not from the
    // offer. Both are 0 without that manager.
    const int32_t seller = ground ? ground->askedStallOwner : 0;
    const auto slot = static_cast<uint8_t>(ground ? ground->askedStallGood : 0);
    SendStallRequest(stallrules::CodesOf(set).buy, stallrules::BuyPayload(seller, slot, static_cast<uint16_t>(count)));
    CloseSelf();
}

void StallTradeFormBase::CloseSelf() {
    // The tooltip is shared with other windows, so it is hidden only if this one raised it.
    if (tooltipUp) StallHideTooltip();
    tooltipUp = false;
    Forget();
    StallDismiss(this);
}

void StallTradeFormBase::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawPic(paint.FindPic("vendor01"), left + 23, top + 23, true);
    if (auto* pictures = find<Tzor_DXSurItemDB>()) pictures->DrawItemPicture(left + 30, top + 30, offer.item);
    const int32_t strip = paint.FindPic("vendor02");
    paint.DrawPicRect(strip, left + 10, top + 170, UiRect{0, 0, 297, 4}, true);
    paint.DrawPicRect(strip, left + 10, top + 220, UiRect{0, 0, 297, 4}, true);
    StallDrawText(2, left + 165, top + 75, StallGreen, leftText);
    StallDrawText(0, left + 22, top + 190, StallGreen, "单价 ="_gbk);
    StallDrawText(0, left + 80, top + 190, StallGreen, priceText);
    StallDrawText(0, left + 22, top + 240, StallGreen, prompt);
}

void StallTradeFormBase::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Tzor_Form::Update(manager);
    const int32_t x = manager.pointerX - left, y = manager.pointerY - top;
    // The picture's area is 120 by 120 pixels from (30, 30) in the window, without its right and
    // bottom edges.
    const bool over = x >= 30 && x < 150 && y >= 30 && y < 150;
    // The flag makes the tooltip change only when the pointer enters or leaves, not on each frame.
    if (over && !tooltipUp) {
        if (auto* tip = find<Tzor_ItemInfoForm>()) tip->ShowItem(offer.item, offer.value, offer.uses, left - 120, top, -1);
        tooltipUp = true;
    } else if (!over && tooltipUp) {
        StallHideTooltip();
        tooltipUp = false;
    }
}

TB_StallTradeForm::~TB_StallTradeForm() { Forget(); }
void TB_StallTradeForm::Forget() {
    if (find<TB_StallTradeForm>() == this) forget<TB_StallTradeForm>(this);
}
TB_StallTradeForm& TB_StallTradeForm::Open() { return FormInstance<TB_StallTradeForm>(); }
TK_StallTradeForm::~TK_StallTradeForm() { Forget(); }
void TK_StallTradeForm::Forget() {
    if (find<TK_StallTradeForm>() == this) forget<TK_StallTradeForm>(this);
}
TK_StallTradeForm& TK_StallTradeForm::Open() { return FormInstance<TK_StallTradeForm>(); }

// ==== the stall-money window ====

Trald_InputEditForm_Money::Trald_InputEditForm_Money() {
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    background = Painter().FindPic("add004");
    // Nine digits keep the amount at 999999999 or less, which fits the 32-bit number that Confirm
    // sends.
    editor = StallEditor(this, 18, 45, 140, "yes003", 9);
    editor->SetFontColor(0xFFE0);
    editor->SetBackColor(0);
    editor->OnEnterKey = [this] { Confirm(); };
    const bool simplified = IsSimplifiedChinese(false);
    MakeHudButton(this, 30, 102, 48, 20, simplified ? "flw002s" : "flw002", [this] { Confirm(); });
    MakeHudButton(this, 112, 102, 48, 20, simplified ? "flw003s" : "flw003", [this] { Close(); });
    visible = true;
}

Trald_InputEditForm_Money::~Trald_InputEditForm_Money() {
    if (find<Trald_InputEditForm_Money>() == this) forget<Trald_InputEditForm_Money>(this);
}

void Trald_InputEditForm_Money::OpenOnce() {
    // A window already open is left alone, so text typed into it isn't lost.
    if (find<Trald_InputEditForm_Money>()) return;
    Trald_InputEditForm_Money& w = FormInstance<Trald_InputEditForm_Money>();
    StallModal(&w, w.editor);
}

// Shows the refusal, if there is a text for it, and returns the focus to the editor for another
// try.
void Trald_InputEditForm_Money::Refuse(const std::string& text, bool clear) {
    if (!text.empty()) notices::Notice(text, 2);
    if (clear) editor->Clear();
    StallModal(this, editor);
}

void Trald_InputEditForm_Money::Confirm() {
    const auto* role = find<Tzor_Role>();
    // The rules get the typed text, the money carried and the money in the stall, since either sum
    // can limit the withdrawal.
    const stallrules::WithdrawResult r =
        stallrules::CheckWithdraw(editor->Text(), role ? role->Money() : 0, StallStore().portable.money);
    if (!r.ok) return Refuse(r.refusal, !editor->Text().empty());
    // An amount of 0 is no error, but there is nothing to send; the window stays open.
    if (r.amount == 0) return;
    std::string payload;
    bytes::PutU32(payload, static_cast<uint32_t>(r.amount));
    SendStallRequest(50, payload);
    Close();
}

void Trald_InputEditForm_Money::Close() {
    if (find<Trald_InputEditForm_Money>() == this) forget<Trald_InputEditForm_Money>(this);
    StallDismiss(this);
    // Returns to the portable stock window, the one that offers this action, if it is still open.
    if (auto* stock = find<TK_StallInOutItemForm>()) StallModal(stock, nullptr);
}

void Trald_InputEditForm_Money::Draw() {
    Painter().DrawPic(background, left, top, true);
    // Read from the shared stock at each drawing, so a changed sum appears while the window is
    // open.
    StallDrawText(0, left + 20, top + 21, 31, "摊位内金额:"_gbk + std::to_string(StallStore().portable.money));
}

void CloseStreetStallWindows() {
    // The outer windows go first. Each inner Close then finds no caller to make modal again: the
    // price list finds no stock window, and the price input no price list.
    StallCloseIfOpen<TB_StallInOutItemForm>();
    StallCloseIfOpen<TB_SetItemPriceForm>();
    StallCloseIfOpen<TB_InputPriceForm>();
    if (auto* w = find<TB_StallTradeForm>()) w->CloseSelf();
}
