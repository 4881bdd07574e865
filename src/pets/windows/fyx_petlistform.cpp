/*
 * Shows one boarded pet at a time and asks the server to hand it back. Prev and next move the slot
 * number in shown, and the record is looked up in the role again at each use, so only the figure
 * is cached and must be refreshed whenever shown changes. Days boarded, derived from the record's
 * stamp and the scene clock, drive the fee and the raised tameness and mood. Those raised values
 * are for display and are not written to the record.
 */
#include "pets/windows/fyx_petlistform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/pet_figure_offsets.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "text/gamedate.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

struct Split {
    int32_t year, month, day;
};

// Year counts from 0, month and day from 1. Subtracting two splits cancels these offsets, so
// DaysBoarded can use the parts directly.
Split SplitStamp(int32_t stamp) {
    const auto t = static_cast<uint32_t>(stamp);
    return {static_cast<int32_t>(t / KePerYear), static_cast<int32_t>(t % KePerYear / KePerMonth) + 1,
            static_cast<int32_t>(t % KePerMonth / KePerDay) + 1};
}

}  // namespace

Tfyx_PetListForm::Tfyx_PetListForm() {
    SetBounds(100, 60, 599, 422);
    background_ = Painter().FindPic("alf001");
    MakeHudButton<Tzor_CloseButton>(this, 552, 30, 16, 16, "cls002");
    MakeHudButton(this, 165, 350, 56, 30, "saf001", [this] { CollectClick(); });
    MakeHudButton(this, 365, 350, 56, 30, "saf002", [this] { CancelClick(); });
    MakeHudButton(this, 30, 310, 25, 25, "map011", [this] { PrevClick(); });
    MakeHudButton(this, 545, 310, 25, 25, "map012", [this] { NextClick(); });
    visible = true;
    Reset();
}

Tfyx_PetListForm::~Tfyx_PetListForm() {
    // Unregisters only itself, so destroying another instance leaves the registered window in
    // place.
    if (find<Tfyx_PetListForm>() == this) forget<Tfyx_PetListForm>(this);
}

void Tfyx_PetListForm::Show() {
    // Each opening starts again at slot 1 with a fresh count, since the role's records may have
    // changed while the window was hidden.
    Reset();
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Tfyx_PetListForm::Reset() {
    shown = 1;
    count = 0;
    figure = 0;
    interval = 150;
    lastTick = FrameTick;
    frame = 0;
    direction = 5;
    if (const auto* role = find<Tzor_Role>()) {
        // The figure stays 0 when slot 1 is unused, and DrawFigure then draws nothing.
        if (role->pets[1].state != 0) figure = Tzor_Role::GetPetFigure(static_cast<uint16_t>(role->pets[1].kind));
        // Slots are indexed 1 to 5, matching the values of shown; index 0 is not counted.
        for (size_t slot = 1; slot <= 5; ++slot)
            if (role->pets[slot].state == 1) ++count;
    }
}

void Tfyx_PetListForm::Close() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueHide(this);
    }
}

const PetRecord* Tfyx_PetListForm::ShownRecord() const {
    const auto* role = find<Tzor_Role>();
    // Keeps shown within the slots before it is used as an index. The pointer refers into the
    // role's own array, so use it at once and do not store it.
    if (!role || shown < 1 || shown > 5) return nullptr;
    return &role->pets[shown];
}

int32_t Tfyx_PetListForm::Now() const {
    const auto* scene = find<Tzor_SceneCtrl>();
    // Without a scene the clock reads 0, which makes DaysBoarded return -1 for a pet boarded on
    // any later calendar day.
    return scene ? scene->clockValue : 0;
}

int32_t Tfyx_PetListForm::DaysBoarded(int32_t boardedAt, int32_t now) {
    const Split from = SplitStamp(boardedAt);
    Split to = SplitStamp(now);
    // Borrows as in written subtraction, days before months, because the day borrow can push the
    // month below the start month. From year 3, month 12, day 25 to year 4, month 1, day 5: the
    // day becomes 35 and the month 0, then the month becomes 12 and the year 3, leaving 10 days.
    if (to.day < from.day) to.day += 30, to.month -= 1;
    if (to.month < from.month) to.month += 12, to.year -= 1;
    if (to.year < from.year) return -1;
    return (to.year - from.year) * 360 + (to.month - from.month) * 30 + (to.day - from.day);
}

int32_t Tfyx_PetListForm::ShownTameness(uint8_t tameness, int32_t days) {
    // Values of 50 and above pass through unchanged, so the cap never lowers a tamer pet: 80 stays
    // 80, while 30 after 40 days shows 50 instead of 70.
    if (tameness > 49) return tameness;
    return std::min(50, tameness + TamenessGain(days));
}

int32_t Tfyx_PetListForm::ShownMoodValue(uint8_t moodValue, int32_t days) {
    // Same scheme with a cap of 65: 40 after 10 days shows 50, after 30 days 65, and a stored 90
    // stays 90.
    if (moodValue > 64) return moodValue;
    return std::min(65, moodValue + MoodGain(days));
}

void Tfyx_PetListForm::FigureFromShown() {
    const PetRecord* r = ShownRecord();
    figure = r ? Tzor_Role::GetPetFigure(static_cast<uint16_t>(r->kind)) : 0;
}

void Tfyx_PetListForm::PrevClick() {
    if (shown > 1) --shown;
    FigureFromShown();
}

void Tfyx_PetListForm::NextClick() {
    // With a count of 0 or 1 shown stays at 1, so it never drops to 0 or passes the count.
    if (shown < count) ++shown;
    FigureFromShown();
}

void Tfyx_PetListForm::CollectClick() {
    const PetRecord* r = ShownRecord();
    // The fee is 10 a day, so 12 days cost 120. It is -1 when there is no record or the clock is
    // behind the boarding date, and the request then goes out without a money test.
    fee = r ? CollectFee(DaysBoarded(r->boardedAt, Now())) : -1;
    const auto* role = find<Tzor_Role>();
    // A pre-check only: the server charges the fee and refuses what the player cannot pay.
    if (fee < 0 || (role && role->Money() >= static_cast<uint32_t>(fee))) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetRequest11(shown);
    } else {
        notices::Notice("银两不足,无法领取Q宝"_gbk, 0);
    }
    Close();
}

void Tfyx_PetListForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void Tfyx_PetListForm::DrawInfo() {
    const PetRecord* r = ShownRecord();
    if (!r || r->state == 0) return;
    UiPainter& paint = Painter();
    const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
        if (s.empty()) return;
        // Allows at least 12 pixels a byte, or the measured width if larger, so that the text has
        // room on one line.
        const int32_t wrap = std::max(12 * static_cast<int32_t>(s.size()), paint.TextWidth(0, s, 0));
        paint.DrawText(0, left + x, top + y, 0, colour, 0, wrap, 12, s, true);
    };
    const auto len = static_cast<int32_t>(r->name.size());
    // Centres the name in a 168 pixel field, counting 14 pixels a byte: 8 bytes give (168 - 112) /
    // 2 = 28, so it starts at 318. The max keeps the width positive for an empty name.
    paint.DrawText(2, left + 290 + (168 - 14 * len) / 2, top + 275, 1, 0x07FF, 0, std::max(24 * len, 1), 24, r->name, true);
    text(206, 44, 0xFD55, "请选择你要领取的Q宝"_gbk);
    text(488, 90, 0x07E0, std::to_string(shown) + "/" + std::to_string(count));
    const int32_t days = DaysBoarded(r->boardedAt, Now());
    const int32_t moodValue = ShownMoodValue(r->moodValue, days);
    // The mood text follows the raised mood value, not the mood stored in the record.
    const int32_t mood = PetMoodFromValue(moodValue);
    std::string moodText = "正常"_gbk;
    uint16_t moodColour = 0xFFFF;
    if (mood == 2) moodText = "高兴"_gbk;
    else if (mood == 3) moodText = "愤怒"_gbk, moodColour = 0xF800;
    else if (mood == 4) moodText = "伤心"_gbk, moodColour = 0xFFE0;
    struct Row {
        std::string label, value;
        uint16_t colour = 0xFFFF;
        int32_t x = 140;
    };
    const Row rows[] = {
        {"驯服度"_gbk, std::to_string(ShownTameness(r->tameness, days))},
        {"成长值"_gbk, std::to_string(r->growth)},
        {"饱食度"_gbk, std::to_string(r->satiety)},
        {"疲劳值"_gbk, std::to_string(r->fatigue)},
        {"学习力"_gbk, std::to_string(r->learning)},
        {"力量"_gbk, std::to_string(r->strength)},
        {"体能"_gbk, std::to_string(r->stamina)},
        {"速度"_gbk, std::to_string(r->speed)},
        {"情绪"_gbk, moodText, moodColour},
        r->sick == 1 ? Row{"状态"_gbk, "生病"_gbk, 0xF800} : Row{"状态"_gbk, "正常"_gbk},
        {"成长点数"_gbk, std::to_string(r->growthPoints), 0xFFFF, 160},
    };
    // Eleven rows, 20 pixels apart, run from y 95 to 295, so a further row would start at 315,
    // inside the height of the prev and next buttons.
    int32_t y = 95;
    for (const Row& row : rows) {
        text(80, y, 0xFFE0, row.label);
        text(row.x, y, row.colour, row.value);
        y += 20;
    }
    text(280, 95, 0xFFE0, "寄养时间"_gbk);
    text(360, 95, 0xFFFF, GameDateText(static_cast<uint32_t>(r->boardedAt), 1));
    text(280, 115, 0xFFE0, "领取金额"_gbk);
    text(360, 115, 0xFFFF, std::to_string(CollectFee(days)));
}

void Tfyx_PetListForm::DrawFigure() {
    const PetRecord* r = ShownRecord();
    if (figure <= 0 || !r) return;
    interval = PetFigureInterval(r->sick, r->mood);
    if (FrameTick - lastTick > interval) {
        // Cycles through frames 0 to 7, at most one step a draw however much time has passed, so a
        // long pause does not skip frames.
        frame = frame >= 7 ? 0 : frame + 1;
        lastTick = FrameTick;
    }
    const auto [dx, dy] = PetFigureOffset(PetFigureWindow::Boarded, figure);
    DrawPetFigure(figure, frame, 5, 2, left + dx, top + dy);
}

void Tfyx_PetListForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background goes first because the text, the figure and then the buttons are painted over
    // it.
    Draw();
    DrawInfo();
    DrawFigure();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
