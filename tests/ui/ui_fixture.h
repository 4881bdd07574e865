#pragma once
// A window-layer test bench: a manual clock driving NowMs and the frame tick, a painter that records what
// the controls draw and answers picture look-ups and hit tests from small masks, and the window manager.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "base/global.h"
#include "base/frametick.h"
#include "base/nowms.h"
#include "ui/uipaint.h"
#include "ui/zor_menu.h"
#include "ui/zor_menuhandler.h"

namespace uitest {

struct TextCall {
    int32_t font, x, y, style;
    uint16_t color, back;
    int32_t wrap, step;
    std::string text;
    bool keyed;
};

struct PicCall {
    int32_t pic, x, y;
    UiRect src;  // whole picture for DrawPic
    bool whole;
    bool keyed;
};

// Pictures are numbered by name on first look-up (names listed as missing answer -1). A picture is
// opaque everywhere inside its size except where a test punched transparent pixels.
class RecordingPainter : public UiPainter {
public:
    RecordingPainter() { previous_ = SetPainter(this); }
    ~RecordingPainter() override { SetPainter(previous_); }

    int32_t FindPic(std::string_view name) override {
        const std::string n(name);
        if (missing.count(n)) return -1;
        auto it = numbers.find(n);
        if (it != numbers.end()) return it->second;
        const int32_t number = static_cast<int32_t>(numbers.size()) + 1;
        numbers[n] = number;
        return number;
    }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override {
        pics.push_back({pic, x, y, {}, true, keyed});
    }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        pics.push_back({pic, x, y, src, false, keyed});
    }
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) override {
        if (pic < 0) return false;
        auto size = sizes.find(pic);
        const int32_t w = size == sizes.end() ? 1000 : size->second.first;
        const int32_t h = size == sizes.end() ? 1000 : size->second.second;
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        return !holes.count({pic, x, y});
    }
    int32_t DrawText(int32_t font, int32_t x, int32_t y, int32_t style, uint16_t color, uint16_t back, int32_t wrap,
                     int32_t step, std::string_view text, bool keyed) override {
        texts.push_back({font, x, y, style, color, back, wrap, step, std::string(text), keyed});
        return y + step;
    }
    int32_t TextWidth(int32_t font, std::string_view text, int32_t style) override {
        const int32_t cell = font == 1 ? 10 : font == 2 ? 12 : (style == 1 ? 9 : 8);
        return static_cast<int32_t>(text.size()) * cell;
    }
    void FillRect(const UiRect& r, uint16_t color) override { fills.emplace_back(r, color); }
    void DrawItemIcon(int32_t x, int32_t y, uint32_t icon, bool keyed) override {
        icons.push_back({static_cast<int32_t>(icon), x, y, {}, true, keyed});
    }

    int32_t Pic(const std::string& name) { return FindPic(name); }
    void SetSize(const std::string& name, int32_t w, int32_t h) { sizes[Pic(name)] = {w, h}; }
    void Punch(const std::string& name, int32_t x, int32_t y) { holes.insert({Pic(name), x, y}); }
    void Clear() {
        texts.clear();
        pics.clear();
        fills.clear();
        icons.clear();
    }
    // The text calls that drew this text.
    std::vector<TextCall> TextsOf(const std::string& text) const {
        std::vector<TextCall> out;
        for (const auto& t : texts)
            if (t.text == text) out.push_back(t);
        return out;
    }

    std::set<std::string> missing;
    std::map<std::string, int32_t> numbers;
    std::map<int32_t, std::pair<int32_t, int32_t>> sizes;
    std::set<std::tuple<int32_t, int32_t, int32_t>> holes;
    std::vector<TextCall> texts;
    std::vector<PicCall> pics;
    std::vector<std::pair<UiRect, uint16_t>> fills;
    std::vector<PicCall> icons;

private:
    UiPainter* previous_ = nullptr;
};

// A plain control hit by its rectangle; counts its draws.
class Box : public Tzor_GrBasic {
public:
    explicit Box(Tzor_GrBasic* parent = nullptr) : Tzor_GrBasic(parent) {}
    void Draw() override { ++draws; }
    void Update(Tzor_MenuHandler& manager) override {
        if (!visible) return;
        Draw();
        RecordWhenUnderPointer(manager);
    }
    void MouseDown(uint8_t, int32_t, int32_t) override {
        ++presses;
        if (OnPress) OnPress();
    }
    int draws = 0;
    int presses = 0;
    std::function<void()> OnPress;
};

class UiBench : public ::testing::Test {
protected:
    UiBench() {
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
    }
    ~UiBench() override { FrameTick = 0; }

    // The next frame, ms later.
    void Advance(int64_t ms) {
        clock.Advance(ms);
        FrameTick = static_cast<uint32_t>(NowMs());
    }
    // One frame's window pass with the pointer at (x, y), as the frame loop runs it.
    void Frame(int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        manager->DrawAll();
    }
    // A window made, registered and shown.
    Tzor_Form* ShownWindow(int32_t l, int32_t t, int32_t w, int32_t h) {
        auto* form = new Tzor_Form;
        form->SetBounds(l, t, w, h);
        manager->AddForm(form);
        form->SetVisible(true);
        owned.push_back(form);
        return form;
    }

    platform::ManualClock clock;
    RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    // Windows a test made; freed at the end unless the test freed them itself.
    std::vector<Tzor_Form*> owned;

public:
    void TearDown() override {
        for (Tzor_Form* f : owned) {
            if (manager->IsRegistered(f)) {
                manager->RemoveForm(f);
                delete f;
            }
        }
    }
};

}  // namespace uitest
