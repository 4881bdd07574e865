/*
 * Keeps recently used item icons and ground pictures in two fixed-size slot caches, plus one
 * decoded item picture, and draws them. A draw call asks UseSlot for the item's slot, and on a
 * miss the item's record gives a picture name, which is searched for in the archives and loaded
 * into that slot. Icons can also be mirrored in one atlas surface, whose cells follow the slot
 * numbers. Shadows are built from ground slots that are already filled, so a ground item has to be
 * drawn before its shadow. The picture last drawn stays on its own surface until another item's
 * picture decodes.
 */
#include "media/zor_db_itempic.h"

#include <algorithm>
#include <cstdio>

#include "media/blit_runs.h"
#include "media/zor_db.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_jil.h"
#include "media/pixelview.h"
#include "platform/surface.h"

namespace {

constexpr int32_t IconSize = 36;
// Three of every four icon pixels: 36 / 4 * 3 = 27. The loops in LoadGroundPictures rely on this
// ratio, so the two sizes must change together.
constexpr int32_t SmallSize = 27;
constexpr int32_t PictureSize = 120;
constexpr int32_t AtlasColumns = 20;

// While no source is set, items get a default record.
ItemPictureRecord RecordOf(uint16_t item) { return ItemPictureSource ? ItemPictureSource(item) : ItemPictureRecord{}; }

// Pads the number to five digits: "bm" and 42 give "bm00042". A two-letter prefix, the longest int
// (11 characters) and the terminator take 14 of the 16 bytes.
std::string Numbered(const char* prefix, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%.5d", prefix, number);
    return name;
}

// Atlas cells and the three-quarter reduction both assume exactly 36 x 36 pixels, so pictures of
// another size are refused at load.
bool IsIconSized(const Tzor_PlainPic& p) { return p.Width == IconSize && p.Height == IconSize && p.Pixels; }

void CopyRows(const Tzor_PlainPic& src, const PixelView& dst, int32_t x, int32_t y, bool keyed) {
    // The runs hold the RGB565 key test; an RGB555 copy tests the key after conversion instead.
    const PixelRuns* runs = keyed && !Rgb555Display ? src.RunForm(0) : nullptr;
    // Without runs (an unkeyed copy, an RGB555 display or no run form built) the plain copy does
    // the work, converting when the display needs it.
    if (runs)
        DrawViewRuns(dst, x, y, src.View(), src.Bounds(), *runs);
    else
        DrawView(dst, x, y, src.View(), keyed, Rgb555Display);
}

// Icon and ground slots round their caches the same way. The slot holding the item, or else the first
// empty one; -1 when neither exists.
template <class Slot>
int32_t FindSlot(const std::vector<Slot>& slots, uint16_t item) {
    // The search stops at the first empty slot, so a result of 0 or more does not mean the item is
    // cached; callers must compare the slot's key.
    for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s].key == 0 || slots[s].key == item) return static_cast<int32_t>(s);
    return -1;
}

// The slot the item is drawn from: its own when cached, otherwise the first empty one or, with none, the
// one after `next` round the cache, which is then given the item and filled by load(slot).
template <class Slot, class Load>
int32_t UseSlot(std::vector<Slot>& slots, int32_t& next, uint16_t item, Load load) {
    int32_t s = FindSlot(slots, item);
    // Item 0 has the same key as an empty slot, so it never counts as cached and is loaded again
    // on each use.
    if (s >= 0 && slots[static_cast<size_t>(s)].key == item && item != 0) return s;
    if (s < 0) {
        // Replacement goes by load order, not by last use. With three slots filled in order next
        // is 2, so the fourth item goes to (2 + 1) % 3 = 0.
        next = (next + 1) % static_cast<int32_t>(slots.size());
        s = next;
    } else {
        next = s;
    }
    // The key is set whether or not the load succeeds, so a missing picture is remembered and the
    // archives are not searched again on every draw.
    slots[static_cast<size_t>(s)].key = item;
    load(s);
    return s;
}

// Rows are cleared to the key colour, so a picture that nothing has been loaded into is wholly
// transparent.
Tzor_PlainPic KeyedPicture(int32_t w, int32_t h) {
    Tzor_PlainPic p(w, h);
    for (int32_t y = 0; y < h; ++y) std::fill_n(p.Row(y), w, uint16_t(0));
    p.SetKeyFlag(true);
    p.SetKeyColour(0);
    return p;
}

}  // namespace

// The key names the item that was tried; only present says whether the pixels belong to it and may
// be drawn.
struct Tzor_DXSurItemDB::IconSlot {
    uint16_t key = 0;      // item number; 0: empty
    bool present = false;  // the icon was found and is 36 x 36
    Tzor_PlainPic picture = KeyedPicture(IconSize, IconSize);
};

// Both sizes are filled by one load. The single shadow picture serves either size, holding one
// kind at a time, and is allocated when first asked for.
struct Tzor_DXSurItemDB::GroundSlot {
    uint16_t key = 0;
    bool present = false;
    Tzor_PlainPic large = KeyedPicture(IconSize, IconSize);
    Tzor_PlainPic small = KeyedPicture(SmallSize, SmallSize);
    uint8_t shadowKind = 0;  // 0 none, 1 made from large, 2 from small
    std::unique_ptr<Tzor_PlainPic> shadow;
};

// The clamp guarantees at least one slot in each cache, which the modulo in UseSlot needs.
Tzor_DXSurItemDB::Tzor_DXSurItemDB(bool useAtlas)
    : decoder_(std::make_unique<TIJL_JpgToBmp>()),
      itemPicture_(std::make_unique<Tzor_PlainPic>(PictureSize, PictureSize)),
      itemSurface_(std::make_unique<platform::Surface>(PictureSize, PictureSize)),
      icons_(static_cast<size_t>(std::clamp(IconCacheSize, 1, MaxIconSlots))),
      grounds_(static_cast<size_t>(std::clamp(GroundCacheSize, 1, MaxGroundSlots))) {
    for (int32_t y = 0; y < PictureSize; ++y) std::fill_n(itemPicture_->Row(y), PictureSize, uint16_t(0));
    if (useAtlas) {
        // Rounds up so a partly filled last row still gets its cells: 45 slots give (45 + 19) / 20
        // = 3 rows, a surface of 720 x 108.
        const int32_t rows = (static_cast<int32_t>(icons_.size()) + AtlasColumns - 1) / AtlasColumns;
        atlas_ = std::make_unique<platform::Surface>(AtlasColumns * IconSize, rows * IconSize);
        atlas_->Fill(0);
    }
}

// Defined here because destroying the slot vectors needs the complete slot types.
Tzor_DXSurItemDB::~Tzor_DXSurItemDB() = default;

void Tzor_DXSurItemDB::OpenArchives(std::string_view path) {
    archives_[0] = std::make_unique<Tzor_MrgFile>(path);
    archives_[1] = std::make_unique<Tzor_MrgFile>("pic\\add.mrg");
    for (int i = 2; i < ArchiveCount; ++i)
        archives_[i] = std::make_unique<Tzor_MrgFile>("pic\\add" + std::to_string(i) + ".mrg");
}

// Takes ownership of the whole set. Slots already filled keep their pictures until they are
// reused.
void Tzor_DXSurItemDB::OpenArchives(Archives archives) { archives_ = std::move(archives); }

// Searches from the highest archive down, so a picture in a later add-on archive hides one of the
// same name in an earlier one. The entry is meaningful only when the result is not null, and the
// archive stays owned by this object.
Tzor_MrgFile* Tzor_DXSurItemDB::FindItemArchive(const std::string& name, int32_t& entry) const {
    if (name.empty()) return nullptr;
    for (int i = ArchiveCount - 1; i >= 0; --i) {
        if (!archives_[i]) continue;
        entry = archives_[i]->IndexOf(name);
        if (entry >= 0) return archives_[i].get();
    }
    return nullptr;
}

// ---- icons -----------------------------------------------------------------------------------------------

int32_t Tzor_DXSurItemDB::FindIconSlot(uint16_t item) const { return FindSlot(icons_, item); }

// The atlas copy belongs to the load step, so a cell is refreshed whenever its slot takes a new
// icon and a cache hit costs no copy.
int32_t Tzor_DXSurItemDB::UseIcon(uint16_t item) {
    return UseSlot(icons_, iconNext_, item, [&](int32_t s) {
        LoadIcon(s, item);
        CopyIconToAtlas(s);
    });
}

void Tzor_DXSurItemDB::LoadIcon(int32_t slot, uint16_t item) {
    IconSlot& s = icons_[static_cast<size_t>(slot)];
    int32_t entry = -1;
    Tzor_MrgFile* archive = FindItemArchive(Numbered("bm", RecordOf(item).pictureNumber), entry);
    // Whatever the slot held before is never shown for this item.
    s.present = archive && s.picture.LoadRawFromMrg(*archive, entry) && IsIconSized(s.picture);
    // Icons never change once loaded: keyed draws from memory walk their opaque runs.
    if (s.present) s.picture.MakeRunForm();
}

void Tzor_DXSurItemDB::CopyIconToAtlas(int32_t slot) {
    const IconSlot& s = icons_[static_cast<size_t>(slot)];
    // A missing icon leaves the previous pixels in its cell, so readers of the atlas must check
    // present first.
    if (!atlas_ || !s.present) return;
    const platform::LockedPixels lock = atlas_->Lock();
    // Slot 23 goes to column 3, row 1, at (108, 36). The copy is unkeyed so that zero pixels
    // overwrite the previous icon and stay available as the key for later draws.
    CopyRows(s.picture, lock, (slot % AtlasColumns) * IconSize, (slot / AtlasColumns) * IconSize, false);
    atlas_->Unlock();
}

void Tzor_DXSurItemDB::DrawItemIcon(int32_t x, int32_t y, uint16_t item, bool transparent) {
    DrawItemIcon(platform::BackSurface(), x, y, item, transparent);
}

void Tzor_DXSurItemDB::DrawItemIcon(platform::Surface& target, int32_t x, int32_t y, uint16_t item, bool transparent) {
    const int32_t slot = UseIcon(item);
    const IconSlot& s = icons_[static_cast<size_t>(slot)];
    if (!s.present) return;
    if (atlas_) {
        const int32_t ax = (slot % AtlasColumns) * IconSize, ay = (slot / AtlasColumns) * IconSize;
        // CopyRows already converted the cell to the display's format, so no conversion flag is
        // passed here.
        DrawView(target.View(), x, y, atlas_->View(), {ax, ay, ax + IconSize, ay + IconSize}, transparent);
        return;
    }
    // From memory the copy is always keyed.
    const platform::LockedPixels lock = target.Lock();
    CopyRows(s.picture, lock, x, y, true);
    target.Unlock();
}

// Puts the icon on the shared surface that DrawHeldIcon later draws from. Key pixels are copied as
// they are, because the keying happens in that later draw.
void Tzor_DXSurItemDB::CopyIconToSurface(uint16_t item) {
    platform::Surface* icon = SharedIconSurface();
    if (!icon) return;
    const int32_t slot = UseIcon(item);
    const IconSlot& s = icons_[static_cast<size_t>(slot)];
    const platform::LockedPixels lock = icon->Lock();
    if (!s.present) {
        // No icon: the cell is emptied rather than left showing the previous item.
        for (int32_t y = 0; y < std::min(IconSize, lock.height); ++y) {
            // The pitch is in bytes, so the row address is worked out on a byte pointer before
            // going back to pixels.
            auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(lock.pixels) + int64_t(y) * lock.pitch);
            std::fill_n(row, std::min(IconSize, lock.width), uint16_t(0));
        }
        icon->Unlock();
        return;
    }
    if (atlas_) {
        // The atlas copy goes through the surface's View instead of the lock, so the lock is
        // released first.
        icon->Unlock();
        const int32_t ax = (slot % AtlasColumns) * IconSize, ay = (slot / AtlasColumns) * IconSize;
        DrawView(icon->View(), 0, 0, atlas_->View(), {ax, ay, ax + IconSize, ay + IconSize}, false);
        return;
    }
    CopyRows(s.picture, lock, 0, 0, false);
    icon->Unlock();
}

void Tzor_DXSurItemDB::DrawHeldIcon(platform::Surface& front, int32_t x, int32_t y, int32_t windowLeft,
                                    int32_t windowTop, bool bordered) {
    const platform::Surface* icon = SharedIconSurface();
    if (!icon) return;
    // A window at (100, 50) with x 10 and y 20 gives (110, 70), or (113, 95) when bordered.
    const int32_t px = windowLeft + x + (bordered ? 3 : 0), py = windowTop + y + (bordered ? 25 : 0);
    DrawView(front.View(), px, py, icon->View(), {0, 0, IconSize, IconSize}, true);
}

// ---- item pictures ---------------------------------------------------------------------------------------

bool Tzor_DXSurItemDB::DecodeItemPicture(uint16_t item, Tzor_PlainPic& target) {
    // The target must already be 120 x 120 with pixels allocated; otherwise it is left untouched.
    if (target.Width != PictureSize || target.Height != PictureSize || !target.Pixels) return false;
    int32_t entry = -1;
    Tzor_MrgFile* archive = FindItemArchive(Numbered("jg", RecordOf(item).pictureNumber), entry);
    if (!archive) return false;
    decoder_->OpenFromMrg(entry, *archive);
    if (!decoder_->Loaded()) return false;
    decoder_->DecodeRect(target, {0, 0, PictureSize, PictureSize});
    // Counts every decode that was run, including one after which the decoder no longer reports
    // itself loaded and the result is false.
    ++pictureDecodes_;
    return decoder_->Loaded();
}

void Tzor_DXSurItemDB::DrawItemPicture(int32_t x, int32_t y, uint16_t item) {
    DrawItemPicture(platform::BackSurface(), x, y, item);
}

void Tzor_DXSurItemDB::DrawItemPicture(platform::Surface& target, int32_t x, int32_t y, uint16_t item) {
    // Repeated draws of the same item reuse the surface without decoding. A failed decode leaves
    // shownItem_ alone, so that item is tried again on its next draw.
    if (item != shownItem_) {
        // An item without a picture shows nothing, and the picture on show stays the shown item's.
        if (!DecodeItemPicture(item, *itemPicture_)) return;
        const platform::LockedPixels lock = itemSurface_->Lock();
        CopyRows(*itemPicture_, lock, 0, 0, false);
        itemSurface_->Unlock();
        shownItem_ = item;
    }
    DrawView(target.View(), x, y, itemSurface_->View(), false);
}

// Decodes into the caller's picture and leaves the shown item and its surface as they were.
bool Tzor_DXSurItemDB::LoadItemPictureInto(uint16_t item, Tzor_PlainPic& target) {
    return DecodeItemPicture(item, target);
}

void Tzor_DXSurItemDB::DrawPicRectToBack(int32_t x, int32_t y, const Tzor_PlainPic& picture, const PicRect& src) {
    DrawPicRectToBack(platform::BackSurface(), x, y, picture, src);
}

void Tzor_DXSurItemDB::DrawPicRectToBack(platform::Surface& target, int32_t x, int32_t y, const Tzor_PlainPic& picture,
                                         const PicRect& src) {
    if (!picture.Pixels) return;
    // The source is a picture in memory, not a surface, so it may need converting to RGB555 on the
    // way.
    DrawView(target.View(), x, y, picture.View(), src, true, Rgb555Display);
}

// ---- ground items ----------------------------------------------------------------------------------------

int32_t Tzor_DXSurItemDB::FindGroundSlot(uint16_t item) const { return FindSlot(grounds_, item); }

int32_t Tzor_DXSurItemDB::UseGround(uint16_t item) {
    return UseSlot(grounds_, groundNext_, item, [&](int32_t s) { LoadGroundPictures(s, item); });
}

void Tzor_DXSurItemDB::LoadGroundPictures(int32_t slot, uint16_t item) {
    GroundSlot& s = grounds_[static_cast<size_t>(slot)];
    // A slot taken over by another item gets its own shadow when one is asked for.
    s.shadowKind = 0;
    // The small picture is rewritten in place below; its old runs would no longer match it.
    s.small.DropRunForm();
    int32_t entry = -1;
    Tzor_MrgFile* archive = FindItemArchive(RecordOf(item).groundName, entry);
    s.present = archive && s.large.LoadRawFromMrg(*archive, entry) && IsIconSized(s.large);
    // The small picture may still hold another item's pixels here; GroundFor and the shadow code
    // check present before using either size.
    if (!s.present) return;
    s.large.MakeRunForm();
    // Three quarters: source rows and columns 3, 7, 11, ... are dropped.
    for (int32_t i = 0; i < SmallSize; ++i) {
        // Row 2 reads source row 2, row 3 reads 4 and row 26 reads 34. Pixels are copied whole,
        // never blended, so key pixels stay exactly 0.
        const uint16_t* src = s.large.Row(i + i / 3);
        uint16_t* dst = s.small.Row(i);
        for (int32_t j = 0; j < 9; ++j) {
            dst[3 * j] = src[4 * j];
            dst[3 * j + 1] = src[4 * j + 1];
            dst[3 * j + 2] = src[4 * j + 2];
        }
    }
    s.small.MakeRunForm();
}

// The pointer leads into the cache slot, so use it before the next UseGround call, which may
// refill that slot with another item.
const Tzor_PlainPic* Tzor_DXSurItemDB::GroundFor(uint16_t item, bool small) {
    const GroundSlot& s = grounds_[static_cast<size_t>(UseGround(item))];
    if (!s.present) return nullptr;
    return small ? &s.small : &s.large;
}

namespace {
// Draws the ground picture keyed into the scene; true when (px, py) lies on one of its drawn pixels.
bool DrawAndHit(const Tzor_PlainPic* pic, int32_t px, int32_t py, int32_t x, int32_t y) {
    if (!pic) return false;
    SceneFramePic.Draw(x, y, *pic, true);
    // The point is moved into the picture's own coordinates: px 110 with x 100 tests column 10.
    return !pic->IsColourAt(px - x, py - y, 0);
}

bool DrawAndHitOn(platform::Surface& target, const Tzor_PlainPic* pic, int32_t px, int32_t py, int32_t x, int32_t y) {
    if (!pic) return false;
    const platform::LockedPixels lock = target.Lock();
    CopyRows(*pic, lock, x, y, true);
    target.Unlock();
    // The test reads the picture rather than the target, so neither the display format nor
    // anything drawn there earlier affects the answer.
    return !pic->IsColourAt(px - x, py - y, 0);
}
}  // namespace

bool Tzor_DXSurItemDB::DrawGroundItem(int32_t px, int32_t py, int32_t x, int32_t y, uint16_t item) {
    return DrawAndHit(GroundFor(item, false), px, py, x, y);
}

bool Tzor_DXSurItemDB::DrawGroundItemSmall(int32_t px, int32_t py, int32_t x, int32_t y, uint16_t item) {
    return DrawAndHit(GroundFor(item, true), px, py, x, y);
}

bool Tzor_DXSurItemDB::DrawGroundItem(platform::Surface& target, int32_t px, int32_t py, int32_t x, int32_t y,
                                      uint16_t item) {
    return DrawAndHitOn(target, GroundFor(item, false), px, py, x, y);
}

bool Tzor_DXSurItemDB::DrawGroundItemSmall(platform::Surface& target, int32_t px, int32_t py, int32_t x, int32_t y,
                                           uint16_t item) {
    return DrawAndHitOn(target, GroundFor(item, true), px, py, x, y);
}

// Looks the slot up without loading, so an item that is not cached gets no shadow. Kind 1 uses the
// large picture and kind 2 the small one.
void Tzor_DXSurItemDB::DrawGroundItemShadow(int32_t x, int32_t y, uint16_t item, int32_t kind) {
    const int32_t slot = FindGroundSlot(item);
    if (slot < 0 || (kind != 1 && kind != 2)) return;
    GroundSlot& s = grounds_[static_cast<size_t>(slot)];
    // FindGroundSlot may have returned an empty slot, which has no picture to take a shadow from.
    if (s.key == 0 || !s.present) return;
    // The mask is kept while the same kind is asked for; switching between kinds for one item
    // rebuilds it each time.
    if (s.shadowKind != kind) {
        if (!s.shadow) s.shadow = std::make_unique<Tzor_PlainPic>(KeyedPicture(IconSize, IconSize));
        const Tzor_PlainPic& source = kind == 1 ? s.large : s.small;
        // The shadow picture is shared by both kinds, so it is resized to 36 or 27 pixels square
        // to match its source.
        s.shadow->SetSize(source.Width, source.Height);
        if (s.shadow->MakeShadowMask(source, *s.shadow)) s.shadowKind = static_cast<uint8_t>(kind);
    }
    // If the mask could not be made, the kinds still differ and nothing is drawn.
    if (s.shadowKind == kind) SceneFramePic.Draw(x, y, *s.shadow, true);
}

// A slot number out of range, negative ones included, throws std::out_of_range. The picture is
// returned even when the slot holds no valid icon.
const Tzor_PlainPic& Tzor_DXSurItemDB::IconPicture(int32_t slot) const {
    return icons_.at(static_cast<size_t>(slot)).picture;
}

const Tzor_PlainPic& Tzor_DXSurItemDB::GroundPicture(int32_t slot, bool small) const {
    const GroundSlot& s = grounds_.at(static_cast<size_t>(slot));
    return small ? s.small : s.large;
}
