#include "ui/zor_menuhandler.h"
#include "ui/form_instance.h"

#include <algorithm>
#include <fstream>
#include <unordered_set>

#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "base/errors.h"
#include "base/global.h"
#include "base/server_list.h"
#include "base/frametick.h"
#include "ui/zor_cursor.h"

namespace {

void Blank(std::vector<Tzor_GrBasic*>& list, const Tzor_GrBasic* control) {
    std::replace(list.begin(), list.end(), const_cast<Tzor_GrBasic*>(control), static_cast<Tzor_GrBasic*>(nullptr));
}

void EraseAll(std::vector<Tzor_GrBasic*>& list, const Tzor_GrBasic* control) {
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
}

bool Holds(const Tzor_GrBasic* window, const Tzor_Object* object) {
    auto* control = dynamic_cast<const Tzor_GrBasic*>(object);
    return control && window->Contains(control);
}

}  // namespace

// The hit-testing draws store their owner as a plain pointer; every owner is a Tzor_Object.
Tzor_Object* Tzor_MenuHandler::UnderPointer() const { return static_cast<Tzor_Object*>(ObjectUnderPointer); }

void Tzor_MenuHandler::SetUnderPointer(Tzor_Object* object) { ObjectUnderPointer = object; }

Tzor_MenuHandler::Tzor_MenuHandler() { ObjectUnderPointer = nullptr; }

Tzor_MenuHandler::~Tzor_MenuHandler() {
    ObjectUnderPointer = nullptr;
    // Some windows may be queued twice; each is freed once.
    std::unordered_set<Tzor_GrBasic*> freed;
    for (Tzor_GrBasic* w : freeQueue_) {
        if (!w || !freed.insert(w).second) continue;
        windows.Remove(w);
        delete w;
    }
}

void Tzor_MenuHandler::AddForm(Tzor_GrBasic* window) {
    if (window) windows.Add(window);
}

void Tzor_MenuHandler::RemoveForm(Tzor_GrBasic* window) {
    if (!window || windows.Remove(window) < 0) return;
    if (focus && window->Contains(focus)) focus = nullptr;
    if (Holds(window, UnderPointer())) SetUnderPointer(nullptr);
    if (Holds(window, previousUnderPointer_)) previousUnderPointer_ = nullptr;
    // An unregistered window can no longer take the input that a modal state keeps for it.
    if (modalWindow && window->Contains(modalWindow)) EndModal();
}

Tzor_GrBasic* Tzor_MenuHandler::TopWindowHolding(const Tzor_GrBasic* control) const {
    for (int32_t i = windows.Count() - 1; i >= 0; --i) {
        Tzor_GrBasic* w = windows.Items(i);
        if (w && w->Contains(control)) return w;
    }
    return nullptr;
}

namespace {

// Brings the window to the top, then the window holding the modal state above it when that is another
// one: covered, its buttons could not be pressed, and every press elsewhere is swallowed while it is
// modal. A window raised while a message box is up so goes beneath the box. The open pop-up and pop-up
// list stay on top: they take their presses before the modal state is asked, and a modal window's own
// drop-downs are such lists.
void RaiseBeneathModal(Tzor_MenuHandler& m, Tzor_GrBasic* window) {
    m.windows.BringToTop(m.windows.IndexOf(window));
    if (!m.modal || !m.modalWindow || window->Contains(m.modalWindow)) return;
    if (window == m.activePopup || window == m.activePopList) return;
    for (int32_t i = m.windows.Count() - 1; i >= 0; --i) {
        Tzor_GrBasic* holder = m.windows.Items(i);
        if (!holder || !holder->Contains(m.modalWindow)) continue;
        if (holder != window) m.windows.BringToTop(i);
        return;
    }
}

}  // namespace

Tzor_GrBasic* Tzor_MenuHandler::SetFocus(Tzor_GrBasic* control) {
    Tzor_GrBasic* previous = focus;
    if (control == focus) return previous;
    if (focus) focus->SetFocused(false);
    if (control) {
        if (Tzor_GrBasic* w = TopWindowHolding(control)) {
            w->SetVisible(true);
            RaiseBeneathModal(*this, w);
            control->SetFocused(true);
        }
    }
    focus = control;
    return previous;
}

void Tzor_MenuHandler::FocusControlUnderPointer() {
    auto* control = dynamic_cast<Tzor_GrBasic*>(UnderPointer());
    if (UnderPointer() && UnderPointer() == focus) return;
    if (focus) focus->SetFocused(false);
    if (!control) {
        // Nothing under the pointer, or a scene object: no control takes the keys.
        focus = nullptr;
        return;
    }
    if (Tzor_GrBasic* w = TopWindowHolding(control)) {
        RaiseBeneathModal(*this, w);
        control->SetFocused(true);
        focus = control;
    }
}

void Tzor_MenuHandler::SetModal(bool on, Tzor_GrBasic* window) {
    // The window holding the modal state gives way to another one. A dialog asking again keeps it: it
    // answers its own earlier question before it asks.
    if (on && modal && modalWindow && modalWindow != window) modalWindow->GiveWayToModal(*this);
    if (onSetModal) onSetModal(window);

    const bool newHolder = on && window && !(modal && modalWindow == window);
    modal = on;
    modalWindow = on ? window : nullptr;
    // The window taking the modal state comes on top, above the one that held it: a dialog focuses its
    // button (and so is raised beneath the asking window) before it takes the modal state. A window that
    // asks again while it holds the state (some do every frame, from their drawing) keeps the order.
    if (newHolder)
        if (Tzor_GrBasic* holder = TopWindowHolding(window)) windows.BringToTop(windows.IndexOf(holder));
}

void Tzor_MenuHandler::EndModal() {
    modal = false;
    modalWindow = nullptr;
}

void Tzor_MenuHandler::SetFormVisible(Tzor_GrBasic* window, bool on) {
    if (!window) return;
    if (IsRegistered(window)) window->SetVisible(on);
    if (on) return;
    if (focus && window->Contains(focus)) {
        focus = nullptr;
        window->focused = false;
    }
    if (UnderPointer() == window) SetUnderPointer(nullptr);
    if (modalWindow == window) EndModal();
}

void Tzor_MenuHandler::OpenPopup(Tzor_GrBasic* popup) {
    if (activePopup) activePopup->visible = false;
    activePopup = popup;
    if (popup) QueueShow(popup);
}

void Tzor_MenuHandler::OpenPopList(Tzor_GrBasic* list) {
    if (activePopList) activePopList->visible = false;
    activePopList = list;
    if (list) QueueShow(list);
}

void Tzor_MenuHandler::QueueShow(Tzor_GrBasic* control) { showQueue_.push_back(control); }
void Tzor_MenuHandler::QueueHide(Tzor_GrBasic* window) { hideQueue_.push_back(window); }
void Tzor_MenuHandler::QueueFree(Tzor_GrBasic* window) { freeQueue_.push_back(window); }
void Tzor_MenuHandler::UnqueueShow(Tzor_GrBasic* control) { EraseAll(showQueue_, control); }
void Tzor_MenuHandler::UnqueueHide(Tzor_GrBasic* window) { EraseAll(hideQueue_, window); }

void Tzor_MenuHandler::ProcessQueues() {
    // Each queue is taken as a batch: what the entries queue meanwhile waits for the next tick, and a
    // control freed meanwhile is blanked out of the batch by ForgetControl.
    std::vector<Tzor_GrBasic*> batch;

    batch.swap(hideQueue_);
    batch_ = &batch;
    for (size_t i = 0; i < batch.size(); ++i)
        if (batch[i]) SetFormVisible(batch[i], false);
    batch.clear();

    batch.swap(showQueue_);
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!batch[i]) continue;
        SetFocus(batch[i]);
        if (batch[i]) batch[i]->SetVisible(true);
    }
    batch.clear();

    batch.swap(freeQueue_);
    for (size_t i = 0; i < batch.size(); ++i) {
        Tzor_GrBasic* w = batch[i];
        if (!w) continue;
        RemoveForm(w);
        delete w;  // blanks any later entry of the same window
    }
    batch_ = nullptr;
}

void Tzor_MenuHandler::DrawAll() {
    // The overlay lies over every window and draws through the painter: the keeper records it with them.
    if (drawOverlay) keeper.DrawWindows(*this, [this] { drawOverlay(); });
    else keeper.DrawWindows(*this);

    auto* cursor = find<Tzor_Cursor>();
    const bool carrying = cursor && cursor->carrying;
    if (!activePopup && FrameTick - lastMoveTime > HintDelayMs && !carrying) {
        auto* control = dynamic_cast<Tzor_GrBasic*>(UnderPointer());
        if (control && control->showHint) control->DrawHint();
    }

    // Only the item pictures of the shortcut bar, the bag and the equipment leave an icon number here
    // while they are dragged.
    if (draggedControl && draggedIcon != 0) Painter().DrawItemIcon(pointerX - 18, pointerY - 18, draggedIcon, true);
    draggedIcon = 0;
}

void Tzor_MenuHandler::FireEnterLeave() {
    if (UnderPointer() != previousUnderPointer_ && !(buttonState & LeftDragBit)) {
        if (auto* old = dynamic_cast<Tzor_GrBasic*>(previousUnderPointer_)) {
            try {
                old->FireLeave();
            } catch (const std::exception&) {
            }
        }
        if (auto* now = dynamic_cast<Tzor_GrBasic*>(UnderPointer())) {
            try {
                now->FireEnter();
            } catch (const std::exception&) {
            }
        }
    }
    previousUnderPointer_ = UnderPointer();
    SetUnderPointer(nullptr);
}

void Tzor_MenuHandler::SetPointer(int32_t x, int32_t y) {
    if (x != pointerX || y != pointerY) lastMoveTime = FrameTick;
    pointerX = x;
    pointerY = y;
}

void Tzor_MenuHandler::ResetInput() {
    previousUnderPointer_ = nullptr;
    SetUnderPointer(nullptr);
    if (focus) focus->SetFocused(false);
    focus = nullptr;
    EndModal();
}

void Tzor_MenuHandler::ServerNameOf(std::string_view address, std::string& name) const {
    const std::vector<ServerListEntry> list = LoadServerList(ProgramRoot());
    if (const ServerListEntry* entry = FindServerByAddress(list, address)) name = entry->name;
}

bool Tzor_MenuHandler::IsOutsideModal(const Tzor_GrBasic* control) const {
    if (!modal || !control) return false;
    return !modalWindow || !modalWindow->Contains(control);
}

void Tzor_MenuHandler::ForgetControl(const Tzor_GrBasic* control) {
    if (!control) return;
    windows.Remove(const_cast<Tzor_GrBasic*>(control));
    if (focus == control) focus = nullptr;
    if (modalWindow == control) EndModal();
    if (activePopup == control) activePopup = nullptr;
    if (activePopList == control) activePopList = nullptr;
    if (draggedControl == control) draggedControl = nullptr;
    ForgetObject(control);
    Blank(showQueue_, control);
    Blank(hideQueue_, control);
    Blank(freeQueue_, control);
    if (batch_) Blank(*batch_, control);
}

void Tzor_MenuHandler::ForgetObject(const Tzor_Object* object) {
    if (!object) return;
    if (UnderPointer() == object) SetUnderPointer(nullptr);
    if (previousUnderPointer_ == object) previousUnderPointer_ = nullptr;
}

namespace {
std::vector<void (*)()>& FormInstanceFreers() {
    static std::vector<void (*)()> freers;
    return freers;
}
}  // namespace

void FreeWithFormInstances(void (*free)()) { FormInstanceFreers().push_back(free); }

void FreeFormInstances() {
    // The kinds in the reverse order of their first making.
    const auto& freers = FormInstanceFreers();
    for (auto it = freers.rbegin(); it != freers.rend(); ++it) (*it)();
}
