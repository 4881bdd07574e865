// The dots of the text fireworks and the ten slots their shows run in.
#include "features/shows/char_fire.h"

#include "features/events/dask_letcharfire.h"
#include "media/zor_db_cachepic.h"

// Rebuilds the flight from the stored start, place and speed on every call. Once At reports
// arrival the dot rests, and later calls return at once.
void TDask_CharFire::Fly(uint32_t now) {
    if (state != Flying) return;
    const StraightFlight flight{startX, startY, placeX, placeY, speed};
    if (flight.At(now - flightStart, x, y)) state = Resting;
}

// frame counts from 0 but pictureRow from 1. A size 3 dot (cell 9) at frame 2, row 5 gives the
// rectangle 18, 36, 27, 45.
void TDask_CharFire::SetCell() {
    const int32_t w = CellSize();
    source = {frame * w, (pictureRow - 1) * w, (frame + 1) * w, pictureRow * w};
}

bool TDask_CharFire::DrawStep(Tzor_CachePicDB* pictures, int32_t pic, int32_t viewLeft, int32_t viewTop, uint32_t now,
                              platform::Surface& back) {
    if (pictures && pic >= 0) {
        const int32_t w = CellSize();
        ShowCellSheet& sheet = TheCharFireSlots().dotSheets[w == 9 ? 1 : 0];
        // The sheet draws the cell of the current frame and colour row when the source is still that cell.
        const int32_t row = pictureRow - 1;
        const bool cell = source == PicRect{frame * w, row * w, (frame + 1) * w, (row + 1) * w};
        // If the source is no longer the current cell, or the sheet cannot prepare or draw it, the
        // source rectangle is drawn straight from the picture.
        if (!cell || !sheet.Prepare(*pictures, pic, w, w, 4, 12) || !sheet.DrawCell(back, x - viewLeft, y - viewTop, frame, row))
            pictures->DrawPicRect(pic, back, x - viewLeft, y - viewTop, source, true);
    }
    bool wrapped = false;
    // At most one frame is advanced per call, and time beyond 300 ms is not carried over.
    if (now - frameTick > FrameMs) {
        frameTick = now;
        frame = static_cast<uint8_t>(frame + 1 >= frameCount ? 0 : frame + 1);
        wrapped = frame == 0;
    }
    // Done after drawing, so the new frame first appears on the next call.
    SetCell();
    return wrapped;
}

// Defined here because destroying the slots' unique_ptrs needs the complete TDask_LetCharFire,
// which the header only declares.
CharacterFireworks::CharacterFireworks() = default;
CharacterFireworks::~CharacterFireworks() = default;

int32_t CharacterFireworks::FirstFreeSlot() const {
    for (int32_t i = 0; i < fireworks::SlotCount; ++i)
        if (!slots[static_cast<size_t>(i)]) return i + 1;
    return 0;
}

void CharacterFireworks::Free(int32_t slot) {
    if (slot < 1 || slot > fireworks::SlotCount) return;
    slots[static_cast<size_t>(slot - 1)].reset();
    textLengths[static_cast<size_t>(slot - 1)] = 0;
    // Recomputed from the remaining shows, so freeing one slot does not stop the others.
    active = false;
    for (const auto& s : slots) active = active || s != nullptr;
}

void CharacterFireworks::Clear() {
    for (int32_t slot = 1; slot <= fireworks::SlotCount; ++slot) Free(slot);
}

// Takes ownership in any case: with a bad slot number the show is destroyed on return.
void CharacterFireworks::Place(int32_t slot, std::unique_ptr<TDask_LetCharFire> show, size_t textLength) {
    if (slot < 1 || slot > fireworks::SlotCount || !show) return;
    show->slot = slot;
    slots[static_cast<size_t>(slot - 1)] = std::move(show);
    textLengths[static_cast<size_t>(slot - 1)] = textLength;
    active = true;
}

void CharacterFireworks::Run(int32_t viewLeft, int32_t viewTop, uint32_t now, platform::Surface& back) {
    if (!active) return;
    bool any = false;
    for (int32_t slot = 1; slot <= fireworks::SlotCount; ++slot) {
        auto& show = slots[static_cast<size_t>(slot - 1)];
        if (!show) continue;
        // A false result means the show has finished.
        if (!show->Run(viewLeft, viewTop, now, back)) {
            show.reset();
            textLengths[static_cast<size_t>(slot - 1)] = 0;
            continue;
        }
        any = true;
    }
    if (!any) active = false;
}

CharacterFireworks& TheCharFireSlots() {
    static CharacterFireworks table;
    return table;
}
