#pragma once
// The list of objects received (gifts, returned items) the server keeps for the player. The server
// sends the list and, when one is taken, its id; the list window, when open, refreshes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace bytes {
class Cursor;
}

class TQuen_BackHandle {
public:
    static constexpr size_t Places = 50;
    struct Record {
        uint32_t objectId = 0;
        uint32_t second = 0;
        uint32_t item = 0;
        uint32_t count = 0;
    };

    static constexpr uint32_t RefreshGapMs = 60000;
    static constexpr size_t MinFreeToRefresh = 20;

    ~TQuen_BackHandle();
    // Continues the reader after the sub-kind: u8 flag; when it is set the places are cleared and a u16
    // count of records follows, each a u16-length text whose first 16 bytes are the record (a shorter
    // text holds no whole record and is skipped); records beyond the places are dropped. True when the list holds a record.
    bool ReadList(bytes::Cursor& in);
    // Continues the reader: i32 object id and one unused byte. Every listed object with that id leaves
    // the list and the first is returned; nothing for an id of 0 or below or one not listed.
    std::optional<Record> ReadTaken(bytes::Cursor& in);

    // --- refresh and claims ---
    // Places still free for the server to fill (0..50).
    size_t FreeEntries() const { return kept >= Places ? 0 : Places - kept; }
    enum class RefreshResult { Sent, Full, TooSoon };
    // With more than 30 held the server could not send the list (notice); else, once a minute (the
    // first time at once), the refresh request with the free places; else the too-soon notice.
    RefreshResult RefreshList();
    // Whole seconds until the next refresh may go, at least 1; 0 once it may.
    int32_t SecondsLeft() const;
    // Claims the held record at list line `line` (0-based): [0xC1][1][2] key, index 1..50. False for a
    // line that holds nothing.
    bool SendClaim(size_t line) const;

    std::array<Record, Places> records{};
    size_t kept = 0;
    bool firstShow = true;
    bool timerReset = true;  // no refresh yet: any interval counts as passed
    uint32_t lastRefresh = 0;

private:
    // The received-objects window, when open, redraws its list.
    void Refresh() const;
};
