/*
 * Holds the card texts and runs one card from its making to its disposal. OpenGreetingCard makes
 * the form, registers it as a global and gives it to the menu handler, and Open then takes the
 * focus and the modal state. From there Update paints it on each pass while it is visible. A click
 * undoes this in order: the modal state goes, the global is forgotten and the form is queued for
 * freeing. The registered global is what keeps a second card from opening over the first.
 */
#include "hud/greeting_card.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "platform/codepage.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t GcLeft = 250, GcTop = 140, GcWidth = 376, GcHeight = 251;
constexpr uint16_t GcInk = 0xFFF2;

const std::array<std::array<const char*, TRald_ReadBeatifyCard::Lines>, TRald_ReadBeatifyCard::Cards> GcTexts{{
    {"很高兴能与您在青岚中结下缘分", "愿您在新的一年中", "", "学业进步 身体健康", "", "", ""},
    {"新的一年又将到来", "是否许下了对自己未来的期许", "要好好期勉自己要努力过日子", "精彩过生活喔！", "",
     "愿您永远平安快乐", ""},
    {"又是一年的最后", "这也意谓著新的一年又要到来了", "很高兴能在青岚中", "与您共同迎接崭新的一年", "",
     "祝福您心想事成 事事顺利！", ""},
    {"虽然常常与您在青岚中相见", "但还是想要对您说", "玩游戏之外", "也要多关心一下身边的家人和朋友喔!", "",
     "愿您在未来的每一天", "事事都如意 样样都顺心"},
    {"时光飞逝 岁月如梭", "新的一年又将到来了", "别忘了打个电话或发个mail", "给你关心的人，告诉他们你很好",
     "也要他们保重自己喔！", "", "祝福您 平安幸福快乐顺心"},
    {"时光匆匆 又到了一年的开始", "快快为自己许下心愿 订下目标吧!", "", "在此先祝福您", "新年行大运 发大财", "", ""},
}};

}  // namespace

const std::string& TRald_ReadBeatifyCard::CardLine(int32_t card, int32_t line) {
    // Converted once, on the first call, and kept for the life of the program, so the references
    // handed out below stay valid.
    static const auto gbk = [] {
        std::array<std::array<std::string, Lines>, Cards> out;
        for (size_t c = 0; c < out.size(); ++c)
            for (size_t l = 0; l < out[c].size(); ++l) out[c][l] = platform::Utf8ToGbk(GcTexts[c][l]);
        return out;
    }();
    static const std::string none;
    if (card < 1 || card > Cards || line < 1 || line > Lines) return none;
    return gbk[static_cast<size_t>(card - 1)][static_cast<size_t>(line - 1)];
}

TRald_ReadBeatifyCard::TRald_ReadBeatifyCard() {
    SetBounds(GcLeft, GcTop, GcWidth, GcHeight);
    picture = Painter().FindPic("Beatify");
    // The added one moves the draw into the 1..6 that CardLine expects; a card of 0 would show no
    // greeting.
    card = static_cast<int32_t>(ClientRandom(Cards)) + 1;
}

TRald_ReadBeatifyCard::~TRald_ReadBeatifyCard() { forget<TRald_ReadBeatifyCard>(this); }

void TRald_ReadBeatifyCard::Open(Tzor_MenuHandler& manager) {
    SetVisible(true);
    manager.SetFocus(this);
    manager.SetModal(true, this);
}

void TRald_ReadBeatifyCard::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    // Empty lines keep their place, so the lines after them stay where the card's layout puts them.
    for (int32_t line = 1; line <= Lines; ++line) {
        const std::string& text = CardLine(card, line);
        if (!text.empty()) paint.DrawText(0, left + 55, top + 18 + 22 * line, 0, GcInk, 0, 400, 20, text, true);
    }
    paint.DrawText(0, left + 230, top + 200, 0, GcInk, 0, 200, 20, "青岚英侠录敬贺"_gbk, true);
}

void TRald_ReadBeatifyCard::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void TRald_ReadBeatifyCard::MouseDown(uint8_t, int32_t, int32_t) {
    auto* manager = find<Tzor_MenuHandler>();
    if (!manager) return;
    manager->SetModal(false, this);
    // Freed after this click's handling; the global goes now so the next use makes a new card.
    forget<TRald_ReadBeatifyCard>(this);
    manager->QueueFree(this);
}

bool OpenGreetingCard(Tzor_MenuHandler& manager) {
    if (find<TRald_ReadBeatifyCard>()) return false;
    auto* card = new TRald_ReadBeatifyCard;
    adopt<TRald_ReadBeatifyCard>(card);
    manager.AddForm(card);
    card->Open(manager);
    return true;
}
