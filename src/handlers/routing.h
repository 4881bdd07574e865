#pragma once
// The incoming routing table: which handler each received message type reaches (type 151 by its first
// body byte as well). One table, as data, in the order of the types; a row without a handler drops its
// messages (its handler is not part of this client yet, or the type has none).
#include <cstdint>
#include <span>
#include <string>

using MessageHandler = void (*)(const std::string& body);
// For the rows of several types whose handler needs the type as well.
using TypedMessageHandler = void (*)(uint8_t type, const std::string& body);

struct MessageRoute {
    uint8_t first, last;        // the types of the row
    uint8_t subFirst, subLast;  // type 151: the range of body byte 0; otherwise 0, 255
    MessageHandler handler;     // null: dropped, unless the row has a typed handler
    const char* topic;
    TypedMessageHandler typed = nullptr;
};

std::span<const MessageRoute> RoutingTable();

// The row a message takes, or null when its type (or 151 sub-code) has none. RangeError for a 151
// message without a body.
const MessageRoute* RouteOf(uint32_t type, const std::string& body);

// Calls the message's handler, if any; errors pass to the caller.
void RouteMessage(uint32_t type, const std::string& body);

// The stage controller's drain hands each received message here: the message runs in its own guard
// (net/message_guard.h, the only one on its way), so a failing handler loses only its message and the
// error log says which. False when the message was dropped by an error.
bool DispatchGuarded(uint32_t type, const std::string& body);
