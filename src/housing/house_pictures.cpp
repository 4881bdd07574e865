/*
 * Loads interior pictures from archives into a fixed ring of slots and draws furniture pieces from
 * them. DrawPiece turns a cell into a screen position, picks the animation frame, gets a slot from
 * FindPicture and then queues the draw or makes it at once. Queued draws point into slots, so the
 * queue is flushed before a slot is refilled or an unqueued draw is made. See-through and beast
 * state passes from one DrawPiece call to the next, so the pieces of a record must follow each
 * other and BeginPass must open each pass.
 */
#include "housing/house_pictures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "base/errors.h"
#include "base/filelog.h"
#include "housing/house_kinds.h"
#include "media/zor_file.h"
#include "platform/written_rows.h"

namespace {

// The offsets dx and dy are in pixels and apply to each picture first..last, both ends included.
struct KPictureShiftRow {
    uint16_t first, last;
    int16_t dx, dy;
};

// The house pieces' per-picture corrections, by base picture number.
constexpr KPictureShiftRow KHousePictureShifts[] = {
    {1, 1, 10, 0}, {3, 3, 10, 0}, {5, 5, 10, 0}, {7, 7, 10, 0}, {11, 11, 10, 0}, {13, 13, 10, 0}, {15, 15, 10, 0},
    {17, 17, 10, 0}, {25, 28, 10, 0}, {201, 203, 10, 0}, {207, 209, 10, 0}, {412, 413, 10, 0},
    {21, 24, 5, 0}, {401, 401, 5, 0}, {404, 404, 5, 0}, {421, 424, 5, 0},
    {31, 32, -30, -5}, {33, 38, 20, -5},
    {102, 102, -10, 0}, {354, 354, -10, 0}, {358, 358, -10, 0},
    {103, 103, 15, -5},
    {104, 105, 5, -5}, {343, 343, 5, -5}, {347, 347, 5, -5},
    {106, 106, -5, -5}, {344, 344, -5, -5}, {348, 348, -5, -5},
    {107, 107, 8, 10}, {108, 108, -2, 10},
    {111, 111, 0, -5}, {115, 115, 0, -5}, {304, 304, 0, -5}, {308, 308, 0, -5},
    {112, 112, -10, -5}, {116, 116, -10, -5},
    {113, 113, 10, -20}, {117, 117, 10, -20},
    {114, 114, 0, -20}, {118, 118, 0, -20},
    {204, 206, 10, 15}, {210, 212, 10, 15}, {301, 301, 10, 15}, {305, 305, 10, 15}, {351, 351, 10, 15}, {355, 355, 10, 15},
    {302, 302, 0, 15}, {306, 306, 0, 15}, {352, 352, 0, 15}, {356, 356, 0, 15},
    {303, 303, 10, -5}, {307, 307, 10, -5},
    {321, 322, 25, 5}, {327, 328, 25, 5}, {335, 336, 25, 5},
    {323, 324, 25, -10}, {325, 326, 25, -5},
    {331, 332, 20, 5}, {333, 334, 20, -10}, {337, 338, 20, -15},
    {341, 341, 20, 10}, {345, 345, 20, 10},
    {342, 342, 10, 10}, {346, 346, 10, 10},
    {411, 411, 20, 0}, {414, 414, 20, 0}, {442, 442, 20, 0},
    {431, 431, 15, 0}, {432, 432, -15, 0}, {433, 433, 30, 0},
    {434, 434, -30, 0}, {441, 441, -30, 0},
    {443, 444, -25, 0}};

// The headquarters pieces' corrections.
constexpr KPictureShiftRow KHqPictureShifts[] = {
    {33, 33, 2, 0}, {36, 36, 2, 0}, {39, 39, 2, 0}, {301, 301, -24, 1}, {323, 324, 0, -16}, {901, 906, 24, 0},
    {916, 919, 28, 20}, {924, 924, 22, -25}, {925, 925, 10, -34}, {926, 926, 23, -15}, {928, 928, -20, 137},
    {929, 929, -113, 58}, {930, 930, -20, 22}, {931, 931, 19, -13}, {933, 933, 4, -20}, {935, 935, 7, 18},
    {936, 936, 0, -30}, {937, 937, -17, -30}, {938, 938, 20, 12}, {939, 939, 32, -25}, {940, 940, -15, 8},
    {941, 941, -10, -5}, {942, 942, 9, 0}, {943, 943, 25, 10}, {944, 944, 18, -28}, {946, 946, -22, -10},
    {947, 947, 24, -45}, {949, 949, 4, -31}, {950, 950, 25, -42}, {951, 951, -9, -10}, {952, 952, -15, -28},
    {953, 953, 122, -17}, {954, 954, -150, -32}, {955, 955, 27, 68}, {956, 956, -45, -70}};

// TintColour gives out entries 1 to 9; entry 0 just keeps the tint number equal to the index.
constexpr uint16_t KPieceTintColours[10] = {0, 20480, 1600, 20, 22080, 20500, 6474, 21140, 20480, 3200};

// A failed archive becomes a null entry instead of an exception, so the others keep their
// positions and the engine runs on without its pictures.
std::unique_ptr<Tzor_MrgFile> OpenHousingArchive(const char* path) {
    try {
        return std::make_unique<Tzor_MrgFile>(path);
    } catch (const std::exception& e) {
        LogError(std::string("interior pictures: ") + path + ": " + e.what());
        return nullptr;
    }
}

// On failure the picture is emptied, so a half-read entry is never drawn: DrawPiece skips pictures
// without width or height.
bool LoadHousingEntry(Tzor_MrgFile& archive, int32_t entry, Tzor_Mem8bit& picture) {
    try {
        archive.SeekEntry(entry, 0);
        if (picture.LoadFromMrg(archive, entry)) {
            picture.KeyFlag = true;
            picture.KeyColour = 0;
            picture.MakeRunForm();
            return true;
        }
    } catch (const ClientError& e) {
        LogError(std::string("interior picture: ") + e.what());
    }
    picture.LoadFromBytes({});
    return false;
}

}  // namespace

KPictureCache::KPictureCache(InteriorKind kind) : kind_(kind) {
    if (kind_ == InteriorKind::House) {
        archives_.push_back(OpenHousingArchive("pic\\HomeObj.mrg"));
        MakeSlots();
        LoadMarker(archives_[0].get());
    } else {
        // The order is the search order of FindPicture: a picture held by several archives comes
        // from the first one listed. The marker is read from the third, so moving a name also
        // means changing that index.
        for (const char* name : {"pic\\KComMrg3.Mrg", "pic\\KComMrg2.Mrg", "pic\\KComMrg.Mrg", "pic\\KComMrg4.Mrg"})
            archives_.push_back(OpenHousingArchive(name));
        MakeSlots();
        LoadMarker(archives_[2].get());
    }
}

KPictureCache::KPictureCache(InteriorKind kind, std::vector<std::unique_ptr<Tzor_MrgFile>> archives, int32_t markerArchive)
    : kind_(kind), archives_(std::move(archives)) {
    MakeSlots();
    LoadMarker(markerArchive >= 0 && static_cast<size_t>(markerArchive) < archives_.size()
                   ? archives_[static_cast<size_t>(markerArchive)].get()
                   : nullptr);
}

KPictureCache::~KPictureCache() = default;

// The index has an entry for each 16-bit picture number, so lookups need no range check; -1 means
// the picture is in no slot.
void KPictureCache::MakeSlots() {
    slots_.resize(kind_ == InteriorKind::House ? 150 : 50);
    for (Slot& s : slots_) s.picture = std::make_unique<Tzor_Mem8bit>();
    slotOf_.assign(65536, -1);
}

void KPictureCache::LoadMarker(Tzor_MrgFile* archive) {
    const int32_t entry = archive ? archive->IndexOf("Mark12") : -1;
    if (entry < 0 || !LoadHousingEntry(*archive, entry, marker_)) {
        if (archive) LogError("interior pictures: Mark12 is missing from " + archive->Path());
        return;
    }
    // The blocked band as a picture of its own.
    if (marker_.Width >= 96 && marker_.Height >= 65) {
        // The band is rows 33 to 64 of the marker, which is why the height must be at least 65.
        blockedMark_.SetSize(96, 32);
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 96; ++x) blockedMark_.Row(y)[x] = marker_.PixelAt(x, 33 + y);
        blockedMark_.SetKeyFlag(true);
        blockedMark_.SetKeyColour(0);
    }
}

// Picture 304 becomes t00304. Five digits hold the largest number, 65535, so the text with its end
// mark takes 7 of the 8 bytes.
std::string KPictureCache::PictureName(uint16_t picture) {
    char name[8];
    std::snprintf(name, sizeof name, "t%05u", static_cast<unsigned>(picture));
    return name;
}

KCorrection KPictureCache::CorrectionOf(InteriorKind kind, uint16_t picture) {
    // Every corrected picture lies below 1024: the rows are spread into one table per kind once.
    using Table = std::array<KCorrection, 1024>;
    // The tables are built on the first call and only read afterwards. House row {33, 38, 20, -5}
    // fills entries 33 to 38, so picture 35 moves 20 right and 5 up; unlisted pictures keep a zero
    // shift.
    static const std::array<Table, 2> tables = [] {
        std::array<Table, 2> t{};
        for (const KPictureShiftRow& s : KHousePictureShifts)
            for (uint32_t p = s.first; p <= s.last; ++p) t[0][p] = {s.dx, s.dy};
        for (const KPictureShiftRow& s : KHqPictureShifts)
            for (uint32_t p = s.first; p <= s.last; ++p) t[1][p] = {s.dx, s.dy};
        return t;
    }();
    if (picture >= 1024) return {};
    return tables[kind == InteriorKind::House ? 0 : 1][picture];
}

uint16_t KPictureCache::TintColour(int32_t tint) { return tint >= 1 && tint <= 9 ? KPieceTintColours[tint] : 0; }

// Slots are reused in a ring by age of loading, not by last use. A hit returns at once and leaves
// the queue alone; a miss may reload a picture that was pushed out earlier.
int32_t KPictureCache::FindPicture(uint16_t picture) {
    if (const int16_t known = slotOf_[picture]; known >= 0) return known;
    // The slot taken may hold a picture a collected draw still needs.
    FlushBatch();
    const int32_t slot = nextSlot_;
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.opaque = {};
    // The index entry of the picture that leaves is withdrawn; otherwise its number would still
    // lead here and show the new picture.
    if (s.number != 0 && slotOf_[s.number] == slot) slotOf_[s.number] = -1;
    s.number = picture;
    // The number is entered before loading, so a picture that fails to load also counts as known.
    // The archives are not searched for it again until its slot is reused.
    slotOf_[picture] = static_cast<int16_t>(slot);
    nextSlot_ = (nextSlot_ + 1) % SlotCount();
    const std::string name = PictureName(picture);
    for (auto& archive : archives_) {
        if (!archive) continue;
        const int32_t entry = archive->IndexOf(name);
        if (entry >= 0 && LoadHousingEntry(*archive, entry, *s.picture)) {
            const Tzor_Mem8bit& p = *s.picture;
            // FlushBatch uses this rectangle as the part of the picture that surely hides what
            // lies below it.
            s.opaque = LargestOpaqueRect(p.Pixels, p.Width, p.Height, p.Pitch, p.KeyColour);
            return slot;
        }
        if (entry >= 0) break;  // a damaged entry: the slot stays empty
    }
    // Missing from every archive: the slot is emptied rather than showing its previous picture under the
    // new number.
    s.picture->LoadFromBytes({});
    return slot;
}

// Without this reset, pieces near the beast of the previous pass would still be drawn stippled.
void KPictureCache::BeginPass() { beastDrawn_ = false; }

// Draws still queued are discarded here, not drawn; EndBatch is the call that draws them.
void KPictureCache::BeginBatch() {
    pending_.clear();
    batching_ = true;
}

void KPictureCache::EndBatch() {
    batching_ = false;
    FlushBatch();
}

// Unlike EndBatch this draws nothing, so it suits a pass that is given up.
void KPictureCache::DropBatch() {
    batching_ = false;
    pending_.clear();
}

void KPictureCache::FlushBatch() {
    if (pending_.empty()) return;
    // The guard empties the queue on each way out, also when a draw throws, so no piece is drawn
    // twice or kept with a stale slot pointer.
    struct Forget {
        std::vector<PendingBlit>& pending;
        ~Forget() { pending.clear(); }
    } forget{pending_};
    // The target is set whenever a draw is queued, so it is valid once the queue is known not to
    // be empty.
    Tzor_PlainPic& target = *batchTarget_;
    const bool verify = platform::VerifyWrittenRows() && target.Loaded;
    std::vector<uint16_t> before;
    if (verify)
        for (int32_t y = 0; y < target.Height; ++y) before.insert(before.end(), target.Row(y), target.Row(y) + target.Width);
    // Front to back: what each draw shows is what no draw after it has covered yet.
    const auto box = [](int64_t left, int64_t top, int64_t right, int64_t bottom) {
        // Edges are added in 64 bits and clamped, so a piece placed far off the target cannot wrap
        // round when narrowed to 32 bits.
        const auto c = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30)); };
        return PicRect{c(left), c(top), c(right), c(bottom)};
    };
    cover_.Reset(target.Width, target.Height);
    visible_.clear();
    parts_.resize(pending_.size());
    // Visible parts are found from the last piece to the first. If two opaque 100 by 100 pieces
    // stand at left 0 and 50, the second is seen whole and the first gets just columns 0 to 49. A
    // piece asks for its visible part before it adds its own cover, or it would hide itself.
    for (size_t i = pending_.size(); i-- > 0;) {
        const PendingBlit& b = pending_[i];
        const uint32_t first = static_cast<uint32_t>(visible_.size());
        cover_.Visible(box(b.left, b.top, int64_t{b.left} + b.picture->Width, int64_t{b.top} + b.picture->Height), visible_);
        parts_[i] = {first, static_cast<uint32_t>(visible_.size())};
        if (!b.opaque.Empty())
            cover_.Cover(box(int64_t{b.left} + b.opaque.Left, int64_t{b.top} + b.opaque.Top, int64_t{b.left} + b.opaque.Right,
                             int64_t{b.top} + b.opaque.Bottom));
    }
    // Drawing goes in the queued order again. Outside its opaque rectangle a later piece may have
    // see-through pixels, and what lies under them must already be there.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const PendingBlit& b = pending_[i];
        for (uint32_t k = parts_[i].first; k < parts_[i].second; ++k) {
            const PicRect& r = visible_[k];
            // The source rectangle is the visible one moved by the piece's corner: for a piece at
            // left 50, visible columns 60 to 80 come from its own columns 10 to 30.
            target.DrawRect(r.Left, r.Top, *b.picture, {r.Left - b.left, r.Top - b.top, r.Right - b.left, r.Bottom - b.top}, true);
        }
    }
    if (!verify) return;
    // The row check: the same draws made whole over the same start must give the same picture.
    BlitObserver* observer = Tzor_PlainPic::Observer;
    // The observer is detached so that the repeated draws of the check are not reported to it.
    Tzor_PlainPic::Observer = nullptr;
    Tzor_PlainPic whole(target.Width, target.Height);
    for (int32_t y = 0; y < target.Height; ++y)
        std::copy_n(before.data() + static_cast<size_t>(y) * static_cast<size_t>(target.Width), target.Width, whole.Row(y));
    for (const PendingBlit& b : pending_) whole.Draw(b.left, b.top, *b.picture, true);
    Tzor_PlainPic::Observer = observer;
    for (int32_t y = 0; y < target.Height; ++y)
        if (!std::equal(whole.Row(y), whole.Row(y) + target.Width, target.Row(y))) {
            std::fprintf(stderr, "interior pieces: row %d differs from the same pieces drawn whole\n", y);
            std::fflush(stderr);
            std::abort();
        }
}

// Returns the record index when the piece was drawn see-through and -1 otherwise, also when
// nothing was drawn or the draw was just queued.
int32_t KPictureCache::DrawPiece(const KPieceDrawContext& ctx, int32_t viewX, int32_t viewY, uint8_t /*state*/,
                                 uint16_t recordIndex, bool seeThrough, int32_t tint, uint16_t picture, int32_t layer,
                                 int32_t row, int32_t col) {
    // A piece of another record ends the see-through run.
    if (static_cast<int32_t>(recordIndex) != SeeThroughRecord) SeeThroughOn = false;
    const bool house = kind_ == InteriorKind::House;
    const bool battle = ctx.sceneKind == 2;
    // Battles swap some pictures before anything is looked up, so attributes and corrections are
    // those of the replacement: 706 becomes 702.
    if (!house && battle) {
        if (picture == 304) picture = 303;
        else if (picture >= 705 && picture <= 708) picture = static_cast<uint16_t>(picture - 4);
    }
    const InteriorPoint at = InteriorCellToScreen(col, row, ctx.spanX, ctx.spanY, viewX, viewY);
    if (!house && picture >= 1001 && picture <= 1008) {
        // The callback draws outside the queue, so pieces queued earlier must reach the target
        // first to stay beneath the beast. Its cell is kept for the stipple test on later pieces.
        FlushBatch();
        beastDrawn_ = true;
        beastCol_ = col;
        beastRow_ = row;
        if (ctx.drawBeast) (*ctx.drawBeast)(picture, at.x, at.y);
        return -1;
    }
    static const KPictureAttr noAttr{};
    const KPictureAttr& attr = ctx.attrs ? ctx.attrs->Of(picture) : noAttr;
    // The correction belongs to the base picture, so all frames of an animation share it and do
    // not jitter.
    KCorrection shift = CorrectionOf(kind_, picture);
    // The picture moves down 10 pixels per pass count: count 5 gives -130, count 18 gives 0.
    if (!house && battle && picture == 912) shift.dy += ctx.passCounter * 10 - 180;
    uint16_t drawn = picture;
    // NextFrame moves a cursor shared by the pass, so it is called before the early returns below.
    // Skipping it for one piece would shift the phases of the animated pieces after it.
    if (attr.Frames >= 2 && ctx.phases) drawn = static_cast<uint16_t>(picture + ctx.phases->NextFrame(attr.Frames));
    const Slot& slot = slots_[static_cast<size_t>(FindPicture(drawn))];
    const Tzor_Mem8bit& pic = *slot.picture;
    if (!ctx.target || pic.Width <= 0 || pic.Height <= 0) return -1;
    const int32_t w = pic.Width, h = pic.Height;
    // Pictures wider than 96 pixels are centred by half their width. At x 400 with width 120,
    // anchor 0 gives left 292, anchor 1 gives 340 and another value leaves 400.
    const int32_t k = w >= 97 ? w / 2 : 0;
    int32_t left = at.x;
    if (attr.Anchor == 0) left = at.x - k - 48;
    else if (attr.Anchor == 1) left = at.x - k;
    // The bottom edge lies 16 pixels below the cell point, whatever the height: y 300 and height
    // 80 give top 236 and bottom 316.
    const int32_t top = at.y - h + 16 + shift.dy;
    left += shift.dx;
    Tzor_PlainPic& target = *ctx.target;

    const bool editingKinds = ctx.sceneKind == 2 || ctx.sceneKind == (house ? 9 : 7);
    if (editingKinds) {
        // Tint and see-through form one number: tint 3 gives mode 3, or 13 when see-through.
        // Values outside 0 to 19 draw nothing.
        const int32_t mode = tint + 10 * (seeThrough ? 1 : 0);
        if (mode < 0 || mode > 19) return -1;
        // Plain draws alone are queued, since FlushBatch repeats just that way of drawing. The
        // other modes flush first, which keeps the order of pieces.
        if (mode == 0 && batching_) {
            // A queue serves one target, so a change of target draws what was collected for the
            // old one.
            if (batchTarget_ != &target) FlushBatch();
            batchTarget_ = &target;
            pending_.push_back({&pic, left, top, slot.opaque});
            return -1;
        }
        FlushBatch();
        if (mode == 0) target.Draw(left, top, pic, true);
        else if (mode == 10) target.DrawStipple(left, top, pic);
        else if (mode < 10) target.DrawTinted(left, top, pic, TintColour(mode));
        else target.DrawTintedStipple(left, top, pic, TintColour(mode - 10));
        return seeThrough ? recordIndex : -1;
    }

    // The normal kinds: a standing piece that covers the own character is drawn see-through, and so are the
    // further pieces of its record drawn right after it.
    FlushBatch();
    bool through = seeThrough || (SeeThroughOn && static_cast<int32_t>(recordIndex) == SeeThroughRecord);
    // These headquarters pictures skip the test against the own character; they still turn
    // see-through when asked to or when their record already is.
    const bool exempt = !house && ((picture >= 18 && picture <= 32) || (picture >= 305 && picture <= 373) ||
                                   (picture >= 920 && picture <= 956));
    if (!through && layer >= 1 && ctx.ownVisible && !exempt) {
        // The strip at the foot is left out, so a character standing in front of the piece does
        // not count as covered. With top 236, height 80 and lift 6 the test ends at y 300.
        const int32_t bottom = top + h - (attr.SortLift + 10);
        through = ctx.ownScreenX >= left && ctx.ownScreenX < left + w && ctx.ownScreenY >= top && ctx.ownScreenY < bottom;
    }
    // Pieces up to 5 cells beyond the beast in both column and row are stippled, whatever their
    // tint. They take no pointer hit and do not become the see-through record.
    if (!house && beastDrawn_ && col - beastCol_ >= 0 && col - beastCol_ <= 5 && row - beastRow_ >= 0 &&
        row - beastRow_ <= 5) {
        target.DrawStipple(left, top, pic);
        return -1;
    }
    void* owner = ctx.hitObject ? (*ctx.hitObject)(recordIndex) : nullptr;
    // The earlier hit is remembered so that onHit fires only when this draw changed it, not again
    // for further pieces of the same record.
    void* before = ObjectUnderPointer;
    // Tinted pieces are drawn without a hit test, so the pointer does not find them.
    if (tint >= 1 && tint <= 9) {
        if (through) target.DrawTintedStipple(left, top, pic, TintColour(tint));
        else target.DrawTinted(left, top, pic, TintColour(tint));
    } else if (through) {
        if (owner) target.DrawStippleAndHitTest(owner, ctx.pointerX, ctx.pointerY, left, top, pic);
        else target.DrawStipple(left, top, pic);
    } else {
        if (owner) target.DrawAndHitTest(owner, ctx.pointerX, ctx.pointerY, left, top, pic, true);
        else target.Draw(left, top, pic, true);
    }
    if (owner && ObjectUnderPointer == owner && before != owner && ctx.onHit) (*ctx.onHit)(recordIndex);
    if (!through) return -1;
    // Kept for the next call, so the following pieces of this record turn see-through even if they
    // do not cover the character themselves.
    SeeThroughRecord = recordIndex;
    SeeThroughOn = true;
    return recordIndex;
}
