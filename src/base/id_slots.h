#pragma once
// Ids to slots of a fixed table of records (ships, characters): a list of thousands of records looks
// each id up at once instead of scanning every slot, and an id that is not there is known absent after a
// probe or two. Open addressing in one flat table of Size entries (a power of two, at least twice the
// records it holds), so a probe stays on one or two cache lines and no node is allocated per record. An
// id's home keeps its low bits, with the higher bits folded in: near ids land in near entries, so a list
// in id order walks the table forward instead of missing the cache at every record, and ids a whole
// table apart still land apart.
#include <cstddef>
#include <cstdint>
#include <vector>

template <size_t Size>
class IdSlotIndex {
    static_assert(Size >= 2 && (Size & (Size - 1)) == 0, "a power of two");

public:
    // The records a table of Size entries may hold and keep half its entries free.
    static constexpr size_t MaxRecords = Size / 2;

    // The slot of the id, -1 when absent.
    int32_t Find(int32_t id) const {
        for (uint32_t i = Home(id);; i = (i + 1) & Mask) {
            const Entry& e = entries_[i];
            if (e.slot < 0) return -1;
            if (e.id == id) return e.slot;
        }
    }
    // Adds the id or moves it to the slot (slot >= 0).
    void Set(int32_t id, int32_t slot) {
        uint32_t i = Home(id);
        while (entries_[i].slot >= 0 && entries_[i].id != id) i = (i + 1) & Mask;
        entries_[i] = {id, slot};
    }
    void Erase(int32_t id) {
        uint32_t i = Home(id);
        while (entries_[i].slot >= 0 && entries_[i].id != id) i = (i + 1) & Mask;
        if (entries_[i].slot < 0) return;
        // Backward shift: each later entry of the run moves into the hole unless its home lies
        // cyclically after the hole and up to its own place.
        for (uint32_t next = (i + 1) & Mask; entries_[next].slot >= 0; next = (next + 1) & Mask) {
            const uint32_t home = Home(entries_[next].id);
            if (((next - home) & Mask) >= ((next - i) & Mask)) {
                entries_[i] = entries_[next];
                i = next;
            }
        }
        entries_[i] = {};
    }

private:
    static constexpr uint32_t Mask = static_cast<uint32_t>(Size - 1);
    struct Entry {
        int32_t id = 0, slot = -1;
    };
    static uint32_t Home(int32_t id) {
        const auto u = static_cast<uint32_t>(id);
        return (u ^ (u >> 13) ^ (u >> 26)) & Mask;
    }
    std::vector<Entry> entries_ = std::vector<Entry>(Size);
};
