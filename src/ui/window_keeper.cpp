#include "ui/window_keeper.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "base/filelog.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_db_itempic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "ui/zor_menu.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t ItemIconSize = 36;

void Replay(UiPainter& painter, const UiDrawCall& c) {
    using Kind = UiDrawCall::Kind;
    switch (c.kind) {
    case Kind::Pic: painter.DrawPic(c.pic, c.x, c.y, c.keyed); break;
    case Kind::PicRect: painter.DrawPicRect(c.pic, c.x, c.y, c.rect, c.keyed); break;
    case Kind::Text:
        painter.DrawText(c.fontSize, c.x, c.y, c.style, c.textColor, c.backColor, c.wrapWidth, c.lineStep, c.text,
                         c.keyed);
        break;
    case Kind::Fill: painter.FillRect(c.rect, c.textColor); break;
    case Kind::Icon: painter.DrawItemIcon(c.x, c.y, c.icon, c.keyed); break;
    }
}

// Marks the rectangle [left, right) x [top, bottom), clipped by the marks' size.
void MarkBox(platform::WrittenMarks& marks, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30)); };
    if (right <= left || bottom <= top) return;
    const int32_t l = clamp(left), t = clamp(top);
    marks.Mark(l, t, clamp(right) - l, clamp(bottom) - t);
}

}  // namespace

// Answers the window's questions from the painter over the caches and keeps its draws as values, each
// with the chunks it may write: what the engine painter would draw, measured the way it draws.
class WindowKeeper::Recorder final : public UiPainter {
public:
    explicit Recorder(UiPainter& real) : real_(real) {}
    void Into(Drawing* drawing) { into_ = drawing; }

    int32_t FindPic(std::string_view name) override { return real_.FindPic(name); }
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) override { return real_.IsOpaqueAt(pic, x, y); }
    int32_t TextWidth(int32_t fontSize, std::string_view text, int32_t style) override {
        return real_.TextWidth(fontSize, text, style);
    }

    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override {
        auto* db = find<Tzor_CachePicDB>();
        if (!db || pic < 0) return;
        UiDrawCall& c = Add(UiDrawCall::Kind::Pic, x, y, keyed);
        c.pic = pic;
        if (db->UseForSize(pic, c.sourceWidth, c.sourceHeight))
            MarkBox(into_->extent, x, y, int64_t(x) + c.sourceWidth, int64_t(y) + c.sourceHeight);
    }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        auto* db = find<Tzor_CachePicDB>();
        if (!db || pic < 0) return;
        UiDrawCall& c = Add(UiDrawCall::Kind::PicRect, x, y, keyed);
        c.pic = pic;
        c.rect = src;
        if (!db->UseForSize(pic, c.sourceWidth, c.sourceHeight)) return;
        // A source reaching past the picture is cut, and the place moves with the cut: either way what is
        // written starts at (x, y) and spans no more than the wider of the two.
        const int64_t w = std::max<int64_t>(int64_t(src.right) - src.left, c.sourceWidth);
        const int64_t h = std::max<int64_t>(int64_t(src.bottom) - src.top, c.sourceHeight);
        MarkBox(into_->extent, x, y, x + w, y + h);
    }
    int32_t DrawText(int32_t fontSize, int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor,
                     int32_t wrapWidth, int32_t lineStep, std::string_view text, bool keyed) override {
        UiDrawCall& c = Add(UiDrawCall::Kind::Text, x, y, keyed);
        c.fontSize = fontSize;
        c.style = style;
        c.textColor = textColor;
        c.backColor = backColor;
        c.wrapWidth = wrapWidth;
        c.lineStep = lineStep;
        c.text.assign(text);
        auto* chinese = find<Tzor_Chinese>();
        if (!chinese) return y + lineStep;
        c.sourceWidth = 1;
        c.sourceHeight = FontKind;
        const int32_t size = fontSize == 1 || fontSize == 2 ? fontSize : 0;
        const Tzor_Chinese::TextBox box =
            chinese->LayOutText(size, x, y, style, TextWrapWidth(wrapWidth), lineStep, text);
        MarkBox(into_->extent, box.left, box.top, box.right, box.bottom);
        return box.nextY;
    }
    void FillRect(const UiRect& r, uint16_t color) override {
        UiDrawCall& c = Add(UiDrawCall::Kind::Fill, r.left, r.top, false);
        c.rect = r;
        c.textColor = color;
        MarkBox(into_->extent, r.left, r.top, r.right, r.bottom);
    }
    void DrawItemIcon(int32_t x, int32_t y, uint32_t icon, bool keyed) override {
        UiDrawCall& c = Add(UiDrawCall::Kind::Icon, x, y, keyed);
        c.icon = icon;
        if (!find<Tzor_DXSurItemDB>()) return;
        c.sourceWidth = c.sourceHeight = ItemIconSize;
        MarkBox(into_->extent, x, y, int64_t(x) + ItemIconSize, int64_t(y) + ItemIconSize);
    }

private:
    UiDrawCall& Add(UiDrawCall::Kind kind, int32_t x, int32_t y, bool keyed) {
        UiDrawCall& c = into_->calls.emplace_back();
        c.kind = kind;
        c.x = x;
        c.y = y;
        c.keyed = keyed;
        return c;
    }

    UiPainter& real_;
    Drawing* into_ = nullptr;
};

bool WindowKeeper::CanKeep(const platform::TrackedBuffer& back) const {
    return valid_ && !broken_ && back.notes == cleanNotes_ && &back == &platform::BackSurface().Writes();
}

void WindowKeeper::Keep(LayChunks lay, const platform::WrittenMarks* composed, LayChunks layWhole) {
    lay_ = std::move(lay);
    layWhole_ = lay_ ? std::move(layWhole) : nullptr;
    composedGiven_ = lay_ && composed != nullptr;
    if (composedGiven_) composed_ = *composed;
}

bool WindowKeeper::Recordable(const Tzor_MenuHandler& manager) const {
    if (broken_ || !EnginePainterInForce()) return false;
    platform::Surface& back = platform::BackSurface();
    if (platform::TrackedAt(back.Pixels()) != &back.Writes()) return false;
    for (int32_t i = 0; i < manager.windows.Count(); ++i) {
        const Tzor_GrBasic* w = manager.windows.Items(i);
        if (w && w->visible && !w->TreeDrawsThroughPainterOnly()) return false;
    }
    return true;
}

void WindowKeeper::RecordInto(Drawing& d, int32_t width, int32_t height, const Tzor_GrBasic* key) {
    d.window = key;
    d.calls.clear();
    if (d.extent.Width() != width || d.extent.Height() != height) d.extent.Reset(width, height);
    else d.extent.Clear();
}

int32_t WindowKeeper::Record(Tzor_MenuHandler& manager, int32_t width, int32_t height,
                             const std::function<void()>& overlay) {
    Recorder recorder(EngineUiPainter());
    struct Installed {
        UiPainter* previous;
        ~Installed() { SetPainter(previous); }
    } installed{SetPainter(&recorder)};
    // The same walk as a whole pass: the list is read again at each step, as a pass may change it.
    for (int32_t i = 0; i < manager.windows.Count(); ++i) {
        Tzor_GrBasic* w = manager.windows.Items(i);
        if (!w) continue;
        // A window shown by one drawn before it, of a kind that draws its own way: the rest is drawn whole.
        if (w->visible && !w->TreeDrawsThroughPainterOnly()) return i;
        if (used_ == now_.size()) now_.emplace_back();
        Drawing& d = now_[used_++];
        RecordInto(d, width, height, w);
        recorder.Into(&d);
        w->Update(manager);
        // A window that drew nothing keeps no record: it is as if it were not there.
        if (d.calls.empty()) --used_;
    }
    if (overlay) {
        // The overlay draws through the painter too: it is one more window, over all the others, known
        // by a key no window has.
        static const char overlayKey = 0;
        if (used_ == now_.size()) now_.emplace_back();
        Drawing& d = now_[used_++];
        RecordInto(d, width, height, reinterpret_cast<const Tzor_GrBasic*>(&overlayKey));
        recorder.Into(&d);
        overlay();
        if (d.calls.empty()) --used_;
    }
    return -1;
}

void WindowKeeper::Decide(std::vector<char>& redraw, platform::WrittenMarks& lay) const {
    const size_t n = used_;
    std::vector<int32_t>& match = match_;
    std::vector<char>& matched = matched_;
    match.assign(n, -1);
    matched.assign(last_.size(), 0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < last_.size(); ++j)
            if (!matched[j] && last_[j].window == now_[i].window) {
                match[i] = int32_t(j);
                matched[j] = 1;
                break;
            }
    // A window is drawn again when it is new, when its calls changed, and when it moved down past a
    // window that was above it (the order of the others is then kept).
    int32_t highest = -1;
    for (size_t i = 0; i < n; ++i) {
        const int32_t j = match[i];
        if (j < 0 || now_[i].calls != last_[size_t(j)].calls || j < highest) redraw[i] = 1;
        if (j > highest) highest = j;
    }
    if (composedGiven_) lay.Add(composed_);
    // Where a window that is gone drew, the bottom comes back.
    for (size_t j = 0; j < last_.size(); ++j)
        if (!matched[j]) lay.Add(last_[j].extent);
    // Close over the windows: each window drawn lays where it was and where it is, and a kept window
    // that shares a chunk with what is laid is drawn too.
    std::vector<char>& added = added_;
    added.assign(n, 0);
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < n; ++i) {
            if (!redraw[i] || added[i]) continue;
            added[i] = 1;
            lay.Add(now_[i].extent);
            if (match[i] >= 0) lay.Add(last_[size_t(match[i])].extent);
        }
        for (size_t i = 0; i < n; ++i)
            if (!redraw[i] && now_[i].extent.Overlaps(lay)) {
                redraw[i] = 1;
                grew = true;
            }
    }
}

void WindowKeeper::DrawWindows(Tzor_MenuHandler& manager, const std::function<void()>& overlay) {
    LayChunks lay = std::move(lay_);
    lay_ = nullptr;
    const LayChunks layWhole = std::move(layWhole_);
    layWhole_ = nullptr;
    const bool keeping = static_cast<bool>(lay) && valid_;
    drawn_ = kept_ = 0;
    if (lay && !keeping) {
        // Nothing to keep after all: what the stage left is laid now, and the pass is a whole one.
        lay(covering_);
        lay = nullptr;
    }
    if (!Recordable(manager)) {
        // A whole pass: what the stage left under last frame's windows is laid first.
        if (lay) lay(covering_);
        valid_ = false;
        for (int32_t i = 0; i < manager.windows.Count(); ++i)
            if (Tzor_GrBasic* w = manager.windows.Items(i)) w->Update(manager);
        if (overlay) overlay();
        return;
    }
    platform::Surface& back = platform::BackSurface();
    platform::TrackedBuffer& writes = back.Writes();
    UiPainter& engine = EngineUiPainter();
    used_ = 0;
    valid_ = false;
    const uint64_t before = writes.notes;
    int32_t stoppedAt = -1;
    try {
        stoppedAt = Record(manager, back.Width(), back.Height(), overlay);
    } catch (...) {
        // What was recorded is drawn over a whole bottom; the next frame is a whole frame.
        if (keeping) lay(covering_);
        for (size_t i = 0; i < used_; ++i)
            for (const UiDrawCall& c : now_[i].calls) Replay(engine, c);
        throw;
    }
    if (writes.notes != before) {
        // A kind that said it draws through the painter drew on the surface itself.
        if (platform::VerifyWrittenRows()) platform::UnmarkedWrite("window drawn outside the painter while recorded", -1);
        LogError("a window drew on the back surface while its calls were recorded: windows are drawn whole from now on");
        broken_ = true;
    }
    if (stoppedAt >= 0) {
        // The windows recorded so far are drawn over a whole bottom, the others as they go.
        if (keeping) lay(covering_);
        for (size_t i = 0; i < used_; ++i)
            for (const UiDrawCall& c : now_[i].calls) Replay(engine, c);
        drawn_ = int32_t(used_);
        for (int32_t i = stoppedAt; i < manager.windows.Count(); ++i)
            if (Tzor_GrBasic* w = manager.windows.Items(i)) w->Update(manager);
        if (overlay) overlay();
        return;
    }
    now_.resize(used_);

    std::vector<char>& redraw = redraw_;
    redraw.assign(used_, keeping ? 0 : 1);
    if (keeping && !broken_) {
        if (under_.Width() != back.Width() || under_.Height() != back.Height()) under_.Reset(back.Width(), back.Height());
        else under_.Clear();
        Decide(redraw, under_);
        lay(under_);
    } else if (keeping) {
        std::fill(redraw.begin(), redraw.end(), 1);
        lay(covering_);
    }
    for (size_t i = 0; i < used_; ++i) {
        if (!redraw[i]) {
            ++kept_;
            continue;
        }
        ++drawn_;
        for (const UiDrawCall& c : now_[i].calls) Replay(engine, c);
    }
    if (keeping && platform::VerifyWrittenRows()) VerifyKept(layWhole ? layWhole : lay);

    if (covering_.Width() != back.Width() || covering_.Height() != back.Height())
        covering_.Reset(back.Width(), back.Height());
    else
        covering_.Clear();
    for (const Drawing& d : now_) covering_.Add(d.extent);
    std::swap(last_, now_);
    valid_ = !broken_;
    cleanNotes_ = writes.notes;
}

void WindowKeeper::VerifyKept(const LayChunks& lay) {
    platform::Surface& back = platform::BackSurface();
    platform::TrackedBuffer& writes = back.Writes();
    const platform::WrittenMarks changed = writes.changed, covered = writes.covered;
    const uint64_t notes = writes.notes;
    const platform::PixelView v = back.View();
    std::vector<uint16_t> shown(size_t(v.width) * size_t(v.height));
    for (int32_t y = 0; y < v.height; ++y)
        std::memcpy(shown.data() + size_t(y) * size_t(v.width), v.Row(y), size_t(v.width) * 2);
    // The whole pass: the bottom everywhere, then every window from its record, bottom to top.
    platform::WrittenMarks all;
    all.Reset(back.Width(), back.Height());
    all.MarkAll();
    writes.covered.MarkAll();
    lay(all);
    for (size_t i = 0; i < used_; ++i)
        for (const UiDrawCall& c : now_[i].calls) Replay(EngineUiPainter(), c);
    for (int32_t y = 0; y < v.height; ++y)
        if (std::memcmp(shown.data() + size_t(y) * size_t(v.width), v.Row(y), size_t(v.width) * 2) != 0)
            platform::UnmarkedWrite("kept windows", y);
    writes.changed = changed;
    writes.covered = covered;
    writes.notes = notes;
}
