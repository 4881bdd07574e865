/*
 * Lets the player spread growth points over four attributes before anything is sent. LoadFromRole
 * fills current as the baseline and next as the working copy; the raise and lower buttons move
 * points between next and pointsLeft, and OkClick sends only the differences. The role's
 * attributes are not changed here; closing with write-back stores just the remaining points.
 */
#include "pets/windows/fyx_petpointform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {
// Tzor_Role::GetPetField codes of the rows, and of the growth points.
constexpr std::array<int32_t, Tfyx_PetPointForm::Attributes> RoleCodes{5, 6, 7, 8};
// Used both for loading the points and for writing them back in Close, so the two always address
// the same field.
constexpr int32_t GrowthPointsCode = 10;
}  // namespace

Tfyx_PetPointForm::Tfyx_PetPointForm() {
    SetBounds(250, 150, 254, 240);
    background = Painter().FindPic("ash002");
    visible = true;
    MakeHudButton<Tzor_CloseButton>(this, 225, 13, 16, 16, "cls002");
    for (int32_t i = 0; i < Attributes; ++i) {
        // Buttons share the 45 + 20 * i row spacing of DrawInfo, so change both together. The row
        // index is captured by value because i changes as the loop runs.
        MakeHudButton(this, 106, 45 + 20 * i, 15, 15, "new005", [this, i] { RaiseClick(i); });
        MakeHudButton(this, 126, 45 + 20 * i, 15, 15, "new006", [this, i] { LowerClick(i); });
    }
    MakeHudButton(this, 70, 200, 48, 20, "yes001", [this] { OkClick(); });
    MakeHudButton(this, 140, 200, 48, 20, "yes002", [this] { CancelClick(); });
    LoadFromRole();
}

void Tfyx_PetPointForm::LoadFromRole() {
    // Cleared before the role is checked, so without a current pet every value is 0 and no button
    // can change anything.
    pointsLeft = 0;
    current.fill(0);
    next.fill(0);
    maxima.fill(Maximum);
    const auto* role = find<Tzor_Role>();
    if (!role || !role->CurrentPet()) return;
    pointsLeft = static_cast<uint8_t>(role->GetPetField(GrowthPointsCode));
    // Both arrays start equal, which is what makes RaisePairs empty until a point is placed.
    // RoleCodes must keep the order of the labels in DrawInfo.
    for (size_t i = 0; i < RoleCodes.size(); ++i) current[i] = next[i] = static_cast<uint8_t>(role->GetPetField(RoleCodes[i]));
}

void Tfyx_PetPointForm::Show() {
    // Reloading drops raises left over from an earlier opening that was not confirmed.
    LoadFromRole();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
    visible = true;
}

void Tfyx_PetPointForm::Close(bool writeBack) {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueHide(this);
    }
    if (auto* role = find<Tzor_Role>(); writeBack && role) role->SetPetField(GrowthPointsCode, pointsLeft);
}

void Tfyx_PetPointForm::RaiseClick(int32_t a) {
    if (a < 0 || a >= Attributes) return;
    auto& v = next[static_cast<size_t>(a)];
    const uint8_t max = maxima[static_cast<size_t>(a)];
    // A point is taken only when the value really rises: with 3 points left, 20 becomes 21 and 2
    // remain; at the maximum or with no points nothing moves.
    if (v < max && pointsLeft != 0) {
        ++v;
        --pointsLeft;
    }
    if (v > max) v = max;
}

void Tfyx_PetPointForm::LowerClick(int32_t a) {
    if (a < 0 || a >= Attributes) return;
    auto& v = next[static_cast<size_t>(a)];
    // The value cannot go below its loaded baseline, so only points placed since loading can be
    // taken back.
    if (current[static_cast<size_t>(a)] < v) {
        --v;
        ++pointsLeft;
    }
    if (v > maxima[static_cast<size_t>(a)]) v = maxima[static_cast<size_t>(a)];
}

// Builds two bytes for each changed attribute: its number counted from 1, then the amount added,
// not the new total. Going from 10, 12, 8, 9 to 12, 12, 8, 10 gives the bytes 1, 2, 4, 1. These
// are raw values rather than digits, and the string is empty when nothing changed.
std::string Tfyx_PetPointForm::RaisePairs() const {
    std::string pairs;
    for (size_t i = 0; i < next.size(); ++i)
        if (next[i] != current[i]) {
            pairs.push_back(static_cast<char>(i + 1));
            pairs.push_back(static_cast<char>(static_cast<uint8_t>(next[i] - current[i])));
        }
    return pairs;
}

void Tfyx_PetPointForm::OkClick() {
    const std::string pairs = RaisePairs();
    // With no raises no message is sent, but the window still closes.
    if (auto* sender = find<Tzor_MsgSender>(); sender && !pairs.empty()) sender->SendPetPoints(pairs);
    Close(true);
}

void Tfyx_PetPointForm::Draw() { Painter().DrawPic(background, left, top, true); }

void Tfyx_PetPointForm::DrawInfo() {
    UiPainter& paint = Painter();
    paint.DrawText(0, left + 18, top + 15, 0, 0x0841, 0, 96, 12, "成长点数"_gbk, true);
    paint.DrawText(0, left + 88, top + 15, 0, 0x001F, 0, 36, 12, std::to_string(pointsLeft), true);
    const std::string* labels[] = {&"学习力"_gbk, &"力量"_gbk, &"体能"_gbk, &"速度"_gbk};
    // Each row shows the loaded value at x 78 and the edited one at x 158, with the two buttons
    // between them.
    for (size_t i = 0; i < next.size(); ++i) {
        const int32_t y = top + 45 + 20 * static_cast<int32_t>(i);
        // 12 pixels a character, or wider where the font in use is wider.
        const int32_t wrap = std::max(static_cast<int32_t>(labels[i]->size() / 2 * 12), paint.TextWidth(0, *labels[i], 0));
        paint.DrawText(0, left + 18, y, 0, 0x0841, 0, wrap, 12, *labels[i], true);
        paint.DrawText(0, left + 78, y, 0, 0x001F, 0, 36, 12, std::to_string(current[i]), true);
        paint.DrawText(0, left + 158, y, 0, 0x001F, 0, 36, 12, std::to_string(next[i]), true);
    }
}

void Tfyx_PetPointForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    DrawInfo();
    RecordWhenUnderPointer(manager);
    // Children come last so that the buttons are painted over the background.
    UpdateChildren(manager);
}
