/*
 * Keeps the received objects in a fixed array whose first `kept` places are filled without gaps.
 * Reading a list replaces them, reading a taken object removes its id and closes the gap, and the
 * open window is then refilled. Refresh and claim only queue requests; the records change when the
 * server's messages are read.
 */
#include "trade/quen_backhandle.h"

#include <algorithm>
#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/zor_comm.h"
#include "trade/windows/received_objects_form.h"

TQuen_BackHandle::~TQuen_BackHandle() { forget<TQuen_BackHandle>(this); }

bool TQuen_BackHandle::ReadList(bytes::Cursor& in) {
    // With the flag at 0 the records stay, but the window is still refilled and the result tells
    // whether any are held.
    if (in.U8() != 0) {
        // Cleared places hold nothing: the kept count goes with them, so no stale record stays listed.
        records = {};
        kept = 0;
        const uint16_t count = in.U16();
        // The overrun test ends the loop early when the count promises more records than the body
        // holds.
        for (uint16_t n = 0; n < count && !in.Overrun(); ++n) {
            const std::string_view body = in.Text16();
            if (in.Overrun()) break;
            if (body.size() < 16) continue;
            bytes::Cursor text(body);
            // Braces evaluate from left to right, so the four reads fill the fields in their
            // declared order.
            Record r{text.U32(), text.U32(), text.U32(), text.U32()};
            // Records beyond the places are still read, which leaves the cursor behind the whole
            // list for the caller.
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
    std::optional<Record> taken;
    size_t out = 0;
    for (size_t i = 0; i < kept; ++i) {
        if (records[i].objectId == static_cast<uint32_t>(id) && records[i].item != 0) {
            if (!taken) taken = records[i];
            continue;
        }
        // Survivors move forward: ids 7, 9, 7, 4 with 7 taken become 9, 4, `kept` drops to 2 and
        // the two places behind are cleared.
        records[out++] = records[i];
    }
    if (!taken) return std::nullopt;
    for (size_t i = out; i < kept; ++i) records[i] = Record{};
    kept = out;
    Refresh();
    return taken;
}

// --- refresh and claims ---

TQuen_BackHandle::RefreshResult TQuen_BackHandle::RefreshList() {
    // 30 held leave 20 free and pass; 31 leave 19 and are refused.
    if (FreeEntries() < MinFreeToRefresh) {
        notices::Notice("背包已有物品,暂时无法刷新"_gbk, 0);
        return RefreshResult::Full;
    }
    // The unsigned difference stays right when the tick counter wraps past its maximum.
    if (!timerReset && FrameTick - lastRefresh < RefreshGapMs) {
        notices::Notice("还未到刷新时间"_gbk, 0);
        return RefreshResult::TooSoon;
    }
    timerReset = false;
    lastRefresh = FrameTick;
    if (auto* comm = find<Tzor_Commute>())
        comm->QueueMessage(std::string{char(0xC1), char(1), char(3), static_cast<char>(FreeEntries())});
    return RefreshResult::Sent;
}

int32_t TQuen_BackHandle::SecondsLeft() const {
    const uint32_t elapsed = FrameTick - lastRefresh;
    if (timerReset || elapsed >= RefreshGapMs) return 0;
    // With 500 ms left the division gives 0, which is raised to 1, so that 0 can only mean ready.
    return std::max<int32_t>(1, static_cast<int32_t>((RefreshGapMs - elapsed) / 1000));
}

bool TQuen_BackHandle::SendClaim(size_t line) const {
    // The record stays listed after a claim until ReadTaken removes it.
    if (line >= kept || records[line].objectId == 0 || records[line].item == 0) return false;
    std::string m{char(0xC1), char(1), char(2)};
    bytes::PutU32(m, records[line].objectId);
    bytes::PutU8(m, static_cast<uint8_t>(line + 1));
    if (auto* comm = find<Tzor_Commute>()) comm->QueueMessage(std::move(m));
    return true;
}

void TQuen_BackHandle::Refresh() const {
    if (auto* form = find<TQuen_BackFormReciveObj>()) form->FillList();
}
