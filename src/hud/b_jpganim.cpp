/*
 * Plays one of two fixed frame sequences out of an archive, one JPEG at a time, inside a small
 * framed window. The constructor resolves the frame names of the kind to archive entries and shows
 * the first frame; after that Draw calls Step, which advances the index, looks up the new delay
 * and has ShowFrame decode the next picture. Playback is therefore driven by drawing and stands
 * still while the window is not drawn. Archive problems are logged rather than thrown, so the
 * sequence still runs its full time and reaches the callback in `finished`.
 */
#include "hud/b_jpganim.h"

#include <utility>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "ui/zor_menuhandler.h"

namespace {

// The index is 0-based, while the numbers in the entry names start at 1: index 234 is the frame
// named with 20235.
struct DelayChange {
    int32_t index;
    uint32_t delay;
};
// A delay stays in force until the next listed index. Kind 0 starts at 130, drops to 60 for
// indices 128 to 132, returns to 130 at 133 and holds the last frame, 156, for 1000.
constexpr DelayChange Kind0Changes[] = {{128, 60}, {133, 130}, {156, 1000}};
constexpr DelayChange Kind1Changes[] = {{171, 60}, {203, 115}, {234, 1500}, {235, 115}, {238, 1000}};

// Turns a failed open into a log line and null, so callers have to test the result before using
// it.
std::unique_ptr<Tzor_MrgFile> OpenArchive(const char* name) {
    try {
        return std::make_unique<Tzor_MrgFile>(name);
    } catch (const ClientError& e) {
        LogError(std::string("cut-scene: ") + name + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

// Kind 0 yields T10001 to T10157, with G in place of T for 10040 to 10048 when simplified; kind 1
// yields T20001 to T20239, where only 20235 can change. The position in the result is the frame
// index.
std::vector<std::string> TB_JPGAnim::FrameNames(uint8_t aKind, bool simplified) {
    std::vector<std::string> names;
    const int32_t count = aKind == 0 ? 157 : 239, base = aKind == 0 ? 10000 : 20000;
    for (int32_t f = 1; f <= count; ++f) {
        const bool option = aKind == 0 ? f >= 40 && f <= 48 : f == 235;
        names.push_back((option && simplified ? "G" : "T") + std::to_string(base + f));
    }
    return names;
}

uint32_t TB_JPGAnim::DelayAt(uint8_t aKind, int32_t index, uint32_t current) {
    if (aKind == 0) {
        for (const DelayChange& c : Kind0Changes)
            if (c.index == index) return c.delay;
    } else {
        for (const DelayChange& c : Kind1Changes)
            if (c.index == index) return c.delay;
    }
    return current;
}

// Kinds above 1 are treated as 1, which keeps the names and the delays on the same sequence.
TB_JPGAnim::TB_JPGAnim(uint8_t aKind) : kind(aKind > 1 ? 1 : aKind) {
    SetBounds(WindowLeft, WindowTop, WindowWidth, WindowHeight);
    if (auto games = OpenArchive("pic\\DaskGame4.mrg")) {
        const int32_t entry = games->IndexOf("antibg");
        if (entry >= 0) {
            games->SeekEntry(entry, 0);
            if (background_.LoadFromMrg(*games, entry)) {
                background_.SetKeyFlag(true);
                background_.SetKeyColour(0);
            }
        }
    }
    archive_ = OpenArchive("pic\\smlanti.mrg");
    // Without the archive each entry is -1, yet the list keeps its full length, since Step
    // measures the end of the sequence by it.
    for (const std::string& name : FrameNames(kind, IsSimplifiedChinese(false)))
        frameEntries.push_back(archive_ ? archive_->IndexOf(name) : -1);
    framePicture.SetSize(FrameWidth, FrameHeight);
    // Cleared to black so that a first frame that cannot be loaded leaves a defined picture.
    for (int32_t y = 0; y < FrameHeight; ++y) std::fill_n(framePicture.Row(y), FrameWidth, uint16_t{0});
    decodeBuffer_.resize(size_t(TIJL_JpgToBmp::RowStride(FrameWidth)) * FrameHeight);
    frameIndex = 0;
    frameTick = FrameTick;
    // The starting delay is set here because DelayAt is only asked once the index moves past 0.
    frameDelay = kind == 0 ? 130 : 115;
    ShowFrame();
}

TB_JPGAnim::~TB_JPGAnim() { forget<TB_JPGAnim>(this); }

TB_JPGAnim& TB_JPGAnim::Open(uint8_t aKind) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    TB_JPGAnim* w = find<TB_JPGAnim>();
    // While a window exists, aKind is ignored and the running sequence goes on.
    if (!w) {
        w = new TB_JPGAnim(aKind);
        adopt<TB_JPGAnim>(w);
        manager.AddForm(w);
        manager.SetFormVisible(w, true);
    }
    manager.SetFocus(w);
    manager.SetModal(true, w);
    return *w;
}

void TB_JPGAnim::Close() {
    TB_JPGAnim* w = find<TB_JPGAnim>();
    if (!w) return;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, w);
    forget<TB_JPGAnim>(w);
    // The free must be deferred: Close can be reached from Step inside this window's own Draw,
    // which goes on to use the pictures afterwards.
    manager.QueueFree(w);
}

// A frame the archive lacks keeps the one before on screen for its time (noted once per window).
void TB_JPGAnim::ShowFrame() {
    const int32_t entry = frameIndex >= 0 && size_t(frameIndex) < frameEntries.size() ? frameEntries[size_t(frameIndex)] : -1;
    if (entry < 0 || !archive_) {
        if (!missingLogged_) LogError("cut-scene " + std::to_string(kind) + ": frame " + std::to_string(frameIndex) + " missing");
        missingLogged_ = true;
        return;
    }
    try {
        archive_->SeekEntry(entry, 0);
        decoder_.OpenFromMrg(entry, *archive_);
        if (!decoder_.Loaded()) return;
        decoder_.DecodeRect(decodeBuffer_.data(), decodeBuffer_.size(), PicRect{0, 0, FrameWidth, FrameHeight});
        framePicture.LoadFrom24Bit(decodeBuffer_.data(), decodeBuffer_.size(),
                                   static_cast<int32_t>(TIJL_JpgToBmp::RowStride(FrameWidth)));
    } catch (const ClientError& e) {
        LogError(std::string("cut-scene frame: ") + e.what());
    }
}

void TB_JPGAnim::Step() { Step(FrameTick); }

void TB_JPGAnim::Step(uint32_t now) {
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps. A delay of 60
    // needs more than 60 ticks to pass.
    if (now - frameTick <= frameDelay) return;
    if (frameIndex >= static_cast<int32_t>(frameEntries.size()) - 1) {
        // Called once: the window is gone from the instance before the callback can open anything.
        std::function<void()> done = std::move(finished);
        finished = nullptr;
        if (done) done();
        Close();
        return;
    }
    ++frameIndex;
    frameDelay = DelayAt(kind, frameIndex, frameDelay);
    ShowFrame();
    // Restarts from the current tick, not from when the frame was due, so a long stall is not made
    // up by skipping or rushing frames.
    frameTick = now;
}

void TB_JPGAnim::Draw() {
    Step();
    platform::Surface& back = platform::BackSurface();
    const platform::PixelView v = back.View();
    if (v.Empty()) return;
    Tzor_PlainPic target;
    target.Borrow(static_cast<uint16_t*>(v.pixels), v.width, v.height, v.pitch);
    if (background_.Loaded) target.DrawRect(left, top, background_, PicRect{0, 0, width, height}, true);
    // The offset of 7 centres the frame: 7 + 240 + 7 is the window width 254, and 7 + 180 + 7 is
    // its height 194.
    target.Draw(left + 7, top + 7, framePicture, false);
}

void TB_JPGAnim::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    Tzor_Form::Update(manager);
}
