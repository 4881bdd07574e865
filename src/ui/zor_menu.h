#pragma once
// The control tree. Every control and every game window is a Tzor_GrBasic: it owns its children, keeps
// its place relative to its parent's client origin, and is drawn, hit-tested and given input by the
// window manager (ui/zor_menuhandler.h) through the virtual operations below. Tzor_Form is the base of
// every top-level window: no parent, a border, a title height, a client area and frame pieces.
//
// Per-frame pass (Update): an invisible control does nothing, not even for its children; a visible one
// draws itself, records itself as the manager's control under the pointer when the pointer lies in its
// screen rectangle, and a window then runs its children from the last added to the first. A later record
// wins, so after the pass the topmost window under the pointer holds it, and within that window the
// earliest-added child (drawn last, so on top).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "media/zor_util.h"
#include "ui/uipaint.h"

class Tzor_MenuHandler;

// The root of everything the window manager may record as the object under the pointer: controls here,
// and the characters, NPCs and items of the scene. Drawing code that records an owner passes one of these
// (as a Tzor_Object*). Freeing one makes the window manager drop it from the pointer records.
class Tzor_Object {
public:
    Tzor_Object() = default;
    Tzor_Object(const Tzor_Object&) = default;
    Tzor_Object& operator=(const Tzor_Object&) = default;
    virtual ~Tzor_Object();
};

// The layout record of controls: little-endian fields, no padding. Reading past the end, or a position,
// size or caption offset outside -32,768..32,768, throws InOutError.
class LayoutStream {
public:
    LayoutStream() = default;
    explicit LayoutStream(std::string bytes) : bytes_(std::move(bytes)) {}

    void WriteI32(int32_t v);
    void WriteU16(uint16_t v);
    void WriteU8(uint8_t v);
    void WriteBytes(std::string_view b) { bytes_.append(b); }
    int32_t ReadI32();
    uint16_t ReadU16();
    uint8_t ReadU8();
    // A length read from the stream: negative or longer than what is left throws InOutError.
    std::string ReadBytes(int32_t n);

    const std::string& Bytes() const { return bytes_; }
    size_t Position() const { return pos_; }

private:
    // Runs one checked read at the current position and moves past it; InOutError when it does not fit.
    template <class Read>
    auto Take(Read read);
    std::string bytes_;
    size_t pos_ = 0;
};

// Shift state bits passed with keys and mouse events.
enum : uint8_t {
    ShiftKey = 1,
    AltKey = 2,
    CtrlKey = 4,
    LeftButton = 8,
    RightButton = 16,
    MiddleButton = 32,
    DoubleClickFlag = 64,
};

class Tzor_GrBasic : public Tzor_Object {
public:
    using Event = std::function<void()>;

    // Joins the parent (its AddChild) when one is given.
    explicit Tzor_GrBasic(Tzor_GrBasic* parent = nullptr);
    // Frees the children from the last to the first, leaves the parent, and makes the window manager
    // drop every reference it holds to this control.
    ~Tzor_GrBasic() override { ReleaseTree(); }
    Tzor_GrBasic(const Tzor_GrBasic&) = delete;
    Tzor_GrBasic& operator=(const Tzor_GrBasic&) = delete;

    // ---- virtual operations, in the order every control class keeps ----
    virtual int32_t GetCursorId();
    // Sets the flag on this control and every descendant; hiding also clears their focused flags.
    virtual void SetVisible(bool on);
    virtual void SetCursorId(int32_t id);
    virtual void Draw() = 0;
    virtual void Update(Tzor_MenuHandler& manager) = 0;
    virtual void DrawHint() {}
    virtual void FireEnter();
    virtual void FireLeave();
    virtual void DoubleClick() {}
    virtual void MouseDown(uint8_t shift, int32_t x, int32_t y);
    virtual void MouseUp(uint8_t shift, int32_t x, int32_t y);
    virtual void RightMouseDown(uint8_t shift, int32_t x, int32_t y);
    virtual void RightMouseUp(uint8_t shift, int32_t x, int32_t y);
    // The pointer moved with the left button held on this (focused) control.
    virtual void MouseDrag(uint8_t shift, int32_t x, int32_t y);
    virtual void MouseHover() {}
    virtual void KeyDown(uint16_t& key, uint8_t shift);
    virtual void KeyUp(uint16_t& key, uint8_t shift);
    virtual void LoadFromStream(LayoutStream& s);
    virtual void SaveToStream(LayoutStream& s);
    virtual void AddChild(Tzor_GrBasic* control);
    // Stores all four as given, negatives included.
    virtual void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight);
    // True for none, for this control and for any descendant.
    virtual bool Contains(const Tzor_GrBasic* control) const;
    // Another window takes the modal state this one holds. A dialog that must not stay open unanswered
    // hides itself and answers its own Cancel; the default keeps the window as it is.
    virtual void GiveWayToModal(Tzor_MenuHandler& /*manager*/) {}
    // True when this control's pass draws through the painter only (never on a surface itself) and leaves
    // the same picture for the same calls: its drawing may then be recorded and kept. A kind says so only
    // for itself (see OnlyKind); a kind derived from it draws its own way until it says so too.
    virtual bool DrawsThroughPainterOnly() const { return false; }

    // ---- plain operations ----
    void RemoveChild(Tzor_GrBasic* child);
    UiRect GetBoundsRect() const { return {left, top, left + width, top + height}; }
    // Negative values become 0.
    void SetLeft(int32_t v) { left = v < 0 ? 0 : v; }
    void SetTop(int32_t v) { top = v < 0 ? 0 : v; }
    void SetWidth(int32_t v) { width = v < 0 ? 0 : v; }
    void SetHeight(int32_t v) { height = v < 0 ? 0 : v; }
    void SetBackColor(uint16_t c) { backColor = c; }
    void SetFontColor(uint16_t c) { fontColor = c; }
    void SetEnabled(bool on) { enabled = on; }
    void SetShowHint(bool on) { showHint = on; }
    void SetHint(std::string text) { hint = std::move(text); }
    void SetCaption(std::string text) { caption = std::move(text); }
    // Clearing the flag also clears it on the direct children (not deeper).
    void SetFocused(bool on);

    Tzor_GrBasic* Parent() const { return parent_; }
    int32_t ChildCount() const { return children_.Count(); }
    Tzor_GrBasic* Child(int32_t index) const { return children_.Items(index); }
    // The parent's client origin: a window's (left + border, top + border + title height), any other
    // parent's own screen corner; (0, 0) without a parent.
    UiPoint Origin() const;
    // The control's rectangle on the screen.
    UiRect ScreenRect() const;
    // Makes this control the manager's control under the pointer when the pointer lies in its rectangle.
    void RecordWhenUnderPointer(Tzor_MenuHandler& manager);
    // This control and every child, however deep, draw through the painter only.
    bool TreeDrawsThroughPainterOnly() const;

    // ---- fields ----
    int32_t picture = 0;      // UI picture number; -1 (a missing name) means no picture
    uint8_t drawMode = 0;     // keyed flag handed to the text renderer for the caption
    int32_t borderWidth = 0;  // windows: the frame width around the client area
    int32_t id = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t backColor = 0;
    uint16_t fontColor = 0;
    bool enabled = false;
    bool showHint = false;
    bool visible = false;
    bool focused = false;
    int32_t cursorId = 0;  // pointer picture shown while the pointer rests here
    std::array<uint8_t, 4> extra{};
    std::string hint;
    std::string caption;
    int32_t captionX = 0;
    int32_t captionY = 0;
    uint16_t captionColor = 0;
    Event OnEnter;
    Event OnLeave;

protected:
    Tzor_ZOrderList children_;

private:
    // The destructor's work, out of line with the rest of the tree's code.
    void ReleaseTree();
    Tzor_GrBasic* parent_ = nullptr;
    friend class Tzor_MenuHandler;
};

// For DrawsThroughPainterOnly: true for the kind K itself, false for any kind derived from it.
template <class K> bool OnlyKind(const Tzor_GrBasic& control) { return typeid(control) == typeid(K); }

// Frame pieces by style; the names are looked up in the UI picture cache.
class Tzor_Form : public Tzor_GrBasic {
public:
    // A window without parent, with the standard frame pieces.
    Tzor_Form();

    void Draw() override {}
    // The per-frame pass: when visible, draw, record itself under the pointer, then run the children.
    void Update(Tzor_MenuHandler& manager) override;
    // The base record followed by the child count and, per child, its kind and its record.
    void LoadFromStream(LayoutStream& s) override;
    void SaveToStream(LayoutStream& s) override;
    void AddChild(Tzor_GrBasic* control) override;

    virtual UiPoint GetClientOrigin() const;
    virtual UiRect GetClientRect() const;
    // A child memo calls this when its first visible line changes.
    virtual void ChildChanged() {}

    void SetBorderWidth(int32_t n) { borderWidth = n < 0 ? 0 : n; }
    void UseFrameStyle2();
    void UseFrameStyle3();

    int32_t titleHeight = 0;
    std::array<int32_t, 9> framePieces{};

    // Layout record kinds of children.
    static constexpr int32_t LabelKind = 1;
    static constexpr int32_t EditorKind = 2;

protected:
    // The children's passes, from the last added to the first added.
    void UpdateChildren(Tzor_MenuHandler& manager);
};
