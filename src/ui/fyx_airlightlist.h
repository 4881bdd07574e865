#pragma once
// The small scrolling text list that pops up on one of four pictures: the lantern window's themes and
// wishes, the name dialog's friend picker and the organisation member list. The picture fixes its size,
// scroll controls, row layout and colours; a press on a row selects it and hands it to the owner, which
// writes it straight into its own window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zor_popform.h"

class Tzor_Button;
class Tzor_ScrollButton;

class Tfyx_AirLightList : public Tzor_PopForm {
public:
    enum Mode : uint8_t { Theme = 0, Wish = 1, FriendPicker = 3, MemberList = 4 };
    struct Layout {
        const char* picture;
        int32_t width, height;
        int32_t upX, upY, downX, downY;
        int32_t thumbX, thumbTop, thumbMin, thumbMax;
        int32_t trackX, trackY, trackHeight;  // trackHeight 0: no track strip
        int32_t textX, textY;                 // row i at (textX, textY + 17 i)
        int32_t clickLeft, clickRight;
        uint16_t normal, hoverText, hoverBack, selectedText;
    };
    static constexpr int32_t RowStep = 17, RowHeight = 16;

    explicit Tfyx_AirLightList(const std::string& pictureName);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // A press on a row selects its line and hands it to the owner (nothing more without a handler).
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void ShowList(uint8_t aMode);
    void Hide();
    void ScrollUp();
    void ScrollDown();
    void PlaceThumb();
    void ThumbMoved();
    // The line index a press at (x, y) hits, -1 for none.
    int32_t LineAt(int32_t x, int32_t y) const;
    const Layout& Shape() const { return *layout_; }

    std::vector<std::string> lines;
    std::vector<std::string> secondColumn;
    bool secondColumnOn = false;
    int32_t lineCount = 0;
    int32_t rowsWanted = 0;
    int32_t rowsShown = 0;
    int32_t firstShown = 0;
    int32_t selected = -1;
    uint8_t mode = Theme;
    // The owner writes the chosen line (0-based) into its own window: the lantern window's theme or wish,
    // the name dialog's editor. The member list keeps only the selection.
    std::function<void(int32_t line)> OnChoose;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;
    Tzor_Button* closeButton = nullptr;

private:
    const Layout* layout_;
    int32_t background_ = -1, track_ = -1;
};
