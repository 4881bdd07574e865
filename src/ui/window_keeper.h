#pragma once
// Windows that did not change are not drawn again, and what lies under them is not laid again.
//
// At idle most windows draw the same picture frame after frame, over a bottom layer (the login
// background) that is put back under them first; the present then finds nearly all of it unchanged.
// When every visible window draws through the painter only, the window pass records each window's draw
// calls as values instead of drawing them. A window whose calls are the same as last frame's, and which
// nothing redrawn or laid this frame touches, keeps its pixels: its chunks of the back surface are
// neither laid, drawn nor marked changed. The others are drawn from their records, bottom to top, over
// the bottom layer laid late under where they were and where they are.
//
// Every side effect of a window's pass (hit tests, blinking, pressed frames) runs as before, in the same
// order: only where the pixels go changes. The manager's overlay (the notice ticker) is recorded as the
// topmost window, so a frame whose ticker scrolls still keeps the windows away from its line. A frame in
// which anything else draws over the windows (a hint, the battle's panels, the carried item) is followed
// by a whole frame, and so is any frame that cannot be recorded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/written_rows.h"
#include "ui/uipaint.h"

class Tzor_GrBasic;
class Tzor_MenuHandler;

// One draw call of a window as values, so that two frames' calls can be compared.
struct UiDrawCall {
    enum class Kind : uint8_t { Pic, PicRect, Text, Fill, Icon };
    Kind kind = Kind::Pic;
    bool keyed = false;
    int32_t pic = 0;
    int32_t x = 0;
    int32_t y = 0;
    UiRect rect;  // PicRect: the source rectangle; Fill: the rectangle filled
    int32_t fontSize = 0;
    int32_t style = 0;
    int32_t wrapWidth = 0;
    int32_t lineStep = 0;
    uint16_t textColor = 0;  // Fill: the colour
    uint16_t backColor = 0;
    uint32_t icon = 0;
    // What the call drew with that the other values do not say: a picture's size (0 x 0 when it could not
    // be loaded), the glyph set of a text, whether the icon cache was there.
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    std::string text;
    friend bool operator==(const UiDrawCall&, const UiDrawCall&) = default;
};

class WindowKeeper {
public:
    // Lays the bottom layer again on the chunks of the set that are covered, as restoring writes, and
    // takes them out of `covered`.
    using LayChunks = std::function<void(const platform::WrittenMarks& chunks)>;

    // Asked by the stage before it lays its bottom layer on the back surface: true when last frame's
    // windows were recorded and nothing was written on the surface after them. The covered chunks of
    // Covering() then still show last frame's windows exactly, and the stage may leave them as they are.
    bool CanKeep(const platform::TrackedBuffer& back) const;
    // The chunks last frame's windows drew on.
    const platform::WrittenMarks& Covering() const { return covering_; }
    // The stage left the covered chunks of Covering() as they were. `lay` lays them (or some) later in
    // this frame; `composed`, when given, names the chunks the stage wrote anew under the windows. Under
    // QL_VERIFY_ROWS=1 the kept frame is checked against the bottom laid whole by `layWhole` when given
    // (a stage whose bottom has more over it than `lay` lays), else by `lay`. A null `lay` keeps nothing.
    void Keep(LayChunks lay, const platform::WrittenMarks* composed = nullptr, LayChunks layWhole = nullptr);

    // The windows' pass of the window manager's DrawAll: every window's Update bottom to top, then the
    // overlay, when given, over all of them.
    void DrawWindows(Tzor_MenuHandler& manager, const std::function<void()>& overlay = nullptr);

    // Of the last pass: windows drawn, and windows whose pixels were kept.
    int32_t LastDrawn() const { return drawn_; }
    int32_t LastKept() const { return kept_; }

private:
    struct Drawing {
        const Tzor_GrBasic* window = nullptr;  // a key only: never followed
        std::vector<UiDrawCall> calls;
        platform::WrittenMarks extent;  // chunks its calls may write
    };
    class Recorder;

    bool Recordable(const Tzor_MenuHandler& manager) const;
    // Records the windows' passes in order; the index of a window that cannot be recorded (its pass and
    // those above it are then still to run), or -1 when all were.
    int32_t Record(Tzor_MenuHandler& manager, int32_t width, int32_t height, const std::function<void()>& overlay);
    void RecordInto(Drawing& d, int32_t width, int32_t height, const Tzor_GrBasic* key);
    // Which of this frame's windows are drawn and which chunks are laid under them.
    void Decide(std::vector<char>& redraw, platform::WrittenMarks& lay) const;
    // A kept frame's picture against the bottom laid whole with every window drawn over it.
    void VerifyKept(const LayChunks& lay);

    LayChunks lay_;
    LayChunks layWhole_;
    platform::WrittenMarks composed_;
    bool composedGiven_ = false;
    std::vector<Drawing> last_;
    std::vector<Drawing> now_;
    size_t used_ = 0;
    platform::WrittenMarks covering_;
    platform::WrittenMarks under_;  // this frame's chunks to lay late
    bool valid_ = false;       // last_ and covering_ describe what the surface shows after the windows
    uint64_t cleanNotes_ = 0;  // the surface's write count when the windows were done
    bool broken_ = false;      // a window drew on the surface while it was recorded: never record again
    int32_t drawn_ = 0;
    int32_t kept_ = 0;
    // The pass's decisions, kept so that a frame allocates nothing.
    std::vector<char> redraw_;
    mutable std::vector<int32_t> match_;
    mutable std::vector<char> matched_;
    mutable std::vector<char> added_;
};
