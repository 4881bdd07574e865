/*
 * Lets the player put together a new character and packs the result into the bytes of the create
 * message. Buttons and slider thumbs change the points, figure and face, and each handler also
 * brings the affected texts, arrows and thumbs up to date, since drawing only shows the stored
 * state. Two look sets share one pair of current values, with the other set's choice kept in
 * savedFace and savedFigure. Update draws the window, which also moves the preview animation on,
 * or draws the start map alone while mapMode is set. CreateCharacter checks the input, sets busy
 * and asks for a name check; NameTaken lifts that lock, and BuildCreateMessage reads the same
 * fields.
 */
#include "account/zor_newrole.h"

#include <cmath>

#include "account/account_hooks.h"
#include "account/zor_dialogs.h"
#include "account/zor_loginform.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "text/gbbig5.h"
#include "ui/zor_cursor.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_menuhandler.h"
#include "world/name_chars.h"

namespace {

constexpr uint16_t TextColour = 0x0841;
// Both thumbs travel 52 pixels. The limits are on the same scale as a thumb's left, which the
// Place methods write and the Moved methods read.
constexpr int32_t FigureThumbMin = 499, FigureThumbMax = 551;
constexpr int32_t FaceThumbMin = 338, FaceThumbMax = 390;

AccountHooks& H() { return TheAccountHooks(); }

template <class B> B* MakeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t picture) {
    auto* b = new B(parent);
    b->SetBounds(x, y, w, h);
    b->picture = picture;
    return b;
}

Tzor_ScrollButton* MakeThumb(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t min, int32_t max) {
    auto* t = new Tzor_ScrollButton(parent);
    t->SetBounds(x, y, 24, 20);
    t->picture = Painter().FindPic("new009");
    t->orientation = Tzor_ScrollButton::Horizontal;
    t->SetMinPos(min);
    t->SetMaxPos(max);
    return t;
}

void SetUpNameField(Tzor_Editor& field, int32_t x, int32_t y) {
    field.SetBounds(x, y, 150, 20);
    field.caretPicture = Painter().FindPic("crt007");
    // At this limit the length of either name fits the single byte BuildCreateMessage writes for
    // it.
    field.SetMaxLength(16);
    field.SetFontColor(0xFFE0);
    field.Layout();
}

std::string Trimmed(const std::string& text) {
    size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    // For a text of blanks only, a has reached b and the result is empty. Other white space, such
    // as tabs, is kept.
    return text.substr(a, b - a);
}

// Bounds of a kind within a look set: first and last number.
struct Range {
    int32_t first, last;
};
// Faces and figures of one set start at the same number and differ only in where they end:
// lookLast holds first-set faces, first-set figures, second-set faces and second-set figures, in
// that order.
Range FigureRange(const Tzor_NewRoleForm& f, bool second) {
    return second ? Range{f.lookFirst[1], f.lookLast[3]} : Range{f.lookFirst[0], f.lookLast[1]};
}
Range FaceRange(const Tzor_NewRoleForm& f, bool second) {
    return second ? Range{f.lookFirst[1], f.lookLast[2]} : Range{f.lookFirst[0], f.lookLast[0]};
}

// The range must hold more than one number, since its span is the divisor. With a range of 1 to
// 14, value 7 is placed at 499 + 52 * 6 / 13 = 523.
int32_t ThumbLeft(int32_t min, int32_t max, int32_t value, Range r) {
    return min + (max - min) * (value - r.first) / (r.last - r.first);
}

// The inverse of ThumbLeft, rounded down: in a range of 1 to 14, a left of 523 gives 1 + 24 * 13 /
// 52 = 7, and 525 gives 7 as well. Several pixels share one value, which is why the thumb is
// placed anew on release.
int32_t ValueAt(int32_t left, int32_t min, int32_t max, Range r) {
    return r.first + (left - min) * (r.last - r.first) / (max - min);
}

}  // namespace

// ---- Tzor_AddButton -----------------------------------------------------------------------------------

void Tzor_AddButton::MouseDown(uint8_t, int32_t, int32_t) {
    if (!enabled) return;
    // Set before the handler runs, because the handler may call SetUsable on this very button.
    // Spending the last point disables the plus button just pressed, and writing 1 afterwards
    // would overwrite its 2.
    pressed = 1;
    drawCount = 0;
    if (OnPress) OnPress(id);
}

void Tzor_AddButton::Draw() {
    // The first draw after a press counts to 1 and still shows the button pressed; the second
    // counts to 2 and releases it before painting. A state of 2 is left alone.
    if (pressed == 1 && ++drawCount >= 2) {
        pressed = 0;
        drawCount = 0;
    }
    if (picture != -1) DrawFrame(true);
    if (!caption.empty()) DrawCaption();
}

void Tzor_AddButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenOpaqueUnderPointer(manager);
}

void Tzor_AddButton::SetUsable(bool on) {
    SetEnabled(on);
    // 2 marks an unusable button. Neither Draw nor MouseDown changes it, so the button stays that
    // way until it is made usable again.
    pressed = on ? 0 : 2;
    drawCount = 0;
}

// ---- Tzor_NewRoleForm ---------------------------------------------------------------------------------

const std::array<Tzor_NewRoleForm::MapSpot, 4> Tzor_NewRoleForm::Spots = {{
    {125, 121, 30, "map008", 94, 100, 1305},
    {120, 522, 30, "map009", 86, 502, 3304},
    {742, 87, 50, "map007", 679, 44, 2802},
    {747, 457, 50, "home18", 685, 428, 8105},
}};

Tzor_NewRoleForm::Tzor_NewRoleForm() {
    SetBounds(46, 10, 707, 579);
    picture = ScriptPicture("frm016");
    mapPictures[0] = ScriptPicture("map006");
    for (size_t i = 0; i < Spots.size(); ++i) mapPictures[i + 1] = Painter().FindPic(Spots[i].highlight);

    // The rows are 34 pixels apart, the same step Draw uses for the value texts; change both
    // together.
    for (int32_t i = 0; i < AttributeCount; ++i) {
        plusButtons[i] = MakeButton<Tzor_AddButton>(this, 234, 191 + 34 * i, 15, 15, Painter().FindPic("new005"));
        // The id is the attribute's index and comes back as the argument of OnPress, so AddPoint
        // and RemovePoint know their row.
        plusButtons[i]->id = i;
        plusButtons[i]->OnPress = [this](int32_t id) { AddPoint(id); };
        minusButtons[i] = MakeButton<Tzor_AddButton>(this, 265, 191 + 34 * i, 15, 15, Painter().FindPic("new006"));
        minusButtons[i]->id = i;
        minusButtons[i]->OnPress = [this](int32_t id) { RemovePoint(id); };
        minusButtons[i]->SetUsable(false);
    }
    firstSetButton = MakeButton<Tzor_Button>(this, 313, 378, 40, 40, ScriptPicture("add021", "new001s"));
    firstSetButton->OnClick = [this] { UseFirstLookSet(); };
    secondSetButton = MakeButton<Tzor_Button>(this, 400, 378, 40, 40, ScriptPicture("add022", "new002s"));
    secondSetButton->OnClick = [this] { UseSecondLookSet(); };
    createButton = MakeButton<Tzor_Button>(this, 522, 457, 80, 28, ScriptPicture("add024", "new004s"));
    createButton->OnClick = [this] { CreateCharacter(); };
    rerollButton = MakeButton<Tzor_Button>(this, 154, 468, 52, 28, ScriptPicture("add023", "new003s"));
    rerollButton->OnClick = [this] { RequestReroll(); };

    nameField = new Tzor_Editor(this);
    SetUpNameField(*nameField, 177, 85);
    nicknameField = new Tzor_Editor(this);
    SetUpNameField(*nicknameField, 177, 119);
    auto focus = [](Tzor_GrBasic* c) {
        if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(c);
    };
    nameField->OnEnterKey = nameField->OnTab = [this, focus] { focus(nicknameField); };
    nicknameField->OnEnterKey = nicknameField->OnTab = [this, focus] { focus(nameField); };

    figureBack = MakeButton<Tzor_Button>(this, 474, 374, 20, 18, Painter().FindPic("new007"));
    figureBack->OnClick = [this] { PreviousFigure(); };
    figureBack->SetEnabled(false);
    figureForward = MakeButton<Tzor_Button>(this, 577, 374, 20, 16, Painter().FindPic("new008"));
    figureForward->OnClick = [this] { NextFigure(); };
    figureThumb = MakeThumb(this, 499, 373, FigureThumbMin, FigureThumbMax);
    figureThumb->OnMove = [this] { FigureThumbMoved(); };
    figureThumb->OnRelease = [this] { PlaceFigureThumb(); };
    faceBack = MakeButton<Tzor_Button>(this, 313, 343, 20, 18, Painter().FindPic("new007"));
    faceBack->OnClick = [this] { PreviousFace(); };
    faceBack->SetEnabled(false);
    faceForward = MakeButton<Tzor_Button>(this, 416, 343, 20, 18, Painter().FindPic("new008"));
    faceForward->OnClick = [this] { NextFace(); };
    faceThumb = MakeThumb(this, 338, 342, FaceThumbMin, FaceThumbMax);
    faceThumb->OnMove = [this] { FaceThumbMoved(); };
    faceThumb->OnRelease = [this] { PlaceFaceThumb(); };

    monthButton = MakeButton<Tzor_Button>(this, 190, 157, 18, 20, Painter().FindPic("new010"));
    // The popup is looked up at each click instead of being held, so this window does not depend
    // on when, or whether, it exists.
    monthButton->OnClick = [] {
        if (auto* pop = find<Tzor_MonthPop>()) pop->Popup(0, 0);
    };
    dayButton = MakeButton<Tzor_Button>(this, 309, 157, 18, 20, Painter().FindPic("new010"));
    dayButton->OnClick = [] {
        if (auto* pop = find<Tzor_DatePop>()) pop->Popup(0, 0);
    };
    // Has to follow the loop that makes the plus and minus buttons, as it calls SetUsable on all
    // of them.
    ResetAttributes();
}

Tzor_NewRoleForm::~Tzor_NewRoleForm() { forget<Tzor_NewRoleForm>(this); }

int32_t Tzor_NewRoleForm::SpotAt(int32_t x, int32_t y) {
    for (size_t i = 0; i < Spots.size(); ++i) {
        const double dx = x - Spots[i].x, dy = y - Spots[i].y;
        // The edge itself is outside: at (125, 150) the distance to the first spot is 29 and it is
        // hit, at (125, 151) it is 30 and the result is -1.
        if (std::sqrt(dx * dx + dy * dy) < Spots[i].radius) return static_cast<int32_t>(i);
    }
    return -1;
}

// 7 becomes " 7" and 12 stays "12", which keeps both at two characters.
std::string Tzor_NewRoleForm::PaddedNumber(int32_t n) { return (n < 10 ? " " : "") + std::to_string(n); }

int32_t Tzor_NewRoleForm::GetCursorId() {
    if (!mapMode) return 0;
    auto* m = find<Tzor_MenuHandler>();
    return m && SpotAt(m->pointerX, m->pointerY) >= 0 ? 4 : 0;
}

void Tzor_NewRoleForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!mapMode) return;
    // Any click closes the map. One that misses every spot leaves startScene at its earlier value.
    mapMode = 0;
    const int32_t spot = SpotAt(x, y);
    if (spot >= 0) startScene = Spots[static_cast<size_t>(spot)].scene;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    // The click made the window the focus; the keys go back to the name field the stage focused.
    if (auto* manager = find<Tzor_MenuHandler>(); manager && manager->IsRegistered(this)) manager->SetFocus(nameField);
}

// ---- attributes ----

void Tzor_NewRoleForm::RebuildTexts() {
    for (int32_t i = 0; i < AttributeCount; ++i) valueTexts[i] = std::to_string(values[i]);
    freePointsText = std::to_string(freePoints);
}

void Tzor_NewRoleForm::ResetAttributes() {
    const std::array<uint8_t, 4> kinds = H().serverKinds ? H().serverKinds() : std::array<uint8_t, 4>{};
    // Later kinds override the first, and among them the lower index wins: flags 1, 0, 1, 0 give
    // 12 and then 32, while no flag at all leaves 5.
    freePoints = kinds[0] ? 12 : 5;
    if (kinds[1]) freePoints = 12;
    else if (kinds[2]) freePoints = 32;
    else if (kinds[3]) freePoints = 15;
    const std::array<uint8_t, 7> base = H().baseValues ? H().baseValues() : std::array<uint8_t, 7>{};
    for (int32_t i = 0; i < AttributeCount; ++i) {
        baseValues[i] = base[i];
        values[i] = base[i];
        minusButtons[i]->SetUsable(false);
        plusButtons[i]->SetUsable(true);
    }
    RebuildTexts();
    // Allows the next reroll request; RequestReroll sends nothing while this is set.
    rerollAsked = 0;
}

// A point only moves between freePoints and values, so their sum stays what ResetAttributes made
// it. The limits are tested here as well as through the buttons' state.
void Tzor_NewRoleForm::AddPoint(int32_t i) {
    if (i < 0 || i >= AttributeCount || freePoints <= 0 || values[i] >= attributeMaximum) return;
    ++values[i];
    --freePoints;
    RebuildTexts();
    minusButtons[i]->SetUsable(true);
    // All rows are visited because the last point affects all of them: when freePoints goes from 1
    // to 0, every plus button is switched off, not just the one pressed.
    for (int32_t k = 0; k < AttributeCount; ++k)
        if (values[k] >= attributeMaximum || freePoints == 0) plusButtons[k]->SetUsable(false);
}

void Tzor_NewRoleForm::RemovePoint(int32_t i) {
    if (i < 0 || i >= AttributeCount || values[i] <= baseValues[i]) return;
    --values[i];
    ++freePoints;
    RebuildTexts();
    plusButtons[i]->SetUsable(true);
    // At least one point is free again, so every plus button below the maximum comes back,
    // including those AddPoint switched off when the points ran out.
    for (int32_t k = 0; k < AttributeCount; ++k) {
        if (values[k] == baseValues[k]) minusButtons[k]->SetUsable(false);
        if (values[k] < attributeMaximum) plusButtons[k]->SetUsable(true);
    }
}

void Tzor_NewRoleForm::RequestReroll() {
    if (rerollAsked) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRoleOptionRequest(3);
    rerollAsked = 1;
}

// ---- looks ----

void Tzor_NewRoleForm::SetArrows() {
    const bool second = SecondSetShown();
    const Range fig = FigureRange(*this, second), fac = FaceRange(*this, second);
    figureBack->SetEnabled(figure != fig.first);
    figureForward->SetEnabled(figure != fig.last);
    faceBack->SetEnabled(face != fac.first);
    faceForward->SetEnabled(face != fac.last);
}

void Tzor_NewRoleForm::PreviousFigure() {
    const bool second = SecondSetShown();
    const Range r = FigureRange(*this, second);
    // Figure numbers have a gap at 5 in the first set and at 131 in the second, so 6 steps back to
    // 4 and 132 to 130. NextFigure and FigureThumbMoved have to skip the same numbers.
    if (figure > r.first) figure = static_cast<uint8_t>(figure == (second ? 132 : 6) ? figure - 2 : figure - 1);
    if (figure == r.first) figureBack->SetEnabled(false);
    figureForward->SetEnabled(true);
    PlaceFigureThumb();
}

void Tzor_NewRoleForm::NextFigure() {
    const bool second = SecondSetShown();
    const Range r = FigureRange(*this, second);
    // The gap from the other side: 4 steps on to 6, and 130 to 132.
    if (figure < r.last) figure = static_cast<uint8_t>(figure == (second ? 130 : 4) ? figure + 2 : figure + 1);
    if (figure == r.last) figureForward->SetEnabled(false);
    figureBack->SetEnabled(true);
    PlaceFigureThumb();
}

void Tzor_NewRoleForm::PreviousFace() {
    const Range r = FaceRange(*this, SecondSetShown());
    if (face > r.first) --face;
    faceBack->SetEnabled(face != r.first);
    faceForward->SetEnabled(true);
    PlaceFaceThumb();
}

void Tzor_NewRoleForm::NextFace() {
    const Range r = FaceRange(*this, SecondSetShown());
    if (face < r.last) ++face;
    faceForward->SetEnabled(face != r.last);
    faceBack->SetEnabled(true);
    PlaceFaceThumb();
}

void Tzor_NewRoleForm::PlaceFigureThumb() {
    figureThumb->left = ThumbLeft(FigureThumbMin, FigureThumbMax, figure, FigureRange(*this, SecondSetShown()));
}

void Tzor_NewRoleForm::PlaceFaceThumb() {
    faceThumb->left = ThumbLeft(FaceThumbMin, FaceThumbMax, face, FaceRange(*this, SecondSetShown()));
}

void Tzor_NewRoleForm::FigureThumbMoved() {
    const Range r = FigureRange(*this, SecondSetShown());
    int32_t v = ValueAt(figureThumb->left, FigureThumbMin, FigureThumbMax, r);
    // A drag can land on the missing number, which is taken as the one below it. The thumb itself
    // is not moved here, so it does not jump during the drag; on release PlaceFigureThumb sets it
    // to the position of the value chosen.
    if (v == 5) v = 4;
    if (v == 131) v = 130;
    figure = static_cast<uint8_t>(v);
    figureBack->SetEnabled(v != r.first);
    figureForward->SetEnabled(v != r.last);
}

void Tzor_NewRoleForm::FaceThumbMoved() {
    const Range r = FaceRange(*this, SecondSetShown());
    face = static_cast<uint8_t>(ValueAt(faceThumb->left, FaceThumbMin, FaceThumbMax, r));
    faceBack->SetEnabled(face != r.first);
    faceForward->SetEnabled(face != r.last);
}


void Tzor_NewRoleForm::UseFirstLookSet() {
    if (!SecondSetShown()) return;
    // The swap puts the current choice aside and brings back the one last made in the other set.
    // The test above is needed because a swap while the first set is already shown would bring in
    // the second.
    std::swap(face, savedFace);
    std::swap(figure, savedFigure);
    SetArrows();
    PlaceFigureThumb();
    PlaceFaceThumb();
}

void Tzor_NewRoleForm::UseSecondLookSet() {
    if (SecondSetShown()) return;
    std::swap(face, savedFace);
    std::swap(figure, savedFigure);
    // Only after the swap, since arrows and thumbs take their limits from the set shown at that
    // moment.
    SetArrows();
    PlaceFigureThumb();
    PlaceFaceThumb();
}

// ---- drawing ----

void Tzor_NewRoleForm::AnimationStep() {
    // At most one step per draw, and the time is counted from the last step taken: a pause of 350
    // ticks moves the animation by one frame, not three.
    if (FrameTick - lastAnimationTick <= 100) return;
    ++frameCounter;
    const bool longPoses = figure == 1 || figure == 2 || figure == 128;
    if (longPoses) {
        // Figures with long poses go from 2 to a randomly chosen pose from 4 up, then to 3 and
        // back to 2. Poses 2 and 3 last 12 steps, poses 4 to 6 last 15. The counter returns to 0
        // in the same step that reaches the limit, so the preview gets frames 0 to 11 or 0 to 14.
        if (pose == 2 && frameCounter >= 12) {
            pose = static_cast<uint8_t>(4 + ClientRandom(3));
            frameCounter = 0;
        } else if (pose == 3 && frameCounter >= 12) {
            pose = 2;
            frameCounter = 0;
        } else if (pose >= 4 && pose <= 6 && frameCounter >= 15) {
            pose = 3;
            frameCounter = 0;
        }
    } else if (frameCounter > 6) {
        // The other figures run 2, 4, 3, 2 with frames 0 to 6 each. The test for more than 6 also
        // catches a counter carried over from a long pose, say at 10, when the player changes the
        // figure.
        if (pose == 2) pose = 4;
        else if (pose == 3) pose = 2;
        else if (pose >= 4 && pose <= 6) pose = 3;
        frameCounter = 0;
    }
    lastAnimationTick = FrameTick;
}

int32_t Tzor_NewRoleForm::ChosenMonth() const {
    auto* pop = find<Tzor_MonthPop>();
    // Day and month both fall back to 1 without their popup. Draw and BuildCreateMessage both ask
    // these methods, so the message carries what the window shows.
    return pop ? pop->id : 1;
}

int32_t Tzor_NewRoleForm::ChosenDay() const {
    auto* pop = find<Tzor_DatePop>();
    return pop ? pop->id : 1;
}

void Tzor_NewRoleForm::Draw() {
    UiPainter& p = Painter();
    if (mapMode) {
        p.DrawPic(mapPictures[0], 0, 0, false);
        if (auto* m = find<Tzor_MenuHandler>()) {
            const int32_t spot = SpotAt(m->pointerX, m->pointerY);
            if (spot >= 0) {
                const MapSpot& s = Spots[static_cast<size_t>(spot)];
                p.DrawPic(mapPictures[static_cast<size_t>(spot) + 1], s.highlightX, s.highlightY, false);
            }
        }
        return;
    }
    p.DrawPic(picture, left, top, false);
    // Has to come before the preview, which then shows the new pose and frame and never a counter
    // that has run past its pose's end.
    AnimationStep();
    DrawFigurePreview();
    if (auto* pictures = find<Tzor_CachePicDB>()) {
        const bool second = SecondSetShown();
        // Second-set faces are numbered from 128 while their pictures count from 1: face 130 is
        // frame 3 of that set. A number outside 1 to 16 draws no face.
        const int32_t frame = second ? face - 127 : face;
        if (frame >= 1 && frame <= 16) p.DrawPic(pictures->GetFramePic(second ? 1 : 0, 0, frame), left + 315, top + 198, true);
    }
    p.DrawText(0, left + 159, top + 158, 0, TextColour, 0, 20, 15, PaddedNumber(ChosenMonth()), true);
    p.DrawText(0, left + 278, top + 158, 0, TextColour, 0, 20, 15, PaddedNumber(ChosenDay()), true);
    for (int32_t i = 0; i < AttributeCount; ++i)
        p.DrawText(0, left + 188, top + 190 + 34 * i, 0, TextColour, 0, 48, 20, valueTexts[i], true);
    p.DrawText(0, left + 196, top + 428, 0, TextColour, 0, 48, 20, freePointsText, true);
}

void Tzor_NewRoleForm::DrawFigurePreview() {
    // The sprite composer is made at start-up; without it (a bare window) the slot stays empty.
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    RoleLooks looks;  // no items: the body in the default outfit
    looks.model = figure;
    looks.action = pose;
    looks.direction = 4;
    looks.frame = frameCounter;
    // This position is not built from left and top as those in Draw are, so moving the window
    // means changing it too.
    composer->DrawRoleToSurface(580, 310, false, looks, PicRect{}, platform::BackSurface().View(), this);
}

void Tzor_NewRoleForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    if (mapMode) {
        Draw();
        // The whole window takes the pointer and the children are left out, so a click reaches
        // MouseDown wherever it falls on the map and no hidden button can catch it.
        manager.SetUnderPointer(this);
        return;
    }
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- creation ----

bool Tzor_NewRoleForm::IsValidText(const std::string& text) { return IsPrintableText(text); }

// Walks the name by characters: one ASCII letter and one two-byte character move i from 0 to 1 to
// 3. An empty name passes here, so IsValidText has to be asked as well, as CreateCharacter does
// first.
bool Tzor_NewRoleForm::IsValidName(const std::string& name) {
    static constexpr uint8_t Symbols[] = {0x21, 0x23, 0x24, 0x25, 0x26, 0x28, 0x29, 0x2B, 0x2F,
                                          0x3C, 0x3D, 0x3F, 0x5B, 0x5C, 0x5D, 0x7B, 0x7D};
    size_t i = 0;
    while (i < name.size()) {
        // char may be signed, and bytes from 0x80 up would then be negative and fail the
        // comparison below.
        const auto c = static_cast<uint8_t>(name[i]);
        if (c >= 0x80) {
            // A lead byte at the very end has no second half and makes the name invalid.
            if (i + 1 >= name.size()) return false;
            const auto t = static_cast<uint8_t>(name[i + 1]);
            if (IsForbiddenNameChar(2, c, t)) return false;
            if (!IsBig5Char(std::string_view(name).substr(i, 2))) return false;
            // These four tests refuse parts of some lead bytes' ranges even where IsBig5Char
            // agrees: after 0xC7 a second byte of 0x88 gets past this line, 0x89 does not.
            if (c == 0xC7 && t >= 0x89) return false;
            if (c == 0xC8 && t >= 0x2B && t <= 0xD3) return false;
            if (c == 0xA1 && t >= 0x1E) return false;
            if (c == 0xFA && t >= 0x1E) return false;
            i += 2;
        } else {
            if (IsForbiddenNameChar(1, c, 0)) return false;
            for (uint8_t s : Symbols)
                if (c == s) return false;
            ++i;
        }
    }
    return true;
}

void Tzor_NewRoleForm::CreateCharacter() {
    if (busy) return;
    const std::string name = nameField->Text();
    const std::string nickname = nicknameField->Text();
    auto forbidden = [](const std::string& t) { return H().hasForbiddenWord && H().hasForbiddenWord(t); };
    auto show = [](const std::string& text) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
    };
    // The nickname gets only the printable-text and forbidden-word checks; the reserved word and
    // the character rules apply to the name alone. Without the word hook no word counts as
    // forbidden.
    if (!IsValidText(name) || !IsValidText(nickname) || Trimmed(name) == "系统"_gbk || !IsValidName(name) ||
        forbidden(name) || forbidden(nickname))
        return show("请输入正确玩家姓名及外号"_gbk);
    if (freePoints != 0) return show("创建角色前,需要把属性点全部分配！"_gbk);
    // Set only once every check has passed, so a refused input can be corrected and tried again at
    // once. From here a further click does nothing until NameTaken. Only the name is asked about
    // at this point; the create message is not built here.
    busy = 1;
    if (H().requestNameCheck) H().requestNameCheck(name);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(true, nullptr);
}

// Clears the lock only; the modal state CreateCharacter set on the menu handler is not touched.
void Tzor_NewRoleForm::NameTaken() { busy = 0; }

void Tzor_NewRoleForm::BuildCreateMessage(std::string& text) const {
    const std::string& name = nameField->Text();
    const std::string& nickname = nicknameField->Text();
    std::string m;
    // The fields follow each other without separators, so their order and the two length bytes are
    // all a reader has to go by. A 4-byte name and a 6-byte nickname take 2 + 5 + 7 bytes, then
    // come AttributeCount bytes of values and 4 for face, figure, month and day.
    bytes::PutU16(m, static_cast<uint16_t>(startScene));
    m.push_back(static_cast<char>(name.size()));
    m += name;
    m.push_back(static_cast<char>(nickname.size()));
    m += nickname;
    for (int32_t v : values) m.push_back(static_cast<char>(v));
    m.push_back(static_cast<char>(face));
    m.push_back(static_cast<char>(figure));
    m.push_back(static_cast<char>(ChosenMonth()));
    m.push_back(static_cast<char>(ChosenDay()));
    // Replaces whatever text held before; nothing is appended to it.
    text = std::move(m);
}
