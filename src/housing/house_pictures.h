#pragma once
// The picture caches of the interior engines: a small ring of decoded piece pictures read from the
// engine's picture archives (entries "t" + the picture number in five digits), the marker picture, and
// the drawing of one piece at its cell: anchoring, the per-picture correction, the animation frame, and
// plain, tinted, see-through or hit-tested drawing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "housing/house_cover.h"
#include "housing/house_grid.h"
#include "media/zor_graph.h"

class Tzor_MrgFile;
class KPictureAttrs;
class KAnimationPhases;

struct KCorrection {
    int32_t dx = 0, dy = 0;
    bool operator==(const KCorrection&) const = default;
};

// What a piece draw needs of the pass it runs in.
struct KPieceDrawContext {
    Tzor_PlainPic* target = nullptr;  // the frame picture
    uint8_t sceneKind = 0;
    int32_t spanX = 0, spanY = 0;
    int32_t pointerX = 0, pointerY = 0;      // screen pixels, for the hit test
    bool ownVisible = false;                 // the own character stands in this interior
    int32_t ownScreenX = 0, ownScreenY = 0;  // its screen position, for the see-through test
    const KPictureAttrs* attrs = nullptr;
    KAnimationPhases* phases = nullptr;
    int32_t passCounter = 0;
    // The hit object of a record (houses: its module when active), null for none. The three callbacks are
    // the owner's, pointed at rather than copied: a context is made for every piece the map draws.
    const std::function<void*(uint16_t record)>* hitObject = nullptr;
    // Headquarters: a guardian-beast figure (pictures 1001..1008) is drawn as a character.
    const std::function<void(uint16_t picture, int32_t screenX, int32_t screenY)>* drawBeast = nullptr;
    // Headquarters: the hit test made the record's object the one under the pointer (the hover kind).
    const std::function<void(uint16_t record)>* onHit = nullptr;
};

class KPictureCache {
public:
    // Opens the engine's archives under the data root (missing ones open empty) and makes the marker
    // picture. House: 150 slots, pic\HomeObj.mrg; headquarters: 50 slots, pic\KComMrg3.Mrg,
    // pic\KComMrg2.Mrg, pic\KComMrg.Mrg, pic\KComMrg4.Mrg searched in that order.
    explicit KPictureCache(InteriorKind kind);
    // The same over archives held in memory (tests, benchmarks), in search order; the marker is read
    // from markerArchive (an index into them, -1 none).
    KPictureCache(InteriorKind kind, std::vector<std::unique_ptr<Tzor_MrgFile>> archives, int32_t markerArchive);
    ~KPictureCache();
    KPictureCache(const KPictureCache&) = delete;
    KPictureCache& operator=(const KPictureCache&) = delete;

    static std::string PictureName(uint16_t picture);
    static KCorrection CorrectionOf(InteriorKind kind, uint16_t picture);
    // The tint colours 1..9 (RGB565); 0 for any other tint.
    static uint16_t TintColour(int32_t tint);

    InteriorKind Kind() const { return kind_; }
    int32_t SlotCount() const { return static_cast<int32_t>(slots_.size()); }
    // The slot holding the picture; on a miss the slot NextSlot points to takes it (a picture no archive
    // holds leaves that slot empty under the new number, drawing nothing) and NextSlot moves on.
    int32_t FindPicture(uint16_t picture);
    uint16_t SlotNumber(int32_t slot) const { return slots_.at(static_cast<size_t>(slot)).number; }
    const Tzor_Mem8bit& SlotPicture(int32_t slot) const { return *slots_.at(static_cast<size_t>(slot)).picture; }
    int32_t NextSlot() const { return nextSlot_; }

    // The marker picture "Mark12" (bands: y 33..66 blocked cell, 66..99 delete, 99..132 move) and the
    // 96 x 32 copy of its blocked band; empty when the archive lacks it.
    const Tzor_Mem8bit& Marker() const { return marker_; }
    const Tzor_PlainPic& BlockedMark() const { return blockedMark_; }

    // Draws one piece on the cell (row, col) for the view. The record index is returned when the piece was
    // drawn see-through, else -1. state: the headquarters siege state (unused by houses).
    int32_t DrawPiece(const KPieceDrawContext& ctx, int32_t viewX, int32_t viewY, uint8_t state, uint16_t recordIndex,
                      bool seeThrough, int32_t tint, uint16_t picture, int32_t layer, int32_t row, int32_t col);

    // The start of a draw pass: no guardian-beast figure drawn yet.
    void BeginPass();

    // From BeginBatch to EndBatch the plain draws of the editing kinds are collected, and drawn in their
    // order at EndBatch (or before anything else draws, or a picture is loaded into a slot) only where no
    // later one of them overwrites the pixels with opaque ones: a furnished floor covers each screen
    // pixel many times over. DropBatch forgets the collected draws (a pass cut short).
    void BeginBatch();
    void EndBatch();
    void DropBatch();

    // The remembered see-through record and its flag.
    int32_t SeeThroughRecord = -1;
    bool SeeThroughOn = false;

private:
    struct Slot {
        uint16_t number = 0;
        std::unique_ptr<Tzor_Mem8bit> picture;
        PicRect opaque;  // the picture's largest rectangle of opaque pixels
    };
    struct PendingBlit {
        const Tzor_Mem8bit* picture;
        int32_t left, top;
        PicRect opaque;
    };
    void MakeSlots();
    void FlushBatch();
    void LoadMarker(Tzor_MrgFile* archive);

    InteriorKind kind_;
    std::vector<std::unique_ptr<Tzor_MrgFile>> archives_;
    std::vector<Slot> slots_;
    int32_t nextSlot_ = 0;
    std::vector<int16_t> slotOf_;  // picture number -> slot, -1 none
    bool beastDrawn_ = false;      // headquarters: a guardian-beast figure was drawn this pass, at this cell
    int32_t beastCol_ = 0, beastRow_ = 0;
    Tzor_Mem8bit marker_;
    Tzor_PlainPic blockedMark_;
    bool batching_ = false;
    Tzor_PlainPic* batchTarget_ = nullptr;
    std::vector<PendingBlit> pending_;
    std::vector<PicRect> visible_;                    // the parts each pending draw shows, front to back
    std::vector<std::pair<uint32_t, uint32_t>> parts_;  // per pending draw, its range in visible_
    KCoverMask cover_;
};

class TKRALD_CachePic : public KPictureCache {
public:
    TKRALD_CachePic() : KPictureCache(InteriorKind::House) {}
};

class TKVosk_CachePic : public KPictureCache {
public:
    TKVosk_CachePic() : KPictureCache(InteriorKind::Headquarters) {}
};
