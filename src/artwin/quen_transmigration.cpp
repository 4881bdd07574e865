/*
 * Runs the modal window in which seven attribute values trade points with a pool of free points
 * before the result goes to the server. OpenWith loads the current values, the starting values,
 * the kind and the pool. Raise and Lower then move one point at a time: CanAdjust keeps a value
 * within a band around its start, except for kind 11, and several kinds add limits of their own.
 * Reset goes back to the starting values, and Confirm sends nothing while the pool still holds
 * points. The pool sits in row 8 of the same array as the values, so Update draws it like one more
 * attribute.
 */
#include "artwin/quen_transmigration.h"

#include <string>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr uint16_t TextColour = 0x0841;

// These kinds can only spend points: Lower turns them away, and Reset gives them one free point.
bool KindRefusesLowering(uint8_t kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 9; }

}  // namespace

TQuenTransmigration::TQuenTransmigration() {
    SetBounds(250, 50, 411, 368);
    background = Painter().FindPic("bne001");
    resetButton = MakeHudButton(this, 185, 347, 56, 30, "Saf002", [this] { Reset(); });
    for (int32_t i = 1; i <= Attributes; ++i) {
        const int32_t y = 68 + 34 * (i - 1);
        adjustButtons[static_cast<size_t>(i - 1)] = MakeHudButton(this, 216, y, 15, 15, "new005", [this, i] { Raise(i); });
        adjustButtons[static_cast<size_t>(Attributes + i - 1)] =
            MakeHudButton(this, 247, y, 15, 15, "new006", [this, i] { Lower(i); });
    }
    confirmButton = MakeHudButton(this, 88, 347, 56, 30, "Saf001", [this] { Confirm(); });
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 300, 20, 20, 20, "cls002", [this] { Close(); });
    for (int32_t r = 1; r <= FreeRow; ++r) rows[static_cast<size_t>(r)].textY = 68 + 34 * (r - 1);
    // Attributes 30 to 36 of the role fill the rows until OpenWith writes the values it was given
    // over them.
    if (const auto* role = find<Tzor_Role>())
        for (int32_t i = 1; i <= Attributes; ++i) rows[static_cast<size_t>(i)].value = static_cast<int32_t>(role->Attr(29 + i));
    visible = true;
}

TQuenTransmigration::~TQuenTransmigration() { forget<TQuenTransmigration>(this); }

TQuenTransmigration& TQuenTransmigration::OpenWith(const std::array<uint8_t, Attributes>& values, uint8_t aKind,
                                                   int32_t freePoints) {
    // A second opening while one is up takes over that window instead of stacking another modal one.
    TQuenTransmigration* w = find<TQuenTransmigration>();
    if (!w) {
        w = new TQuenTransmigration;
        adopt<TQuenTransmigration>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->ShowModal();
    for (int32_t i = 1; i <= Attributes; ++i) {
        w->rows[static_cast<size_t>(i)].value = values[static_cast<size_t>(i - 1)];
        w->starting[static_cast<size_t>(i)] = values[static_cast<size_t>(i - 1)];
    }
    w->kind = aKind;
    w->SetFreePoints(freePoints);
    // A reused window may still have its buttons hidden by a finished kind 3 move, so each opening
    // shows them again.
    w->SetAdjustButtonsVisible(true);
    return *w;
}

void TQuenTransmigration::CloseInstance() {
    if (auto* w = find<TQuenTransmigration>()) w->Close();
}

void TQuenTransmigration::ShowModal() {
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void TQuenTransmigration::Close() {
    // Forgetting the window first means a lookup during the teardown finds none. With a manager
    // the delete is queued, because Close also runs inside the click of a button that is a child
    // of this window.
    forget<TQuenTransmigration>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFormVisible(this, false);
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueFree(this);
    } else {
        delete this;
    }
}

bool TQuenTransmigration::CanAdjust(int32_t i, bool up) const {
    if (i < 1 || i > Attributes) return false;
    const int32_t v = Value(i), s = starting[static_cast<size_t>(i)];
    // The band is two fifths of the start up to 25 and one fifth above it, rounded down. A start
    // of 20 gives 8, so the value may rise to 28; a start of 26 gives 5, so it may rise to 31.
    const int32_t d = s <= 25 ? 2 * s / 5 : s / 5;
    if (up) return v + 1 <= s + d;
    // The floor of 15 can bite before the band does: a start of 20 allows 12 by the band, but the
    // step from 15 to 14 is refused.
    return s >= 16 && v >= 16 && v - 1 >= s - d;
}

void TQuenTransmigration::Raise(int32_t i) {
    if (i < 1 || i > Attributes) return;
    int32_t& v = rows[static_cast<size_t>(i)].value;
    if (kind == 7 && v >= 90) return;
    if (kind != 11 && !CanAdjust(i, true)) return;
    if (FreePoints() < 1 || v >= 100) return;
    // Kind 3 moves a single point: one Lower fills the pool with 1, one Raise below 60 empties it,
    // and the buttons then stay hidden until Reset or a new opening.
    if (kind == 3) {
        if (v < 60 && FreePoints() == 1) {
            ++v;
            SetFreePoints(0);
            SetAdjustButtonsVisible(false);
        }
        return;
    }
    if (kind == 11 && !(v >= 15 && v < 30)) return;
    ++v;
    SetFreePoints(FreePoints() - 1);
}

void TQuenTransmigration::Lower(int32_t i) {
    if (i < 1 || i > Attributes) return;
    int32_t& v = rows[static_cast<size_t>(i)].value;
    // The band is tested before the kind, so the refusal notice appears only for a step the band
    // would have allowed.
    if (kind != 11 && !CanAdjust(i, false)) return;
    if (KindRefusesLowering(kind)) return notices::Notice("无法使用"_gbk, 0);
    if (kind == 3) {
        if (v >= 16 && FreePoints() == 0) {
            --v;
            SetFreePoints(1);
        }
        return;
    }
    if (kind == 11 && !(v >= 16 && v <= 30)) return;
    --v;
    SetFreePoints(FreePoints() + 1);
}

void TQuenTransmigration::Reset() {
    for (int32_t i = 1; i <= Attributes; ++i) rows[static_cast<size_t>(i)].value = starting[static_cast<size_t>(i)];
    // The kind alone decides the pool here.
    SetFreePoints(KindRefusesLowering(kind) || kind == 10 ? 1 : 0);
    if (kind == 3) SetAdjustButtonsVisible(true);
}

std::array<uint8_t, TQuenTransmigration::Attributes> TQuenTransmigration::RequestValues() const {
    std::array<uint8_t, Attributes> out{};
    for (int32_t i = 1; i <= Attributes; ++i) out[static_cast<size_t>(i - 1)] = static_cast<uint8_t>(Value(i) & 0xFF);
    return out;
}

// The window stays open after sending; closing it is left to the caller of CloseInstance.
void TQuenTransmigration::Confirm() {
    if (FreePoints() > 0) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("属性点未分配完毕"_gbk);
        return;
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRebirthPoints(RequestValues(), kind);
}

void TQuenTransmigration::SetAdjustButtonsVisible(bool on) {
    for (Tzor_Button* b : adjustButtons) b->SetVisible(on);
}

void TQuenTransmigration::Draw() { Painter().DrawPic(background, left, top, true); }

void TQuenTransmigration::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const UiPoint o = GetClientOrigin();
    for (int32_t r = 1; r <= FreeRow; ++r) {
        const Row& row = rows[static_cast<size_t>(r)];
        Painter().DrawText(0, o.x + row.textX - 5, o.y + row.textY, 0, TextColour, 0, 150, 20, std::to_string(row.value), true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
