/*
 * Lists exchange recipes in rows and queues the requests for the chosen one. The loaded recipes
 * are narrowed by tab and autoFilter into list, and a visible row is list at topIndex + row.
 * FilterRecipes rebuilds that list and ShowRows then sets up the cells and buttons, whose
 * visibility Draw and Update read back. A row's button leads to AskQuantity, and the entered
 * number returns through QuantityEntered, which checks the role again before sending.
 * RoleExchangeSubject is the view of role and item table that all these checks share.
 */
#include "events/windows/item_exchange.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/windows/prize_choice.h"
#include "hud/hud_button.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr int32_t IxReputationCode = 61, IxJianghuCode = 68;
constexpr int32_t IxLessThan = 1;  // the role's comparison code for "below"

// Adds one to the right and bottom edges, so callers name the last pixel they want included: a
// right edge of 95 becomes 96.
UiRect IxBox(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r + 1, b + 1}; }

// A background of 0 stands for none: it sets the painter's last flag, which any other colour
// clears.
void IxText(int32_t size, int32_t x, int32_t y, int32_t style, uint16_t colour, uint16_t back, int32_t wrap,
            int32_t step, const std::string& text) {
    Painter().DrawText(size, x, y, style, colour, back, wrap, step, text, back == 0);
}

}  // namespace

// ---- the role's view ------------------------------------------------------------------------------------

int64_t RoleExchangeSubject::OnlineUnits() const { return role_ ? role_->OnlineKe() : 0; }
// As with the other role getters here, a missing role reads as 0, so callers need no check of
// their own.
int64_t RoleExchangeSubject::CombatExperience() const {
    return role_ ? role_->GetTotalCombatExperience() : 0;
}
int64_t RoleExchangeSubject::Reputation() const { return role_ ? role_->Attr(IxReputationCode) : 0; }
int64_t RoleExchangeSubject::JianghuExperience() const { return role_ ? role_->Attr(IxJianghuCode) : 0; }
uint8_t RoleExchangeSubject::TaskItemUses(uint16_t item) const { return role_ ? role_->GetFifthBagItemUses(item) : 0; }
int64_t RoleExchangeSubject::Money() const { return role_ ? int64_t{role_->Money()} : 0; }
// A count of zero or less is met by anyone, even without a role. A count above INT32_MAX is
// refused before the cast could change it. The role is asked whether it holds fewer than count,
// and the answer is negated: holding 5 of 5 is not below, so it passes.
bool RoleExchangeSubject::Holds(uint16_t item, int64_t count, bool fullUsesOnly) const {
    if (count <= 0) return true;
    if (!role_ || count > INT32_MAX) return false;
    return !role_->CompareItemCountEx(item, IxLessThan, fullUsesOnly, static_cast<int32_t>(count));
}
// Record index 0 means the table does not have the item.
bool RoleExchangeSubject::ItemKnown(uint16_t item) const { return items_ && items_->GetItemRecordIndex(item) != 0; }
int32_t RoleExchangeSubject::ItemWeight(uint16_t item) const { return items_ ? items_->WeightOf(item) : 0; }
int64_t RoleExchangeSubject::CarriedWeight() const { return role_ ? role_->GetCarriedWeight() : 0; }
int64_t RoleExchangeSubject::MaxLoad() const { return role_ ? role_->GetMaxLoad() : 0; }
int64_t RoleExchangeSubject::CarriedItems() const { return role_ ? role_->CountCarriedItems(false) : 0; }

// ---- window -------------------------------------------------------------------------------------------------

TItem_Exchange::TItem_Exchange() {
    SetBounds(86, 60, 500, 399);
    borderWidth = 8;
    background_ = Painter().FindPic("cser_3");
    for (int32_t r = 0; r < Rows; ++r) {
        for (auto& cell : ingredientCells[static_cast<size_t>(r)]) {
            cell = new Tzor_OrderImage(this);
            // The position is only a placeholder; ShowRows sets the real one each time it fills
            // the cell.
            cell->SetBounds(0, 0, 36, 36);
        }
        productCells[static_cast<size_t>(r)] = new Tzor_OrderImage(this);
        productCells[static_cast<size_t>(r)]->SetBounds(0, 0, 36, 36);
        auto* b = MakeHudButton(this, 400, 120 + 100 * r, 48, 20, "yes001");
        b->SetFontColor(0xFFE0);
        // The row number is the button's id and comes back through OnClickId, so one handler shape
        // serves all the rows.
        b->id = r;
        b->OnClickId = [this](int32_t row) { AskQuantity(row); };
        exchangeButtons[static_cast<size_t>(r)] = b;
    }
    scrollBar = new TDask_ScrollBar(this);
    scrollBar->SetBounds(534, 60, 25, 325);
    // Matches the 100 pixel row pitch used for the buttons, the cells and the drawn text; change
    // them together.
    scrollBar->rowHeight = 100;
    scrollBar->rowsShown = Rows;
    scrollBar->SetVisible(true);
    MakeHudButton<Tzor_CloseButton>(this, 534, 0, 16, 16, "cls002", [this] { Close(); });
    // Must come before LoadRecipes, because ShowRows returns at once while the form is not
    // visible.
    visible = true;
    LoadRecipes();
}

TItem_Exchange::~TItem_Exchange() { forget<TItem_Exchange>(this); }

void TItem_Exchange::Open() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    HideRowControls();
}

void TItem_Exchange::Close() { CloseFormLater(this); }

// The filter runs after a failed load too, so list and the rows always follow what recipes now
// holds. OpenItemExchange reads loadFailed to decide whether to keep the window.
bool TItem_Exchange::LoadRecipes() {
    loadFailed = !LoadExchangeRecipes(recipes);
    FilterRecipes();
    return !loadFailed;
}

void TItem_Exchange::FilterRecipes() {
    const RoleExchangeSubject who(find<Tzor_Role>(), find<Tzor_ItemTable>());
    list = FilterExchangeRecipes(recipes, tab, autoFilter, who);
    // The bar receives the last index instead of the count: five recipes give 4, an empty list
    // gives -1.
    scrollBar->SetItemCount(static_cast<int32_t>(list.size()) - 1);
    ShowRows();
}

void TItem_Exchange::HideRowControls() {
    for (auto& row : ingredientCells)
        for (auto* c : row) c->SetVisible(false);
    for (auto* c : productCells) c->SetVisible(false);
    for (auto* b : exchangeButtons) b->SetVisible(false);
}

// Gives null for rows past the end of the list, so callers skip them. The sum is taken in 64 bits
// and cannot overflow. With topIndex 2, row 1 reads list[3].
const ExchangeRecipe* TItem_Exchange::RowRecipe(int32_t row) const {
    const int64_t i = int64_t{topIndex} + row;
    if (row < 0 || row >= Rows || i < 0 || i >= static_cast<int64_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)];
}

void TItem_Exchange::ShowRows() {
    if (!visible) return;
    // Everything is hidden first because a row may now have fewer ingredients, no recipe or no
    // permitted exchange; only what applies is shown again.
    HideRowControls();
    const RoleExchangeSubject who(find<Tzor_Role>(), find<Tzor_ItemTable>());
    for (int32_t r = 0; r < Rows; ++r) {
        const ExchangeRecipe* recipe = RowRecipe(r);
        if (!recipe) continue;
        int32_t m = 0;
        for (int32_t c = 0; c < 4; ++c) {
            const ExchangeIngredient& g = recipe->ingredients[static_cast<size_t>(c)];
            if (g.item == 0) continue;
            Tzor_OrderImage* cell = ingredientCells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            cell->SetItem(g.item);
            cell->SetBounds(22 + 60 * c, 107 + 100 * r, 36, 36);
            cell->SetVisible(true);
            ++m;
        }
        Tzor_OrderImage* product = productCells[static_cast<size_t>(r)];
        product->SetItem(recipe->product);
        // The product moves right with the number of ingredients in use: two give x 220, four give
        // x 330.
        product->SetBounds(55 * (m + 2), 107 + 100 * r, 36, 36);
        product->SetVisible(true);
        // The button reflects the role at the moment of this call; later changes show after the
        // next ShowRows.
        if (CanExchange(*recipe, who)) exchangeButtons[static_cast<size_t>(r)]->SetVisible(true);
    }
}

// The callback captures nothing and looks the window up again, so an answer arriving after the
// window has gone is dropped. The row travels as the tag.
void TItem_Exchange::AskQuantity(int32_t row) {
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumberTagged(row, "  请输入欲兑换数量         1..99"_gbk, 1, 99, [](bool ok, int32_t n, int32_t tag) {
            if (auto* w = find<TItem_Exchange>()) w->QuantityEntered(ok, n, tag);
        });
}

void TItem_Exchange::QuantityEntered(bool ok, int32_t quantity, int32_t row) {
    if (!ok) return;
    // The row is resolved only now, against the current list and scroll position, and may yield no
    // recipe.
    const ExchangeRecipe* recipe = RowRecipe(row);
    if (!recipe || quantity < 1 || quantity > 99) return;
    const RoleExchangeSubject who(find<Tzor_Role>(), find<Tzor_ItemTable>());
    // The button only vouched for the exchange when the row was shown, so the conditions are
    // tested again for the whole quantity.
    const ExchangeCheck result = CheckQuantity(*recipe, quantity, who);
    if (result == ExchangeCheck::Ok)
        if (auto* commute = find<Tzor_Commute>())
            for (int32_t i = 0; i < quantity; ++i) commute->QueueMessage(ExchangeRequest(recipe->id));
    notices::Notice(ExchangeResultText(result), 0);
}

void TItem_Exchange::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Emptied here and rebuilt by FilterRecipes at the end, whatever was hit. Any press that
    // reaches the form therefore also refreshes the rows against the role's present state.
    list.clear();
    for (int32_t t = 1; t <= ExchangeTabs; ++t)
        if (IxBox(left + 65 * t, top + 45, left + 65 * t + 52, top + 75).Holds(x, y)) {
            tab = t;
            scrollBar->ScrollToTop();
            break;
        }
    if (IxBox(left + 20, top + 12, left + 95, top + 27).Holds(x, y)) autoFilter = !autoFilter;
    FilterRecipes();
}

void TItem_Exchange::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPicRect(background_, 214, top, UiRect{0, 0, width - 62, height}, true);
    paint.DrawPicRect(background_, left, top + 55, UiRect{0, 0, width - 69, height - 50}, true);
    paint.DrawPicRect(background_, 221, top + 62, UiRect{7, 7, width - 62, height - 50}, true);
    paint.DrawPicRect(background_, left, top, UiRect{0, 0, width - 69, height - 57}, true);
    if (autoFilter) IxText(0, left + 20, top + 12, 1, 0x0540, 0xFFE0, 250, 30, "自动筛选"_gbk);
    else IxText(0, left + 20, top + 12, 1, 0xFFFF, 0, 250, 30, "自动筛选"_gbk);
    IxText(2, left + 232, top + 12, 1, 0xFC00, 0, 500, 30, "兑换介面"_gbk);
    for (int32_t t = 1; t <= ExchangeTabs; ++t)
        IxText(2, left + 65 * t, top + 45, t == tab ? 0 : 1, 0xFFE0, t == tab ? 0xF800 : 0, 52, 30, ExchangeTabName(t));
    // The scroll position is polled here. ShowRows must run before the row loop below, which
    // relies on the cells' visibility matching the recipes at the new topIndex.
    if (scrollBar->firstRow != topIndex) {
        topIndex = scrollBar->firstRow;
        ShowRows();
    }
    const auto* role = find<Tzor_Role>();
    const int64_t money = role ? int64_t{role->Money()} : 0;
    for (int32_t r = 0; r < Rows; ++r) {
        const ExchangeRecipe* recipe = RowRecipe(r);
        if (!recipe) continue;
        IxText(0, left + 30, top + 85 + 100 * r, 0, 0xFFFF, 0, 200, 20, "需求条件"_gbk);
        int32_t m = 0;
        for (int32_t c = 0; c < 4; ++c) {
            const Tzor_OrderImage* cell = ingredientCells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // A hidden cell marks an unused ingredient slot, so visibility set by ShowRows
            // replaces a second test of the item number.
            if (!cell->visible) continue;
            const ExchangeIngredient& g = recipe->ingredients[static_cast<size_t>(c)];
            const int32_t held = role ? role->CountNormalItemSlots(g.item) : 0;
            IxText(2, left + 70 + 60 * c, top + 120 + 100 * r, 0, 0xFC00, 0, 50, 30, "+");
            // Shows held against needed, such as "3/5", in one colour when the need is met and
            // another when it falls short; the money below follows the same rule.
            IxText(0, left + 30 + 60 * c, top + 150 + 100 * r, 0, held >= g.count ? 0x001F : 0xF800, 0xFFE0, 100, 20,
                   std::to_string(held) + "/" + std::to_string(g.count));
            ++m;
        }
        // Money takes the column after the m ingredients: with two, its icon is at left + 150 and
        // the product count, one column further, at left + 230.
        paint.DrawItemIcon(left + 30 + 60 * m, top + 115 + 100 * r, MoneyIcon, true);
        IxText(2, left + 70 + 60 * m, top + 120 + 100 * r, 0, 0xFC00, 0, 50, 30, "=");
        IxText(0, left + 30 + 60 * m, top + 150 + 100 * r, 0, money >= int64_t{recipe->money} ? 0x001F : 0xF800, 0,
               200, 20, std::to_string(recipe->money));
        IxText(0, left + 50 + 60 * (m + 1), top + 150 + 100 * r, 0, 0x001F, 0xFFE0, 100, 20,
               "X" + std::to_string(recipe->productCount));
    }
    if (list.empty()) IxText(2, left + 232, top + 100, 0, 0x001F, 0xFFE0, 300, 30, "无兑换品项"_gbk);
}

void TItem_Exchange::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    if (IxBox(left + 20, top + 12, left + 95, top + 27).Holds(px, py))
        IxText(0, left + 95, top + 12, 1, 0xFFFF, 0x001F, 300, 20, "自动筛选可兑换物品"_gbk);
    // The lambda is called on the spot so that its return leaves both loops at the first cell hit,
    // while the rest of Update still runs.
    [&] {
        for (int32_t r = 0; r < Rows; ++r)
            for (int32_t c = 0; c < 4; ++c)
                if (ingredientCells[static_cast<size_t>(r)][static_cast<size_t>(c)]->visible &&
                    IxBox(left + 30 + 60 * c, top + 150 + 100 * r, left + 66 + 60 * c, top + 165 + 100 * r).Holds(px, py)) {
                    IxText(0, px, py - 20, 0, 0xFFFF, 0x001F, 300, 20, "拥有数量/需求数量"_gbk);
                    return;
                }
    }();
    for (int32_t r = 0; r < Rows; ++r) {
        const ExchangeRecipe* recipe = RowRecipe(r);
        // The box lies over the row's condition label, and its hint lists that recipe's
        // conditions; the break limits it to one row.
        if (!recipe || !IxBox(left + 30, top + 85 + 100 * r, left + 95, top + 105 + 100 * r).Holds(px, py)) continue;
        IxText(0, left + 105, top + 85 + 100 * r, 0, 0xFFFF, 0x001F, 400, 20, ExchangeConditionText(*recipe));
        break;
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void OpenItemExchange() {
    // A window already open is reused with its tab, filter and scroll position.
    if (auto* open = find<TItem_Exchange>()) return open->Open();
    auto* w = new TItem_Exchange;
    // The constructor has already tried to load the recipes. On failure the window is deleted
    // before it is registered or added to the menu handler, so nothing keeps a pointer to it.
    if (w->loadFailed) {
        delete w;
        return;
    }
    // Registered before it is opened, since the quantity callback reaches the window only through
    // find.
    adopt<TItem_Exchange>(w);
    the<Tzor_MenuHandler>().AddForm(w);
    w->Open();
}
