/*
 * Lets the player pick one of ten shares and sends the choice on confirmation. OpenInstance loads
 * the role's share and queues the window, Update paints the options by hand, MouseDown changes
 * only the local Share, and Apply passes it to the server and the role. Share holds tens (10 to
 * 100), while options count from 1 to 10.
 */
#include "artwin/zor_inpowerform.h"

#include <array>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"

Tzor_InpowerForm::Tzor_InpowerForm() {
    SetBounds(290, 220, 238, 200);
    SetBorderWidth(8);
    UseFrameStyle3();
    background = Painter().FindPic("add003");
    // Looks the window up at click time rather than capturing a pointer to it.
    MakeHudButton<Tzor_ModalButton>(this, 50, 155, 48, 20, "yes001", [] {
        if (auto* w = find<Tzor_InpowerForm>()) w->Apply();
    });
    // No handler is passed, so the choice stays unsent and the next Load overwrites it.
    MakeHudButton<Tzor_ModalButton>(this, 135, 155, 48, 20, "yes002");
}

Tzor_InpowerForm::~Tzor_InpowerForm() { forget<Tzor_InpowerForm>(this); }

Tzor_InpowerForm& Tzor_InpowerForm::OpenInstance() {
    Tzor_InpowerForm* w = find<Tzor_InpowerForm>();
    if (!w) {
        w = new Tzor_InpowerForm;
        adopt<Tzor_InpowerForm>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->Load();
    // Queued: the manager shows it and gives it the focus on its next pass of the deferred lists.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->QueueShow(w);
    return *w;
}

void Tzor_InpowerForm::Load() {
    const auto* role = find<Tzor_Role>();
    // Without a role the share is 0, which highlights no option, as they start at 1.
    Share = role ? role->innerForceShare : 0;
}

const std::string& Tzor_InpowerForm::OptionText(int32_t option) {
    static const std::array<std::string, 10> texts = {
        "一成功力"_gbk, "二成功力"_gbk, "三成功力"_gbk, "四成功力"_gbk, "五成功力"_gbk,
        "六成功力"_gbk, "七成功力"_gbk, "八成功力"_gbk, "九成功力"_gbk, "十成功力"_gbk};
    static const std::string none;
    return option >= 1 && option <= 10 ? texts[static_cast<size_t>(option - 1)] : none;
}

UiRect Tzor_InpowerForm::OptionRect(int32_t option) const {
    // Options 5 and 6 share a row at top + 85, since (5 - 1) / 2 and (6 - 1) / 2 both give 2; 5
    // goes left, 6 right.
    const int32_t x = left + (option % 2 == 1 ? 20 : 130), y = top + 45 + 20 * ((option - 1) / 2);
    return {x, y, x + 96, y + 16};
}

void Tzor_InpowerForm::Apply() {
    auto* role = find<Tzor_Role>();
    // An unchanged share causes neither a message nor a notice.
    if (!role || Share == role->innerForceShare) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendInnerPowerShare(Share);
    notices::Notice("设定内力为"_gbk + OptionText(Share / 10));
    role->SetInnerForceShare(Share);
}

void Tzor_InpowerForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawText(0, left + 20, top + 25, 0, 0x0000, 0x0841, 200, 19, "设定内力成数"_gbk, true);
}

void Tzor_InpowerForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    for (int32_t i = 1; i <= 10; ++i) {
        const UiRect r = OptionRect(i);
        uint16_t front = 0x0000, back = 0x0841;
        // The pointer test comes first, so hovering hides the colour of the chosen option.
        if (r.Holds(manager.pointerX, manager.pointerY)) front = 0x07E0, back = 0x001F;
        else if (i == Share / 10) back = 0xF800;
        paint.DrawText(0, r.left, r.top, 0, front, back, 96, 16, OptionText(i), true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tzor_InpowerForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    // A click outside all options keeps Share; option 7 stores 70.
    for (int32_t i = 1; i <= 10; ++i)
        if (OptionRect(i).Holds(x, y)) {
            Share = static_cast<uint8_t>(i * 10);
            return;
        }
}
