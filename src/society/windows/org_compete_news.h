#pragma once
// Two read-only lists about the organisation headquarters on one frame: every organisation's bid for
// one headquarters, and the own organisation's current war with its allies. Both are modal while open,
// scroll eleven rows at a time with two buttons and a thumb, and mark the row last clicked.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

class TDask_OrgListFrame : public Tzor_Form {
public:
    static constexpr int32_t RowsShownMost = 11, ThumbTop = 100, ThumbBottom = 305, RowTop = 110, RowStep = 20;

    TDask_OrgListFrame();

    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();
    void Close();

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Update(Tzor_MenuHandler& manager) override;

    std::vector<std::string> column1, column2;
    int32_t rowCount = 0, firstShown = 0, shownRows = 0, selected = -1;
    Tzor_ScrollButton* thumb = nullptr;

protected:
    // The lists are filled: counts set, the window focused and modal.
    void Finish();
    virtual int32_t Column2X(const std::string& text) const = 0;
    int32_t background_ = -1;
};

class TDask_OrgCompetePrice : public TDask_OrgListFrame {
public:
    TDask_OrgCompetePrice();
    ~TDask_OrgCompetePrice() override;
    // Rows "k_" + organisation with the bid in decimal, in the message's order.
    void ShowBids(const std::string& headquartersName, const std::vector<std::pair<std::string, int64_t>>& bids);
    void Draw() override;

    std::string title;

protected:
    int32_t Column2X(const std::string& text) const override;
};

// The war and allies the 703-byte news block tells the own organisation (a short block reads as zeros).
struct WarNewsRows {
    std::vector<std::string> column1, column2;
};
WarNewsRows BuildWarNewsRows(std::string_view block, const std::string& ownOrganisation);

class TDask_OrgsNews : public TDask_OrgListFrame {
public:
    static constexpr size_t BlockBytes = 703;
    TDask_OrgsNews();
    ~TDask_OrgsNews() override;
    void ShowNews(std::string_view block);
    void Draw() override;
    // month "月" day "日" double hour "时" ke "刻" of a count of ke; empty for 0.
    static std::string FormatWarTime(int32_t v);

    std::string news;

protected:
    int32_t Column2X(const std::string& text) const override;

private:
    int32_t titlePicture_ = -1;
};
