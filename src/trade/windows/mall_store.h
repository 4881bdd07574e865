#pragma once
// The item mall: the server's three-level catalogue (brackets as tabs, series as text buttons four to a
// page, goods ten to a page), a cart of up to 50 items bought with game points in one request, and the
// bulletins on the first tab. One window, made once and hidden between visits.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/sync_lists.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class TBolk_AddButton;
class TBolk_ItemImage;
class TBolk_Scroll;
class TBolk_ShowBar;
class TBolk_StrBtn;
class TBolk_TabButton;

// The paging of one tab: entry 0 holds the bulletins (its last page in series[0]), entry b bracket b.
struct FBolk_Page {
    struct Series {
        uint8_t lastGoodsPage = 0, goodsCount = 0;
    };
    uint8_t lastSeriesPage = 0, seriesCount = 0;
    std::vector<Series> series;
};

struct MallCartEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    uint16_t price = 0;
};

// The pages of a catalogue with that many bulletins; series and goods past what a page's bytes count are
// cut from the catalogue (and logged). An empty catalogue has no pages.
std::vector<FBolk_Page> MallPagesFor(std::vector<TBolk_Bracket>& catalogue, size_t bulletins);

// The three items the server recommends (172/52).
std::array<uint16_t, 3>& MallRecommended();

class TBolk_store : public Tzor_Form {
public:
    static constexpr int32_t CartLimit = 50, GoodsPerPage = 10, SeriesPerPage = 4, BulletinsPerPage = 7;
    static constexpr int32_t PagedLimit = 255;  // series per bracket and goods per series the pages hold
    static constexpr uint16_t CouponItem = 63068;

    TBolk_store();
    ~TBolk_store() override;

    // The catalogue (and the bulletins) into the pages; a catalogue past the pages' bytes is cut.
    void BuildPages();
    void Open();
    void ResetView();
    void Close();
    void SelectTab(int32_t tab);
    void StepSeriesPage(int32_t direction);
    void SelectSeries(int32_t k);
    void FillGoods();
    void StepGoodsPage(int32_t direction);
    void AskGoodsQuantity(int32_t j);
    void QuantityEntered(int32_t count);
    void RemoveFromCart(int32_t cell);
    void ClearCart();
    void Buy();
    void CouponAnswered(bool ok, const std::string& list);
    void ShowBulletin(int32_t m);
    // Pairs (item u16, count u16) per distinct item of the cart, in first-appearance order.
    std::string PurchasePairs() const;
    // The goods record of the current series at index, null past its end.
    const MallGoodsEntry* GoodsAt(int32_t index) const;
    int32_t LastBracket() const { return static_cast<int32_t>(pages.size()) - 1; }
    int32_t CartScrollMax() const { return cartCount > 0 ? (cartCount - 1) / 5 : 0; }
    static constexpr int32_t CartCells = 20, CartRow = 5;

    // The cart cells show the entries of the cart's scroll position.
    void DrawCart();
    int32_t CartScroll() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::vector<TBolk_Bracket> catalogue;
    std::vector<TBolk_Bulletin> bulletins;
    std::vector<FBolk_Page> pages;
    bool catalogueAvailable = false;
    int32_t tab = 0, seriesPage = 0, series = 1, goodsPage = 0;
    std::array<MallCartEntry, CartLimit> cart{};
    int32_t cartCount = 0, cartTotal = 0, cartWeight = 0, carriedWeight = 0;
    std::string heldPairs;
    int32_t pendingGoods = -1;
    std::array<int32_t, 3> recommendedPrice{};
    // The controls, children of the window (it frees them).
    std::array<TBolk_TabButton*, 5> tabButtons{};
    std::array<TBolk_StrBtn*, SeriesPerPage> seriesButtons{};
    std::array<TBolk_ItemImage*, GoodsPerPage> goodsImages{};
    std::array<Tzor_Button*, GoodsPerPage> goodsButtons{};
    std::array<TBolk_ShowBar*, BulletinsPerPage> bulletinBars{};
    std::array<TBolk_ItemImage*, 20> cartCells{};
    std::array<TBolk_ItemImage*, 3> recommendedImages{};
    std::unique_ptr<TBolk_Scroll> cartScroll;
    Tzor_Button* buyButton = nullptr;

private:
    void RebuildSeriesButtons();
    TBolk_AddButton *seriesLeft_ = nullptr, *seriesRight_ = nullptr;
    std::array<int32_t, 4> backgrounds_{-1, -1, -1, -1};
};

// The openers: the window made when missing, registered and opened. The catalogue message also builds
// the pages again from what it brought.
void OpenItemMall();
void OpenItemMallFromCatalogue();
