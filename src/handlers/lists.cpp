/*
 * Routes list messages to the window or feature that shows them. Three lists have no sub-code and
 * go whole to the shared list window; the sect messages are split into sub-code and rest first,
 * and an empty body is dropped. Nothing is kept here between messages.
 */
#include "handlers/lists.h"

#include <string_view>

#include "account/list_fills.h"
#include "account/storage_lists.h"
#include "base/bytes.h"
#include "base/global.h"
#include "handlers/child_messages.h"
#include "trade/handlers/safebox_messages.h"
#include "handlers/sect_messages.h"

namespace {

// The sub-code and what follows it; nothing for an empty body.
bool ListsSplit(const std::string& body, uint8_t& sub, std::string_view& rest) {
    if (body.empty()) return false;
    sub = bytes::At(body, 0);
    rest = std::string_view(body).substr(1);
    return true;
}

}  // namespace

void HandleBountyList(const std::string& body) { FillListWindow(115, 0, body); }
void HandleGameMasterList(const std::string& body) { FillListWindow(121, 0, body); }
void HandleMentorList(const std::string& body) { FillListWindow(144, 0, body); }

void HandleSectMemberList(const std::string& body) {
    uint8_t sub = 0;
    std::string_view rest;
    if (!ListsSplit(body, sub, rest)) return;
    // The sub-code is passed along with the window number, because one message type feeds several
    // lists.
    if (sub == 46) FillListWindow(185, 46, rest);
    else if (sub == 36) ShowStrongBoxMessage(rest);
}

void HandleSectList(const std::string& body) {
    uint8_t sub = 0;
    std::string_view rest;
    if (!ListsSplit(body, sub, rest)) return;
    switch (sub) {
        case 48: FillListWindow(255, 107, rest); break;
        case 8: case 17: case 24: case 43: case 49: case 63: case 64: FillListWindow(191, sub, rest); break;
        // The order matters: children's messages get only the sub-codes that the sect handler
        // reports as not its own.
        default:
            // --- sect founding, leadership, membership, discipline and funds ---
            if (HandleSectMessage(sub, rest)) break;
            HandleChildMessage(sub, rest);  // children
            break;
    }
}

// The body still starts with its sub-code, which is cut off here. It must not be empty, as
// substr(1) would throw.
void HandleStorageBoxList(uint8_t, std::string_view body) { ShowStorageBoxMessage(body.substr(1)); }
void HandleStorageBoxWithdrawn(uint8_t, std::string_view body) { HandleStorageBoxTaken(body.substr(1)); }
void HandleStorageBoxDeposited(uint8_t, std::string_view body) { HandleStorageBoxStored(body.substr(1)); }
