#pragma once
// The main window's view: one 800 × 600 RGB565 picture presented in a window (integer scaling where the
// window is larger, the desktop's full screen when asked), and the window's input turned into the events
// the client's main window handles. Without a display (SDL_VIDEODRIVER=dummy, no X server, or asked
// for) the view is headless: it presents nothing, keeps the last presented picture for a screenshot, and
// its events are the ones a test or the headless run pushes.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace platform {

struct CursorFrame;
class WrittenMarks;

constexpr int32_t ViewWidth = 800;
constexpr int32_t ViewHeight = 600;

// Mouse buttons in the numbering of the client's handlers.
enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// Shift-state bits of keys and mouse events (the window layer uses the same values).
enum : uint8_t {
    ShiftStateShift = 1,
    ShiftStateAlt = 2,
    ShiftStateCtrl = 4,
    ShiftStateLeft = 8,
    ShiftStateRight = 16,
    ShiftStateMiddle = 32,
    ShiftStateDouble = 64,
};

// Virtual key codes the client's handlers compare against.
enum : uint16_t {
    VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkShift = 0x10, VkControl = 0x11, VkMenu = 0x12,
    VkPause = 0x13, VkCapital = 0x14, VkEscape = 0x1B, VkSpace = 0x20, VkPrior = 0x21, VkNext = 0x22,
    VkEnd = 0x23, VkHome = 0x24, VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28,
    VkInsert = 0x2D, VkDelete = 0x2E, VkF1 = 0x70,
};

struct InputEvent {
    enum class Kind : uint8_t {
        KeyDown, KeyUp, Char, MouseDown, MouseUp, MouseMove, DoubleClick, Activate, Deactivate, Quit
    };
    Kind kind = Kind::Quit;
    uint16_t key = 0;        // KeyDown, KeyUp: virtual key code
    uint8_t shift = 0;       // shift-state bits
    MouseButton button = MouseButton::Left;
    int32_t x = 0, y = 0;    // view coordinates (0..799, 0..599)
    uint8_t character = 0;   // Char: one GBK byte (a double-byte character comes as two Char events)
};

// The virtual key of an SDL key code; 0 for keys the client has no code for.
uint16_t VirtualKeyOf(int32_t sdlKeycode);

class Display {
public:
    struct Options {
        bool fullScreen = false;
        bool headless = false;  // true: never open a window
        std::string titleUtf8;
    };
    // Opens a window, or a headless view when asked or when no video driver can open one.
    static std::unique_ptr<Display> Open(const Options& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Headless() const;
    bool FullScreen() const { return fullScreen_; }
    void SetTitle(std::string_view utf8);
    // Presents width × height pixels whose rows lie pitchBytes apart (only the view's size is shown).
    // With `changed`, the marks of what was written into these pixels since they were last presented
    // (platform/written_rows.h), a window that still holds that last picture compares and copies only
    // the marked parts of the marked rows; without them, or when the window must be drawn again anyway,
    // every row is compared.
    void Present(const uint16_t* pixels, int32_t pitchBytes, int32_t width, int32_t height,
                 const WrittenMarks* changed = nullptr);
    int64_t PresentedFrames() const { return presented_; }
    // The last presented picture as a PNG; false when nothing was presented or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    // The pointer: a colour picture with its hot spot, or the system arrow (null). Headless views keep
    // only which picture was asked for. SDL shows one still picture: an animated pointer shows the frame
    // the caller passes.
    void ShowPointer(const CursorFrame* frame);
    const CursorFrame* ShownPointer() const { return shownPointer_; }

    // The clipboard's text as GBK bytes (characters without a GBK code are dropped); empty without a
    // display or text.
    std::string ClipboardText() const;
    // Puts GBK text on the clipboard; without a display nothing happens.
    void SetClipboardText(std::string_view gbk) const;

    // Takes the next pending event; false when none is pending.
    bool PollEvent(InputEvent& out);
    // Queues an event as if the window had sent it (headless runs and tests).
    void PushEvent(const InputEvent& event) { pushed_.push_back(event); }

private:
    Display() = default;
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    bool fullScreen_ = false;
    int64_t presented_ = 0;
    // The window's own buffer when it shows the picture one to one; null otherwise.
    SDL_Surface* DirectSurface() const;
    // Sends the bands' rows of the window's buffer to the screen.
    void SendBands();
    // The last presented picture, ViewWidth × ViewHeight, made on first use: a window of the picture's own
    // size and format keeps it in its buffer instead.
    std::vector<uint16_t> last_;
    bool lastCurrent_ = false;    // last_ holds the last presented picture
    bool shownDirect_ = false;    // the last picture went straight into the window's buffer
    bool windowStale_ = true;     // the window must be drawn again even if the picture is unchanged
    // The pixels of the last present and the window buffer they went to: marks only say what changed
    // since these pixels were last presented into this buffer.
    const uint16_t* presentedPixels_ = nullptr;
    int32_t presentedPitch_ = 0;
    const void* directPixels_ = nullptr;
    std::vector<std::pair<int32_t, int32_t>> bands_;  // the rows changed by the last frame, [first, end)
    std::deque<InputEvent> pushed_;
    uint8_t buttons_ = 0;         // mouse buttons held, as shift-state bits
    const CursorFrame* shownPointer_ = nullptr;
};

}  // namespace platform
