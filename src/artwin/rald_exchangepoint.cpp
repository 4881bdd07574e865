/*
 * Shows a role's five stunt points and turns a press on an add button into a request for
 * confirmation. OpenFromService registers one window with the menu handler, whose Update pass then
 * redraws it and holds focus and modal state. The role is looked up afresh on every draw and
 * press, so the numbers follow it without a cached copy. AddStuntPoint changes no points itself:
 * it checks the role and hands the stunt number to Trald_OkCancelForm, which queues the message.
 */
#include "artwin/rald_exchangepoint.h"

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "artwin/rald_okcancelform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF;

const Tzor_Man* OwnMan() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

void Text(int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t style = 0) {
    Painter().DrawText(0, x, y, style, colour, 0, 250, 30, text, true);
}

}  // namespace

// Both the table and the empty fallback are static, so the returned reference stays valid after
// the call, even for a number outside 1..5.
const std::string& Trald_ExchangePoint::StuntName(int32_t stunt) {
    static const std::array<const std::string*, Stunts> names = {&"抗流血"_gbk, &"抗混乱"_gbk, &"抗麻痹"_gbk,
                                                                 &"抗内伤"_gbk, &"抗一般毒"_gbk};
    static const std::string none;
    return stunt >= 1 && stunt <= Stunts ? *names[static_cast<size_t>(stunt - 1)] : none;
}

bool Trald_ExchangePoint::HasPointsLeft(const Tzor_Role& role) {
    return SumUltimateSkillPoints(role) <= UltimateSkillPointLimit(role);
}

void Trald_ExchangePoint::OpenFromService() {
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    // The points check runs before the check for an existing window, so the notice can appear
    // while the window is open.
    if (!HasPointsLeft(*role)) return notices::Notice("无剩余绝技点数"_gbk, 0);
    if (find<Trald_ExchangePoint>()) return;
    auto* w = new Trald_ExchangePoint;
    adopt<Trald_ExchangePoint>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
}

Trald_ExchangePoint::Trald_ExchangePoint() {
    SetBounds(150, 30, 523, 458);
    picture = portrait.background;
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 432, 70, 16, 16, "cls002", [this] { Close(); });
    for (int32_t i = 1; i <= Stunts; ++i) {
        auto* b = MakeHudButton<Tzor_AddButton>(this, 385, 147 + 20 * i, 11, 11, "lottery2");
        b->id = i;
        b->OnPress = [this](int32_t stunt) { AddStuntPoint(stunt); };
        // Entry 0 stays null because the index is the stunt number, while role->stuntPoints is
        // read at stunt - 1.
        addButtons[static_cast<size_t>(i)] = b;
    }
    nameLabel = MakePortraitNameLabel(this);
    if (const Tzor_Man* own = OwnMan()) nameLabel->SetCaption(own->GetName());
    visible = true;
}

Trald_ExchangePoint::~Trald_ExchangePoint() { forget<Trald_ExchangePoint>(this); }

void Trald_ExchangePoint::AddStuntPoint(int32_t stunt) {
    const auto* role = find<Tzor_Role>();
    if (!role || stunt < 1 || stunt > Stunts) return;
    if (role->LearningPoints() < LearningPointsNeeded) return notices::Notice("学点不足"_gbk, 0);
    // The cap is exclusive: a stunt at 79 still goes on to the confirmation, one at 80 is refused.
    if (role->stuntPoints[static_cast<size_t>(stunt - 1)] >= StuntCap)
        return notices::Notice("此绝技点数已达上限！"_gbk, 0);
    if (find<Trald_OkCancelForm>()) return;
    Trald_OkCancelForm::Instance().Open(Trald_OkCancelForm::StuntMode, 1, stunt);
}

void Trald_ExchangePoint::KeepModal() {
    // The confirmation window claims focus and modal state in its own Update; without this return
    // the two windows would take them from each other every frame.
    if (find<Trald_OkCancelForm>()) return;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Trald_ExchangePoint::Close() {
    // Dropping the registration first lets OpenFromService make a new window while this one still
    // waits in the free queue.
    forget<Trald_ExchangePoint>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueFree(this);
    } else {
        delete this;
    }
}

void Trald_ExchangePoint::Draw() {
    const auto* role = find<Tzor_Role>();
    const Tzor_Man* own = OwnMan();
    portrait.Draw(left, top, role, own ? own->GetFace() : 0);
    Text(370, 170, Yellow, "绝技"_gbk, 1);
    for (int32_t n = 1; n <= Stunts; ++n) {
        Text(380, 175 + 20 * n, Yellow, StuntName(n));
        Text(510, 175 + 20 * n, White, std::to_string(role ? role->stuntPoints[static_cast<size_t>(n - 1)] : 0));
    }
    Text(380, 335, Yellow, "-------------------");
    Text(380, 350, Yellow, "剩余点数"_gbk);
    Text(510, 350, White, std::to_string(role ? role->stuntPointsLeft : 0));
    Text(530, 350, Yellow, role && role->thirdTurn != 0 ? "/250" : "/210");
}

void Trald_ExchangePoint::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    KeepModal();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
