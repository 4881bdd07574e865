#pragma once
// The per-message guard: each received message is handled on its own, so a bad message loses only
// itself. The routing table runs each message the stage controller's tick hands it through it
// (handlers/routing.h, DispatchGuarded), the transport's DrainReceiveQueue does the same for its
// callers, and so may any other place that hands received bodies to handlers.
#include <cstddef>
#include <cstdint>
#include <functional>

// Runs `handle` for one received message of this type and body length. A ClientError (a range error, a
// conversion error...) drops the message and is written to the error log as "incoming message type T,
// N bytes dropped: <error>"; a field read that ran past the body's end (the field reader's overrun flag,
// net/netcommon.h) is written as "incoming message type T, N bytes: a field read ran past its end".
// Never the body. Anything else, std::logic_error above all (a global that was never made is a
// programming error, not a bad message), passes through. Returns false when the message was dropped.
// The guard writes at most MessageGuardLinesPerLink lines per link, the last of them saying so; the lines
// past it are counted, and the count is written when the next link starts (StartMessageGuardLink).
bool RunMessageGuarded(uint32_t type, size_t length, const std::function<void()>& handle);

inline constexpr int MessageGuardLinesPerLink = 64;
// A new link gets a fresh budget of lines; one line says how many the last link held back, if any. The
// transport calls it whenever a link starts and when it goes.
void StartMessageGuardLink();
