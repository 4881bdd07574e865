#pragma once
// The one window manager. It keeps the registered top-level windows in z-order (bottom first), the
// keyboard focus, the modal window, the active pop-up and pop-up list, the control under the pointer and
// the pointer position. Once a frame DrawAll runs every window's pass and the overlays above them; once a
// tick ProcessQueues applies the hides, shows and frees that handlers queued, so that no handler changes
// the window list while it is walked.
//
// Window life:
//   auto* w = new TMyForm;  adopt<TMyForm>(w);  manager.AddForm(w);  ...fill...
//   manager.SetFocus(w or one of its controls);        // shows it and brings it to the top
//   manager.SetModal(true, w);                         // dialogs
// Closing from outside its own handlers: SetModal(false, w), RemoveForm(w), delete w (its destructor
// clears its global). A window closing itself from one of its own handlers: QueueFree(w) (or QueueHide).
// Freeing any control makes the manager drop every reference it holds to it, the modal state included.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "base/hook.h"

#include "media/zor_util.h"
#include "ui/window_keeper.h"
#include "ui/zor_menu.h"

class Tzor_MenuHandler {
public:
    Tzor_MenuHandler();
    // Unregisters and frees the windows still queued for freeing.
    ~Tzor_MenuHandler();
    Tzor_MenuHandler(const Tzor_MenuHandler&) = delete;
    Tzor_MenuHandler& operator=(const Tzor_MenuHandler&) = delete;

    // Appends the window on top; neither shows nor focuses it.
    void AddForm(Tzor_GrBasic* window);
    // When registered: takes it out and drops the focus, the control under the pointer and the previous
    // one when they lie inside it; a window that is modal stops being modal.
    void RemoveForm(Tzor_GrBasic* window);
    // Returns the previous focus. The first window from the top that holds the control is shown and
    // brought to the top; the control becomes the focus even when no window holds it.
    Tzor_GrBasic* SetFocus(Tzor_GrBasic* control);
    // Focus by click on the control under the pointer (the window is brought to the top, not shown).
    void FocusControlUnderPointer();
    void SetModal(bool on, Tzor_GrBasic* window);
    void SetFormVisible(Tzor_GrBasic* window, bool on);
    // Hides the active pop-up (its flag only), makes the given one active and queues it for showing;
    // none only closes.
    void OpenPopup(Tzor_GrBasic* popup);
    void OpenPopList(Tzor_GrBasic* list);
    void QueueShow(Tzor_GrBasic* control);
    void QueueHide(Tzor_GrBasic* window);
    void QueueFree(Tzor_GrBasic* window);
    void UnqueueShow(Tzor_GrBasic* control);
    void UnqueueHide(Tzor_GrBasic* window);
    // Once a tick, from the stage controller: the queued hides, then the shows, then the frees.
    void ProcessQueues();
    // Once a frame, after the stage is drawn: every window's pass bottom to top, the notice ticker, the
    // hint after 400 ms of rest and the dragged item icon.
    void DrawAll();
    // At the start of each frame's stage drawing: when the control under the pointer changed and no left
    // drag is under way, the old one gets FireLeave and the new one FireEnter (failures swallowed); then
    // the current one becomes the previous one and the current one is cleared for the coming pass.
    void FireEnterLeave();
    void SetPointer(int32_t x, int32_t y);
    // A scene change: drops the pointer references and the focus and ends the modal state.
    void ResetInput();
    // The name of the server with this address in the program folder's "server.ini", or `name` unchanged
    // when no line matches. A missing file throws InOutError.
    void ServerNameOf(std::string_view address, std::string& name) const;

    // True when input at this control must be swallowed because a modal state is up and the control lies
    // outside the modal window; a modal state without a window swallows input at every control.
    bool IsOutsideModal(const Tzor_GrBasic* control) const;
    // Drops every reference to a control that is being freed (called from its destructor).
    void ForgetControl(const Tzor_GrBasic* control);
    // Drops an object that is being freed from the pointer records (called from its destructor).
    void ForgetObject(const Tzor_Object* object);

    bool IsRegistered(const Tzor_GrBasic* window) const { return windows.IndexOf(const_cast<Tzor_GrBasic*>(window)) >= 0; }
    int32_t WindowCount() const { return windows.Count(); }
    // The object under the pointer this frame: the scene's hit-testing draws record theirs first, then
    // the windows' pass records the topmost control over them. One field, shared with those draws.
    Tzor_Object* UnderPointer() const;
    void SetUnderPointer(Tzor_Object* object);
    Tzor_Object* PreviousUnderPointer() const { return previousUnderPointer_; }
    const std::vector<Tzor_GrBasic*>& ShowQueue() const { return showQueue_; }
    const std::vector<Tzor_GrBasic*>& HideQueue() const { return hideQueue_; }
    const std::vector<Tzor_GrBasic*>& FreeQueue() const { return freeQueue_; }

    // Button-state bits.
    static constexpr uint8_t LeftDragBit = 1;
    static constexpr uint8_t LeftDownBit = 2;
    static constexpr uint8_t RightDownBit = 4;
    // The pointer must rest longer than this before a hint shows.
    static constexpr uint32_t HintDelayMs = 400;

    Tzor_GrBasic* activePopup = nullptr;
    Tzor_GrBasic* activePopList = nullptr;
    Tzor_ZOrderList windows;  // bottom first
    uint8_t buttonState = 0;
    uint32_t lastMoveTime = 0;
    Tzor_GrBasic* focus = nullptr;
    Tzor_GrBasic* modalWindow = nullptr;
    Tzor_GrBasic* draggedControl = nullptr;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    bool modal = false;
    bool worldMapOpen = false;
    bool mazeMapOpen = false;
    uint32_t lastSceneChangeTime = 0;
    int32_t testHqScene = 0;
    int32_t testDuration = 0;
    std::string gmText;
    uint32_t gmTarget = 0;
    uint32_t gmValue = 0;
    uint8_t gmFunction = 0;
    uint8_t gmByte = 0;
    uint32_t draggedIcon = 0;
    // Keeps the pixels of windows that draw the same as last frame (see ui/window_keeper.h).
    WindowKeeper keeper;

    // The main window's input, forwarded by the stage controller (zor_menuhandler_input.cpp).
    void KeyDown(uint16_t& key, uint8_t shift);
    void KeyUp(uint16_t& key, uint8_t shift);
    void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseMove(uint8_t shift, int32_t x, int32_t y);
    void CharInput(uint8_t character);
    void DoubleClick();
    // Asked first on every key or button press; true when the stage took it (the splash leaves).
    Hook<bool()> stagePress{"Tzor_MenuHandler.stagePress"};

    // The game's routing orders, set by the composition root; unset, keys go to the focus and the pointer
    // is only followed.
    Hook<void(uint16_t& key, uint8_t shift)> routeKeyDown{"Tzor_MenuHandler.routeKeyDown"}, routeKeyUp{"Tzor_MenuHandler.routeKeyUp"};
    Hook<void(uint8_t button, uint8_t shift, int32_t x, int32_t y)> routeMouseDown{"Tzor_MenuHandler.routeMouseDown"}, routeMouseUp{"Tzor_MenuHandler.routeMouseUp"};
    Hook<void(uint8_t shift, int32_t x, int32_t y)> routeMouseMove{"Tzor_MenuHandler.routeMouseMove"};
    Hook<void(uint8_t character)> routeChar{"Tzor_MenuHandler.routeChar"};
    Hook<void()> routeDoubleClick{"Tzor_MenuHandler.routeDoubleClick"};

    // The window-layer half of a press during a mini-game: the pop-up, then the focus by click.
    void MiniGameMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    // Closes the active pop-up unless the press lies on it or one of its children; true when the press
    // was delivered and the routing is done.
    bool PopupPress(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    // The press with a suggestion list as the active pop-up: on its arrows or thumb they take it, else
    // the list closes (taking a left press on itself). The routing goes on after it either way.
    void PopupScrollClick(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    // Closes the active pop-up list on a left press outside its scroll controls; true when done.
    bool PopListPress(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    // The left-button sequence of the window layer: focus by click, bits 0 and 1, the press to the focus.
    void WindowLeftPress(uint8_t shift, int32_t x, int32_t y);

    // Hooks that the composition root sets, so the framework needs to know no concrete window.
    // Told of every modal change before it takes effect, with the window that asks (null to end).
    Hook<void(Tzor_GrBasic* window)> onSetModal{"Tzor_MenuHandler.onSetModal"};
    // Draws what lies above every window and below the pointer's hint (the notice ticker).
    Hook<void()> drawOverlay{"Tzor_MenuHandler.drawOverlay"};

private:
    void EndModal();
    Tzor_GrBasic* TopWindowHolding(const Tzor_GrBasic* control) const;

    std::vector<Tzor_GrBasic*> showQueue_;
    std::vector<Tzor_GrBasic*> hideQueue_;
    std::vector<Tzor_GrBasic*> freeQueue_;
    // The batch the queue pass is working through; a control freed meanwhile is blanked out of it.
    std::vector<Tzor_GrBasic*>* batch_ = nullptr;
    Tzor_Object* previousUnderPointer_ = nullptr;
};
