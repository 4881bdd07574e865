#pragma once
// The kit's scroll controller: not a control itself, it owns two arrow buttons and a drag thumb that are
// children of its owner form and keeps the position of the owner's list. TBolk_Scroll scrolls by whole
// pages, TBolk_Scroll2 by rows. The owner frees the controller before its children go (from its own
// destructor), since the children's events call into it.
#include <cstdint>
#include <functional>

#include "ui/zor_button.h"
#include "ui/zor_menu.h"
#include "ui/zor_scroll.h"

class TBolk_Scroll {
  public:
    // axis: 1 vertical (the only one the windows use), 0 horizontal.
    TBolk_Scroll(Tzor_Form* owner, uint8_t axis);
    virtual ~TBolk_Scroll();
    TBolk_Scroll(const TBolk_Scroll&) = delete;
    TBolk_Scroll& operator=(const TBolk_Scroll&) = delete;

    // While the thumb is dragged: the position its place stands for.
    virtual void ThumbMoved();
    // After a step, a new highest position and the end of a drag: the thumb goes where the position is.
    virtual void PlaceThumb();

    void ScrollUp();
    void ScrollDown();
    // Ignores a value outside 0..MaxPosition and the current one.
    void SetPosition(int32_t p);
    // x and y relative to the owner's corner; nothing without an owner.
    void SetTrackArea(int32_t x, int32_t y, int32_t width, int32_t height);
    void SetPageSize(int32_t n);
    void SetMaxPosition(int32_t n);
    // The standard look: track, arrows and thumb along a column `length` high at (x, y) of the owner.
    void Layout(int32_t x, int32_t y, int32_t width, int32_t length);
    // The owner calls this from its Draw when it has a track.
    void DrawTrack() const;

    int32_t PageSize = 0;
    int32_t Position = 0;
    Tzor_Form* Owner = nullptr;
    int32_t MaxPosition = 0;
    std::function<void()> OnChange;
    Tzor_Button* UpButton = nullptr;
    Tzor_Button* DownButton = nullptr;
    Tzor_ScrollButton* Thumb = nullptr;
    int32_t TrackPicture = -1;
    uint16_t TrackX = 0, TrackY = 0, TrackWidth = 0, TrackHeight = 0;
    int32_t FirstIndex = 0;
    int32_t LastIndex = 0;
    bool LaidOut = false;

    // The track picture: a strip this wide and high whose last ten rows are the bottom cap.
    static constexpr int32_t TrackStripWidth = 10;
    static constexpr int32_t TrackStripHeight = 296;

  protected:
    void SetThumbPosition(int32_t v);
};

class TBolk_Scroll2 : public TBolk_Scroll {
  public:
    using TBolk_Scroll::TBolk_Scroll;
    void ThumbMoved() override;
    void PlaceThumb() override;
    // The rows shown start at the position and never pass the last row.
    void UpdateRowRange();
};
