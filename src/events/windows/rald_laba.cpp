/*
 * Runs a slot machine window whose course is steered by the state of its light ring. A start click
 * asks the server for a spin, StartSpin sets the light running to the prize, and once it has
 * stopped the player can mark big or small or collect. StartGuess plays a guess that ends in the
 * stopped state with a new multiplier. Draw moves the animation on before it paints, so the
 * running and guessing steps depend on Update being called each frame.
 */
#include "events/windows/rald_laba.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/laba_prize_pictures.h"
#include "hud/hud_button.h"
#include "media/sernsound.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string LabaItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

void LabaQueue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

// The strips are two halves of 92 columns: the left one plain, the right one lit.
void LabaStripHalf(int32_t pic, int32_t x, int32_t y, bool right) {
    Painter().DrawPicRect(pic, x, y, right ? UiRect{92, 0, 184, 41} : UiRect{0, 0, 92, 41}, true);
}

// The click areas cover the 92 x 41 strips that Draw lays at the same corners, for example 366 +
// 92 = 458. Both use screen positions and must be changed together.
constexpr UiRect LabaBigArea{366, 132, 458, 173}, LabaSmallArea{524, 132, 616, 173}, LabaCollectArea{446, 292, 538, 333};

}  // namespace

TRald_Laba::TRald_Laba() {
    SetBounds(230, 14, 522, 480);
    SetBorderWidth(8);
    UiPainter& p = Painter();
    background_ = p.FindPic("LabaForm");
    collectStrip_ = p.FindPic("LabaB1");
    smallStrip_ = p.FindPic("LabaB2");
    bigStrip_ = p.FindPic("LabaB3");
    lamp_ = p.FindPic("LabaB5");
    guessLight_ = p.FindPic("LabaB6");
    cover_ = p.FindPic("LabaB8");
    MakeHudButton<Tzor_CloseButton>(this, 490, 5, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton<Tzor_Button>(this, 232, 174, 40, 40, "LabaB4", [this] { StartClick(); });
    // A snapshot of the board, so that the pictures and prizeItems belong together. Without a role
    // the items stay 0.
    if (const auto* role = find<Tzor_Role>()) prizeItems = role->labaReel;
    for (size_t k = 0; k < prizeItems.size(); ++k) prizePictures[k] = p.FindPic(PrizePictureName(prizeItems[k]));
}

TRald_Laba::~TRald_Laba() { forget<TRald_Laba>(this); }

std::string TRald_Laba::PrizePictureName(uint16_t item) {
    std::string name;
    GetLabaPrizePictureName(item, name);
    // The lookup may leave the name empty; then the item number makes it, so item 1234 gives
    // "Lab1234".
    return name.empty() ? "Lab" + std::to_string(item) : name;
}

std::string TRald_Laba::PrizeLabel(uint16_t item) {
    return item == MemoryBookPrize ? "记忆天书(空)2本"_gbk : LabaItemName(item);
}

std::string TRald_Laba::PrizeText() const {
    // Targets count from 1 and 0 means none, so this test also guards the subtraction below.
    if (ring.target < 1 || ring.target > prizeItems.size()) return {};
    const auto* role = find<Tzor_Role>();
    // The role's present board goes before the snapshot taken when the window was made.
    const uint16_t item = role ? role->labaReel[ring.target - 1u] : prizeItems[ring.target - 1u];
    std::string text = LabaItemName(item);
    if (item >= 45421 && item <= 45440) text += "5个"_gbk;
    return text + " X " + std::to_string(multiplier);
}

void TRald_Laba::Show() {
    auto* m = find<Tzor_MenuHandler>();
    visible = true;
    if (!m) return;
    m->SetFocus(this);
    m->SetModal(true, this);
}

void TRald_Laba::Close() {
    LabaQueue(std::string{0x31, 0x42});
    CloseFormLater(this);
}

void TRald_Laba::StartClick() {
    // Once a spin has set a target, this stays shut even if the ring were idle again.
    if (ring.state == LightRing::Idle && ring.target == 0) LabaQueue(std::string{0x31, 0x40});
}

void TRald_Laba::StartSpin(uint16_t prize) {
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    // Position 0 means that the prize is not on the board. For a prize that lies there twice, the
    // light goes to the first place.
    if (const uint8_t at = FirstRingPosition(role->labaReel, prize)) ring.Start(at, FrameTick);
}

void TRald_Laba::StartGuess(int8_t result) {
    guessResult = result;
    // Both clocks start together: startTick measures the whole guess, stepTick the time since the
    // last flip.
    ring.startTick = ring.stepTick = FrameTick;
    ring.state = LightRing::Guessing;
}

void TRald_Laba::GuessStep(uint32_t now) {
    if (ring.state != LightRing::Guessing) return;
    if (now - ring.stepTick > 200) {
        highlight = highlight == 1 ? 2 : 1;
        ring.stepTick = now;
    }
    // Without a marked choice the highlight never settles: the guess waits until the window closes.
    if (now - ring.startTick <= 3'000 || highlight != choice) return;
    if (guessResult == 1) {
        // The multiplier is one byte: a win at 128 or more keeps it at its highest, 255.
        multiplier = static_cast<uint8_t>(std::min(multiplier * 2, 255));
        PlaySoundEffect("E016", true);
        notices::Notice("赌倍成功"_gbk, 0);
    } else {
        // At 0 the collect area no longer answers in MouseDown.
        multiplier = 0;
        PlaySoundEffect("N_N_N_NO", true);
        notices::Notice("赌倍失败"_gbk, 0);
    }
    guessResult = 0;
    // Clearing the choice makes the player mark anew before another guess can settle.
    choice = 0;
    highlight = 1;
    ring.state = LightRing::Stopped;
}

void TRald_Laba::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // The choice can be changed only while the light stands still, so it is fixed during a guess.
    if (ring.state != LightRing::Stopped) return;
    if (LabaBigArea.Holds(x, y)) choice = 1;
    else if (LabaSmallArea.Holds(x, y)) choice = 2;
    if (LabaCollectArea.Holds(x, y) && multiplier > 0) {
        // The collect message is queued before the leave message that Close sends.
        LabaQueue(std::string{0x31, 0x41, 0x03});
        Close();
    }
}

void TRald_Laba::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background_, left, top, true);
    // Stepping before painting lets a guess that ends now be drawn as stopped in this same frame.
    if (ring.state == LightRing::Running) ring.Step(FrameTick);
    else if (ring.state == LightRing::Guessing) GuessStep(FrameTick);
    for (int32_t k = 1; k <= BigSmallRing.Count(); ++k) {
        const UiPoint at = BigSmallRing.Corner(k);
        p.DrawPic(prizePictures[static_cast<size_t>(k - 1)], at.x + 2, at.y + 2, true);
    }
    const UiPoint lampAt = BigSmallRing.Corner(ring.lamp);
    p.DrawPic(lamp_, lampAt.x - 2, lampAt.y - 2, true);
    switch (ring.state) {
        case LightRing::Idle:
        case LightRing::Running:
            LabaStripHalf(bigStrip_, 366, 132, false);
            LabaStripHalf(smallStrip_, 524, 132, false);
            LabaStripHalf(collectStrip_, 446, 292, false);
            break;
        case LightRing::Stopped:
            // Both strips are lit at first; marking one turns that one plain.
            LabaStripHalf(bigStrip_, 366, 132, choice != 1);
            LabaStripHalf(smallStrip_, 524, 132, choice != 2);
            LabaStripHalf(collectStrip_, 446, 292, true);
            break;
        case LightRing::Guessing:
            if (choice != 0) {
                LabaStripHalf(bigStrip_, 366, 132, choice != 1);
                LabaStripHalf(smallStrip_, 524, 132, choice != 2);
            }
            // The light lies 4 pixels left of and above the strip it marks: 362 for 366, 520 for
            // 524.
            p.DrawPic(guessLight_, highlight == 1 ? 362 : 520, 128, true);
            break;
        default: break;
    }
    if (ring.state == LightRing::Idle) p.DrawText(2, 515, 205, 0, 0xF800, 0, 250, 18, "←啟動"_gbk, true);
    if ((ring.state == LightRing::Stopped || ring.state == LightRing::Guessing) && ring.target != 0)
        p.DrawText(2, 447, 336, 0, 0xFE04, 0, 250, 18, PrizeText(), true);
    p.DrawPic(cover_, left + 98, top + 90, true);
}

void TRald_Laba::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Takes focus and modal state again on each visible frame.
    Show();
    // Hit gives 0 when the pointer is on no prize, which skips the label.
    if (const int32_t k = BigSmallRing.Hit(manager.pointerX, manager.pointerY)) {
        const UiPoint at = BigSmallRing.Corner(k);
        const auto* role = find<Tzor_Role>();
        const auto& board = role ? role->labaReel : prizeItems;
        const std::string label = PrizeLabel(board[static_cast<size_t>(k - 1)]);
        // The label width allows 12 pixels for each byte of the text.
        Painter().DrawText(0, at.x, at.y + 40, 0, 0xFFFF, 0xF800, 12 * static_cast<int32_t>(label.size()), 20, label, false);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
