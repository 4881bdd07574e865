/*
 * Lets the player pick a kind of product for a composing tool and hands its code to the recipe
 * window. OpenCategoryWindow gets the window and SetUpForTool turns the tool number into one of
 * six ranges, which fills the drop-down. A pressed line travels through the choose callback to
 * ChooseLine, which sets category; OK passes that code on, while Cancel drops the recipe table and
 * the work skill. Drop-down lines and code tables are built from the same lists, so one line index
 * fits both.
 */
#include "crafts/windows/vosk_comchooseform1.h"

#include <initializer_list>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "features/stalls/vosk_compos.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

namespace {

const char* PicPair(const char* traditional, const char* simplified) {
    return IsSimplifiedChinese(false) ? simplified : traditional;
}

struct CategoryLine {
    const char* text;
    uint8_t code;
};
// The outer index is the range, the inner order is the order of the drop-down's lines. A label
// alone does not identify a category: the hat is 25 in range 1 but 107 in range 3.
const std::array<std::vector<CategoryLine>, TVosk_ComChooseForm1::Ranges>& CategoryTexts() {
    static const std::array<std::vector<CategoryLine>, TVosk_ComChooseForm1::Ranges> t{{
        {{"刀", 11}, {"剑", 12}, {"杖", 13}, {"枪", 14}, {"鞭", 15}, {"搏击武器", 18}},
        {{"帽", 25}, {"衣", 27}, {"披风", 20}, {"护腕", 22}, {"鞋", 26}},
        {{"戒子", 23}, {"项炼", 24}},
        {{"帽", 107}, {"衣", 108}, {"披风", 109}, {"护腕", 110}, {"鞋", 111}},
        {{"刀", 101}, {"剑", 102}, {"杖", 103}, {"枪", 104}, {"鞭", 105}, {"搏击武器", 106}},
        {{"戒子", 112}, {"项炼", 113}},
    }};
    return t;
}

// Both ends of a span belong to it.
bool In(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> spans) {
    for (const auto& [lo, hi] : spans)
        if (v >= lo && v <= hi) return true;
    return false;
}

}  // namespace

// ---- the drop-down ----

void TVosk_ListBox2::Draw() {
    const UiPoint o = Origin();
    Painter().DrawPic(background, o.x + left, o.y + top, true);
}

void TVosk_ListBox2::Update(Tzor_MenuHandler& manager) {
    if (!visible || !isOpen || !isOpen()) return;
    Draw();
    const UiPoint o = Origin();
    const int32_t x = o.x + left, y = o.y + top;
    for (int32_t i = 0; i < Count(); ++i) {
        // The selected line is left out here and drawn after the loop in its own colours, without
        // a hover change.
        if (i == selected) continue;
        const int32_t ly = y + 15 + i * cellHeight;
        const std::string& text = lines[static_cast<size_t>(i)];
        // size() counts bytes, and a Chinese character takes two in GBK, so a one-character label
        // gets a hover area two cells wide.
        const UiRect r{x + 20, ly, x + 20 + static_cast<int32_t>(text.size()) * cellWidth, ly + cellHeight};
        const bool under = r.Holds(manager.pointerX, manager.pointerY);
        Painter().DrawText(fontSize, x + 20, ly, 0, under ? 0xF800 : 0x0000, under ? 0x07E0 : 0xF800, width, cellHeight, text, true);
    }
    if (selected >= 0 && selected < Count())
        Painter().DrawText(fontSize, x + 20, y + 15 + selected * cellHeight, 0, 0x001F, 0xFFE0, width, cellHeight,
                           lines[static_cast<size_t>(selected)], false);
    if (UiRect{x + 20, y, x + 20 + width, y + height}.Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
}

void TVosk_ListBox2::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    // The base class handles the press first; selected is read afterwards to learn which line is
    // now chosen.
    Tzor_ListBox::MouseDown(shift, x, y);
    if (selected >= 0 && selected < static_cast<int32_t>(TVosk_ComChooseForm1::Lines) && choose) choose(selected);
}

// ---- the window ----

TVosk_ComChooseForm1::TVosk_ComChooseForm1() {
    // The recipe window uses the same table, so OK leaves it in place and only Cancel destroys it
    // here.
    if (!find<TVosk_ComPos>()) make<TVosk_ComPos>();
    SetBounds(350, 150, 200, 130);
    picture = Painter().FindPic("ivt002");
    caption = new Tzor_Label(this);
    caption->SetAutoSize(false);
    caption->SetBounds(44, 51, 98, 18);
    caption->visible = true;
    dropDown = new TVosk_ListBox2(this);
    dropDown->SetBounds(41, 72, 98, 100);
    dropDown->cellHeight = 18;
    dropDown->background = Painter().FindPic("ivt006");
    dropDown->visible = dropDown->enabled = true;
    dropDown->isOpen = [this] { return dropDownOpen; };
    dropDown->choose = [this](int32_t line) { ChooseLine(line); };
    okButton = MakeHudButton(this, 46, 93, 48, 20, PicPair("ivt003", "ivt003s"), [this] { OkClick(); });
    cancelButton = MakeHudButton(this, 115, 93, 48, 20, PicPair("ivt004", "ivt004s"), [this] { CancelClick(); });
    dropDownButton = MakeHudButton(this, 148, 50, 17, 20, "ivt005", [this] { DropDownClick(); });
    InitCategoryTables();
}

TVosk_ComChooseForm1::~TVosk_ComChooseForm1() { forget<TVosk_ComChooseForm1>(this); }

void TVosk_ComChooseForm1::InitCategoryTables() {
    for (size_t r = 0; r < Ranges; ++r) {
        // Zero fills the places after a range's last code: range 2 becomes 23, 24 and nine zeros.
        categoryTables[r].fill(0);
        size_t i = 0;
        for (const CategoryLine& l : CategoryTexts()[r]) categoryTables[r][i++] = l.code;
    }
}

// Tool 45292 lies in 45291..45293, so it gives range 0, work skill 8, category 11 and the first
// label as caption. The first line is thus preselected, and OK works without opening the
// drop-down.
void TVosk_ComChooseForm1::SetUpForTool(int32_t tool) {
    dropDown->Clear();
    int32_t range = -1, workSkill = -1;
    if (tool == 41002 || In(tool, {{45236, 45238}, {45291, 45293}, {45343, 45345}})) range = 0, workSkill = 8;
    else if (tool == 45006 || In(tool, {{45230, 45232}, {45285, 45287}, {45337, 45339}})) range = 1;
    else if (In(tool, {{45245, 45247}, {45299, 45301}, {45351, 45353}})) range = 2;
    else if (tool == 45415 || tool == 45435) range = 3;
    else if (tool == 45417 || tool == 45437) range = 4, workSkill = 8;
    else if (tool == 45420 || tool == 45440) range = 5;
    // An unknown tool leaves the drop-down empty and keeps the previous range, category and
    // caption.
    if (range < 0) return;
    const auto& lines = CategoryTexts()[static_cast<size_t>(range)];
    for (const CategoryLine& l : lines) dropDown->AddLine(platform::Utf8ToGbk(l.text));
    categoryRange = static_cast<uint8_t>(range);
    category = lines.begin()->code;
    caption->SetCaption(platform::Utf8ToGbk(lines.begin()->text));
    // Only ranges 0 and 4 carry a work skill; for the others the role's current one stays.
    if (auto* role = find<Tzor_Role>(); role && workSkill >= 0) role->SetWorkSkill(static_cast<uint8_t>(workSkill));
}

void TVosk_ComChooseForm1::ChooseLine(int32_t line) {
    if (line < 0 || line >= static_cast<int32_t>(Lines)) return;
    // Ranges outside the tables read the ring table, as the drop-down always has.
    const size_t range = categoryRange < Ranges ? categoryRange : 2;
    category = categoryTables[range][static_cast<size_t>(line)];
    if (line < dropDown->Count()) caption->SetCaption(dropDown->lines[static_cast<size_t>(line)]);
    dropDownOpen = false;
}

void TVosk_ComChooseForm1::OkClick() {
    // The code is copied before the close is requested, so opening the recipe window does not
    // depend on this form any more.
    const uint8_t chosen = category;
    CloseFormLater(this);
    OpenRecipeWindow(chosen);
}

void TVosk_ComChooseForm1::CancelClick() {
    destroy<TVosk_ComPos>();
    dropDownOpen = false;
    if (auto* role = find<Tzor_Role>()) {
        role->SetWorkSkill(0);
        // An entry of 255 means there is no shortcut slot to relink.
        if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->shortcutEntry != 255) role->RelinkShortcutSlot(cursor->shortcutEntry);
    }
    CloseFormLater(this);
}

void TVosk_ComChooseForm1::Draw() { Painter().DrawPic(picture, left, top, true); }

void TVosk_ComChooseForm1::Update(Tzor_MenuHandler& manager) {
    if (!visible || held) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

TVosk_ComChooseForm1& OpenCategoryWindow(int32_t tool) {
    auto& w = FormInstance<TVosk_ComChooseForm1>();
    // The lines and caption are set before the window is queued, so it first appears with the
    // tool's own categories.
    w.SetUpForTool(tool);
    if (auto* m = find<Tzor_MenuHandler>()) m->QueueShow(&w);
    else w.visible = true;
    return w;
}
