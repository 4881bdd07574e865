#pragma once
// The mercenary window: the following mercenary's attributes (mode 0), the hire list (1), the stored
// mercenaries to collect (2) and the house kinds for a clicked land plot (6). Beside it, the pop-up list
// of the eight action modes. Both are made once and hidden between uses; the server owns every value
// and answers every request.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/uipaint.h"
#include "ui/zor_menu.h"

class Tzor_Button;

// One mercenary as the window pages through it.
struct Tfyx_Mercenary {
    uint32_t kind = 0;  // 43001..43010, 0 none
    std::string name;   // at most 10 bytes
    uint16_t level = 0;
    uint32_t experience = 0, qi = 0, maxQi = 0;
    uint8_t mode = 0;  // 0..7
    uint32_t price = 0;
};

struct MercenaryKindRow {
    uint32_t kind;
    const char* name;  // UTF-8; converted when shown
    uint32_t price;
    uint16_t level;
    uint32_t experience, qi;
    int32_t figure;
};
inline constexpr uint32_t FirstMercenaryKind = 43001, LastMercenaryKind = 43010;
// The hire list's ten records.
std::vector<Tfyx_Mercenary> HireRecords();
// The "说明" text (GBK) of a kind: the first for kind 0 or below; empty for kinds the window is not given
// (between 1 and 43000, above 43010).
std::string MercenaryDescription(int64_t kind);
// The figure of a kind (-1 for other kinds) and the baseline it stands on.
int32_t MercenaryFigure(int64_t kind);
int32_t FigureBaseline(int32_t figure);
// Action mode name and explanation (GBK); empty above 7.
std::string ActionModeName(int32_t mode);
std::string ActionModeExplanation(int32_t mode);
// The house kinds (first, last) that fit the plot at a 1-based plot-table index; {0, 0} for none.
std::pair<int32_t, int32_t> PlotGroupKinds(int32_t plotIndex);
std::string HouseDescription(int32_t kind);
// The "home07" cell of house kind 1..20.
UiRect HousePictureCell(int32_t kind);
// Breaks a GBK text into lines of about `limit` bytes without splitting a two-byte character: while
// limit bytes or more remain, a line takes whole characters up to and including the one that first goes
// past the limit; the shorter rest is the last line.
std::vector<std::string> BreakMercenaryLines(const std::string& text, size_t limit);

class Tfyx_ListForm : public Tzor_Form {
public:
    Tfyx_ListForm();
    ~Tfyx_ListForm() override;

    void ShowList(uint8_t aPurpose);
    // The entry 0..7 whose hot area holds the point, -1 for none.
    int32_t EntryAt(int32_t x, int32_t y) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint8_t purpose = 0;
    int32_t highlighted = 0;
    std::vector<std::string> strings;

private:
    void Close();
    int32_t background = -1;
};

class Tfyx_MercenaryForm : public Tzor_Form {
public:
    static constexpr int32_t DismissLeft = 140, DismissRight = 204, ModeLeft = 340, ModeRight = 436;
    static constexpr int32_t TextTop = 350, TextBottom = 370;

    Tfyx_MercenaryForm();
    ~Tfyx_MercenaryForm() override;

    // Shows the window in a mode: modes 0..2 need a record, mode 6 pages through the house kinds from
    // the current index. Any other mode, and modes 1 and 2 without records, show nothing.
    bool ShowMode(uint8_t aMode);
    void Hide();
    void UpdateArrows();
    void PrevPage();
    void NextPage();
    void OkClicked();
    // The mode 6 page: the kind, clamped into the clicked plot's group, and its picture cell.
    void SetHouseKind(int32_t kind);

    // The values the page shows (the role's mercenary in mode 0, the record in modes 1 and 2); false
    // when there is nothing to show.
    bool ShownMercenary(Tfyx_Mercenary& out) const;
    // "3/10" for mode 1, "7/20" for mode 6, empty otherwise.
    std::string PageCounter() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint8_t mode = 0;
    uint8_t pendingMode = 0;
    uint8_t firstIndex = 0, lastIndex = 0;
    int32_t currentIndex = 0;
    std::vector<Tfyx_Mercenary> records;
    UiRect pictureRect{};
    Tfyx_ListForm* modeList = nullptr;
    int32_t frame = 0;
    uint32_t frameTick = 0;
    Tzor_Button *ok = nullptr, *cancel = nullptr, *previous = nullptr, *next = nullptr;

private:
    void DrawMercenary(const Tfyx_Mercenary& m);
    void DrawHouse();
    int32_t background = -1, housePicture = -1;
};

// The window, made and registered on first use.
Tfyx_MercenaryForm& MercenaryFormInstance();
