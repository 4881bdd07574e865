/*
 * Keeps a short list of chat partners and paints it as clickable rows. AddTalker maintains the
 * list; Update and MouseDown both turn a position into a row through RowAt, so the highlighted row
 * and the clicked one always agree.
 */
#include "hud/zor_talkerpop.h"

#include <algorithm>

#include "base/global.h"
#include "world/chat_text.h"
#include "hud/zor_selecttalkerform.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

Tzor_TalkerPop::Tzor_TalkerPop() {
    SetBounds(341, 222, 106, 200);
    picture = Painter().FindPic("ivt006");
}

Tzor_TalkerPop::~Tzor_TalkerPop() { forget<Tzor_TalkerPop>(this); }

void Tzor_TalkerPop::AddTalker(int32_t id, const std::string& name) {
    // The match is by id alone: a known id returns here, and its stored name stays even if the new
    // one differs.
    if (std::any_of(talkers.begin(), talkers.end(), [id](const Talker& t) { return t.id == id; })) return;
    if (talkers.size() >= MaxTalkers) talkers.erase(talkers.begin());
    talkers.push_back(Talker{id, name});
}

std::string Tzor_TalkerPop::ShortName(const std::string& name) {
    // Six two-byte characters make 12 bytes; a cut at 11 would split the last, so five remain.
    if (name.size() < 12) return name;
    return chattext::CutToBytes(name, 11);
}

int32_t Tzor_TalkerPop::RowAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < talkers.size(); ++i) {
        const int32_t row = static_cast<int32_t>(i);
        // Rows are 18 pixels apart but 16 high, so the 2 pixels between them belong to none and
        // give -1. Row 2 spans top + 48 to top + 64. Both x and y are in the same coordinates as
        // the window's left and top.
        if (UiRect{left + 8, top + 12 + 18 * row, left + 96, top + 28 + 18 * row}.Holds(x, y)) return row;
    }
    return -1;
}

void Tzor_TalkerPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    const int32_t lit = RowAt(manager.pointerX, manager.pointerY);
    for (size_t i = 0; i < talkers.size(); ++i) {
        const bool on = static_cast<int32_t>(i) == lit;
        paint.DrawText(0, left + 8, top + 12 + 18 * static_cast<int32_t>(i), 0, on ? 0x07E0 : 0x0841, on ? 0xF800 : 0, 200, 15,
                       ShortName(talkers[i].name), !on);
    }
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void Tzor_TalkerPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    if (row < 0) return;
    // The dialog gets the full stored name, not the shortened one on show.
    if (auto* dialog = find<Tzor_SelectTalkerForm>()) dialog->SetName(talkers[static_cast<size_t>(row)].name);
}
