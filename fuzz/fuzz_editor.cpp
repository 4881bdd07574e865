// Any stored text (names, chat lines and link codes come from messages) and any run of keys, typed bytes
// and link insertions on the one-line editor: the cursors stay inside their texts, the lengths match the
// texts, there are never more than five links, and drawing the scrolled piece stays inside the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/zor_edit.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void CheckState(const Tzor_Editor& e) {
    Check(e.shownLength == static_cast<int32_t>(e.ShownText().size()));
    Check(e.storedLength == static_cast<int32_t>(e.Text().size()));
    Check(e.shownCursor >= 0 && e.shownCursor <= e.shownLength);
    Check(e.storedCursor >= 0 && e.storedCursor <= e.storedLength);
    // The cursor never stands between the two bytes of a character or inside a link's name (the end of
    // a text that ends in a lone lead byte counts as its end).
    Check(e.shownCursor == e.shownLength || e.EndsOnCharBoundary(e.shownCursor));
    Check(e.linkCount <= Tzor_Editor::MaxLinks);
    Check(e.GetItemLinks().size() == 1u + 5u * e.linkCount);
    int32_t from = 0, to = 0;
    e.VisiblePiece(from, to);
    Check(from >= 1 && to <= e.shownLength);
    // The piece drawn leaves out a character cut by either edge of the area.
    if (to >= from) Check(e.IsCutPoint(from - 1) && (to == e.shownLength || e.IsCutPoint(to)));
}

constexpr uint16_t Keys[] = {8, 9, 13, 27, 33, 34, 35, 36, 37, 39, 45, 46};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Tzor_Editor::itemNameOf = [](uint16_t item) { return std::string(item % 7, static_cast<char>(0xB0 + item % 3)); };
    Tzor_Editor e;
    const uint8_t mode = data[0];
    e.SetAlignment(mode & 1 ? 2 : 0);
    e.SetNumericOnly(mode & 2);
    e.SetMaxLength(mode & 4 ? (mode >> 3) : 0);
    e.SetBounds(0, 0, 40 + (mode >> 4) * 8, 20);
    if (mode & 2) e.numericMax = 500;
    const size_t textLength = data[1] < size - 2 ? data[1] : size - 2;
    e.SetText(std::string(reinterpret_cast<const char*>(data + 2), textLength));
    CheckState(e);
    e.Draw();

    for (size_t i = 2 + textLength; i < size; ++i) {
        const uint8_t op = data[i];
        if (op < 12 * 16) {
            uint16_t key = Keys[op % 12];
            e.KeyDown(key, 0);
        } else if (op < 240 && i + 1 < size) {
            e.InsertChar(data[++i]);
        } else if (i + 5 < size) {
            e.InsertItemLink(std::string(1, '\0') + std::string(reinterpret_cast<const char*>(data + i + 1), 5));
            i += 5;
        }
        CheckState(e);
    }
    e.focused = true;
    e.Draw();
    Tzor_Editor::itemNameOf = nullptr;
    return 0;
}
