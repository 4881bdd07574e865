/*
 * Assembles a paged character panel and runs it frame by frame. The constructor sizes the page
 * groups and makes the arrows and the close button. BuildSharedLabels then places the texts
 * through Caption and Value, which both go through Label, so a label joins its page's group as it
 * is made. Members keep pointers to the value labels so that they can be filled later.
 */
#include "artwin/info_panel_form.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"

namespace {

// Distance between label rows; a label is 15 high, which leaves two pixels between rows.
constexpr int32_t Row = 17;

}  // namespace

// The arrow handlers run on a click, after construction, so they reach the derived PrevPage and
// NextPage. BuildSharedLabels indexes groups 0 and 1 unchecked, so a panel that calls it needs at
// least two pages.
InfoPanelForm::InfoPanelForm(int32_t pages) : groups(static_cast<size_t>(pages)) {
    SetBounds(150, 30, 523, 458);
    picture = portrait.background;
    prevButton = MakeHudButton(this, 267, 95, 36, 20, "arr201", [this] { PrevPage(); });
    nextButton = MakeHudButton(this, 340, 95, 36, 20, "arr202", [this] { NextPage(); });
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 432, 70, 16, 16, "cls002", [this] { OnCloseClick(); });
}

void InfoPanelForm::OnCloseClick() {
    TheBattleServices().ClearTargeting();
}

void InfoPanelForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // The pointer is made relative to the panel, and over a transparent part of the background the
    // panel does not record itself.
    if (Painter().IsOpaqueAt(portrait.background, manager.pointerX - left, manager.pointerY - top))
        RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

Tzor_FixedLabel* InfoPanelForm::Label(int32_t group, int32_t x, int32_t y, int32_t w, uint16_t colour,
                                      const std::string& text, uint8_t align) {
    auto* l = new Tzor_FixedLabel(this);
    l->SetBounds(x, y, w, 15);
    l->SetFontColor(colour);
    l->SetBackColor(0);  // the panel's own picture shows through
    l->SetAlignment(align);
    l->SetCaption(text);
    groups[static_cast<size_t>(group)].push_back(l);
    return l;
}

// Eight pixels per byte: a caption of two Chinese characters is four GBK bytes, so 32 pixels.
Tzor_FixedLabel* InfoPanelForm::Caption(int32_t group, int32_t x, int32_t y, int32_t w, const std::string& text) {
    // A caption is as wide as its text unless the page gives a width.
    return Label(group, x, y, w > 0 ? w : 8 * static_cast<int32_t>(text.size()), Yellow, text);
}

Tzor_FixedLabel* InfoPanelForm::Value(int32_t group, int32_t x, int32_t y, int32_t w, uint8_t align) {
    return Label(group, x, y, w, White, "-", align);
}

void InfoPanelForm::BuildSharedLabels() {
    nameLabel = MakePortraitNameLabel(this);
    // Page 0.
    Caption(0, 217, 136, 0, "性别"_gbk);
    sex = Value(0, 257, 136, 16);
    Caption(0, 325, 136, 0, "生日"_gbk);
    birthday = Value(0, 365, 136, 64);
    Caption(0, 217, 153, 0, "外号"_gbk);
    nickname = Value(0, 257, 153, 128);
    static const std::array<const std::string*, 5> vitalNames = {&"精/精Max"_gbk, &"气/气Max"_gbk, &"神/神Max"_gbk,
                                                                 &"内力/内力Max"_gbk, &"负重/负重Max"_gbk};
    // A vital takes two rows: for k = 4 the caption stands at 306 and the value at 323.
    for (size_t k = 0; k < vitals.size(); ++k) {
        const int32_t y = 170 + 34 * static_cast<int32_t>(k);
        Caption(0, 217, y, 0, *vitalNames[k]);
        vitals[k] = Value(0, 247, y + Row, 176);
    }
    // Page 1.
    Caption(1, 217, 136, 0, "饱食度"_gbk);
    satiety = Value(1, 277, 136, 32);
    Caption(1, 217, 153, 0, "饮水度"_gbk);
    water = Value(1, 277, 153, 32);
    Caption(1, 217, 170, 0, "金钱"_gbk);
    money = Value(1, 267, 170, 80);
    static const std::array<const std::string*, 7> attributeNames = {&"臂力"_gbk, &"胆识"_gbk, &"悟性"_gbk, &"福缘"_gbk,
                                                                     &"定力"_gbk, &"机敏"_gbk, &"根骨"_gbk};
    for (int32_t k = 0; k < 4; ++k) {
        Caption(1, 217, 187 + Row * k, 0, *attributeNames[static_cast<size_t>(k)]);
        baseAttributes[static_cast<size_t>(k)] = Value(1, 267, 187 + Row * k, 80);
    }
    // The right column holds these three at 187, 204 and 221; fame takes its fourth row, 238.
    for (int32_t k = 4; k < 7; ++k) {
        Caption(1, 300, 187 + Row * (k - 4), 0, *attributeNames[static_cast<size_t>(k)]);
        baseAttributes[static_cast<size_t>(k)] = Value(1, 340, 187 + Row * (k - 4), 72, 1);
    }
    Caption(1, 300, 238, 0, "名声"_gbk);
    fame = Value(1, 340, 238, 72, 2);
}
