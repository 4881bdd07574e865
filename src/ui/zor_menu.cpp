/*
 * Implements the control tree that windows are built from: ownership and teardown, positions, the
 * per-frame pass, and layout records. Ownership follows parent_, and a dying control takes itself
 * out of its parent's list and the window manager's references. Positions are relative to the
 * parent and become screen coordinates by walking up to the nearest form. Saving and loading must
 * keep the same field order, since the record carries no field names.
 */
#include "ui/zor_menu.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

// Controls were already dropped by ReleaseTree when this runs; for other objects this is where the
// pointer records let go of them.
Tzor_Object::~Tzor_Object() {
    if (auto* manager = find<Tzor_MenuHandler>()) manager->ForgetObject(this);
}

// ---- LayoutStream -------------------------------------------------------------------------------------

void LayoutStream::WriteI32(int32_t v) { bytes::PutI32(bytes_, v); }
void LayoutStream::WriteU16(uint16_t v) { bytes::PutU16(bytes_, v); }
void LayoutStream::WriteU8(uint8_t v) { bytes::PutU8(bytes_, v); }

template <class Read>
auto LayoutStream::Take(Read read) {
    // The read works on a cursor of its own, so pos_ changes only after the overrun check: with 3
    // bytes left, ReadI32 throws and a later ReadU8 still gets the first of them.
    bytes::Cursor in(bytes_, pos_);
    auto value = read(in);
    // A record cut short is a damaged file: nothing of it is taken, and the position stays where it was.
    if (in.Overrun()) throw InOutError("layout stream ends early");
    pos_ = in.Offset();
    return value;
}

int32_t LayoutStream::ReadI32() {
    return Take([](bytes::Cursor& in) { return in.I32(); });
}

uint16_t LayoutStream::ReadU16() {
    return Take([](bytes::Cursor& in) { return in.U16(); });
}

uint8_t LayoutStream::ReadU8() {
    return Take([](bytes::Cursor& in) { return in.U8(); });
}

std::string LayoutStream::ReadBytes(int32_t n) {
    // This must come before the cast to size_t, which would turn -1 into a huge count.
    if (n < 0) throw InOutError("negative length in layout stream");
    return Take([n](bytes::Cursor& in) { return std::string(in.Bytes(static_cast<size_t>(n))); });
}

// ---- Tzor_GrBasic -------------------------------------------------------------------------------------

Tzor_GrBasic::Tzor_GrBasic(Tzor_GrBasic* parent) {
    if (parent) parent->AddChild(this);
}

void Tzor_GrBasic::ReleaseTree() {
    // Each child leaves this list as it goes.
    while (children_.Count() > 0) {
        Tzor_GrBasic* child = children_.Items(children_.Count() - 1);
        if (child->parent_ == this) {
            // The child's own destructor calls RemoveChild on this control, which is what shortens
            // the list and ends the loop.
            delete child;
        } else {
            // A control since handed to another parent through AddChild belongs to that parent, so
            // it is unlisted here and not freed.
            children_.Delete(children_.Count() - 1);
        }
    }
    if (parent_) parent_->RemoveChild(this);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->ForgetControl(this);
}

int32_t Tzor_GrBasic::GetCursorId() { return cursorId; }

void Tzor_GrBasic::SetVisible(bool on) {
    visible = on;
    if (!on) focused = false;
    for (int32_t i = 0; i < children_.Count(); ++i) children_.Items(i)->SetVisible(on);
}

void Tzor_GrBasic::SetCursorId(int32_t aId) { cursorId = aId; }

void Tzor_GrBasic::FireEnter() {
    if (OnEnter) OnEnter();
}

void Tzor_GrBasic::FireLeave() {
    if (OnLeave) OnLeave();
}

void Tzor_GrBasic::MouseDown(uint8_t, int32_t, int32_t) {}
void Tzor_GrBasic::MouseUp(uint8_t, int32_t, int32_t) {}
void Tzor_GrBasic::RightMouseDown(uint8_t, int32_t, int32_t) {}
void Tzor_GrBasic::RightMouseUp(uint8_t, int32_t, int32_t) {}
void Tzor_GrBasic::MouseDrag(uint8_t, int32_t, int32_t) {}
void Tzor_GrBasic::KeyDown(uint16_t&, uint8_t) {}
void Tzor_GrBasic::KeyUp(uint16_t&, uint8_t) {}

namespace {
// No surface reaches past 32,768 pixels, so a position, size or caption offset beyond it is a damaged
// record; refusing it also keeps every sum of them the controls make (right edges, screen rectangles,
// alignment) inside int32.
constexpr int32_t LayoutCoordinateLimit = 32768;

int32_t ReadCoordinate(LayoutStream& s) {
    const int32_t v = s.ReadI32();
    if (v < -LayoutCoordinateLimit || v > LayoutCoordinateLimit)
        throw InOutError("position or size out of range in layout stream");
    return v;
}
}  // namespace

void Tzor_GrBasic::LoadFromStream(LayoutStream& s) {
    id = s.ReadI32();
    left = ReadCoordinate(s);
    top = ReadCoordinate(s);
    width = ReadCoordinate(s);
    height = ReadCoordinate(s);
    captionX = ReadCoordinate(s);
    captionY = ReadCoordinate(s);
    cursorId = s.ReadI32();
    for (auto& b : extra) b = s.ReadU8();
    backColor = s.ReadU16();
    fontColor = s.ReadU16();
    captionColor = s.ReadU16();
    caption = s.ReadBytes(s.ReadI32());
    showHint = s.ReadU8() != 0;
    // Without the flag the record has no hint text, and the control keeps the hint it had.
    if (showHint) hint = s.ReadBytes(s.ReadI32());
}

// The fields before the caption length take 42 bytes; with the length, caption and hint flag, an
// empty caption without a hint makes 47 bytes and "OK" makes 49. Visibility, focus and the enabled
// flag are not in the record.
void Tzor_GrBasic::SaveToStream(LayoutStream& s) {
    s.WriteI32(id);
    s.WriteI32(left);
    s.WriteI32(top);
    s.WriteI32(width);
    s.WriteI32(height);
    s.WriteI32(captionX);
    s.WriteI32(captionY);
    s.WriteI32(cursorId);
    for (auto b : extra) s.WriteU8(b);
    s.WriteU16(backColor);
    s.WriteU16(fontColor);
    s.WriteU16(captionColor);
    s.WriteI32(static_cast<int32_t>(caption.size()));
    s.WriteBytes(caption);
    s.WriteU8(showHint ? 1 : 0);
    if (showHint) {
        s.WriteI32(static_cast<int32_t>(hint.size()));
        s.WriteBytes(hint);
    }
}

void Tzor_GrBasic::AddChild(Tzor_GrBasic* control) {
    if (!control) return;
    children_.Add(control);
    control->parent_ = this;
}

void Tzor_GrBasic::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    left = aLeft;
    top = aTop;
    width = aWidth;
    height = aHeight;
}

bool Tzor_GrBasic::Contains(const Tzor_GrBasic* control) const {
    // Null counts as contained, so callers that mean a real control test for null first, as
    // RemoveForm does with focus.
    if (!control || control == this) return true;
    for (int32_t i = 0; i < children_.Count(); ++i)
        if (children_.Items(i)->Contains(control)) return true;
    return false;
}

void Tzor_GrBasic::RemoveChild(Tzor_GrBasic* child) {
    // The parent link is cleared only while it still points here, so a control that has moved to
    // another parent keeps its new one.
    if (children_.Remove(child) >= 0 && child->parent_ == this) child->parent_ = nullptr;
}

void Tzor_GrBasic::SetFocused(bool on) {
    focused = on;
    if (!on)
        for (int32_t i = 0; i < children_.Count(); ++i) children_.Items(i)->focused = false;
}

UiPoint Tzor_GrBasic::Origin() const {
    if (!parent_) return {};
    // The walk ends at a form, whose own position is already in screen coordinates. With a form at
    // (100, 50), border 4 and title height 20, a child's origin is (104, 74); a control inside a
    // child placed at (10, 10) gets (114, 84).
    if (auto* form = dynamic_cast<const Tzor_Form*>(parent_)) return form->GetClientOrigin();
    const UiPoint o = parent_->Origin();
    return {o.x + parent_->left, o.y + parent_->top};
}

UiRect Tzor_GrBasic::ScreenRect() const {
    const UiPoint o = Origin();
    return {o.x + left, o.y + top, o.x + left + width, o.y + top + height};
}

void Tzor_GrBasic::RecordWhenUnderPointer(Tzor_MenuHandler& manager) {
    if (ScreenRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
}

bool Tzor_GrBasic::TreeDrawsThroughPainterOnly() const {
    if (!DrawsThroughPainterOnly()) return false;
    for (int32_t i = 0; i < children_.Count(); ++i) {
        const Tzor_GrBasic* child = children_.Items(i);
        if (child && !child->TreeDrawsThroughPainterOnly()) return false;
    }
    return true;
}

// ---- Tzor_Form ----------------------------------------------------------------------------------------

namespace {
// A null name leaves its slot untouched, so the ninth piece is still 0 after the constructor. The
// place in the list decides the slot, not the number in the name.
void LoadPieces(std::array<int32_t, 9>& pieces, const std::array<const char*, 9>& names) {
    for (size_t i = 0; i < pieces.size(); ++i)
        if (names[i]) pieces[i] = Painter().FindPic(names[i]);
}
}  // namespace

Tzor_Form::Tzor_Form() : Tzor_GrBasic(nullptr) {
    LoadPieces(framePieces, {"brd001", "brd003", "brd005", "brd007", "brd002", "brd004", "brd006", "brd008", nullptr});
}

void Tzor_Form::UseFrameStyle2() {
    LoadPieces(framePieces, {"brd201", "brd202", "brd203", "brd204", "brd205", "brd206", "brd207", "brd208", "brd211"});
}

void Tzor_Form::UseFrameStyle3() {
    LoadPieces(framePieces, {"brd301", "brd302", "brd304", "brd303", "brd305", "brd308", "brd307", "brd306", "brd309"});
}

void Tzor_Form::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The form paints before its children so that they lie over it, and records itself first so
    // that a child under the pointer replaces it.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tzor_Form::UpdateChildren(Tzor_MenuHandler& manager) {
    // Indexes are re-checked each step: a child's pass must not walk off a list that changed under it.
    for (int32_t i = children_.Count() - 1; i >= 0; --i) {
        if (i >= children_.Count()) continue;
        if (Tzor_GrBasic* child = children_.Items(i)) child->Update(manager);
    }
}

void Tzor_Form::AddChild(Tzor_GrBasic* control) { Tzor_GrBasic::AddChild(control); }

UiPoint Tzor_Form::GetClientOrigin() const { return {left + borderWidth, top + borderWidth + titleHeight}; }

UiRect Tzor_Form::GetClientRect() const {
    return {left + borderWidth, top + borderWidth + titleHeight, left + width - borderWidth, top + height - borderWidth};
}

void Tzor_Form::SaveToStream(LayoutStream& s) {
    Tzor_GrBasic::SaveToStream(s);
    s.WriteI32(children_.Count());
    for (int32_t i = 0; i < children_.Count(); ++i) {
        Tzor_GrBasic* child = children_.Items(i);
        // The kind goes ahead of the record because the loader must know which class to make
        // before it reads the fields. A class derived from label or editor is saved under that
        // base's kind.
        if (dynamic_cast<Tzor_Label*>(child)) {
            s.WriteI32(LabelKind);
        } else if (dynamic_cast<Tzor_Editor*>(child)) {
            s.WriteI32(EditorKind);
        } else {
            throw GeneralError("layout stream: child kind not supported");
        }
        child->SaveToStream(s);
    }
}

void Tzor_Form::LoadFromStream(LayoutStream& s) {
    Tzor_GrBasic::LoadFromStream(s);
    const int32_t count = s.ReadI32();
    if (count < 0) throw InOutError("negative child count in layout stream");
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = s.ReadI32();
        Tzor_GrBasic* child = nullptr;
        // The constructor adds the child to this form, so if the child's load throws, the form
        // still owns and frees it. Children already present stay, and loaded ones join them.
        if (kind == LabelKind) child = new Tzor_Label(this);
        else if (kind == EditorKind) child = new Tzor_Editor(this);
        else throw GeneralError("layout stream: child kind not supported");
        child->LoadFromStream(s);
    }
}
