#pragma once
// The list of objects received (gifts, returned items) the server keeps for the player. The server
// sends the list and, when one is taken, its id; the list window refreshes through `onRefresh`.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include "base/hook.h"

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

    ~TQuen_BackHandle();
    // Continues the reader after the sub-kind: u8 flag; when it is set the places are cleared and a u16
    // count of records follows, each a u16-length text whose first 16 bytes are the record (a short one
    // is padded with zeros); records beyond the places are dropped. True when the list holds a record.
    bool ReadList(bytes::Cursor& in);
    // Continues the reader: i32 object id and one unused byte. The listed object with that id leaves the
    // list and is returned; nothing for an id of 0 or below or one not listed.
    std::optional<Record> ReadTaken(bytes::Cursor& in);

    std::array<Record, Places> records{};
    size_t kept = 0;
    // The received-objects window redraws its list (unwired: no window).
    Hook<void()> onRefresh{"TQuen_BackHandle.onRefresh"};

private:
    void Refresh() const {
        if (onRefresh) onRefresh();
    }
};
