#pragma once
// The team battle's prize items that the big/small slot machine shows with another item's picture.
#include <cstdint>
#include <string>

// The picture name for the prize item, or an empty text when the item has no picture of its own here.
void GetLabaPrizePictureName(uint16_t item, std::string& name);
