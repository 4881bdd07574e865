#pragma once
// Flash pictures: animated strips drawn additively around a character, defined in
// "dat\SingleFlashPic.dat" (an int32 count, then 283-byte records).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FlashDefinition {
    static constexpr size_t RecordBytes = 283;
    int32_t id = 0;
    bool enabled = false;
    std::string archive, entry, displayName;
    uint8_t kind = 0; // 1: a picture strip; others load nothing
    uint16_t loopStart = 0, interval = 0;
    uint8_t sizeSource = 0; // 0: from the picture, 1: from the record
    int32_t frameWidth = 0, frameHeight = 0;
    uint8_t anchor = 0;
    int32_t dx = 0, dy = 0;
    uint8_t battleAnchor = 0;
    int32_t battleDx = 0, battleDy = 0;
    uint8_t worldAnchor = 0;
    int32_t worldDx = 0, worldDy = 0;
};

// One record; nothing when the bytes are fewer than a record.
std::optional<FlashDefinition> ReadFlashDefinition(std::string_view record);
// The whole file: the records the count names that are wholly present (a count beyond the file's size
// stops at the last whole record; a negative count reads nothing).
std::vector<FlashDefinition> ReadFlashDefinitions(std::string_view file);

// How a strip is cut: frames side by side (direction 1) when more than one fits across, else stacked
// (direction 2). A frame size of 0 or less, or a picture smaller than one frame, gives no picture.
struct FlashLayout {
    int32_t frameCount = 0;
    uint8_t direction = 0;
};
std::optional<FlashLayout> FlashFrameLayout(int32_t pictureWidth, int32_t pictureHeight, int32_t frameWidth,
                                            int32_t frameHeight);

// The picture slot of a definition id from the server: id n uses slot n - 1; an id without a slot gives
// -1 rather than an index past the table.
int32_t FlashSlotOf(int32_t id, size_t definitionCount);

// The effect list's time text: "(失效)" for an empty drawer, "(永久)" for 0 seconds, else days, hours,
// and for less than an hour minutes and seconds.
std::string FlashRemainingText(bool emptyDrawer, int32_t seconds);
