#pragma once
// The text fireworks in flight: ten slots, each holding one show and its text's length, and one dot of
// a show (`TDask_CharFire`). The particle system's draw runs the slots every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "features/shows/show_cells.h"
#include "features/shows/straight_flight.h"
#include "media/mmxutil.h"

namespace platform {
class Surface;
}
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
    void SetCell();
    // The cell size and picture by dot size: 7 × 7 of "cfr001" for sizes 1 and 2, 9 × 9 of "cfr002" else.
    int32_t CellSize() const { return size >= 3 ? 9 : 7; }
    const char* PictureName() const { return size >= 3 ? "cfr002" : "cfr001"; }

    int32_t x = 0, y = 0;
    int32_t placeX = 0, placeY = 0;
    int32_t startX = 0, startY = 0;
    uint32_t flightStart = 0;
    uint8_t state = Resting;
    uint32_t frameTick = 0;
    uint8_t frame = 0;
    int32_t speed = 0;
    uint8_t frameCount = 4;
    PicRect source{};
    uint8_t pictureRow = 1;  // 1..12
    uint8_t size = 1;        // 1..4
    int16_t gridRow = 0, gridColumn = 0;
    uint8_t visible = 0;
    bool removed = false;
};

// The ten text-firework slots.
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
};
CharacterFireworks& TheCharFireSlots();
inline CharacterFireworks& TheCharacterFireworks() { return TheCharFireSlots(); }
