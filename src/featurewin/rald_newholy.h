#pragma once
// The holy beast window of an organisation's headquarters: the beast, its level and the feeding total
// shown as its experience. The window takes its values from the headquarters record when it is made;
// a feeding reported while it is open writes the new total into it. Its feed button opens the feeding
// window.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ui/zor_menu.h"

class Tzor_Button;

class Trald_NewHoly : public Tzor_Form {
public:
    static constexpr int32_t FullExperience = 375000;
    static constexpr int32_t FullBar = 229;

    // Makes, registers and starts the window for headquarters 1..8 unless one is open; null for an id
    // outside them.
    static Trald_NewHoly* Open(int32_t headquarters);

    Trald_NewHoly();
    ~Trald_NewHoly() override;
    // Takes the focus and the modal state.
    void Start();
    // Ends the modal state, unregisters and frees the window.
    void Close();

    // The experience bar's width in pixels for a level and a feeding total.
    static int32_t BarWidth(int32_t level, int32_t experience);
    // What "Exp:" shows: the feeding total, the full value at level 5.
    static int32_t ShownExperience(int32_t level, int32_t experience);
    // The range text under the bar for levels 1..5; empty for any other level.
    static const std::string& RangeText(int32_t level);
    // The beast name of headquarters 1..8; empty for any other id.
    static const std::string& BeastName(int32_t headquarters);
    // "等级：N级" for levels 1..10; empty for any other level.
    static std::string LevelText(int32_t level);
    // Where a figure stands: its offset from the window's left and its screen row; none for a figure
    // the table does not place.
    static std::optional<std::pair<int32_t, int32_t>> FigurePlace(int32_t figure);
    // Whether a screen point is on the feed button.
    static bool OnFeedButton(int32_t x, int32_t y) { return x >= 400 && x < 486 && y >= 400 && y < 430; }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* closeButton = nullptr;
    uint32_t animationTick = 0;
    int32_t frameInterval = 100;
    int32_t barFrame = -1, bar = -1, feedButton = -1, background = -1;
    uint8_t animationFrame = 0;
    uint8_t beastBranch = 0, beastLevel = 0;
    int32_t experienceShown = 0;  // the beast's feeding total
    int32_t beastFigure = 0;
    uint8_t headquartersId = 0;

private:
    void DrawContent(Tzor_MenuHandler& manager);
    void OpenFeeding();
};
