/*
 * Runs the item mall window: it turns the catalogue into tabs, series and goods pages, collects a
 * cart and sends it as one purchase. Tab 0 holds the bulletins and tab n the bracket at index n -
 * 1. The tab, series and page choices all end in FillGoods, which loads the children from the
 * current tab, series and goodsPage. The cart array with its running count, weight and total is
 * shared by the quantity prompt, the cell clicks and Buy. BuildPages must run before Open when the
 * catalogue has changed, since opening resets the view from the stored pages.
 */
#include "trade/windows/mall_store.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/char_portrait.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/windows/bulletin_file.h"
#include "features/tablegames/bolk_scroll.h"
#include "features/tablegames/bolk_unit.h"
#include "hud/hud_button.h"
#include "media/zor_db_cachepic.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t MsSeriesY = 118, MsSeriesW = 100, MsSeriesH = 20;
constexpr int32_t MsBarX = 314, MsBarY = 159, MsBarW = 331, MsBarH = 43, MsBarPitch = 48;
constexpr int32_t MsCartX = 28, MsCartY = 417, MsCartCell = 42;

// Goods run down a column of five and then start the next one: place 7 lies at x offset 170 and y
// offset 148.
int32_t MsGoodsX(int32_t j) { return 170 * (j / 5); }
int32_t MsGoodsY(int32_t j) { return 74 * (j % 5); }

// Zero-based number of the last page. With 10 per page, 10 entries give 0 and 11 give 1. Zero
// entries are handled apart because count - 1 would wrap around in size_t.
uint8_t MsLastPage(size_t count, size_t perPage) {
    return static_cast<uint8_t>(count == 0 ? 0 : (count - 1) / perPage);
}

Tzor_Role* MsRole() { return find<Tzor_Role>(); }

// The player's portrait: chosen by the own character's face (the merchant faces have their own) and
// the role's look byte, from the portrait tables of the player's sex; -1 without one.
int32_t MsPortrait(const Tzor_Role& role) {
    const auto* pictures = find<Tzor_CachePicDB>();
    if (!pictures) return -1;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const PanelPortrait f = PortraitFor(own ? own->GetFace() : 0, static_cast<uint8_t>(role.Attr(230)),
                                        static_cast<uint8_t>(role.Attr(64)));
    // The tables hold sets 0..1 and frames 1..16; anything else has no picture.
    if (f.set < 0 || f.set > 1 || f.frame < 1 || f.frame > 16) return -1;
    return pictures->GetFramePic(f.set, f.group, f.frame);
}

// Item 0 is an empty place and gives 0, as does a missing item table.
uint8_t MsUsesMax(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items && item != 0 ? items->UsesMaxOf(item) : 0;
}

// An empty list sends nothing. The pairs are raw bytes placed directly behind the command digit.
void MsSendPurchase(const std::string& pairs) {
    if (pairs.empty()) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSharkGameCommand("3" + pairs);
}

// The name points at the string _gbk returns by reference, so the table keeps no copy of its own.
struct MsCard {
    uint16_t item;
    const std::string* name;
    uint16_t colour;
};
// The membership cards, highest first.
const std::array<MsCard, 8>& MsCards() {
    // The order is a rule: Draw stops at the first card the player holds, so a new card must be
    // put in at its rank.
    static const std::array<MsCard, 8> cards = {{{62968, &"紫钻三星"_gbk, 0xF81F}, {62967, &"紫钻二星"_gbk, 0xF81F},
                                                 {62966, &"紫钻一星"_gbk, 0xF81F}, {62965, &"红宝"_gbk, 0xF800},
                                                 {62964, &"蓝宝"_gbk, 0x07FF}, {62963, &"翡翠"_gbk, 0x07E0},
                                                 {62962, &"白金"_gbk, 0xC618}, {62961, &"黄金"_gbk, 0xFE04}}};
    return cards;
}

}  // namespace

// Builds the page counts beside the catalogue: pages[0] belongs to the bulletins and pages[b + 1]
// to bracket b. The catalogue is passed by reference because it is cut to the same limits, which
// keeps its indexes and the counts in step. An empty catalogue gives no pages at all, and
// BuildPages then sets up a placeholder.
std::vector<FBolk_Page> MallPagesFor(std::vector<TBolk_Bracket>& catalogue, size_t bulletinCount) {
    constexpr size_t PagedLimit = TBolk_store::PagedLimit;
    std::vector<FBolk_Page> pages;
    if (catalogue.empty()) return pages;
    pages.resize(catalogue.size() + 1);
    // The bulletins count as a single series whose last goods page is the last bulletin page, so
    // the page arrows work on tab 0 too.
    pages[0].series.assign(1, {MsLastPage(bulletinCount, TBolk_store::BulletinsPerPage), 0});
    for (size_t b = 0; b < catalogue.size(); ++b) {
        std::vector<TBolk_Series>& list = catalogue[b].series;
        // The pages count in bytes: what lies past 255 cannot be reached and is left out.
        if (list.size() > PagedLimit) {
            LogInfo("item mall: bracket " + std::to_string(b + 1) + " has " + std::to_string(list.size()) +
                    " series, the first 255 are shown");
            // Must come before the casts to uint8_t below: 256 series would otherwise be stored as
            // 0.
            list.resize(PagedLimit);
        }
        FBolk_Page& page = pages[b + 1];
        page.seriesCount = static_cast<uint8_t>(list.size());
        page.lastSeriesPage = MsLastPage(list.size(), TBolk_store::SeriesPerPage);
        for (size_t s = 0; s < list.size(); ++s) {
            std::vector<MallGoodsEntry>& goods = list[s].goods;
            if (goods.size() > PagedLimit) {
                LogInfo("item mall: series " + std::to_string(s + 1) + " of bracket " + std::to_string(b + 1) + " has " +
                        std::to_string(goods.size()) + " goods, the first 255 are shown");
                goods.resize(PagedLimit);
            }
            page.series.push_back({MsLastPage(goods.size(), TBolk_store::GoodsPerPage), static_cast<uint8_t>(goods.size())});
        }
    }
    return pages;
}

// One list shared by the whole program and changed through the reference. ResetView reads it at
// each opening, and item 0 means an empty place.
std::array<uint16_t, 3>& MallRecommended() {
    static std::array<uint16_t, 3> items{};
    return items;
}

TBolk_store::TBolk_store() {
    SetBounds(0, 0, 800, 600);
    UiPainter& paint = Painter();
    backgrounds_ = {paint.FindPic("BolkF001"), paint.FindPic("BolkF002"), paint.FindPic("BolkF003"), paint.FindPic("BolkSman")};
    MakeHudButton(this, 771, 12, 16, 16, "cls002", [this] { Close(); });
    buyButton = MakeHudButton(this, 22, 377, 102, 28, "BolkB001", [this] { Buy(); });
    MakeHudButton(this, 155, 377, 102, 28, "BolkB002", [this] { ClearCart(); });
    // Five tabs with ids 0 to 4, using pictures BolkB003 to BolkB007. The id is the tab number
    // that SelectTab takes, so the two must stay equal.
    for (int32_t t = 0; t <= 4; ++t) {
        const std::string name = "BolkB00" + std::to_string(t + 3);
        auto* b = MakeHudButton<TBolk_TabButton>(this, 309 + 93 * t, 78, 74, 23, name.c_str());
        b->id = t;
        b->OnSelect = [this](int32_t id) { SelectTab(id); };
        tabButtons[static_cast<size_t>(t)] = b;
    }
    // The arrows carry their step as their id.
    auto arrow = [this](int32_t x, int32_t y, const char* picture, int32_t step, bool series) {
        auto* b = MakeHudButton<TBolk_AddButton>(this, x, y, 20, 18, picture);
        b->id = step;
        if (series) b->OnPress = [this](int32_t id) { StepSeriesPage(id); };
        else b->OnPress = [this](int32_t id) { StepGoodsPage(id); };
        return b;
    };
    seriesLeft_ = arrow(313, MsSeriesY, "BolkB010L", -1, true);
    seriesRight_ = arrow(733, MsSeriesY, "BolkB010R", 1, true);
    arrow(444, 539, "BolkB010L", -1, false);
    arrow(494, 539, "BolkB010R", 1, false);
    for (int32_t k = 1; k <= SeriesPerPage; ++k) {
        auto* b = new TBolk_StrBtn(this);
        // k starts at 1, so the first caption lies at x 332, and its Id is the 1-based place that
        // SelectSeries expects.
        b->SetBounds(232 + MsSeriesW * k, MsSeriesY, MsSeriesW, MsSeriesH);
        b->Id = static_cast<uint8_t>(k);
        b->OnClick = [this](uint8_t id) { SelectSeries(id); };
        seriesButtons[static_cast<size_t>(k - 1)] = b;
    }
    for (int32_t j = 0; j < GoodsPerPage; ++j) {
        auto* image = new TBolk_ItemImage(this);
        image->SetBounds(329 + MsGoodsX(j), 180 + MsGoodsY(j), 40, 40);
        goodsImages[static_cast<size_t>(j)] = image;
        // j is captured by value: each button keeps its own place on the page, and
        // AskGoodsQuantity adds the page offset when it is pressed.
        goodsButtons[static_cast<size_t>(j)] =
            MakeHudButton(this, 379 + MsGoodsX(j), 200 + MsGoodsY(j), 86, 18, "BolkB008", [this, j] { AskGoodsQuantity(j); });
    }
    const int32_t barPicture = paint.FindPic("BolkF004");
    for (int32_t m = 0; m < BulletinsPerPage; ++m) {
        auto* bar = new TBolk_ShowBar(this, barPicture);
        bar->SetBounds(MsBarX, MsBarY + MsBarPitch * m, MsBarW, MsBarH);
        bar->Id = static_cast<uint8_t>(m);
        bar->OnClick = [this](uint8_t id) { ShowBulletin(id); };
        bulletinBars[static_cast<size_t>(m)] = bar;
    }
    for (int32_t cell = 1; cell <= CartCells; ++cell) {
        auto* image = new TBolk_ItemImage(this);
        // Cells are numbered from 1. With rows of five, cell 7 falls in column 1 of row 1, at 68,
        // 457. The pitch is 40 and the cell 42 wide, so neighbours overlap by two pixels.
        image->SetBounds(MsCartX + 40 * ((cell - 1) % CartRow), MsCartY + 40 * ((cell - 1) / CartRow), MsCartCell, MsCartCell);
        image->id = cell;
        image->OnClick = [this](int32_t id) { RemoveFromCart(id); };
        cartCells[static_cast<size_t>(cell - 1)] = image;
    }
    for (size_t i = 0; i < recommendedImages.size(); ++i) {
        auto* image = new TBolk_ItemImage(this);
        image->SetBounds(712, 215 + 50 * static_cast<int32_t>(i), 40, 40);
        recommendedImages[i] = image;
    }
    // The cart scrolls by rows of five: its own arrows and thumb, placed by the window.
    cartScroll = std::make_unique<TBolk_Scroll>(this, 1);
    cartScroll->UpButton->SetBounds(232, 417, 20, 18);
    cartScroll->UpButton->picture = paint.FindPic("BolkB009U");
    cartScroll->DownButton->SetBounds(232, 556, 20, 18);
    cartScroll->DownButton->picture = paint.FindPic("BolkB009D");
    cartScroll->Thumb->SetBounds(228, 437, 24, 119);
    cartScroll->Thumb->picture = paint.FindPic("Scr003");
    cartScroll->Thumb->SetMinPos(440);
    cartScroll->Thumb->SetMaxPos(532);
    cartScroll->SetPageSize(CartRow);
    // Set only after the cart cells exist, because DrawCart writes to every one of them.
    cartScroll->OnChange = [this] { DrawCart(); };
    cartScroll->SetMaxPosition(0);
    // The pages come with the window, so a window opened before any catalogue is still whole.
    BuildPages();
    visible = false;
}

TBolk_store::~TBolk_store() {
    // The scroll's children call into it: it goes before the window frees them.
    cartScroll.reset();
    forget<TBolk_store>(this);
}

// The number of cart rows scrolled off the top. It is 0 while there is no scroll, as before the
// constructor makes it and after the destructor has reset it.
int32_t TBolk_store::CartScroll() const { return cartScroll ? cartScroll->Position : 0; }

void TBolk_store::BuildPages() {
    // Stays false on the early return below, and SelectTab then sends every choice to the bulletin
    // tab.
    catalogueAvailable = false;
    catalogue = MallCatalogue();
    // The bulletins come with the data: the file is read again whenever the pages are built.
    mallbulletins::ReadBulletins();
    bulletins = MallBulletins();
    pages.clear();
    // Without a catalogue one bracket, one series and one empty goods entry stand in, so code that
    // indexes by tab and series still finds elements. The entry's item is 0, which the fill, ask
    // and draw code treats as nothing to sell.
    if (catalogue.empty()) {
        catalogue.assign(1, TBolk_Bracket{});
        catalogue[0].series.assign(1, TBolk_Series{});
        catalogue[0].series[0].goods.assign(1, MallGoodsEntry{});
        bulletins.assign(1, TBolk_Bulletin{});
        pages.resize(2);
        pages[0].series.assign(1, {});
        pages[1].seriesCount = 1;
        pages[1].series.assign(1, {0, 1});
        return;
    }
    // Passes the window's own catalogue, which may come back shortened; the series and goods
    // indexes used later refer to that shortened form.
    pages = MallPagesFor(catalogue, bulletins.size());
    catalogueAvailable = true;
}

void TBolk_store::Open() {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(49), char(119)});
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    // Each opening starts afresh: bulletin tab, recommended prices, carried weight and an empty
    // cart.
    ResetView();
}

// The goods entry at a zero-based index within the whole current series, not within the page
// shown. The tab and series count from 1, hence the - 1 on both. Null on the bulletin tab, for a
// series out of range and past the end, so callers can walk a partly filled page without checking
// its length.
const MallGoodsEntry* TBolk_store::GoodsAt(int32_t index) const {
    if (tab < 1 || tab > LastBracket() || index < 0) return nullptr;
    const TBolk_Bracket& bracket = catalogue[static_cast<size_t>(tab - 1)];
    if (series < 1 || series > static_cast<int32_t>(bracket.series.size())) return nullptr;
    const std::vector<MallGoodsEntry>& goods = bracket.series[static_cast<size_t>(series - 1)].goods;
    return index < static_cast<int32_t>(goods.size()) ? &goods[static_cast<size_t>(index)] : nullptr;
}

void TBolk_store::ResetView() {
    // SelectTab returns at once when the tab is unchanged. Moving off 0 first makes the next call
    // do its full work even if the window was last closed on the bulletins.
    tab = 1;
    SelectTab(0);
    // The price comes from the first catalogue entry with the same item, and found carries the
    // break out through the three loops. An item the catalogue lacks keeps price 0.
    for (size_t i = 0; i < recommendedPrice.size(); ++i) {
        recommendedPrice[i] = 0;
        const uint16_t item = MallRecommended()[i];
        bool found = false;
        for (const TBolk_Bracket& b : catalogue) {
            for (const TBolk_Series& s : b.series) {
                for (const MallGoodsEntry& g : s.goods)
                    if (item != 0 && g.item == item) {
                        recommendedPrice[i] = g.shown;
                        found = true;
                        break;
                    }
                if (found) break;
            }
            if (found) break;
        }
        recommendedImages[i]->SetItem(item, 0, MsUsesMax(item), static_cast<uint32_t>(recommendedPrice[i]),
                                      TBolk_ItemImage::TipWithPrice);
    }
    const Tzor_Role* role = MsRole();
    // Read once per opening. QuantityEntered and Draw add the cart's weight to this value instead
    // of asking the role again.
    carriedWeight = role ? role->GetCarriedWeight() : 0;
    ClearCart();
}

// Only hides the window. The cart and the tab stay as they are until the next Open resets them.
void TBolk_store::Close() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    SetVisible(false);
}

void TBolk_store::SelectTab(int32_t t) {
    if (t == tab) return;
    // Comes after the check for an unchanged tab, so without a catalogue a press on another tab
    // lands on the bulletins and refreshes them.
    if (!catalogueAvailable) t = 0;
    if (t < 0 || t > LastBracket()) return;
    tab = t;
    series = 1;
    goodsPage = 0;
    seriesPage = (series - 1) / SeriesPerPage;
    for (TBolk_TabButton* b : tabButtons) b->SetSelected(b->id == tab);
    // The bulletin tab shows its bars, a bracket tab its goods.
    for (TBolk_ShowBar* bar : bulletinBars) {
        bar->Shown = bar->visible = tab == 0;
        bar->Pressed = false;
    }
    // Shows or hides all places by tab. This has to precede the fill below, which then hides the
    // buttons of places without goods.
    for (size_t j = 0; j < goodsImages.size(); ++j) {
        goodsImages[j]->visible = tab != 0;
        goodsButtons[j]->visible = tab != 0;
    }
    RebuildSeriesButtons();
    // The bulletin tab has no series captions to mark, so it fills directly; a bracket tab reaches
    // FillGoods through its first series.
    if (tab == 0) FillGoods();
    else SelectSeries(1);
}

// Relabels the captions for the current series page and shows an arrow only where there is a page
// to go to. No caption is left selected, so callers on a bracket tab follow it with SelectSeries.
void TBolk_store::RebuildSeriesButtons() {
    const bool bracket = tab >= 1 && tab <= LastBracket();
    const int32_t last = bracket ? pages[static_cast<size_t>(tab)].lastSeriesPage : 0;
    seriesLeft_->visible = bracket && seriesPage > 0;
    seriesRight_->visible = bracket && seriesPage < last;
    for (int32_t k = 1; k <= SeriesPerPage; ++k) {
        TBolk_StrBtn* b = seriesButtons[static_cast<size_t>(k - 1)];
        // The 1-based series number: with 4 captions per page, caption 2 on page 1 is series 6.
        const int32_t s = seriesPage * SeriesPerPage + k;
        const bool shown = bracket && s <= static_cast<int32_t>(catalogue[static_cast<size_t>(tab - 1)].series.size());
        b->visible = b->Active = shown;
        b->Selected = false;
        b->SetText(shown ? catalogue[static_cast<size_t>(tab - 1)].series[static_cast<size_t>(s - 1)].name : std::string(), 0, 0);
    }
}

void TBolk_store::StepSeriesPage(int32_t direction) {
    if (tab < 1 || tab > LastBracket()) return;
    const int32_t last = pages[static_cast<size_t>(tab)].lastSeriesPage;
    // Any direction that is not negative steps forward. At either end the page stays the same, and
    // the first series on it is selected again.
    seriesPage = std::clamp(seriesPage + (direction < 0 ? -1 : 1), 0, last);
    RebuildSeriesButtons();
    SelectSeries(1);
}

// k is the caption's place on the page, from 1, and not the series number. A place beyond the
// bracket's series is ignored, which leaves the current choice alone.
void TBolk_store::SelectSeries(int32_t k) {
    if (k < 1 || k > SeriesPerPage) return;
    if (tab >= 1 && tab <= LastBracket() && seriesPage * SeriesPerPage + k > pages[static_cast<size_t>(tab)].seriesCount)
        return;
    goodsPage = 0;
    for (TBolk_StrBtn* b : seriesButtons) b->Selected = b->Id == k;
    series = seriesPage * SeriesPerPage + k;
    FillGoods();
}

void TBolk_store::FillGoods() {
    // goodsPage counts bulletin pages here. Bars past the last bulletin get an empty text, so no
    // title remains from the previous page.
    if (tab == 0) {
        for (int32_t m = 0; m < BulletinsPerPage; ++m) {
            const size_t index = static_cast<size_t>(goodsPage * BulletinsPerPage + m);
            bulletinBars[static_cast<size_t>(m)]->SetText(index < bulletins.size() ? bulletins[index].title : std::string());
        }
        return;
    }
    for (int32_t j = 0; j < GoodsPerPage; ++j) {
        const MallGoodsEntry* g = GoodsAt(goodsPage * GoodsPerPage + j);
        // An entry with item 0, like the placeholder's, counts as an empty place: its icon is
        // cleared and its buy button hidden.
        const bool shown = g && g->item != 0;
        goodsImages[static_cast<size_t>(j)]->SetItem(shown ? g->item : 0, 0, shown ? MsUsesMax(g->item) : 0,
                                                      shown ? g->shown : 0, TBolk_ItemImage::TipWithPrice);
        goodsButtons[static_cast<size_t>(j)]->visible = shown;
    }
}

void TBolk_store::StepGoodsPage(int32_t direction) {
    // The last page stays 0 when the current series has no page entry, and the clamp then holds
    // the view on the first page.
    int32_t last = 0;
    if (tab == 0) last = pages.empty() || pages[0].series.empty() ? 0 : pages[0].series[0].lastGoodsPage;
    else if (tab <= LastBracket() && series >= 1 && series <= static_cast<int32_t>(pages[static_cast<size_t>(tab)].series.size()))
        last = pages[static_cast<size_t>(tab)].series[static_cast<size_t>(series - 1)].lastGoodsPage;
    const int32_t page = std::clamp(goodsPage + (direction < 0 ? -1 : 1), 0, last);
    if (page == goodsPage) return;
    goodsPage = page;
    FillGoods();
}

void TBolk_store::AskGoodsQuantity(int32_t j) {
    if (j < 0 || j >= GoodsPerPage) return;
    const int32_t index = goodsPage * GoodsPerPage + j;
    const MallGoodsEntry* g = GoodsAt(index);
    if (!g || g->item == 0) return;
    // Remembers the index within the series while the prompt is open; QuantityEntered looks the
    // goods up again from it.
    pendingGoods = index;
    const auto* items = find<Tzor_ItemTable>();
    const std::string prompt = "请输入要购买["_gbk + (items ? items->NameOf(g->item) : std::string()) +
                               "]的数量，数量不能大于"_gbk + std::to_string(CartLimit) + "个"_gbk;
    // The callback captures nothing and finds the window again when the answer comes, since the
    // window may be gone by then. A cancelled prompt is passed on as -1.
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber(prompt, 0, [](bool ok, int32_t n) {
            auto* mall = find<TBolk_store>();
            if (!mall) return;
            // The prompt ended the modal state: the mall is modal again while it is shown.
            if (auto* m = find<Tzor_MenuHandler>(); m && mall->visible) {
                m->SetFocus(mall);
                m->SetModal(true, mall);
            }
            mall->QuantityEntered(ok ? n : -1);
        });
}

// Adds n pieces of the pending goods, or none: the limits on count, weight and points are all
// checked before the cart changes. A cancelled or zero answer ends here without a notice.
void TBolk_store::QuantityEntered(int32_t n) {
    const MallGoodsEntry* g = pendingGoods >= 0 ? GoodsAt(pendingGoods) : nullptr;
    if (n <= 0 || !g || g->item == 0) return;
    // Also keeps the writes below inside the cart, since each piece takes an entry of its own.
    if (cartCount + n > CartLimit) return notices::Notice("超出商城可购买上限！"_gbk, 0);
    const auto* items = find<Tzor_ItemTable>();
    const Tzor_Role* role = MsRole();
    const int64_t weight = items ? items->WeightOf(g->item) : 0;
    const int64_t maxLoad = role ? role->GetMaxLoad() : 0;
    // Worked out in 64 bits, so a large count times the weight cannot overflow. Without a role the
    // maximum is 0, and goods with a weight are refused.
    if (int64_t{n} * weight + cartWeight + carriedWeight > maxLoad) return notices::Notice("超出负重"_gbk, 0);
    // The points are read as unsigned, so a balance above 2147483647 does not turn negative.
    const int64_t points = role ? static_cast<uint32_t>(role->points) : 0;
    // The cart's total counts too: with 1000 points and 900 in the cart, one piece at 60 makes 960
    // and passes, while two make 1020 and are refused.
    if (int64_t{n} * g->shown + cartTotal > points) return notices::Notice("游戏点数不足"_gbk, 0);
    const uint8_t uses = items ? items->UsesMaxOf(g->item) : 0;
    for (int32_t k = 0; k < n; ++k) {
        cart[static_cast<size_t>(cartCount++)] = {g->item, 0, uses, g->shown};
        cartWeight += static_cast<int32_t>(weight);
        cartTotal += g->shown;
    }
    cartScroll->SetMaxPosition(CartScrollMax());
    DrawCart();
}

void TBolk_store::DrawCart() {
    for (int32_t cell = 1; cell <= CartCells; ++cell) {
        // The scroll position counts rows: with rows of five, position 2 and cell 3 give entry 12.
        // Cells past cartCount receive an empty entry, which clears their old icon.
        const int32_t index = CartScroll() * CartRow + cell - 1;
        const MallCartEntry entry = index < cartCount ? cart[static_cast<size_t>(index)] : MallCartEntry{};
        cartCells[static_cast<size_t>(cell - 1)]->SetItem(entry.item, entry.value, entry.uses, 0,
                                                           TBolk_ItemImage::TipWithoutPrice);
    }
}

void TBolk_store::RemoveFromCart(int32_t cell) {
    const int32_t index = CartScroll() * CartRow + cell - 1;
    if (cell < 1 || cell > CartCells || index >= cartCount) return;
    const auto* items = find<Tzor_ItemTable>();
    // Price and weight are taken off before the entries move, while index still names the removed
    // piece.
    cartTotal -= cart[static_cast<size_t>(index)].price;
    cartWeight -= items ? items->WeightOf(cart[static_cast<size_t>(index)].item) : 0;
    // Closes the gap and keeps the order of the rest. For the last piece the range is empty and
    // nothing moves; the freed entry at the end is then cleared.
    std::move(cart.begin() + index + 1, cart.begin() + cartCount, cart.begin() + index);
    cart[static_cast<size_t>(--cartCount)] = {};
    // The last row may have gone: the view stays within the rows left.
    if (CartScroll() > CartScrollMax()) cartScroll->SetPosition(CartScrollMax());
    cartScroll->SetMaxPosition(CartScrollMax());
    DrawCart();
}

void TBolk_store::ClearCart() {
    // Count and entries are emptied before the scroll is touched, so any redraw it sets off
    // already finds an empty cart.
    cartCount = cartTotal = cartWeight = 0;
    cart.fill({});
    cartScroll->SetPosition(0);
    cartScroll->SetMaxPosition(0);
    DrawCart();
}

// Groups the single pieces by item, in order of first appearance, into four bytes each: item low,
// item high, count low, count high. Item 300 twice gives 44, 1, 2, 0. Bytes can be zero, so the
// result must be handled by its length and not as a C string.
std::string TBolk_store::PurchasePairs() const {
    std::string pairs;
    std::vector<bool> counted(static_cast<size_t>(cartCount), false);
    for (int32_t i = 0; i < cartCount; ++i) {
        // This item was already counted in full when its first piece was met.
        if (counted[static_cast<size_t>(i)]) continue;
        const uint16_t item = cart[static_cast<size_t>(i)].item;
        uint16_t n = 0;
        for (int32_t k = i; k < cartCount; ++k)
            if (cart[static_cast<size_t>(k)].item == item) {
                counted[static_cast<size_t>(k)] = true;
                ++n;
            }
        pairs += {static_cast<char>(item & 0xFF), static_cast<char>(item >> 8), static_cast<char>(n & 0xFF),
                  static_cast<char>(n >> 8)};
    }
    return pairs;
}

void TBolk_store::Buy() {
    const std::string pairs = PurchasePairs();
    const Tzor_Role* role = MsRole();
    if (!pairs.empty()) {
        auto* dialog = find<Tzor_OKCancelForm>();
        if (role && dialog && role->CompareItemCount(CouponItem, 0, 1)) {
            // Kept for a no, where CouponAnswered sends this copy; on a yes it sends the list that
            // comes with the answer.
            heldPairs = pairs;
            dialog->AskWithKey(pairs, "是否使用商城「八折」优待卷？"_gbk, [](bool ok, const std::string& list) {
                if (auto* mall = find<TBolk_store>()) mall->CouponAnswered(ok, list);
                else if (ok) MsSendPurchase(list);
            });
        } else {
            MsSendPurchase(pairs);
        }
    }
    // Runs while the coupon question may still be open. The window is hidden but keeps heldPairs
    // for the answer, and an empty cart simply closes it.
    Close();
}

// Both answers buy: a no turns down only the coupon, not the purchase.
void TBolk_store::CouponAnswered(bool ok, const std::string& list) {
    if (ok) {
        const int32_t slot = FindBagSlotOfItem(CouponItem);
        // The coupon's use is sent ahead of the purchase. If no bag slot holds one any more, the
        // purchase goes out without it.
        if (auto* role = MsRole(); role && slot >= 0) role->SendUseItem(3, slot, 0);
        MsSendPurchase(list);
    } else {
        MsSendPurchase(heldPairs);
    }
    heldPairs.clear();
}

void TBolk_store::ShowBulletin(int32_t m) {
    if (m < 0 || m >= BulletinsPerPage) return;
    // Only the pressed bar stays marked. A bar past the last bulletin can be marked too, but it
    // opens no text.
    for (TBolk_ShowBar* bar : bulletinBars) bar->Pressed = bar->Id == m;
    const size_t index = static_cast<size_t>(goodsPage * BulletinsPerPage + m);
    if (index < bulletins.size()) TBolk_ShowHint::ShowLines(bulletins[index].lines);
}

void TBolk_store::Draw() {
    UiPainter& paint = Painter();
    // Pictures are painted in call order, so the background comes first and the portrait and
    // panels lie over it.
    paint.DrawPic(backgrounds_[0], left, top, true);
    const Tzor_Role* role = MsRole();
    if (const int32_t portrait = role ? MsPortrait(*role) : -1; portrait >= 0)
        paint.DrawPic(portrait, left + 34, top + 32, true);
    paint.DrawPic(backgrounds_[2], left + 664, top + 158, true);
    if (tab == 0) paint.DrawPic(backgrounds_[1], left + 305, top + 147, true);
    paint.DrawPic(backgrounds_[3], left + 605, top + 365, true);
    auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, 400, 16, s, true);
    };
    if (role) {
        static const std::array<const std::string*, 7> Attributes = {&"臂力"_gbk, &"胆识"_gbk, &"悟性"_gbk, &"福缘"_gbk,
                                                                       &"定力"_gbk, &"机敏"_gbk, &"根骨"_gbk};
        text(25, 121, 0xFFFF, "姓名:"_gbk + role->GetName());
        text(25, 141, 0xFFFF, "游戏点数:"_gbk + std::to_string(static_cast<uint32_t>(role->points)));
        // The seven values are attributes 30 to 36, in the order of the captions: the last one
        // reads Attr(36) and stands at y 281.
        for (size_t k = 0; k < Attributes.size(); ++k)
            text(25, 161 + 20 * static_cast<int32_t>(k), 0xFFFF,
                 *Attributes[k] + ":" + std::to_string(role->Attr(30 + static_cast<int32_t>(k))));
        text(25, 301, 0xFFFF, "(负重+购物重量)/负重Max:"_gbk);
        text(25, 321, 0xFFFF,
             std::to_string(carriedWeight + cartWeight) + "/" + std::to_string(role->GetMaxLoad()));
        // Only the first card with uses left is shown, which is the highest one held.
        for (const MsCard& card : MsCards())
            if (role->GetFifthBagItemUses(card.item) > 0) {
                text(150, 141, card.colour, "【"_gbk + *card.name + "】"_gbk);
                break;
            }
    }
    char total[48];
    // Padding to 28 characters lines the total up on the right; the longest int has 11 characters,
    // so the buffer is large enough.
    std::snprintf(total, sizeof total, "%28d", cartTotal);
    text(25, 353, 0xFFFF, total);
    // The goods' prices under their icons; icons, captions and bars draw themselves.
    if (tab >= 1 && tab <= LastBracket())
        for (int32_t j = 0; j < GoodsPerPage; ++j) {
            const MallGoodsEntry* g = GoodsAt(goodsPage * GoodsPerPage + j);
            if (!g || g->item == 0) continue;
            const std::string price = std::to_string(g->shown);
            // Centres the price in 88 pixels at 8 pixels a digit: 1250 is 32 wide and starts 28
            // pixels in.
            text(382 + MsGoodsX(j) + (88 - 8 * static_cast<int32_t>(price.size())) / 2, 176 + MsGoodsY(j), 0xFFE0, price);
        }
    // Finds the last page by the same rule as StepGoodsPage, so the label agrees with where the
    // arrows stop. Pages count from 0 inside and from 1 on screen: page 0 with last page 2 reads
    // 1/3.
    int32_t last = 0;
    if (tab == 0 && !pages.empty() && !pages[0].series.empty()) last = pages[0].series[0].lastGoodsPage;
    else if (tab >= 1 && tab <= LastBracket() && series >= 1 && series <= static_cast<int32_t>(pages[static_cast<size_t>(tab)].series.size()))
        last = pages[static_cast<size_t>(tab)].series[static_cast<size_t>(series - 1)].lastGoodsPage;
    text(324, 540, 0xA815, std::to_string(goodsPage + 1) + "/" + std::to_string(last + 1));
}

void TBolk_store::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The window paints itself before its children are updated, so icons and buttons come out on
    // top of the background.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// Opens with the pages the window already has, without reading the catalogue again.
void OpenItemMall() { FormInstance<TBolk_store>().Open(); }

void OpenItemMallFromCatalogue() {
    TBolk_store& mall = FormInstance<TBolk_store>();
    // Has to precede Open, whose reset looks up the recommended prices and fills the first tab
    // from these pages.
    mall.BuildPages();
    mall.Open();
}
