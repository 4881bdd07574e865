/*
 * Replaces the received-objects list from a server message and takes single records out of it. The
 * kept records stay packed from index 0.
 */
#include "features/trade/quen_backhandle.h"

#include "base/bytes.h"
#include "base/global.h"

TQuen_BackHandle::~TQuen_BackHandle() { forget<TQuen_BackHandle>(this); }

bool TQuen_BackHandle::ReadList(bytes::Cursor& in) {
    if (in.U8() != 0) {
        // Cleared places hold nothing: the kept count goes with them, so no stale record stays listed.
        records = {};
        kept = 0;
        const uint16_t count = in.U16();
        for (uint16_t n = 0; n < count && !in.Overrun(); ++n) {
            // Each record is read through its own cursor, so surplus bytes in one text cannot
            // shift the next record.
            bytes::Cursor text(in.Text16());
            if (in.Overrun()) break;
            Record r{text.U32(), text.U32(), text.U32(), text.U32()};
            if (kept < Places) records[kept++] = r;
        }
    }
    Refresh();
    return kept > 0;
}

std::optional<TQuen_BackHandle::Record> TQuen_BackHandle::ReadTaken(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.U8();
    if (id <= 0) return std::nullopt;
    for (size_t i = 0; i < kept; ++i) {
        if (records[i].objectId != static_cast<uint32_t>(id)) continue;
        const Record taken = records[i];
        // Closes the gap in order: taking index 1 of 4 moves 2 and 3 down, then empties index 3.
        for (size_t j = i + 1; j < kept; ++j) records[j - 1] = records[j];
        records[--kept] = Record{};
        Refresh();
        return taken;
    }
    return std::nullopt;
}
