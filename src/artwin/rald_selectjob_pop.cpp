/*
 * Offers two text lines in a modal pop-up and reports the index of the clicked one. OpenInstance
 * keeps a single registered window, and Update redraws it and takes focus and modality again on
 * each visible frame. A press goes through MouseDown to Choose, which turns the point into an
 * index with ChoiceAt, calls the chosen hook and then asks for the close.
 */
#include "artwin/rald_selectjob_pop.h"

#include "base/gbk.h"
#include "base/global.h"
#include "ui/uipaint.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

Hook<void(int32_t choice)> Trald_SelectJob_Pop::chosen{"Trald_SelectJob_Pop.chosen"};

Trald_SelectJob_Pop::Trald_SelectJob_Pop() {
    SetBounds(300, 200, 254, 240);
    SetBorderWidth(8);
    frame = Painter().FindPic("ash002");
}

Trald_SelectJob_Pop::~Trald_SelectJob_Pop() { forget<Trald_SelectJob_Pop>(this); }

Trald_SelectJob_Pop& Trald_SelectJob_Pop::OpenInstance() {
    Trald_SelectJob_Pop* w = find<Trald_SelectJob_Pop>();
    if (!w) {
        w = new Trald_SelectJob_Pop;
        adopt<Trald_SelectJob_Pop>(w);
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(w);
        w->Show();
    }
    return *w;
}

void Trald_SelectJob_Pop::CloseInstance() {
    // The close can come from the window's own button.
    CloseFormLater(find<Trald_SelectJob_Pop>());
}

void Trald_SelectJob_Pop::Show() {
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

std::string Trald_SelectJob_Pop::ChoiceText(int32_t choice) {
    return choice == 0 ? "1. 侠客、技能师(江湖之路)"_gbk : "2. 江湖术士、商人(经商致富)"_gbk;
}

// The rectangle's right edge comes from the GBK byte count at 12 pixels a byte. The click bands
// run from top + 42 to 61 and from top + 67 to 86, each starting 3 pixels above the band that
// Hovered highlights.
int32_t Trald_SelectJob_Pop::ChoiceAt(int32_t x, int32_t y) const {
    int32_t hit = -1;
    for (int32_t i = 0; i < Choices; ++i) {
        const int32_t len = static_cast<int32_t>(ChoiceText(i).size());
        const UiRect r{left + 18, top + 42 + 25 * i, left + 12 * len, top + 61 + 25 * i};
        if (r.Holds(x, y)) hit = i;
    }
    return hit;
}

bool Trald_SelectJob_Pop::Hovered(int32_t i, int32_t x, int32_t y) const {
    const int32_t len = static_cast<int32_t>(ChoiceText(i).size());
    return UiRect{left + 18, top + 45 + 25 * i, left + 12 * len, top + 61 + 25 * i}.Holds(x, y);
}

// A press outside both lines leaves the pop-up open. The hook runs before the close, and an
// unwired hook is skipped.
void Trald_SelectJob_Pop::Choose(int32_t x, int32_t y) {
    const int32_t choice = ChoiceAt(x, y);
    if (choice < 0) return;
    if (chosen) chosen(choice);
    CloseInstance();
}

void Trald_SelectJob_Pop::MouseDown(uint8_t, int32_t x, int32_t y) { Choose(x, y); }

// With a height of 240, source rows 0 to 100 are followed directly by rows 230 to 240, so the
// frame drawn is 110 pixels high.
void Trald_SelectJob_Pop::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPicRect(frame, left, top, {0, 0, width, height - 140}, true);
    paint.DrawPicRect(frame, left, top + 100, {0, height - 10, width, height}, true);
}

void Trald_SelectJob_Pop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    Show();
    UiPainter& paint = Painter();
    paint.DrawText(0, left + 60, top + 20, 0, 0x001F, 0, 180, 16, "请选择角色职业"_gbk, true);
    for (int32_t i = 0; i < Choices; ++i) {
        const std::string text = ChoiceText(i);
        const bool hot = Hovered(i, manager.pointerX, manager.pointerY);
        paint.DrawText(0, left + 18, top + 45 + 25 * i, 0, hot ? 0x001F : 0x0841, hot ? 0x07E0 : 0,
                       12 * static_cast<int32_t>(text.size()), 16, text, !hot);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
