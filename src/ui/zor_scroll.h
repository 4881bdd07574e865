#pragma once
// Scrolling controls. Tzor_ScrollButton is a drag thumb moving along one axis between two bounds; it
// reports each move and the release to its owner, which turns its position into a value. Tzor_ScrollBar
// is a self-contained vertical bar (value range, two step buttons, a thumb) whose track and normal button
// look belong to the owning window's background. TDask_ScrollBar is a vertical bar assembled from two
// buttons and a thumb on the parent window, stepping a list of 20-pixel rows, with a track that repeats
// steps while it is held.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_button.h"
#include "ui/zor_menu.h"

class Tzor_ScrollButton : public Tzor_GrBasic {
public:
    explicit Tzor_ScrollButton(Tzor_GrBasic* parent);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    // The bounds clamp along the current axis, so the orientation is set first.
    void SetMinPos(int32_t v);
    void SetMaxPos(int32_t v);
    // Position := coordinate - grab offset within the bounds, then OnMove.
    void DragTo(int32_t coordinate);
    // Left (horizontal) or top (vertical).
    int32_t Position() const { return orientation == Vertical ? top : left; }
    // For a list of `count` rows showing `shown` at once that a vertical thumb scrolls from its lowest to
    // its highest top: the first row its top stands for (when the list does not fit), and its top for a
    // first row (the lowest when the list fits).
    int32_t RowAtTop(int32_t count, int32_t shown) const;
    int32_t TopForRow(int32_t first, int32_t count, int32_t shown) const;

    static constexpr uint8_t Horizontal = 0;
    static constexpr uint8_t Vertical = 1;

    int32_t minPos = 0;
    int32_t maxPos = 0;
    int32_t grabOffset = 0;
    Event OnMove;
    Event OnRelease;
    bool dragging = false;
    uint8_t orientation = Horizontal;

private:
    void SetPosition(int32_t v) { (orientation == Vertical ? top : left) = v; }
};

// A thumb shown from the start: placed at (left, top) with its size, held between minPos and maxPos
// along its axis, drawn with the named picture.
Tzor_ScrollButton* MakeShownThumb(Tzor_GrBasic* parent, uint8_t orientation, int32_t left, int32_t top,
                                  int32_t width, int32_t height, int32_t minPos, int32_t maxPos,
                                  const std::string& picture);

class Tzor_ScrollBar : public Tzor_GrBasic {
public:
    explicit Tzor_ScrollBar(Tzor_GrBasic* parent);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    // Stores all three (the position unclamped); the bar is enabled when the range is not empty.
    void SetRange(int32_t aMinimum, int32_t aMaximum, int32_t aPosition);
    // Clamps into the range; the thumb stays where it is until the next click or SetRange.
    void SetPosition(int32_t v);
    void SetMax(int32_t v);
    void PlaceThumb();
    void DragThumb(int32_t y);

    bool dragging = false;
    bool upPressed = false;
    bool downPressed = false;
    uint8_t orientation = 1;
    int32_t lineStep = 0;
    int32_t pageStep = 0;
    int32_t buttonWidth = 0;
    int32_t buttonHeight = 0;
    int32_t trackWidth = 0;
    int32_t trackLength = 0;
    int32_t thumbOffset = 0;
    int32_t thumbWidth = 0;
    int32_t thumbHeight = 0;
    int32_t position = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t grabOffset = 0;
    int32_t upPressedPicture = -1;
    int32_t downPressedPicture = -1;
    int32_t thumbPicture = -1;
    Event OnChange;

    // The fixed layout, in the bar's own coordinates.
    static constexpr int32_t TrackTop = 28;
};

class TDask_ScrollBar : public Tzor_GrBasic {
public:
    // Makes the up and down buttons and the thumb on the parent first, then joins the parent itself.
    explicit TDask_ScrollBar(Tzor_GrBasic* parent);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    // Also moves the buttons to the bar's ends and lays the bar out again.
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    // The buttons, the thumb and the bar.
    void SetVisible(bool on) override;

    void SetUpButtonBounds(int32_t l, int32_t t, int32_t w, int32_t h);
    void SetDownButtonBounds(int32_t l, int32_t t, int32_t w, int32_t h);
    void SetThumbBounds(int32_t l, int32_t t, int32_t w, int32_t h);
    // Row count, and the repeat interval of a held track: 200 ms up to 10 rows, 150 up to 20, 100 up to 30,
    // 60 beyond.
    void SetItemCount(int32_t count);
    void ScrollToTop();
    void LineUp();
    void LineDown();
    void ThumbMoved();
    void PlaceThumb();
    void SetUpButtonPicture(std::string_view name);
    void SetDownButtonPicture(std::string_view name);
    void SetThumbPicture(std::string_view name);
    void SetTrackPicture(std::string_view name);
    void SetBackgroundPicture(std::string_view name);
    // Places the thumb, the track pieces and the rows shown after a change of the bar or a button.
    void Layout();

    int32_t rowsShown = 0;
    int32_t trackPicture = -1;
    int32_t heldPicture = -1;
    int32_t rowCount = 0;
    int32_t firstRow = 0;
    int32_t trackX = 0;
    int32_t trackY = 0;
    int32_t trackWidth = 15;
    int32_t trackPictureHeight = 200;
    int32_t heldPictureHeight = 300;
    int32_t firstPieceHeight = 0;
    int32_t secondPieceTop = 0;
    int32_t rowHeight = 20;
    int32_t trackLength = 0;
    bool downAreaHeld = false;
    bool upAreaHeld = false;
    uint32_t pressTime = 0;
    uint32_t repeatInterval = 60;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;

private:
    // The parent's own corner (not its client origin) anchors the held track.
    UiPoint Corner() const;
};

// The look the item lists share: the "scr001" and "scr002" buttons (18 × 20) with the "scr003" thumb
// (24 × 20) on a 10-pixel track of the given length, one line a step and four a page; shown and enabled.
void UseItemListScrollLook(Tzor_ScrollBar& bar, int32_t trackLength);
