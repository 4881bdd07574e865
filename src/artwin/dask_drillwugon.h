#pragma once
// The martial-arts practice window; one instance while it is open. A click on an own art checks here
// whether it may be practised now and sends the practice request; the server runs the practice.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_ScrollButton;

// What the window needs of the layers above it.
struct DrillHooks {
    // The stage controller's saved activity: the refill switch, the scroll offset and the click point.
    Hook<void(bool refill, int32_t scroll, int32_t x, int32_t y)> saveActivity{"DrillHooks.saveActivity"};
    Hook<void()> clearActivity{"DrillHooks.clearActivity"};
    Hook<void()> cancelPointerAction{"DrillHooks.cancelPointerAction"};
    // The co-practice of art 2501: the pointer picks the partner, whose id goes out in [148][1].
    Hook<void()> startCoPractice{"DrillHooks.startCoPractice"};
    // The message box whose OK runs the callback.
    Hook<void(const std::string& text, std::function<void()> onOk)> showMessage{"DrillHooks.showMessage"};
};
DrillHooks& TheDrillHooks();

class TDask_DrillWugon : public Tzor_Form {
public:
    TDask_DrillWugon();
    ~TDask_DrillWugon() override;

    // Closes the open practice window: the refill goes off in the role, the window is idle, the pointer
    // action and the saved activity end; it leaves the window manager at once and is freed at the next
    // queue pass (the call may come from inside one of its own handlers); the global is cleared now.
    static void CloseInstance();
    // The openers: the window is made and registered when none exists, takes the opening item (the
    // bag item that opened it, 0 otherwise) and opens.
    static TDask_DrillWugon& OpenInstance(uint16_t openingItem = 0);
    // Lists the own arts (on the special practice map only those that qualify there) and shows the
    // window; mode 0 is the player's own practice.
    void Open(int32_t mode);
    // After a reconnection, with the switch set: the refill comes back on, the list scrolls to the saved
    // offset and the saved click (scroll, x, y) is replayed when it is not at 0, 0.
    void ResumePractice(bool refillSwitch, const std::array<int32_t, 3>& savedValues);

    // Presses the window again at its last row click while its practice runs (a left press, no shift
    // keys); true when it pressed.
    bool RepeatLastClick();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The click at a given tick (MouseDown uses the frame clock).
    void Click(int32_t x, int32_t y, uint32_t nowMs);
    // The checks of one list entry and its request, once the row is chosen.
    void PractiseEntry(int32_t entry, uint32_t nowMs);

    // The refill switch on with its caption (the saved practice keeps the refill).
    void SwitchRefillOn();
    void ScrollUp();
    void ScrollDown();
    // The thumb: dragging it picks the first row its top stands for; every scroll puts it back on the row.
    void ThumbMoved();
    void PlaceThumb();
    // Progress of message 112 for an art in the list.
    void SetProgress(uint16_t art, uint16_t level, int32_t proficiency);

    int32_t mode = 0;
    int32_t count = 0;
    int32_t selected = -1;
    int32_t visibleRows = 0;
    int32_t scroll = 0;
    std::vector<std::string> names;
    std::vector<int32_t> arts, levels, proficiencies;
    uint32_t lastRequestMs = 0;
    bool requested = false;  // a request went out (the 5-second pause applies)
    std::string refillCaption;
    int16_t lastArt = 0;
    // Clear while the chosen practice runs (a request went out); set when none was asked yet or the
    // player stopped it. The click point is the pointer at the last row click, which repeats the
    // practice when pressed again.
    bool idle = true;
    int32_t clickX = 0, clickY = 0;
    bool autoRefill = false;
    // The bag item whose use opened the window (0 otherwise); the request carries it and closes the window.
    uint16_t openingItem = 0;
    std::array<int32_t, 3> refillValues{};
    Tzor_ScrollButton* thumb = nullptr;

private:
    void Refuse(const std::string& gbk);
    void ToggleRefill();
    void SaveActivity();
    bool ChooseKind1(int32_t art, uint32_t nowMs);
    bool ChooseKind2(int32_t art, uint32_t nowMs);
};
