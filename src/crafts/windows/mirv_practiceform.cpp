/*
 * Builds a small modal picker for one craft class and hands the chosen line on to the recipe
 * window. The constructor looks the class up in CraftRows and fills a caption slot for each tier
 * the player has a skill value in; Update hit-tests those slots each frame, Draw paints them, and
 * MouseDown passes the text of a hit to ChooseSkill. ChooseSkill finds the text in the same table
 * again, so the caption itself is the key that leads to the recipe category. Only one window
 * exists at a time, kept in the global registry that Open fills and the destructor clears.
 */
#include "crafts/windows/mirv_practiceform.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/hud_button.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

const std::array<TB_PracticeSKillForm::CraftRow, 5>& TB_PracticeSKillForm::CraftRows() {
    // Captions are held by address and compared by content in ChooseSkill, so every text in the
    // table must differ, or the first match would win.
    static const std::array<CraftRow, 5> rows = {{
        {2, {&"练习日系进阶工匠"_gbk, &"练习月系进阶工匠"_gbk, &"练习星系进阶工匠"_gbk}, {61442, 61472, 61502}},
        {3, {&"练习日系进阶织布"_gbk, &"练习月系进阶织布"_gbk, &"练习星系进阶织布"_gbk}, {61634, 61664, 61694}},
        {4, {&"练习日系进阶裁缝"_gbk, &"练习月系进阶裁缝"_gbk, &"练习星系进阶裁缝"_gbk}, {61352, 61382, 61412}},
        {7, {&"练习日系进阶打铁"_gbk, &"练习月系进阶打铁"_gbk, &"练习星系进阶打铁"_gbk}, {61544, 61574, 61604}},
        {8, {&"练习日系进阶铸剑"_gbk, &"练习月系进阶铸剑"_gbk, &"练习星系进阶铸剑"_gbk}, {61262, 61292, 61322}},
    }};
    return rows;
}

TB_PracticeSKillForm::TB_PracticeSKillForm(int32_t aClass) : skillClass(aClass) {
    // The bounds must be set before the captions, which store absolute screen positions: with left
    // 250 and top 100 the three tiers start at (305, 150), (305, 180) and (305, 210).
    SetBounds(250, 100, 238, 150);
    background = Painter().FindPic("add006");
    closeButton = MakeHudButton(this, 217, 5, 16, 16, "cls002", [] { CloseInstance(); });
    closeButton->cursorId = 9;
    const auto* role = find<Tzor_Role>();
    for (const CraftRow& row : CraftRows()) {
        if (row.skillClass != aClass) continue;
        // Classes 4 and 7 measure their captions narrower.
        const int32_t perByte = aClass == 4 || aClass == 7 ? 8 : 16;
        // A tier the player lacks leaves its slot empty and its place blank; the others do not
        // move up. Drawing and hit tests skip empty slots. A 16-byte caption becomes 136 wide at 8
        // per byte and 264 at 16.
        for (int32_t tier = 1; tier <= 3; ++tier) {
            if (!role || GetLifeSkillValue(*role, tier, aClass) == 0) continue;
            const std::string& text = *row.captions[static_cast<size_t>(tier - 1)];
            captions[static_cast<size_t>(tier - 1)] = {text, left + 55, top + 50 + 30 * (tier - 1),
                                                        perByte * static_cast<int32_t>(text.size()) + 8, 20};
        }
    }
}

TB_PracticeSKillForm::~TB_PracticeSKillForm() { forget<TB_PracticeSKillForm>(this); }

TB_PracticeSKillForm& TB_PracticeSKillForm::Open(int32_t aClass) {
    // A window that is already open is returned as it is, even if it was made for another class;
    // aClass counts only when a new one is built.
    if (auto* open = find<TB_PracticeSKillForm>()) return *open;
    auto* w = new TB_PracticeSKillForm(aClass);
    adopt<TB_PracticeSKillForm>(w);
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(w);
    return *w;
}

void TB_PracticeSKillForm::CloseInstance() {
    // The close can come from the window's own button or its own click.
    CloseFormLater(find<TB_PracticeSKillForm>());
}

void TB_PracticeSKillForm::ShowModal() {
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TB_PracticeSKillForm::ChooseSkill(const std::string& caption) {
    for (const CraftRow& row : CraftRows()) {
        for (size_t i = 0; i < 3; ++i) {
            // The class comes from the matching row, not from the window's skillClass, and index i
            // stands for tier i + 1.
            if (*row.captions[i] != caption) continue;
            const auto* role = find<Tzor_Role>();
            // A value of 100 or more ends here with the notice and leaves the window open, so
            // another tier can still be chosen.
            if (role && GetLifeSkillValue(*role, static_cast<int32_t>(i + 1), row.skillClass) > 99) {
                notices::Notice("技能等级已是最高级，无需再练习"_gbk);
                return;
            }
            OpenRecipeWindow(row.categories[i]);
            CloseInstance();
            return;
        }
    }
}

void TB_PracticeSKillForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    // Each text on one line: the wrap width holds it whole (0 would put every glyph on a line of its own).
    const std::string title = "请选择欲练习之技能"_gbk;
    // The title is 9 GBK characters, 18 bytes, which at 8 per byte gives a wrap width of 144.
    paint.DrawText(0, left + 47, top + 20, 0, 0xFFFF, 0, 8 * static_cast<int32_t>(title.size()), 15, title, true);
    for (size_t i = 0; i < captions.size(); ++i) {
        const Caption& c = captions[i];
        if (c.text.empty()) continue;
        const uint16_t back = static_cast<int32_t>(i) == hovered ? 0xFFFF : 0;
        paint.FillRect({c.left, c.top, c.left + c.width, c.top + c.height}, back);
        paint.DrawText(0, c.left, c.top, 0, 31, back, c.width, 15, c.text, false);
    }
}

void TB_PracticeSKillForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Reset each frame, so the highlight goes as soon as the pointer leaves. It is settled before
    // Draw, which reads it for the background colour. Right and lower edges are exclusive.
    hovered = -1;
    for (size_t i = 0; i < captions.size(); ++i) {
        const Caption& c = captions[i];
        if (!c.text.empty() && manager.pointerX >= c.left && manager.pointerX < c.left + c.width &&
            manager.pointerY >= c.top && manager.pointerY < c.top + c.height)
            hovered = static_cast<int32_t>(i);
    }
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TB_PracticeSKillForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    for (const Caption& c : captions) {
        if (!c.text.empty() && x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height) {
            // The text is copied first, so the argument stays valid whatever the choice does to
            // the window and its captions.
            const std::string chosen = c.text;
            ChooseSkill(chosen);
            return;
        }
    }
    Tzor_Form::MouseDown(shift, x, y);
}
