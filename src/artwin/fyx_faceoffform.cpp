/*
 * Runs three modal windows in which the player picks two codes, sees them in an animated preview
 * and sends the choice. The shared base owns the arrows, thumbs and pose timing; each window
 * supplies the code ranges, the preview and what confirming or cancelling does. OpenInstance
 * reuses or creates the window, and Open stores the codes before it sets arrows and thumbs from
 * them. Afterwards an arrow step or a thumb drag changes the code and brings the other control
 * into line, and the next Draw shows the result.
 */
#include "artwin/fyx_faceoffform.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "hud/hud_button.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_manmanager.h"

namespace {

// The limits min and max are positions of the thumb's left edge inside the window; both tracks
// give it 51 pixels of travel.
struct ThumbTrack {
    int32_t x, y, min, max;
};
constexpr ThumbTrack Tracks[2] = {{87, 286, 87, 138}, {248, 317, 248, 299}};
// The last two numbers are a width and a height, although the constructor reads them through the
// fields right and bottom.
constexpr UiRect PreviousArrows[2] = {{62, 287, 20, 18}, {223, 318, 20, 18}};
constexpr UiRect NextArrows[2] = {{165, 287, 20, 18}, {326, 318, 20, 16}};

// Null while there is no manager or no own character, so callers test the result.
const Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

// The figure the sprite composer draws, facing the player at the window's preview point.
void DrawLook(const Tzor_Form& w, int32_t figure, uint8_t pose, uint8_t frame) {
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    RoleLooks looks;
    looks.model = figure;
    looks.action = pose;
    looks.direction = 4;
    looks.frame = frame;
    composer->DrawRoleToSurface(w.left + 285, w.top + 238, false, looks, PicRect{}, platform::BackSurface().View(), nullptr);
}

void DrawPortrait(const Tzor_Form& w, int32_t set, int32_t group, int32_t frame) {
    if (auto* pictures = find<Tzor_CachePicDB>())
        Painter().DrawPic(pictures->GetFramePic(set, group, frame), w.left + 65, w.top + 142, true);
}

// Faces from 128 on use picture set 1 with frames counted from 1, so 128 is frame 1 and 132 is
// frame 5. Lower faces are their own frame number in set 0.
void PortraitOf(const Tzor_Form& w, int32_t face) {
    if (face >= 128) DrawPortrait(w, 1, 0, face - 127);
    else DrawPortrait(w, 0, 0, face);
}

// A form is added to the menu handler just once, when it is created. The window's destructor must
// call forget, or find would go on returning a destroyed object.
template <class W> W& Instance() {
    W* w = find<W>();
    if (!w) {
        w = new W;
        adopt<W>(w);
        if (auto* m = Manager()) m->AddForm(w);
    }
    return *w;
}

}  // namespace

// ---- the shared layout and steps ----------------------------------------------------------------------

FaceOffWindow::FaceOffWindow(int32_t aLeft, int32_t aTop) {
    SetBounds(aLeft, aTop, 410, 476);
    visible = true;
    background = Painter().FindPic("cfc001");
    for (int32_t c = 0; c < 2; ++c) {
        const UiRect p = PreviousArrows[c], n = NextArrows[c];
        // The handlers capture c by value because they run long after the loop has ended.
        previousArrow[c] = MakeHudButton(this, p.left, p.top, p.right, p.bottom, "new007", [this, c] { Previous(c); });
        nextArrow[c] = MakeHudButton(this, n.left, n.top, n.right, n.bottom, "new008", [this, c] { Next(c); });
        // A starting state only; Open calls SetArrows once the codes are known.
        previousArrow[c]->SetEnabled(false);
        auto* t = new Tzor_ScrollButton(this);
        t->orientation = Tzor_ScrollButton::Horizontal;
        t->SetBounds(Tracks[c].x, Tracks[c].y, 24, 20);
        t->SetMinPos(Tracks[c].min);
        t->SetMaxPos(Tracks[c].max);
        t->picture = Painter().FindPic("new009");
        t->visible = t->enabled = true;
        // Dragging changes the code but leaves the thumb where the pointer put it; releasing moves
        // it to the exact place of the chosen code.
        t->OnMove = [this, c] { ThumbMoved(c); };
        t->OnRelease = [this, c] { PlaceThumb(c); };
        thumb[c] = t;
    }
    confirmButton = MakeHudButton(this, 100, 376, 56, 30, "Saf001", [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 251, 376, 56, 30, "Saf002", [this] { Cancel(); });
}

void FaceOffWindow::ShowModal() {
    SetVisible(true);
    if (auto* m = Manager()) {
        // Withdraws a hide that an earlier Cancel may have queued, which could otherwise still
        // hide the reopened window.
        m->UnqueueHide(this);
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Compares the code with both ends of its range; a range of one code disables both arrows.
void FaceOffWindow::SetArrows(int32_t c) {
    const FaceOffRange r = RangeOf(c, Code(c));
    previousArrow[c]->SetEnabled(Code(c) != r.first);
    nextArrow[c]->SetEnabled(Code(c) != r.last);
}

void FaceOffWindow::Step(int32_t c, int32_t delta) {
    int32_t& code = Code(c);
    const FaceOffRange r = RangeOf(c, code);
    // A step never leaves the range: the sex of the look stays, and no code outside the set appears.
    if ((delta > 0 && code >= r.last) || (delta < 0 && code <= r.first)) {
        (delta > 0 ? nextArrow : previousArrow)[c]->SetEnabled(false);
        return;
    }
    int32_t next = code + delta;
    // Passes over figures 5 and 131 in the direction of the step, so 4 goes up to 6 and 6 goes
    // down to 4. The clamp below covers a skip that would leave the range.
    if (c == Figure && SkipsFigures() && (next == 5 || next == 131)) next += delta;
    code = std::clamp(next, r.first, r.last);
    (delta > 0 ? nextArrow : previousArrow)[c]->SetEnabled(code != (delta > 0 ? r.last : r.first));
    (delta > 0 ? previousArrow : nextArrow)[c]->SetEnabled(true);
    PlaceThumb(c);
}

void FaceOffWindow::Next(int32_t c) { Step(c, 1); }
void FaceOffWindow::Previous(int32_t c) { Step(c, -1); }

// Turns the thumb position into a code within the range the current code lies in, so a drag cannot
// cross from the low codes to the high ones. With range 1..8 on the first track, x = 112 gives 1 +
// 25 * 7 / 51 = 4. The division rounds down, so the last code needs the thumb at the very end.
void FaceOffWindow::ThumbMoved(int32_t c) {
    int32_t& code = Code(c);
    const FaceOffRange r = RangeOf(c, code);
    const int32_t m = Tracks[c].min, M = Tracks[c].max;
    const int32_t x = std::clamp(thumb[c]->left, m, M);
    code = r.first + (x - m) * (r.last - r.first) / (M - m);
    // A drag has no step direction to follow, so a skipped figure falls back to the one below it.
    if (c == Figure && SkipsFigures()) {
        if (code == 5) code = 4;
        if (code == 131) code = 130;
    }
    SetArrows(c);
}

// Spreads the codes evenly over the track: code 4 of 1..8 on the first track lands at 87 + 51 * 3
// / 7 = 108. A range of one code stays at the start, which also avoids dividing by zero.
void FaceOffWindow::PlaceThumb(int32_t c) {
    const FaceOffRange r = RangeOf(c, Code(c));
    const int32_t m = Tracks[c].min, M = Tracks[c].max;
    const int32_t span = r.last - r.first;
    thumb[c]->left = span > 0 ? m + (M - m) * (Code(c) - r.first) / span : m;
}

// Advances one frame when more than 100 ticks have passed, and cycles the pose from 2 to one of
// 4..6, then 3, then 2 again. Figures with long poses hold 2 and 3 for 12 frames and 4..6 for 15;
// the others change on the seventh frame and always use 4.
void FaceOffWindow::AnimationStep() {
    if (FrameTick - lastStep <= 100) return;
    ++frameCounter;
    const uint8_t before = pose;
    if (LongPoses()) {
        if (pose == 2 && frameCounter == 12) pose = static_cast<uint8_t>(4 + ClientRandom(3));
        else if (pose == 3 && frameCounter == 12) pose = 2;
        else if (pose >= 4 && pose <= 6 && frameCounter == 15) pose = 3;
    } else if (frameCounter > 6) {
        if (pose == 2) pose = 4;
        else if (pose == 3) pose = 2;
        else if (pose >= 4 && pose <= 6) pose = 3;
    }
    // The counter is also the frame number handed to the sprite composer, so a new pose has to
    // start at 0.
    if (pose != before) frameCounter = 0;
    lastStep = FrameTick;
}

void FaceOffWindow::Draw() {
    Painter().DrawPic(background, left, top, true);
    // Runs before the preview so that a pose change and its reset frame are drawn together.
    AnimationStep();
    DrawPreview();
}

// A hidden window neither draws, animates nor updates its children.
void FaceOffWindow::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- Tfyx_FaceOffForm ---------------------------------------------------------------------------------

Tfyx_FaceOffForm::Tfyx_FaceOffForm() : FaceOffWindow(200, 10) {
    // The ends chosen here stay fixed for the life of the object, and RangeOf reads them on each
    // call.
    const Tzor_Man* own = OwnMan();
    if (own && IsMerchantCode(own->GetFace())) {
        lowLastFace = 14, lowLastFigure = 18, highLastFace = 141, highLastFigure = 145;
    } else if (ThirdTurn()) {
        // Extends the figures to 14 and 140, the ends of the two blocks that MappedFigure shifts.
        lowLastFigure = 14, highLastFigure = 140;
    }
}

Tfyx_FaceOffForm::~Tfyx_FaceOffForm() { forget<Tfyx_FaceOffForm>(this); }

bool Tfyx_FaceOffForm::IsMerchantCode(int32_t code) { return (code >= 11 && code <= 18) || (code >= 138 && code <= 145); }

bool Tfyx_FaceOffForm::ThirdTurn() const {
    const Tzor_Role* role = find<Tzor_Role>();
    return role && role->thirdTurn != 0;
}

bool Tfyx_FaceOffForm::MerchantFigure() const {
    const Tzor_Man* own = OwnMan();
    return own && IsMerchantCode(own->GetFigure());
}

// The code itself selects the low or high range. For an ordinary figure the split is 128, so 130
// gets the range starting at 128; for a merchant figure the low range starts at 11 and the high
// one at 138.
FaceOffRange Tfyx_FaceOffForm::RangeOf(int32_t c, int32_t code) const {
    const bool merchant = MerchantFigure();
    const int32_t split = merchant ? 138 : 128, lowFirst = merchant ? 11 : 1;
    if (code < split) return {lowFirst, c == Face ? lowLastFace : lowLastFigure};
    return {split, c == Face ? highLastFace : highLastFigure};
}

// The window steps through consecutive codes, while the figure drawn and sent may be another: with
// the third turn 9 becomes 20, 14 becomes 25 and 135 becomes 146.
int32_t Tfyx_FaceOffForm::MappedFigure(int32_t code, bool thirdTurn) {
    if (thirdTurn && ((code >= 9 && code <= 14) || (code >= 135 && code <= 140))) return code + 11;
    return code;
}

int32_t Tfyx_FaceOffForm::UnmappedFigure(int32_t code) {
    if (code >= 20 && code <= 25) return 1;
    if (code >= 146 && code <= 151) return 128;
    return code;
}

Tfyx_FaceOffForm& Tfyx_FaceOffForm::OpenInstance(uint8_t face, uint8_t figure, int32_t mode) {
    Tfyx_FaceOffForm& w = Instance<Tfyx_FaceOffForm>();
    w.Open(face, figure, mode);
    return w;
}

void Tfyx_FaceOffForm::Open(uint8_t face, uint8_t figure, int32_t aMode) {
    mode = aMode;
    ShowModal();
    first = face;
    second = UnmappedFigure(figure);
    for (int32_t c = 0; c < 2; ++c) {
        SetArrows(c);
        PlaceThumb(c);
    }
}

// Tests the mapped figure because that is the one drawn.
bool Tfyx_FaceOffForm::LongPoses() const {
    const int32_t f = MappedFigure(second, ThirdTurn());
    return f == 1 || f == 2 || f == 128;
}

void Tfyx_FaceOffForm::DrawPreview() {
    DrawLook(*this, MappedFigure(second, ThirdTurn()), pose, frameCounter);
    const Tzor_Man* own = OwnMan();
    if (!own || !IsMerchantCode(own->GetFace())) return PortraitOf(*this, first);
    // Both merchant face ranges share the same frames: 11 and 138 use 1, 12 and 139 use 3, 13 and
    // 140 use 5, 14 and 141 use 6.
    int32_t frame = first - 8;
    if (first == 11 || first == 138) frame = 1;
    else if (first == 12 || first == 139) frame = 3;
    else if (first >= 140) frame = first - 135;
    DrawPortrait(*this, 0, 4, frame);
}

void Tfyx_FaceOffForm::Confirm() {
    const int32_t figure = MappedFigure(second, ThirdTurn());
    // Mode 3 matters just to Cancel; the message carries it as 1.
    const int32_t sent = mode == 3 ? 1 : mode;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendAppearanceChange(static_cast<uint8_t>(figure), static_cast<uint8_t>(first), static_cast<uint8_t>(sent));
    Close();
}

void Tfyx_FaceOffForm::Cancel() {
    // Leaving in mode 3 also clears the role's third turn, which confirming leaves set.
    if (mode == 3) {
        if (auto* role = find<Tzor_Role>()) role->SetThirdTurn(0);
        mode = 1;
    }
    Close();
}

// Confirm and Cancel run from this window's own buttons, so the closing is deferred until they
// have returned.
void Tfyx_FaceOffForm::Close() { CloseFormLater(this); }

// ---- TRald_FaceOffForm --------------------------------------------------------------------------------

TRald_FaceOffForm::TRald_FaceOffForm() : FaceOffWindow(200, 10) {}
TRald_FaceOffForm::~TRald_FaceOffForm() { forget<TRald_FaceOffForm>(this); }

TRald_FaceOffForm& TRald_FaceOffForm::OpenInstance(uint8_t face, uint8_t figure, int32_t mode) {
    TRald_FaceOffForm& w = Instance<TRald_FaceOffForm>();
    w.Open(face, figure, mode);
    return w;
}

// Takes the figure as it is, since this window draws and sends codes without mapping.
void TRald_FaceOffForm::Open(uint8_t face, uint8_t figure, int32_t aMode) {
    mode = aMode;
    ShowModal();
    first = face;
    second = figure;
    for (int32_t c = 0; c < 2; ++c) {
        SetArrows(c);
        PlaceThumb(c);
    }
}

// Depends on the code alone, not on the role: faces 1..4 or 128..132, figures 1..8 or 128..134.
FaceOffRange TRald_FaceOffForm::RangeOf(int32_t c, int32_t code) const {
    if (code < 128) return {1, c == Face ? 4 : 8};
    return {128, c == Face ? 132 : 134};
}

bool TRald_FaceOffForm::LongPoses() const { return second == 1 || second == 2 || second == 128; }

void TRald_FaceOffForm::DrawPreview() {
    DrawLook(*this, second, pose, frameCounter);
    PortraitOf(*this, first);
}

// Sends 2 whatever mode the window was opened with, then leaves through Cancel, which itself sends
// nothing.
void TRald_FaceOffForm::Confirm() {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendAppearanceChange(static_cast<uint8_t>(second), static_cast<uint8_t>(first), 2);
    Cancel();
}

// Hides the window and keeps the object, so the next OpenInstance finds it again. The modal state
// is released first; without a menu handler the window is hidden directly.
void TRald_FaceOffForm::Cancel() {
    if (auto* m = Manager()) {
        m->SetModal(false, this);
        m->QueueHide(this);
    } else {
        SetVisible(false);
    }
}

// ---- TRald_FaceOffForm2 -------------------------------------------------------------------------------

TRald_FaceOffForm2::TRald_FaceOffForm2() : FaceOffWindow(250, 10) {
    // Picture names count from 1 and the array from 0, so carpet code n is at index n - 1.
    for (int32_t i = 0; i < 10; ++i) carpets[static_cast<size_t>(i)] = Painter().FindPic("Venda" + std::to_string(i + 1));
}
TRald_FaceOffForm2::~TRald_FaceOffForm2() { forget<TRald_FaceOffForm2>(this); }

TRald_FaceOffForm2& TRald_FaceOffForm2::OpenInstance() {
    TRald_FaceOffForm2& w = Instance<TRald_FaceOffForm2>();
    // Starts at the first carpet and look on each opening; an earlier choice is not kept.
    w.Open(1, 1);
    return w;
}

void TRald_FaceOffForm2::Open(uint8_t carpet, uint8_t look) {
    ShowModal();
    first = carpet;
    second = look;
    for (int32_t c = 0; c < 2; ++c) {
        SetArrows(c);
        PlaceThumb(c);
    }
}

FaceOffRange TRald_FaceOffForm2::RangeOf(int32_t c, int32_t) const { return {1, c == Face ? 10 : 16}; }

// Maps looks 1..8 to figures 11..18 and looks 9..16 to 138..145, so look 9 gives 138. These are
// the two blocks that IsMerchantCode accepts.
int32_t TRald_FaceOffForm2::KeeperFigure(int32_t look) { return look <= 8 ? 10 + look : 129 + look; }

void TRald_FaceOffForm2::DrawPreview() {
    Painter().DrawText(2, left + 100, top + 46, 1, 0xFC00, 0, 250, 30, "请选择地毯与角色款式"_gbk, true);
    DrawLook(*this, KeeperFigure(second), pose, frameCounter);
    if (first >= 1 && first <= 10) Painter().DrawPic(carpets[static_cast<size_t>(first - 1)], left + 65, top + 142, true);
}

// The payload is two bytes, the carpet and then the look.
void TRald_FaceOffForm2::Confirm() {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendStallCommand(45, std::string{static_cast<char>(first), static_cast<char>(second)});
    Cancel();
}

void TRald_FaceOffForm2::Cancel() {
    if (auto* m = Manager()) {
        m->SetModal(false, this);
        m->QueueHide(this);
    } else {
        SetVisible(false);
    }
}
