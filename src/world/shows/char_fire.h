#pragma once
// The text fireworks in flight: ten slots, each holding one show and its text's length, and one dot of
// a show (`TDask_CharFire`). The particle system's draw runs the slots every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/mmxutil.h"
#include "world/shows/show_cells.h"
#include "world/shows/straight_flight.h"

class TDask_LetCharFire;
class Tzor_CachePicDB;

namespace fireworks {
constexpr int32_t SlotCount = 10;
}  // namespace fireworks

// One glowing dot of a text firework.
class TDask_CharFire {
public:
    enum State : uint8_t { Resting = 1, Flying = 2 };
    static constexpr uint32_t FrameMs = 300;

    // Moves a flying dot towards its place; it rests once it is there.
    void Fly(uint32_t now);
    // Draws the current cell at the dot's point on screen, then advances the frame every 300 ms; true
    // when the frame wrapped from 3 to 0 in this call.
    bool DrawStep(Tzor_CachePicDB* pictures, int32_t pic, int32_t viewLeft, int32_t viewTop, uint32_t now,
                  platform::Surface& back);
    // Advances the frame every 300 ms as a draw does, without drawing: for a dot wholly covered by a later
    // one of the same frame. True when the frame wrapped from 3 to 0.
    bool StepUndrawn(uint32_t now) { return StepFrame(now, CurrentCell()); }
    // The source is the cell of the current frame and colour row (SetCell's).
    bool CurrentCell() const {
        const int32_t w = CellSize();
        return source == PicRect{frame * w, (pictureRow - 1) * w, (frame + 1) * w, pictureRow * w};
    }
    void SetCell();
    // The cell size and picture by dot size: 7 × 7 of "cfr001" for sizes 1 and 2, 9 × 9 of "cfr002" else.
    int32_t CellSize() const { return size >= 3 ? 9 : 7; }
    const char* PictureName() const { return size >= 3 ? "cfr002" : "cfr001"; }

    bool StepFrame(uint32_t now, bool current);

    // (ordered without gaps: a show walks thousands of dots a frame, one cache line each)
    int32_t x = 0, y = 0;
    int32_t placeX = 0, placeY = 0;
    int32_t startX = 0, startY = 0;
    uint32_t flightStart = 0;
    uint32_t frameTick = 0;
    int32_t speed = 0;
    PicRect source{};
    int16_t gridRow = 0, gridColumn = 0;
    uint8_t state = Resting;
    uint8_t frame = 0;
    uint8_t frameCount = 4;
    uint8_t pictureRow = 1;  // 1..12
    uint8_t size = 1;        // 1..4
    uint8_t visible = 0;
    bool removed = false;
};
static_assert(sizeof(TDask_CharFire) <= 64);

// The ten text-firework slots.
//
// While a slot's show runs, the cells its dots draw from the dot sheets are collected and drawn when the
// show is done with the frame. A show whose dots drew the very same cells at the same places in the frame
// before (a text standing in the sky, most of its life) is drawn from one picture composed of those cells
// instead: each screen pixel then takes the last opaque dot pixel over it, as drawing the dots in turn does.
struct CharacterFireworks {
    CharacterFireworks();
    ~CharacterFireworks();
    std::array<std::unique_ptr<TDask_LetCharFire>, fireworks::SlotCount> slots;
    std::array<size_t, fireworks::SlotCount> textLengths{};
    bool active = false;
    // The small and the large dots, 4 frames by 12 colour rows each, drawn cell by cell.
    std::array<ShowCellSheet, 2> dotSheets;
    // The first free slot 1..10, 0 when all fly.
    int32_t FirstFreeSlot() const;
    void Free(int32_t slot);
    void Clear();
    // One frame of every show; a finished show is freed and its slot emptied, and the table goes
    // inactive once all slots are empty.
    void Run(int32_t viewLeft, int32_t viewTop, uint32_t now, platform::Surface& back);
    // Puts a prepared show into slot 1..10 (it must be free) and marks the table active.
    void Place(int32_t slot, std::unique_ptr<TDask_LetCharFire> show, size_t textLength);

    // A dot's cell of dot sheet `sheet` at its top-left corner on the target, collected when a show of these
    // slots is running and the sheet was already made ready for that picture in this frame of the show;
    // false when the dot must take the long way. Cells wholly off the target are dropped.
    [[gnu::always_inline]] bool CollectReady(const Tzor_CachePicDB* pictures, size_t sheet, int32_t pic, int32_t x,
                                             int32_t y, int32_t column, int32_t row) {
        if (!collecting_ || collecting_->pictures != pictures || collecting_->pics[sheet] != pic) return false;
        const int32_t w = sheet == 0 ? 7 : 9;
        if (x < target_.width && y < target_.height && x + w > 0 && y + w > 0)
            collecting_->cells.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint8_t>(sheet),
                                          static_cast<uint8_t>(column), static_cast<uint8_t>(row), 0});
        return true;
    }
    // The long way: before the dot prepares sheet `sheet` for `pic`, cells collected from another picture
    // are drawn; after it, true when the dot is collected (the sheet is ready and a show is running).
    void BeforePrepare(const Tzor_CachePicDB* pictures, size_t sheet, int32_t pic);
    bool CollectPrepared(const Tzor_CachePicDB* pictures, size_t sheet, int32_t pic, int32_t x, int32_t y,
                         int32_t column, int32_t row);
    // Before a dot draws through the picture cache: what was collected is drawn first, so the order holds.
    void BeforeCacheDraw();
    // The running show draws what it drew in the frame before, which was collected whole: its cells are taken
    // again without walking the dots. False when there is nothing to repeat (the show must walk its dots).
    bool RepeatPreviousFrame();

private:
    struct DotCell {
        int16_t x = 0, y = 0;
        uint8_t sheet = 0, column = 0, row = 0, spare = 0;
    };
    struct DotLayer {
        std::vector<DotCell> cells, previous;
        size_t drawn = 0;                  // cells already drawn one by one this frame
        bool broken = false;               // a dot of this frame went through the cache
        bool previousWhole = false;        // the previous frame's cells are all it drew
        std::array<uint32_t, 2> previousGenerations{};  // the dot sheets' generations after that frame
        const Tzor_CachePicDB* pictures = nullptr;  // the sheets were made ready for these in this frame
        std::array<int32_t, 2> pics{-1, -1};
        int32_t targetWidth = 0, targetHeight = 0;
        // the composed picture of `previous`, clipped to the target
        bool composed = false;
        std::array<uint32_t, 2> generations{};
        int32_t left = 0, top = 0, width = 0, height = 0;
        std::vector<uint16_t> pixels;
        std::vector<std::array<uint16_t, 2>> spans;  // per row the opaque pixels' [first, end)
    };
    void DrawCollected(DotLayer& layer);
    void Compose(DotLayer& layer);
    void DrawComposed(const DotLayer& layer, const platform::PixelView& target) const;
    void FinishLayer(DotLayer& layer);

    std::array<DotLayer, fireworks::SlotCount> layers_;
    DotLayer* collecting_ = nullptr;
    platform::PixelView target_{};
};
CharacterFireworks& TheCharFireSlots();
inline CharacterFireworks& TheCharacterFireworks() { return TheCharFireSlots(); }
