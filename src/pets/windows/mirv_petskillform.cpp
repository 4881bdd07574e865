/*
 * Runs two windows over the same life skills: one shows the pet's levels and starts a skill it
 * has, the other asks the server to develop one it lacks. Both turn a click into a row with RowAt,
 * and the skill number is that row plus 1. They share the name table, the experience lookup and
 * DropForm. Each has one global instance, which OpenInstance makes or reuses and Close gives up,
 * so a form must not be used after its Close.
 */
#include "pets/windows/mirv_petskillform.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/rald_petlifeskillform.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

struct LifeSkillRow {
    std::string name, refusal;
};

// The order is fixed by the skill numbers: row 0 is skill 1. Moving a row would put its name and
// refusal on another skill.
const std::array<LifeSkillRow, PetLifeSkills>& Rows() {
    static const std::array<LifeSkillRow, PetLifeSkills> rows{{
        {"贩卖物品技能"_gbk, "没有贩卖物品的生活技能"_gbk},
        {"购买物品技能"_gbk, "没有购买物品的生活技能"_gbk},
        {"寄放物品技能"_gbk, "没有寄放物品的生活技能"_gbk},
        {"修复物品技能"_gbk, "没有修复物品的生活技能"_gbk},
        {"送东西技能"_gbk, "没有送东西的生活技能"_gbk},
        {"寻人技能"_gbk, "没有寻人的生活技能"_gbk},
    }};
    return rows;
}

// The character keeps ownership of the pet; the result is null when there is no manager, no own
// character or no pet.
Tfyx_Pet* OwnCompanion() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

int32_t PetSkillExp(int32_t skill) {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetPetSkillExp(skill) : 0;
}

// A number or name whose right edge stands at `end`, 8 pixels a byte.
void DrawRightAligned(UiPainter& paint, int32_t end, int32_t y, uint16_t fg, uint16_t bg, int32_t wrap,
                      const std::string& text) {
    // Three digits ending at 245 start at 245 - 24 = 221. The length is in bytes, so a two-byte
    // character counts as 16 pixels.
    paint.DrawText(0, end - 8 * static_cast<int32_t>(text.size()), y, 0, fg, bg, wrap, 20, text, true);
}

bool Inside(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

template <class Form>
void DropForm(Form* w) {
    if (!w) return;
    // Unregistered first, so that an OpenInstance from here on builds a new window and does not
    // revive this one.
    forget<Form>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        // Without a manager the form is gone at once, so callers must not touch its members after
        // this call.
        delete w;
    }
}

}  // namespace

const std::string& PetLifeSkillName(int32_t row) {
    // A static string, because the function returns a reference that has to stay valid for a row
    // out of range too.
    static const std::string none;
    return row >= 0 && row < PetLifeSkills ? Rows()[static_cast<size_t>(row)].name : none;
}

// ---- the pet skill window ----

Tmirv_PetSkillForm::Tmirv_PetSkillForm() {
    SetBounds(290, 85, 290, 300);
    SetBorderWidth(8);
    UseFrameStyle2();
    background = Painter().FindPic("add007");
    visible = true;
    MakeHudButton(this, 220, 5, 16, 16, "cls002", [this] { Close(); });
}

Tmirv_PetSkillForm::~Tmirv_PetSkillForm() {
    // DropForm may have unregistered this window already and a new one may have taken its place;
    // that one must stay registered.
    if (find<Tmirv_PetSkillForm>() == this) forget<Tmirv_PetSkillForm>(this);
}

Tmirv_PetSkillForm& Tmirv_PetSkillForm::OpenInstance() {
    auto* w = find<Tmirv_PetSkillForm>();
    if (!w) {
        w = new Tmirv_PetSkillForm;
        adopt<Tmirv_PetSkillForm>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->Show();
    return *w;
}

void Tmirv_PetSkillForm::Show() {
    // The window draws from copies taken here, so later gains show only after another Show.
    // Without a role the former values stay.
    if (const auto* role = find<Tzor_Role>()) {
        innateSkill = role->GetPetInnateSkill();
        innateName.clear();
        PetSkillName(innateSkill, innateName);
        const PetRecord* pet = role->CurrentPet();
        innateExperience = pet ? pet->innateExperience : 0;
        innateLevel = PetInnateSkillLevel(innateExperience);
        for (int32_t i = 0; i < PetLifeSkills; ++i) {
            // Skills count from 1 and the arrays from 0; the level is worked out from the
            // experience just stored.
            experience[static_cast<size_t>(i)] = role->GetPetSkillExp(i + 1);
            level[static_cast<size_t>(i)] = static_cast<uint8_t>(PetSkillLevel(experience[static_cast<size_t>(i)]));
        }
    }
    lastRow = PetLifeSkills - 1;
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Tmirv_PetSkillForm::Close() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    DropForm(this);
}

// Rows are 21 pixels apart but only 17 of them react, both edges included: row 2 covers top + 162
// to top + 178, and a point at top + 180 hits nothing and gives -1.
int32_t Tmirv_PetSkillForm::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = firstRow; i <= lastRow && i < PetLifeSkills; ++i) {
        const int32_t rowY = top + 120 + 21 * i;
        if (Inside(x, y, left + 10, rowY, left + 258, rowY + 16)) return i;
    }
    return -1;
}

void Tmirv_PetSkillForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawText(2, left + 60, top + 25, 0, 0xFC00, 0, 160, 20, "宠物技能等级"_gbk, true);
    paint.DrawText(0, left + 157, top + 60, 0, 31, 0, 96, 20, "等级/熟练度"_gbk, true);
    paint.DrawText(0, left + 10, top + 75, 0, 31, 0, 192, 20, "职业技能:"_gbk, true);
    DrawRightAligned(paint, left + 120, top + 75, 31, 0, 40, innateName);
    DrawRightAligned(paint, left + 180, top + 75, 31, 0, 40, std::to_string(innateLevel));
    DrawRightAligned(paint, left + 245, top + 75, 31, 0, 88, std::to_string(innateExperience));
}

void Tmirv_PetSkillForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    // Found once a frame with the same test MouseDown uses, so the lit row is the one a click
    // would take.
    const int32_t under = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t i = firstRow; i <= lastRow && i < PetLifeSkills; ++i) {
        const int32_t y = top + 120 + 21 * i;
        const bool lit = i == under;
        const uint16_t fg = lit ? 0xFFE0 : 31, bg = lit ? 0xF800 : 0;
        const auto row = static_cast<size_t>(i);
        paint.DrawText(0, left + 10, y, 0, fg, bg, 192, 20, "生活技能:"_gbk, true);
        DrawRightAligned(paint, left + 150, y, fg, bg, 80, PetLifeSkillName(rowOffset + i));
        DrawRightAligned(paint, left + 185, y, fg, bg, 40, std::to_string(level[row]));
        DrawRightAligned(paint, left + 244, y, fg, bg, 88, std::to_string(experience[row]));
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_PetSkillForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tfyx_Pet* pet = OwnCompanion();
    // Without a pet the click ends here and does not reach the base class either.
    if (!pet) return;
    const int32_t row = RowAt(x, y);
    const int32_t chosen = row < 0 ? -1 : rowOffset + row;
    if (chosen < 0 || chosen >= PetLifeSkills) {
        Tzor_GrBasic::MouseDown(shift, x, y);
        return;
    }
    selectedRow = chosen;
    const int32_t skill = chosen + 1;
    // Asks the role again and does not rely on the copy from Show. A skill with no experience
    // counts as not learned: the player gets a notice and the window stays open.
    if (PetSkillExp(skill) <= 0) {
        notices::Notice(pet->name + Rows()[static_cast<size_t>(chosen)].refusal, 0);
        selectedRow = -1;
        return;
    }
    // Set by skill number, not by row: the third row is skill 3 and sets errandFlags[3].
    pet->errandFlags[static_cast<size_t>(skill)] = 1;
    Close();
    // This window is on its way out: only locals from here on.
    const bool friendList = pet->errandFlags[DeliverSkill] != 0 || pet->errandFlags[FindSkill] != 0;
    Trald_PetLifeSkillForm::OpenInstance(friendList);
}

// ---- the life-skill choice window ----

Tmirv_SelSkillForm::Tmirv_SelSkillForm() {
    SetBounds(300, 200, 254, 240);
    SetBorderWidth(8);
    background = Painter().FindPic("add002");
    visible = true;
    MakeHudButton(this, 90, 198, 48, 20, IsSimplifiedChinese(false) ? "flw003s" : "flw003", [this] { Close(); });
}

Tmirv_SelSkillForm::~Tmirv_SelSkillForm() {
    if (find<Tmirv_SelSkillForm>() == this) forget<Tmirv_SelSkillForm>(this);
}

Tmirv_SelSkillForm& Tmirv_SelSkillForm::OpenInstance() {
    auto* w = find<Tmirv_SelSkillForm>();
    if (!w) {
        w = new Tmirv_SelSkillForm;
        adopt<Tmirv_SelSkillForm>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    // Nothing is loaded for this window: its names are constant, and MouseDown looks up the
    // experience at the click.
    w->Show();
    return *w;
}

void Tmirv_SelSkillForm::Show() {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Tmirv_SelSkillForm::Close() { DropForm(this); }

int32_t Tmirv_SelSkillForm::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < PetLifeSkills; ++i) {
        const auto bytes = static_cast<int32_t>(PetLifeSkillName(i).size());
        // The reacting width follows the name: 12 bytes reach from left + 28 to left + 144, and 8
        // bytes only to left + 96. Rows are 23 pixels apart, with 6 dead pixels between them.
        if (Inside(x, y, left + 28, top + 45 + 23 * i, left + 12 * bytes, top + 61 + 23 * i)) return i;
    }
    return -1;
}

void Tmirv_SelSkillForm::Draw() { Painter().DrawPic(background, left, top, true); }

void Tmirv_SelSkillForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    paint.DrawText(0, left + 38, top + 20, 0, 31, 0, 252, 12, "请选择Q宝要开发的技能"_gbk, true);
    const int32_t under = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t i = 0; i < PetLifeSkills; ++i) {
        const std::string& name = PetLifeSkillName(i);
        paint.DrawText(0, left + 28, top + 45 + 23 * i, 0, i == under ? 0xF800 : 31, 0,
                       12 * static_cast<int32_t>(name.size()), 16, name, true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_SelSkillForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    if (row < 0) {
        Tzor_GrBasic::MouseDown(shift, x, y);
        return;
    }
    // The reverse of the skill window's test: here experience above 0 rules the skill out. The
    // window stays open so that another row can be picked.
    if (PetSkillExp(row + 1) > 0) {
        notices::Notice("你的Q宝已开发过此生活技能"_gbk, 0);
        return;
    }
    // The request is a single byte holding the skill number, 1 for the first row. No experience is
    // changed here, and the window closes even when there is no sender.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetRequest27(std::string(1, static_cast<char>(row + 1)));
    Close();
}
