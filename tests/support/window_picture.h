#pragma once
// What a window's golden picture is drawn with, so each picture test says only what its window shows.
//
//   fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", MyWindowPictures());  // the window's own art first
//   stage.emplace(root.path());                                                 // std::optional<WindowPictureStage>
//   ... make the window, fill it ...
//   auto r = fixtures::DrawWindowsAndCompare("my_window", {150, 50, 536, 425});
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "support/golden.h"

namespace fixtures {

// The data kit's UI archives and its big5 fonts written under the data root, the fonts and glyph caches
// loaded, the UI picture cache at video tier 0 and the millisecond clock started (FrameTick at now). The
// pixel budget and font kind are put back when it goes, so later tests start from what they always had.
class WindowPictureStage {
  public:
    struct Options {
        int itemPictures = 0;  // > 0: item archives of that many pictures, opened as the item picture source
    };
    explicit WindowPictureStage(const std::filesystem::path& dataRoot, Options options);
    explicit WindowPictureStage(const std::filesystem::path& dataRoot) : WindowPictureStage(dataRoot, Options{}) {}
    WindowPictureStage(const WindowPictureStage&) = delete;
    WindowPictureStage& operator=(const WindowPictureStage&) = delete;
    ~WindowPictureStage();

  private:
    int32_t savedBudget_;
    uint16_t savedFontKind_;
    bool itemPictures_;
};

struct ScreenArea {
    int x = 0, y = 0, width = 800, height = 600;
};

// Runs the window manager's queues, clears the back surface to a dark ground, draws every window with the
// pointer at (pointerX, pointerY) and compares `area` of the screen with tests/golden/<name>.png.
GoldenResult DrawWindowsAndCompare(std::string_view name, ScreenArea area = {}, int pointerX = 0, int pointerY = 0);

}  // namespace fixtures
