#pragma once
// Window layout records (the layout stream of the window framework) for tests and the fuzz seeds: a
// control's record, and a window's record followed by its children, each with its kind.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct LayoutSpec {
    int32_t id = 0;
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t captionX = 0, captionY = 0;
    int32_t cursorId = 0;
    std::array<uint8_t, 4> extra{};
    uint16_t backColor = 0, fontColor = 0, captionColor = 0;
    std::string caption{};  // GBK
    bool showHint = false;
    std::string hint{};  // written only with showHint
};

// The kinds a window's child record names.
inline constexpr int32_t LayoutLabel = 1, LayoutEditor = 2;

// One control's record: the fields little-endian without padding, the caption and hint behind their
// 32-bit lengths.
std::string LayoutRecordBytes(const LayoutSpec& control);
// A window's record: its own, the child count, then each child's kind and record.
std::string WindowLayoutBytes(const LayoutSpec& window, const std::vector<std::pair<int32_t, LayoutSpec>>& children);

}  // namespace fixtures
