/*
 * Unpacks the frames of one direction of a frame pack, and keeps unpacked directions in a fixed
 * row of slots under a byte budget. DecodePackDirection reads the head and the packed bytes, and
 * DecodeFrames turns them into one pixel buffer with runs for each frame. On the cache side, Load
 * looks for the key, calls the loader on a miss, stores the result and hands over to Purge when
 * the bytes pass the budget. The searches stop at the first free slot, so they depend on the slots
 * in use having no gap between them.
 */
#include "media/sprite_cache.h"

#include <algorithm>
#include <string>

#include "media/lzss.h"
#include "media/zor_file.h"

uint32_t PackLayerName(std::string_view layer) {
    uint32_t v = 0;
    // The first character lands in the low byte, so "ab" gives 0x6261. Shorter names are padded
    // with zeros and characters after the fourth are ignored. The uint8_t cast keeps a negative
    // char from setting the higher bytes.
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(i < layer.size() ? uint8_t(layer[i]) : 0) << (8 * i);
    return v;
}

FrameView DecodedFrames::Frame(int32_t k) const {
    if (k < 0 || k >= count || !pixels) return {};
    // The view points into this object's pixels and runs, so the DecodedFrames must outlive it.
    return {pixels.get() + start[size_t(k)], info[size_t(k)].width, info[size_t(k)].height, &runs[size_t(k)]};
}

namespace {

// Unpacks the direction's frames from its packed bytes (packed holds exactly the direction's range).
std::optional<DecodedFrames> DecodeFrames(const FramePackHead& head, int32_t direction, const ByteRange& range,
                                          std::string_view packed, int32_t maxFrames) {
    DecodedFrames out;
    out.palette = head.palette;
    // Records lie direction after direction: with 8 frames per direction, direction 2 starts at
    // record 16.
    const int32_t perDirection = head.FramesPerDirection(), first = direction * perDirection;
    out.count = std::min({perDirection, maxFrames, MaxSlotFrames});
    int64_t total = 0;
    for (int32_t k = 0; k < out.count; ++k) {
        const FrameInfo& f = head.frames[size_t(first + k)];
        out.info[size_t(k)] = f;
        out.start[size_t(k)] = uint32_t(total);
        total += int64_t(f.width) * f.height;
    }
    out.size = int32_t(total);
    out.pixels = std::make_unique<uint8_t[]>(size_t(std::max<int64_t>(total, 1)));
    int32_t from = range.first;
    for (int32_t k = 0; k < out.count; ++k) {
        const FrameInfo& f = out.info[size_t(k)];
        const int32_t size = int32_t(f.width) * f.height;
        // End offsets count from the start of the pack's data while packed starts at range.first,
        // hence the subtraction.
        const auto* block = reinterpret_cast<const uint8_t*>(packed.data()) + (from - range.first);
        uint8_t* pixels = out.pixels.get() + out.start[size_t(k)];
        // A frame's packed bytes run from the previous frame's end to its own. One frame of the
        // wrong size rejects the whole direction.
        if (LzssDecode(f.endOffset - from, block, pixels, size) != size) return std::nullopt;
        out.runs[size_t(k)].Build(pixels, f.width, f.height);
        from = f.endOffset;
    }
    return out;
}

int32_t HeadBytes(int32_t records) { return FramePackRecordsOffset + FrameInfoSize * records; }

} // namespace

std::optional<DecodedFrames> DecodePackDirection(Tzor_MrgFile& archive, int32_t entry, int32_t direction,
                                                 int32_t maxFrames) {
    const int32_t entrySize = archive.EntrySize(entry);
    if (entrySize < FramePackRecordsOffset) return std::nullopt;
    // The number of records is known only after parsing, so the read covers the largest possible
    // head, or the whole entry when that is smaller.
    std::string head(size_t(std::min(entrySize, HeadBytes(FramePackMaxRecords))), '\0');
    archive.ReadAt(entry, head.data(), int32_t(head.size()), 0);
    auto parsed = ReadFramePackHead(head);
    if (!parsed) return std::nullopt;
    // The packed data follows the records the pack really has, not the maximum read above.
    const int32_t dataStart = HeadBytes(parsed->records);
    auto range = DirectionBytes(*parsed, direction, int64_t(entrySize) - dataStart);
    if (!range) return std::nullopt;
    // The direction's packed frames in one read.
    std::string packed(size_t(range->end - range->first), '\0');
    if (!packed.empty()) archive.ReadAt(entry, packed.data(), int32_t(packed.size()), dataStart + range->first);
    return DecodeFrames(*parsed, direction, *range, packed, maxFrames);
}

// ---- the cache -----------------------------------------------------------------------------------------

SpriteFrameCache::SpriteFrameCache(int32_t usableSlots, int32_t framesPerSlot)
    : slots_(size_t(std::max(usableSlots, 1))), usable_(std::max(usableSlots, 1)), framesPerSlot_(framesPerSlot) {}

int32_t SpriteFrameCache::Find(const SlotKey& key) const {
    for (int32_t i = 0; i < usable_; ++i) {
        if (!slots_[size_t(i)].InUse()) return -1;
        if (slots_[size_t(i)].key == key) return i;
    }
    return -1;
}

int32_t SpriteFrameCache::SlotsInUse() const {
    int32_t n = 0;
    while (n < usable_ && slots_[size_t(n)].InUse()) ++n;
    return n;
}

int32_t SpriteFrameCache::Load(const SlotKey& key, Loader load) {
    int32_t target = -1;
    for (int32_t i = 0; i < usable_; ++i) {
        if (!slots_[size_t(i)].InUse()) {
            target = i;
            break;
        }
        if (slots_[size_t(i)].key == key) return i;
    }
    // With all slots in use the fill goes round: of 4 slots, cursor 3 is followed by slot 0.
    if (target < 0) target = cursor_ + 1 >= usable_ ? 0 : cursor_ + 1;
    // The cursor moves before the loader runs, so a failed load advances it too.
    cursor_ = target;
    if (key.id == 0) return -1; // would read as a free slot
    if (misses_.contains(key)) return -1;
    auto frames = load();
    if (!frames) {
        misses_.insert(key);
        return -1;
    }
    // The old content goes only once the new frames exist, so a failed load costs no cached slot.
    Free(target);
    SpriteSlot& slot = slots_[size_t(target)];
    slot.key = key;
    slot.frames = std::make_shared<const DecodedFrames>(std::move(*frames));
    slot.rolePalette = 0;
    bytesInUse_ += slot.frames->size;
    // Purge may move the new slot while closing gaps. It returns the cursor, which follows that
    // slot.
    if (bytesInUse_ > budget_) return Purge();
    return target;
}

// Leaves bytesInUse_ alone, so it suits slots whose bytes Free has already given back or whose
// frames have moved elsewhere.
void SpriteFrameCache::Clear(int32_t i) {
    slots_[size_t(i)] = SpriteSlot{};
}

void SpriteFrameCache::Free(int32_t i) {
    if (!ValidSlot(i) || !slots_[size_t(i)].InUse()) return;
    bytesInUse_ -= slots_[size_t(i)].frames ? slots_[size_t(i)].frames->size : 0;
    Clear(i);
}

int32_t SpriteFrameCache::Purge() {
    const int32_t c = cursor_, n = usable_;
    // The fills after the cursor are the oldest.
    for (int32_t i = c + 1; i < n; ++i) {
        Free(i);
        if (bytesInUse_ <= budget_) {
            // With 6 slots, cursor 2 and slots 3 and 4 freed, slot 5 moves to 3, then 4 and 5 are
            // cleared. A moved-from slot keeps its key and would still read as in use without
            // Clear.
            std::move(slots_.begin() + i + 1, slots_.begin() + n, slots_.begin() + c + 1);
            for (int32_t k = n - (i - c); k < n; ++k) Clear(k);
            return cursor_;
        }
    }
    for (int32_t k = 0; k < c; ++k) {
        Free(k);
        if (bytesInUse_ <= budget_) {
            std::move(slots_.begin() + k + 1, slots_.begin() + c + 1, slots_.begin());
            for (int32_t j = c - k; j <= c; ++j) Clear(j);
            // With cursor 3 and slots 0 and 1 freed, slots 2 and 3 move to 0 and 1, and the cursor
            // follows the newest fill to 1.
            cursor_ = c - k - 1;
            return cursor_;
        }
    }
    // Only the newest fill is left. It is kept even when it alone exceeds the budget.
    if (c != 0) {
        slots_[0] = std::move(slots_[size_t(c)]);
        Clear(c);
    }
    cursor_ = 0;
    return 0;
}
