#pragma once
// The event games' result (ids 61..64): raw type 49, the byte 124, the three event values of the event
// message 169/180 that started the game (16-bit, low byte first), then 0 won or 1 lost. It carries no
// sequence value or check byte.
#include <array>
#include <cstdint>
#include <string>

std::string EventGameResultMessage(const std::array<uint16_t, 3>& values, bool won);
// Queues it on the transport (nothing while there is none).
void SendEventGameResult(const std::array<uint16_t, 3>& values, bool won);
