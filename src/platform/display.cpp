#include "platform/display.h"

#include "platform/cursorfile.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/png.h"
#include "platform/written_rows.h"

namespace platform {

struct Display::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;  // the scaled path's picture, made when that path is first taken
    // The renderer draws onto the window's own buffer: a picture shown one to one goes there directly.
    bool softwareRenderer = false;
    bool videoInit = false;
    SDL_Cursor* pointer = nullptr;
    std::vector<SDL_Rect> rects;  // the bands of the frame being sent, kept for the next frame
    ~Sdl() {
        if (pointer) SDL_FreeCursor(pointer);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

struct KeyPair {
    int32_t sdl;
    uint16_t vk;
};
// Keys that are not letters, digits or function keys.
constexpr KeyPair KeyTable[] = {
    {SDLK_BACKSPACE, VkBack}, {SDLK_TAB, VkTab}, {SDLK_RETURN, VkReturn}, {SDLK_KP_ENTER, VkReturn},
    {SDLK_LSHIFT, VkShift}, {SDLK_RSHIFT, VkShift}, {SDLK_LCTRL, VkControl}, {SDLK_RCTRL, VkControl},
    {SDLK_LALT, VkMenu}, {SDLK_RALT, VkMenu}, {SDLK_PAUSE, VkPause}, {SDLK_CAPSLOCK, VkCapital},
    {SDLK_ESCAPE, VkEscape}, {SDLK_SPACE, VkSpace}, {SDLK_PAGEUP, VkPrior}, {SDLK_PAGEDOWN, VkNext},
    {SDLK_END, VkEnd}, {SDLK_HOME, VkHome}, {SDLK_LEFT, VkLeft}, {SDLK_UP, VkUp}, {SDLK_RIGHT, VkRight},
    {SDLK_DOWN, VkDown}, {SDLK_INSERT, VkInsert}, {SDLK_DELETE, VkDelete},
    // The punctuation keys of a US layout, by the codes the game's routing was written for: a key without
    // a code is dropped, so a '/' typed while no editor has the focus would never move the focus to the
    // chat line and the typed '/' would be lost.
    {SDLK_SEMICOLON, 0xBA}, {SDLK_EQUALS, 0xBB}, {SDLK_COMMA, 0xBC}, {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE}, {SDLK_SLASH, 0xBF}, {SDLK_BACKQUOTE, 0xC0}, {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC}, {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};

uint8_t ShiftOf(uint16_t mod) {
    uint8_t s = 0;
    if (mod & KMOD_SHIFT) s |= ShiftStateShift;
    if (mod & KMOD_ALT) s |= ShiftStateAlt;
    if (mod & KMOD_CTRL) s |= ShiftStateCtrl;
    return s;
}

bool ToButton(uint8_t sdlButton, MouseButton& out, uint8_t& bit) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: out = MouseButton::Left; bit = ShiftStateLeft; return true;
        case SDL_BUTTON_RIGHT: out = MouseButton::Right; bit = ShiftStateRight; return true;
        case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; bit = ShiftStateMiddle; return true;
        default: return false;
    }
}

int32_t Clamp(int32_t v, int32_t hi) { return std::clamp<int32_t>(v, 0, hi - 1); }

// True when the renderer is OpenGL drawn by the CPU itself (llvmpipe and its kin, as on a virtual X
// server or a machine without a graphics driver): there the GPU path only adds rasteriser threads.
bool CpuDrawnGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (n.find(soft) != std::string_view::npos) return true;
    return false;
}

// X's input method reads the locale's table of compose sequences whenever the video starts: some 6,000
// lines, which cost a window's start more CPU than anything else the client does before its first frame.
// libX11 keeps the parsed table in a cache folder, for any user but root, yet only when that folder is
// there (~/.compose-cache) or named (XCOMPOSECACHE). When neither is, the client's own cache folder is
// named for the video's start, so that every start after the first maps the table instead of parsing it;
// the name leaves the environment again afterwards, so nothing the client starts later inherits it.
class ComposeCacheLoan {
  public:
    ComposeCacheLoan() {
        if (::geteuid() == 0 || ::getuid() != ::geteuid() || ::getgid() != ::getegid()) return;
        const char* home = std::getenv("HOME");
        if (std::getenv("XCOMPOSECACHE") || !home || home[0] != '/') return;
        namespace fs = std::filesystem;
        std::error_code ec;
        if (fs::is_directory(fs::path(home) / ".compose-cache", ec)) return;
        const char* cache = std::getenv("XDG_CACHE_HOME");
        const fs::path folder =
            (cache && cache[0] == '/' ? fs::path(cache) : fs::path(home) / ".cache") / "qinglan" / "compose";
        // The variable reads "folder[=name]"; libX11 takes no folder that others may write to.
        if (folder.native().find('=') != std::string::npos) return;
        fs::create_directories(folder, ec);
        if (ec || ::chmod(folder.c_str(), 0700) != 0) return;
        lent_ = ::setenv("XCOMPOSECACHE", folder.c_str(), 0) == 0;
    }
    ~ComposeCacheLoan() {
        if (lent_) ::unsetenv("XCOMPOSECACHE");
    }
    ComposeCacheLoan(const ComposeCacheLoan&) = delete;
    ComposeCacheLoan& operator=(const ComposeCacheLoan&) = delete;

  private:
    bool lent_ = false;
};

}  // namespace

uint16_t VirtualKeyOf(int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint16_t>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint16_t>('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint16_t>(VkF1 + (k - SDLK_F1));
    for (const KeyPair& p : KeyTable)
        if (p.sdl == k) return p.vk;
    return 0;
}

std::unique_ptr<Display> Display::Open(const Options& options) {
    std::unique_ptr<Display> d(new Display());
    d->fullScreen_ = options.fullScreen;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (options.headless || (driver && std::strcmp(driver, "dummy") == 0)) return d;

    auto sdl = std::make_unique<Sdl>();
    {
        const ComposeCacheLoan composeCache;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return d;
    }
    sdl->videoInit = true;
    // Without a display SDL may still pick a driver that draws nowhere a player can see (offscreen,
    // a bare console): nobody could press a key there, so such a run is a headless one.
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current || (std::strcmp(current, "x11") != 0 && std::strcmp(current, "wayland") != 0)) return d;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const auto makeWindow = [&] {
        return SDL_CreateWindow(options.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ViewWidth,
                                ViewHeight, flags);
    };
    sdl->window = makeWindow();
    // The 800 x 600 window shows the picture one to one: SDL's software renderer onto the window's own X11
    // buffer costs a few per cent of a core, where a GL renderer keeps a driver (and, without a graphics
    // card, CPU rasteriser threads) of some hundred megabytes busy. Full screen scales the picture, which
    // the GPU does for free when there is one.
    if (sdl->window && options.fullScreen) {
        sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (sdl->renderer && CpuDrawnGl(sdl->renderer)) {
            // A fresh window, so that no GL context stays behind it.
            SDL_DestroyRenderer(sdl->renderer);
            SDL_DestroyWindow(sdl->window);
            sdl->renderer = nullptr;
            sdl->window = makeWindow();
        }
    }
    if (!sdl->renderer && sdl->window) {
        // Without this SDL would back the window's buffer with a GL texture after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl->renderer) return d;
    SDL_RenderSetLogicalSize(sdl->renderer, ViewWidth, ViewHeight);
    SDL_RenderSetIntegerScale(sdl->renderer, SDL_TRUE);
    SDL_RendererInfo info{};
    sdl->softwareRenderer = SDL_GetRendererInfo(sdl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_StartTextInput();
    d->sdl_ = std::move(sdl);
    return d;
}

Display::~Display() = default;

bool Display::Headless() const { return !sdl_; }

std::string Display::ClipboardText() const {
    if (!sdl_ || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string gbk = Utf8ToGbk(text);
    SDL_free(text);
    return gbk;
}

void Display::SetClipboardText(std::string_view gbk) const {
    if (!sdl_) return;
    SDL_SetClipboardText(GbkToUtf8(gbk).c_str());
}

void Display::ShowPointer(const CursorFrame* frame) {
    shownPointer_ = frame;
    if (!sdl_) return;
    SDL_Cursor* next = nullptr;
    if (frame && frame->width > 0 && frame->height > 0 &&
        frame->argb.size() == size_t(frame->width) * size_t(frame->height)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame->argb.data()), frame->width,
                                                            frame->height, 32, frame->width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            next = SDL_CreateColorCursor(s, frame->hotX, frame->hotY);
            SDL_FreeSurface(s);
        }
    }
    if (!next) next = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (next) SDL_SetCursor(next);
    if (sdl_->pointer) SDL_FreeCursor(sdl_->pointer);
    sdl_->pointer = next;
}

void Display::SetTitle(std::string_view utf8) {
    if (sdl_) SDL_SetWindowTitle(sdl_->window, std::string(utf8).c_str());
}

namespace {

// Bands a few rows apart are joined, as each band is a request of its own.
constexpr int32_t JoinGap = 8;

void AddRow(std::vector<std::pair<int32_t, int32_t>>& bands, int32_t y) {
    if (!bands.empty() && y - bands.back().second <= JoinGap) bands.back().second = y + 1;
    else bands.emplace_back(y, y + 1);
}

// Brings one row of what the window holds (`held`) up to the picture's row (`row`, w pixels) and says
// whether it changed. With marks only the marked runs of the row are compared and copied; under
// verification the columns between them are first checked to be the same.
bool UpdateRow(uint8_t* held, const uint8_t* row, int32_t w, int32_t y, const WrittenMarks* marks) {
    if (!marks) {
        if (std::memcmp(held, row, size_t(w) * 2) == 0) return false;
        std::memcpy(held, row, size_t(w) * 2);
        return true;
    }
    const bool verify = VerifyWrittenRows();
    const auto same = [&](int32_t first, int32_t end) {
        return end <= first || std::memcmp(held + size_t(first) * 2, row + size_t(first) * 2, size_t(end - first) * 2) == 0;
    };
    bool changed = false;
    int32_t checked = 0;
    marks->ForEachRun(marks->Row(y), [&](int32_t first, int32_t end) {
        end = std::min(end, w);
        if (verify && !same(checked, std::min(first, w))) UnmarkedWrite("present", y);
        checked = std::max(checked, end);
        if (same(first, end)) return;
        std::memcpy(held + size_t(first) * 2, row + size_t(first) * 2, size_t(end - first) * 2);
        changed = true;
    });
    if (verify && !same(checked, w)) UnmarkedWrite("present", y);
    return changed;
}

}  // namespace

SDL_Surface* Display::DirectSurface() const {
    if (!sdl_ || !sdl_->softwareRenderer) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);
    return surface && surface->w == ViewWidth && surface->h == ViewHeight && !SDL_MUSTLOCK(surface) ? surface : nullptr;
}

void Display::Present(const uint16_t* pixels, int32_t pitchBytes, int32_t width, int32_t height,
                      const WrittenMarks* changed) {
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < 2 * width) return;
    const int32_t w = std::min(width, ViewWidth), h = std::min(height, ViewHeight);
    const auto* src = reinterpret_cast<const uint8_t*>(pixels);
    const auto srcRow = [&](int32_t y) { return src + size_t(y) * size_t(pitchBytes); };
    ++presented_;
    // Marks say what changed since these same pixels were last presented: after another picture (the
    // modal page's) or with marks of another size, or when everything is marked, every row is compared.
    const bool samePixels = pixels == presentedPixels_ && pitchBytes == presentedPitch_;
    presentedPixels_ = pixels;
    presentedPitch_ = pitchBytes;
    if (changed && (!samePixels || changed->All() || changed->Width() != w || changed->Height() != h))
        changed = nullptr;
    // The changed rows as bands of rows [first, end): a figure walking at the top and another at the
    // bottom send two small bands, not the whole screen between them.
    bands_.clear();
    SDL_Surface* surface = DirectSurface();
    if (surface && surface->format->format == SDL_PIXELFORMAT_RGB565) {
        // A window of the picture's size and format is its own copy of the last picture: each row is
        // compared with what the window holds and only a changed one is written, so no second copy of
        // the picture is kept and none is converted. A window that lost its contents, was drawn by
        // the scaled path last or has a new buffer takes every row.
        const bool whole = windowStale_ || !shownDirect_ || surface->pixels != directPixels_;
        directPixels_ = surface->pixels;
        for (int32_t y = 0; y < h; ++y) {
            auto* row = static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
            if (whole) std::memcpy(row, srcRow(y), size_t(w) * 2);
            else if (!UpdateRow(row, srcRow(y), w, y, changed)) continue;
            AddRow(bands_, y);
        }
        if (whole) bands_.assign(1, {0, ViewHeight});
        windowStale_ = false;
        shownDirect_ = true;
        lastCurrent_ = false;
        if (bands_.empty()) return;
        SendBands();
        return;
    }
    directPixels_ = nullptr;
    // Otherwise the last picture is kept here: the comparison needs it, a headless view's screenshot
    // reads it, and a scaled window is drawn again whole from it. The scaled path sends the whole
    // picture anyway and compares every row.
    const bool fresh = !lastCurrent_;
    if (sdl_ && !surface) changed = nullptr;
    if (last_.empty()) last_.assign(size_t(ViewWidth) * ViewHeight, 0);
    for (int32_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(&last_[size_t(y) * ViewWidth]);
        if (fresh) std::memcpy(row, srcRow(y), size_t(w) * 2);
        else if (!UpdateRow(row, srcRow(y), w, y, changed)) continue;
        AddRow(bands_, y);
    }
    lastCurrent_ = true;
    // A picture equal to the one the window shows is not sent again: a still screen then costs the
    // comparison only, unless the window lost its contents (uncovered, resized) meanwhile.
    if (!sdl_ || (bands_.empty() && !windowStale_ && !shownDirect_)) return;
    if (windowStale_ || shownDirect_) bands_.assign(1, {0, ViewHeight});
    windowStale_ = false;
    shownDirect_ = false;
    // A window of the picture's own size takes the changed rows straight into its buffer, converted to
    // its format, and only those rows go to the X server: no texture, no clearing, no second copy.
    if (surface) {
        bool converted = true;
        for (const auto& [top, bottom] : bands_) {
            converted = SDL_ConvertPixels(ViewWidth, bottom - top, SDL_PIXELFORMAT_RGB565,
                                          &last_[size_t(top) * ViewWidth], ViewWidth * 2, surface->format->format,
                                          static_cast<uint8_t*>(surface->pixels) + size_t(top) * size_t(surface->pitch),
                                          surface->pitch) == 0;
            if (!converted) break;
        }
        if (converted) {
            SendBands();
            return;
        }
    }
    // The scaled path (full screen, a grown window, a renderer of its own): the texture is made on first
    // use, so a window shown one to one never holds it.
    if (!sdl_->texture)
        sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                          ViewWidth, ViewHeight);
    if (!sdl_->texture) return;
    SDL_UpdateTexture(sdl_->texture, nullptr, last_.data(), ViewWidth * 2);
    SDL_RenderClear(sdl_->renderer);
    SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
    SDL_RenderPresent(sdl_->renderer);
}

void Display::SendBands() {
    sdl_->rects.clear();
    for (const auto& [top, bottom] : bands_) sdl_->rects.push_back(SDL_Rect{0, top, ViewWidth, bottom - top});
    SDL_UpdateWindowSurfaceRects(sdl_->window, sdl_->rects.data(), static_cast<int>(sdl_->rects.size()));
}

bool Display::SaveScreenshot(const std::filesystem::path& file) const {
    if (presented_ == 0) return false;
    if (shownDirect_)
        if (const SDL_Surface* surface = DirectSurface())
            return WritePng565(file, static_cast<const uint16_t*>(surface->pixels), ViewWidth, ViewHeight, surface->pitch);
    if (!lastCurrent_) return false;
    return WritePng565(file, last_.data(), ViewWidth, ViewHeight, ViewWidth * 2);
}

bool Display::PollEvent(InputEvent& out) {
    if (!pushed_.empty()) {
        out = pushed_.front();
        pushed_.pop_front();
        return true;
    }
    if (!sdl_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.kind = InputEvent::Kind::Quit;
                out = ev;
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    windowStale_ = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ev.kind = InputEvent::Kind::Activate;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ev.kind = InputEvent::Kind::Deactivate;
                else continue;
                out = ev;
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                ev.key = VirtualKeyOf(e.key.keysym.sym);
                ev.shift = ShiftOf(e.key.keysym.mod) | buttons_;
                if (!ev.key) continue;
                out = ev;
                return true;
            case SDL_TEXTINPUT: {
                // A typed character reaches the game as GBK bytes, one event per byte.
                const std::string gbk = Utf8ToGbk(e.text.text);
                for (unsigned char c : gbk) {
                    InputEvent ch;
                    ch.kind = InputEvent::Kind::Char;
                    ch.character = c;
                    pushed_.push_back(ch);
                }
                if (pushed_.empty()) continue;
                out = pushed_.front();
                pushed_.pop_front();
                return true;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                uint8_t bit = 0;
                if (!ToButton(e.button.button, ev.button, bit)) continue;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
                ev.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
                ev.x = Clamp(e.button.x, ViewWidth);
                ev.y = Clamp(e.button.y, ViewHeight);
                ev.shift = ShiftOf(SDL_GetModState()) | buttons_;
                if (down && e.button.clicks == 2) {
                    ev.shift |= ShiftStateDouble;
                    InputEvent dbl = ev;
                    dbl.kind = InputEvent::Kind::DoubleClick;
                    pushed_.push_back(dbl);
                }
                out = ev;
                return true;
            }
            case SDL_MOUSEMOTION:
                ev.kind = InputEvent::Kind::MouseMove;
                ev.x = Clamp(e.motion.x, ViewWidth);
                ev.y = Clamp(e.motion.y, ViewHeight);
                ev.shift = ShiftOf(SDL_GetModState()) | buttons_;
                out = ev;
                return true;
            default:
                continue;
        }
    }
    return false;
}

}  // namespace platform
