/*
 * Runs the zodiac game in two windows: a list where the player picks a row and sends it, and a
 * band that plays a drawn result. Both draw themselves in Update and time their steps against
 * FrameTick, so nothing advances while a window is hidden. The list ends through StartClose, whose
 * delay leads to the release callback that frees it. The band moves from StartDraw to RevealZodiac
 * to CloseWindow, which only hides it, so that the next draw can reuse it.
 */
#include "events/windows/zodiac_draw.h"

#include <array>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/tablegames/bolk_scroll.h"
#include "hud/hud_button.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/weather.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t ZodiacWinItem = 37915;

bool ZodiacAnimationOn() {
    const auto& on = TheZodiacHooks().animationOn;
    return !on || on();
}

void ZodiacFreeEffect() {
    if (SceneWeather* s = FindSceneWeather()) s->burst.reset();
}

}  // namespace

// The number is 1-based: 1 reads phrases[0] and 12 reads phrases[11]. Both results are static, so
// the returned reference stays valid.
const std::string& ZodiacPhrase(int32_t zodiac) {
    static const std::array<std::string, 12> phrases = {
        "『鼠』来珍宝"_gbk, "『牛』转乾坤"_gbk, "『虎』虎生风"_gbk, "玉『兔』呈祥"_gbk,
        "祥『龙』献瑞"_gbk, "灵『蛇』引财"_gbk, "『马』到成功"_gbk, "『羊』羊得意"_gbk,
        "封『猴』晋爵"_gbk, "金『鸡』报喜"_gbk, "『狗』来富贵"_gbk, "『猪』事大吉"_gbk};
    static const std::string none;
    return zodiac >= 1 && zodiac <= 12 ? phrases[static_cast<size_t>(zodiac - 1)] : none;
}

ZodiacHooks& TheZodiacHooks() {
    static ZodiacHooks hooks;
    return hooks;
}

// ---- the closing base ----

void TBolk_CloseForm::StartClose() {
    // A repeated request keeps the first time, so further clicks cannot put off the release.
    if (closing) return;
    closing = true;
    closeRequestTime = FrameTick;
}

void TBolk_CloseForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // A request at tick 1000 is still waiting at 1250 and is released by the first update from
    // 1251 on.
    if (closing && FrameTick - closeRequestTime > CloseDelayMs && release) {
        // The callback is moved out and the member cleared first, so it runs once and does not
        // depend on a member of the window it releases.
        auto done = std::move(release);
        release = nullptr;
        done();
    }
}

// ---- the choice window ----

TBolk_SelBallForm::TBolk_SelBallForm() {
    SetBounds(280, 50, 300, 400);
    picture = Painter().FindPic("ash004");
    scroll = std::make_unique<TBolk_Scroll2>(this, 1);
    scroll->Layout(260, 70, 16, 265);
    MakeHudButton<Tzor_Button>(this, 276, 6, 16, 16, "cls002", [this] { StartClose(); });
    MakeHudButton<Tzor_Button>(this, 97, 350, 48, 20, "org007", [this] { OkClick(); });
    MakeHudButton<Tzor_Button>(this, 155, 350, 48, 20, "org008", [this] { StartClose(); });
    release = [this] { ReleaseWindow(); };
    visible = true;
}

TBolk_SelBallForm::~TBolk_SelBallForm() {
    scroll.reset();  // its buttons' events call into it
    forget<TBolk_SelBallForm>(this);
}

void TBolk_SelBallForm::ShowWindow() {
    scroll->SetPageSize(PageRows);
    scroll->SetMaxPosition(Rows - PageRows);
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Held to 0..4 whatever the scroll bar reports, so the eight rows shown stay within the twelve;
// position 4 shows zodiacs 5..12.
int32_t TBolk_SelBallForm::FirstRow() const {
    return std::clamp(scroll ? scroll->Position : 0, 0, Rows - PageRows);
}

void TBolk_SelBallForm::OkClick() {
    const char zodiac = static_cast<char>(chosenRow >= 0 && chosenRow < Rows ? chosenRow + 1 : 0);
    // With no row chosen the last byte is 0 and the message still goes out. The brace list fixes
    // the length at four, so that zero byte is kept.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(0x31), char(0xC0), char(0x01), zodiac});
    StartClose();
}

void TBolk_SelBallForm::ReleaseWindow() { CloseFormLater(this); }

void TBolk_SelBallForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, false);
    p.DrawText(2, left + 102, top + 37, 0, 0x07FF, 0, 0, 24, "请选生肖"_gbk, true);
    scroll->DrawTrack();
}

void TBolk_SelBallForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Worked out afresh on each update; MouseDown takes this value as the choice instead of
    // testing its own coordinates.
    hoveredRow = -1;
    const int32_t first = FirstRow();
    for (int32_t k = 0; k < PageRows && first + k < Rows; ++k) {
        const int32_t row = first + k, y = top + 85 + RowHeight * k;
        // Scrolled to 3, k = 2 is row 5, which lies at top + 145 and shows the phrase of zodiac 6.
        if (UiRect{left + 70, y, left + 214, y + RowHeight}.Holds(manager.pointerX, manager.pointerY)) hoveredRow = row;
        uint16_t text = 0x0000, back = 0x001F;
        if (row == hoveredRow) text = 0xF800, back = 0x001F;
        else if (row == chosenRow) back = 0xF800;
        Painter().DrawText(2, left + 70, y, 0, text, back, 0, 24, ZodiacPhrase(row + 1), false);
    }
    // Comes last because it may run the release callback, and so that the buttons are updated
    // after the background and rows are drawn.
    TBolk_CloseForm::Update(manager);
}

void TBolk_SelBallForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    if (hoveredRow >= 0) chosenRow = hoveredRow;
}

// ---- the band ----

TBolk_BallForm::TBolk_BallForm() {
    SetBounds(0, 0, 800, 101);
    UiPainter& p = Painter();
    band_ = p.FindPic("Band");
    lucky_ = p.FindPic("Ball_Luc");
    back_ = p.FindPic("Ball_Bac");
    visible = false;
}

// The zodiac effect belongs to the session's weather, which frees it with the scene.
TBolk_BallForm::~TBolk_BallForm() { forget<TBolk_BallForm>(this); }

void TBolk_BallForm::StartDraw(uint8_t drawn) {
    // A zodiac outside 1..12 has no picture or phrase: the draw is not shown.
    if (drawn < 1 || drawn > 12) return;
    // The manager is requested here because RevealZodiac only looks it up and skips the burst when
    // there is none.
    if (!BurstWeatherManager())
        if (TB_WeatherManager* w = NeedBurstWeatherManager()) w->Start(10, 2);
    resultPicture = -1;
    revealTime = 0;
    ballPicture = lucky_;
    startTime = FrameTick;
    if (startTime == 0) startTime = 1;  // 0 means not running
    zodiac = drawn;
    if (auto* m = find<Tzor_MenuHandler>()) m->QueueShow(this);
    else visible = true;
}

void TBolk_BallForm::RevealZodiac() {
    ballPicture = back_;
    resultPicture = Painter().FindPic("Year_" + std::to_string(zodiac));
    revealTime = FrameTick == 0 ? 1 : FrameTick;
    if (ZodiacAnimationOn()) {
        if (TB_WeatherManager* w = BurstWeatherManager()) w->Burst(1, 325, 287);
    } else {
        notices::Notice("元宵生肖猜猜乐:【"_gbk + ZodiacPhrase(zodiac) + "】！"_gbk);
    }
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // Bit 0 marks a win to announce; clearing it afterwards keeps the next draw from repeating the
    // notice, and the other bits stay as they were.
    if (own && (own->EventBits & 1)) {
        const auto* items = find<Tzor_ItemTable>();
        notices::Notice("恭喜获得"_gbk + (items ? items->NameOf(ZodiacWinItem) : std::string()));
        own->EventBits &= static_cast<uint8_t>(~1u);
    }
}

void TBolk_BallForm::CloseWindow() {
    ZodiacFreeEffect();
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, this);
        m->QueueHide(this);
    } else {
        visible = false;
    }
}

void TBolk_BallForm::Update(Tzor_MenuHandler&) {
    if (!visible) return;
    // The option governs only the pictures and the burst. The timers below run either way, so with
    // it off the result still comes, as a notice.
    if (ZodiacAnimationOn()) {
        UiPainter& p = Painter();
        p.DrawPic(band_, left, top, true);
        p.DrawPic(ballPicture, 223, 50, true);
        if (resultPicture >= 0) p.DrawPic(resultPicture, 331, 115, true);
    } else {
        ZodiacFreeEffect();
    }
    const uint32_t now = FrameTick;
    // A draw started at 5000 is revealed by the first update after 8000; if that is 8010, the band
    // closes after 11010.
    if (startTime != 0 && now - startTime > PhaseMs) {
        startTime = 0;
        RevealZodiac();
    }
    if (revealTime != 0 && now - revealTime > PhaseMs) {
        revealTime = 0;
        CloseWindow();
    }
}
