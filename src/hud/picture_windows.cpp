/*
 * Runs two windows that draw whole pictures. The prize window is driven by time: Update compares
 * the frame tick with startTime, Draw switches from closed to open box, and CloseAndReport ends it
 * once. The help window is driven by presses: a press in the list selects a topic, ShowTopic loads
 * its first page, and TurnPage moves on or returns to the list. Its showing flag decides whether a
 * press means the list or the page.
 */
#include "hud/picture_windows.h"

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/society_services.h"

// ---- prize picture ------------------------------------------------------------------------------------

TRald_ShowBmp::TRald_ShowBmp() {
    SetBounds(120, 10, 680, 520);
    SetBorderWidth(8);
    // The animation is timed from construction, not from Open.
    startTime = FrameTick;
    boxClosed = Painter().FindPic("trbox01");
    boxOpen = Painter().FindPic("trbox02");
    bigBox = Painter().FindPic("m10_016");
}

TRald_ShowBmp::~TRald_ShowBmp() { forget<TRald_ShowBmp>(this); }

std::string TRald_ShowBmp::Acknowledgement(int32_t kind) {
    // The codes are held as uint8_t because some exceed the range of a signed char. A kind outside
    // 0..3 gives an empty string, and then no message is queued.
    static constexpr uint8_t Codes[4] = {127, 153, 131, 177};
    return kind >= 0 && kind <= 3 ? std::string{char(49), char(Codes[kind])} : std::string();
}

void TRald_ShowBmp::Open(int32_t aKind) {
    kind = aKind;
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
}

void TRald_ShowBmp::CloseAndReport() {
    if (reported) return;
    // Set first, so that a second call cannot queue the message or the freeing again. The window
    // is only queued for freeing because this can run inside its own Update.
    reported = true;
    const std::string ack = Acknowledgement(kind);
    if (auto* link = find<Tzor_Commute>(); link && !ack.empty()) link->QueueMessage(ack);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, this);
        m->QueueFree(this);
    }
    forget<TRald_ShowBmp>(this);
}

void TRald_ShowBmp::Draw() {
    const bool opened = FrameTick - startTime >= OpenAfterMs;
    UiPainter& paint = Painter();
    if (kind == 0 || kind == 2) {
        paint.DrawPic(opened ? boxOpen : boxClosed, left + 220, top + 200, true);
    } else {
        // Both states lie side by side in one picture, 166 wide each: closed from x 0, open from x
        // 166.
        const UiRect src = opened ? UiRect{166, 0, 332, 139} : UiRect{0, 0, 166, 139};
        paint.DrawPicRect(bigBox, left + 220, top + 200, src, true);
    }
}

void TRald_ShowBmp::Update(Tzor_MenuHandler& manager) {
    if (!visible || reported) return;
    // Returns at once, so the base update does not run on a window already queued for freeing.
    if (FrameTick - startTime > CloseAfterMs) return CloseAndReport();
    Tzor_Form::Update(manager);
}

// ---- help window --------------------------------------------------------------------------------------

namespace {

// The index is not checked; callers must keep it within 0..12.
const std::string& TopicName(int32_t k) {
    static const std::array<const std::string*, Tzor_NewInfoForm::TopicCount> names = {
        &"注意事项"_gbk, &"新手说明"_gbk, &"门派介绍"_gbk, &"武功介面"_gbk, &"装备介面"_gbk, &"指令介面"_gbk, &"系统介面"_gbk,
        &"学习武功"_gbk, &"生活技能"_gbk, &"安全交易"_gbk, &"商店买卖"_gbk, &"物品拍卖"_gbk, &"组织说明"_gbk};
    return *names[static_cast<size_t>(k)];
}

constexpr int32_t TopicWithPages = 2;
constexpr int32_t TopicPages = 3;

}  // namespace

Tzor_NewInfoForm::Tzor_NewInfoForm() {
    SetBounds(290, 180, 238, 210);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add005");
    MakeHudButton<Tzor_Button>(this, 50, 165, 48, 20, "yes001", [this] { ShowTopic(); });
    MakeHudButton<Tzor_ModalButton>(this, 135, 165, 48, 20, "yes002");
}

Tzor_NewInfoForm::~Tzor_NewInfoForm() { forget<Tzor_NewInfoForm>(this); }

// The number in the name is the index plus one, so from index 9 it has two digits: 0 gives n001_1,
// 9 gives n010_1, and topic 2 on page 1 gives n003_2. Index 1 is renamed to n201 before the
// suffix, hence n201s.
std::string Tzor_NewInfoForm::PageName(int32_t k, int32_t page, bool simplified) {
    std::string name;
    if (k >= 9) name = "n0" + std::to_string(k + 1) + "_1";
    else if (k == TopicWithPages) name = "n003_" + std::to_string(page + 1);
    else name = "n00" + std::to_string(k + 1) + "_1";
    if (name == "n002_1") name = "n201";
    if (simplified) name += "s";
    return name;
}

// Two columns, filled row by row. Index 3 makes k 4, which is even, so it sits in the right column
// at left + 130, in the second row at top + 45.
UiRect Tzor_NewInfoForm::EntryRect(int32_t index) const {
    const int32_t k = index + 1;
    const int32_t x = left + 30 + (k % 2 == 1 ? 0 : 100), y = top + 25 + 20 * ((k - 1) / 2);
    return {x, y, x + 64, y + 16};
}

void Tzor_NewInfoForm::ShowTopic() {
    // The organisation topic is the sect help pages, a window of their own, not a full-screen picture
    // (which would cover them and take their presses).
    if (selected == SectHelpTopic) return TheSocietyServices().OpenSectHelpPages();
    // The page counter needs no reset here, since TurnPage sets it to 0 when it returns to the
    // list.
    showing = true;
    LoadPage();
}

void Tzor_NewInfoForm::LoadPage() {
    fullPicture = Painter().FindPic(PageName(selected, pageCounter, IsSimplifiedChinese(false)));
}

void Tzor_NewInfoForm::TurnPage() {
    // The counter advances only for topic 2: pages 0, 1 and 2 show in turn, and the third press
    // closes.
    if (selected == TopicWithPages && ++pageCounter < TopicPages) return LoadPage();
    showing = false;
    pageCounter = 0;
}

void Tzor_NewInfoForm::RightMouseDown(uint8_t, int32_t, int32_t) {
    if (showing) TurnPage();
}

void Tzor_NewInfoForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    if (showing) return;
    auto* m = find<Tzor_MenuHandler>();
    const int32_t px = m ? m->pointerX : -1, py = m ? m->pointerY : -1;
    for (int32_t i = 0; i < TopicCount; ++i) {
        const UiRect r = EntryRect(i);
        const bool lit = r.Holds(px, py);
        // The entry under the pointer takes its own colours even when it is also the selected one.
        const uint16_t text = lit ? 0x001F : i == selected ? 0xF800 : 0x0841;
        paint.DrawText(0, r.left, r.top, 0, text, lit ? 0x07E0 : 0, 128, 18, TopicName(i), !lit);
    }
}

void Tzor_NewInfoForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The base update comes first, so that the page is drawn over its result and the pointer claim
    // below has the last word.
    Tzor_Form::Update(manager);
    if (!showing) return;
    // The page covers the screen and takes every press.
    manager.SetUnderPointer(this);
    Painter().DrawPic(fullPicture, 0, 0, false);
}

void Tzor_NewInfoForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    // While a page shows, the press must not reach the list hidden behind it.
    if (showing) return TurnPage();
    for (int32_t i = 0; i < TopicCount; ++i)
        if (EntryRect(i).Holds(x, y)) {
            selected = i;
            return;
        }
}
