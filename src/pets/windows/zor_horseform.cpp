/*
 * Runs two pet windows: a stable that pages through up to four horses and asks the server for one,
 * and a small menu that renames or discards the player's own horse. SetHorses unpacks the server's
 * list into Horses and HorseFees, and the paging buttons, CollectClicked and Draw then share those
 * arrays through the index CurrentHorse. Nothing here changes the player's money or horses; the
 * click handlers only send requests through Tzor_MsgSender. Managers are looked up with find at
 * each use and tested for null, so the windows still work when one is absent.
 */
#include "pets/windows/zor_horseform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/mainrole.h"
#include "media/mmxutil.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t HorseYellow = 0xFFE0, HorseWhite = 0xFFFF, HorseDark = 0x0841;

const std::string& HorseOptionText(uint32_t option) {
    static const std::string rename = "更改马匹姓名"_gbk, discard = "丢弃马匹"_gbk;
    return option == 0 ? rename : discard;
}

// Gives 0 when there is no manager or own character yet; 0 is not among the variant riders, so the
// horse's base figure is drawn.
uint8_t OwnFigureByte() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->GetFigure() : 0;
}

}  // namespace

// Kinds count from 1 and table rows from 0, so kind 1 reads row 0. The rider variants sit exactly
// 6 above the base figure.
int32_t StableHorseFigure(int32_t kind, uint8_t ownFigure) {
    const HorseKindRow* row = HorseKind(kind - 1);
    if (!row) return 0;
    const bool variant = ownFigure == 6 || ownFigure == 7 || ownFigure == 8 || ownFigure == 132 ||
                         ownFigure == 133 || ownFigure == 134;
    return row->figure + (variant ? 6 : 0);
}

uint32_t StableHorseFee(int32_t kind) {
    const HorseKindRow* row = HorseKind(kind - 1);
    return row ? row->stableValue : 0;
}

// ---- the stable ----

Tzor_HorseForm::Tzor_HorseForm() {
    SetBounds(120, 50, 599, 422);
    background_ = Painter().FindPic("alf001");
    okButton = MakeHudButton<Tzor_ModalButton>(this, 165, 350, 56, 30, "saf001", [this] { CollectClicked(); });
    cancelButton = MakeHudButton<Tzor_ModalButton>(this, 365, 350, 56, 30, "saf002");
    prevButton = MakeHudButton(this, 30, 310, 25, 25, "map011", [this] { PrevHorse(); });
    nextButton = MakeHudButton(this, 545, 310, 25, 25, "map012", [this] { NextHorse(); });
}

Tzor_HorseForm::~Tzor_HorseForm() { forget<Tzor_HorseForm>(this); }

// Both arrays are cleared first, so a shorter list leaves no horses from the previous one. A
// 50-byte payload gives 50 / 22 = 2 records and its last 6 bytes are ignored.
void Tzor_HorseForm::SetHorses(std::string_view payload) {
    Horses = {};
    HorseFees = {};
    const size_t count = std::min(payload.size() / HorseRecord::Bytes, Slots);
    for (size_t i = 0; i < count; ++i) {
        const std::string_view r = payload.substr(i * HorseRecord::Bytes, HorseRecord::Bytes);
        HorseRecord& h = Horses[i];
        h.stableId = static_cast<uint8_t>(r[0]);
        h.kind = static_cast<uint8_t>(r[1]);
        // Byte 2 is the name's length and the name field fills bytes 3 to 16. Capping the length
        // at 14 keeps a larger value from reading into the stamina at byte 17.
        h.name = std::string(r.substr(3, std::min<size_t>(static_cast<uint8_t>(r[2]), 14)));
        h.stamina = bytes::GetU16(r, 17);
        h.staminaMax = bytes::GetU16(r, 19);
        h.tameness = static_cast<uint8_t>(r[21]);
        HorseFees[i] = StableHorseFee(h.kind);
    }
    HorseCount = static_cast<int32_t>(count);
    FirstHorse = 0;
    // LastHorse is an index, not a count; an empty list is handled apart because count - 1 would
    // wrap to 255 in the byte.
    LastHorse = static_cast<uint8_t>(count == 0 ? 0 : count - 1);
    CurrentHorse = 0;
}

void Tzor_HorseForm::Show() {
    CurrentHorse = 0;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(this);
    else SetVisible(true);
}

// Paging stops at either end and does not wrap round.
void Tzor_HorseForm::PrevHorse() {
    if (CurrentHorse > FirstHorse) --CurrentHorse;
}

void Tzor_HorseForm::NextHorse() {
    if (CurrentHorse < LastHorse) ++CurrentHorse;
}

void Tzor_HorseForm::CollectClicked() {
    // An empty list must stop here: its cleared slot has fee 0 and would pass the money test,
    // sending stable id 0.
    if (HorseCount == 0 || CurrentHorse >= Slots) return;
    const uint32_t fee = HorseFees[CurrentHorse];
    const auto* role = find<Tzor_Role>();
    // Without a role the money counts as 0, so only a horse with no fee can be requested.
    if ((role ? role->Money() : 0u) < fee) return notices::Notice("钱不够"_gbk, 0);
    // The server is told the record's own stable id, not its position in the list.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHorseSelect(Horses[CurrentHorse].stableId);
}

void Tzor_HorseForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    // The array is built once and keeps addresses, so the strings that _gbk yields must live as
    // long as the program.
    static const std::array<const std::string*, 4> title = {&"领"_gbk, &"取"_gbk, &"马"_gbk, &"匹"_gbk};
    for (size_t i = 0; i < title.size(); ++i)
        paint.DrawText(2, left + 136 + 100 * static_cast<int32_t>(i), top + 20, 1, HorseYellow, 0, 48, 24, *title[i], true);
    if (CurrentHorse >= Slots) return;
    const HorseRecord& h = Horses[CurrentHorse];
    auto line = [&](int32_t y, const std::string& label, const std::string& value) {
        paint.DrawText(0, left + 80, top + y, 0, HorseYellow, 0, 80, 20, label, true);
        paint.DrawText(0, left + 160, top + y, 0, HorseWhite, 0, 300, 20, value, true);
    };
    line(100, "马匹姓名"_gbk, h.name);
    line(130, "目前体力"_gbk, std::to_string(h.stamina));
    line(160, "最大体力"_gbk, std::to_string(h.staminaMax));
    line(190, "领取费用"_gbk, std::to_string(HorseFees[CurrentHorse]));
    line(220, "驯服度"_gbk, std::to_string(h.tameness));
    const std::string counter = std::to_string(CurrentHorse + 1) + "/" + std::to_string(LastHorse + 1);
    // Moving 8 pixels left per character keeps the right edge at left + 515: "2/4" starts at left
    // + 491.
    paint.DrawText(0, left + 515 - 8 * static_cast<int32_t>(counter.size()), top + 90, 0, HorseWhite, 0, 100, 20,
                   counter, true);
    // Advances at most one frame per draw, cycling through 0 to 6, however long the gap since the
    // last draw.
    if (FrameTick - frameTick > 150) {
        frameTick = FrameTick;
        frame = frame >= 6 ? 0 : frame + 1;
    }
    const int32_t figure = StableHorseFigure(h.kind, OwnFigureByte());
    if (auto* composer = find<Tmainrole>(); composer && figure != 0)
        composer->DrawFigureToSurface(500, 320, 0, PicRect{0, 0, 800, 600}, platform::BackSurface().View(), frame, 3, 1,
                                      figure);
}

// ---- the own horse's menu ----

Tzor_HorseNameForm::Tzor_HorseNameForm() {
    SetBounds(290, 180, 238, 210);
    background_ = Painter().FindPic("add005");
    okButton = MakeHudButton<Tzor_ModalButton>(this, 50, 165, 48, 20, "yes001", [this] { OkClicked(); });
    cancelButton = MakeHudButton<Tzor_ModalButton>(this, 135, 165, 48, 20, "yes002");
}

Tzor_HorseNameForm::~Tzor_HorseNameForm() { forget<Tzor_HorseNameForm>(this); }

void Tzor_HorseNameForm::Show() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(okButton);
    else SetVisible(true);
}

// Uses the same row positions as Draw, so change both together. Width is 16 pixels per byte of
// text: the 12-byte rename label reaches from left + 40 to left + 231. Rows are 16 high at a pitch
// of 20, so the 4 pixels between them belong to no option.
int32_t Tzor_HorseNameForm::OptionAt(int32_t x, int32_t y) const {
    for (uint32_t i = 0; i < 2; ++i) {
        const int32_t y0 = top + 45 + 20 * static_cast<int32_t>(i);
        const int32_t x1 = left + 40 + 16 * static_cast<int32_t>(HorseOptionText(i).size());
        if (x >= left + 40 && x < x1 && y >= y0 && y < y0 + 16) return static_cast<int32_t>(i);
    }
    return -1;
}

void Tzor_HorseNameForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // A click outside both options keeps the current choice.
    if (const int32_t option = OptionAt(x, y); option >= 0) SelectedOption = static_cast<uint32_t>(option);
}

void Tzor_HorseNameForm::OkClicked() {
    if (SelectedOption == Rename) {
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskText("请输入新名字"_gbk, [](bool ok, const std::string& text) {
                // The callback captures nothing and looks the sender up when the answer arrives,
                // so it does not depend on this form. A cancelled prompt sends nothing.
                if (auto* sender = find<Tzor_MsgSender>(); ok && sender) sender->SendHorseName(text);
            });
        return;
    }
    if (auto* dialog = find<Tzor_OKCancelForm>())
        dialog->AskWithId(0, "确定要丢弃马匹吗？"_gbk, [](bool ok, int32_t) {
            if (auto* sender = find<Tzor_MsgSender>(); ok && sender) sender->SendHorseRequest5();
        });
}

void Tzor_HorseNameForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawText(0, left + 20, top + 20, 0, HorseDark, 0, 320, 18, "请选择项目"_gbk, true);
    const auto* m = find<Tzor_MenuHandler>();
    // Hover is worked out afresh from the pointer at each draw, and its colours take precedence
    // over those of the selected option.
    const int32_t hover = m ? OptionAt(m->pointerX, m->pointerY) : -1;
    for (uint32_t i = 0; i < 2; ++i) {
        const int32_t y = top + 45 + 20 * static_cast<int32_t>(i);
        if (static_cast<int32_t>(i) == hover)
            paint.DrawText(0, left + 40, y, 0, 0x001F, 0x07E0, 320, 18, HorseOptionText(i), false);
        else
            paint.DrawText(0, left + 40, y, 0, i == SelectedOption ? 0xF800 : HorseDark, 0, 320, 18, HorseOptionText(i), true);
    }
}
