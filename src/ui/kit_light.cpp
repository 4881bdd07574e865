/*
 * Draws and times the kit's buttons, message box, blinking labels and clocks against the global
 * FrameTick. Nothing here runs by itself: a delayed button press is only armed by Press and fires
 * from a later Draw, and a clock moves only in Tick. The message box owns two buttons and updates
 * them after drawing itself, so their clicks arrive during its own Update.
 */
#include "ui/kit_light.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "ui/kit_paint.h"
#include "ui/zor_menuhandler.h"

namespace {
// Null comes back only without an archive or a name; the button then draws by PictureNumber
// instead of a strip.
std::unique_ptr<Tzor_Mem8bit> KitLoadStrip(Tzor_MrgFile* archive, std::string_view name) {
    if (!archive || name.empty()) return nullptr;
    auto strip = std::make_unique<Tzor_Mem8bit>();
    const int32_t entry = archive->IndexOf(name);
    // A missing entry leaves an empty picture that draws nothing.
    if (entry >= 0) {
        archive->SeekEntry(entry, 0);
        strip->LoadFromMrg(*archive, entry);
    }
    strip->SetKeyFlag(true);
    strip->SetKeyColour(0);
    return strip;
}
bool KitHolds(int32_t x, int32_t y, int32_t w, int32_t h, const Tzor_MenuHandler& m) {
    // The right and bottom edges are outside: x 10 with width 48 holds 10 to 57.
    return m.pointerX >= x && m.pointerX < x + w && m.pointerY >= y && m.pointerY < y + h;
}
}  // namespace

void KitBox::SetBounds(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Stored in 16 bits, so values must lie from 0 to 65535; a negative one would wrap to a large
    // coordinate.
    X = static_cast<uint16_t>(x);
    Y = static_cast<uint16_t>(y);
    Width = static_cast<uint16_t>(w);
    Height = static_cast<uint16_t>(h);
}

// Returns the slot by reference so that its user can assign it; the constructor of the box does
// not register itself.
TB_SGameMsgForm*& SGameMsgForm() {
    static TB_SGameMsgForm* box = nullptr;
    return box;
}

// ---- button ----------------------------------------------------------------------------------------------

TB_SGameBtn::TB_SGameBtn(Tzor_MrgFile* archive, std::string_view pictureName) {
    Strip = KitLoadStrip(archive, pictureName);
    if (!archive) PictureNumber = KitPaint().FindPic(pictureName);
}

TB_SGameBtn::~TB_SGameBtn() = default;

// Instant buttons click here. The others show their pressed frame and wait for Draw; a second
// press during the wait starts the delay again.
void TB_SGameBtn::Press() {
    if (!Enabled) return;
    if (Mode == Instant) {
        if (OnClick) OnClick();
        return;
    }
    Frame = Mode == Hover ? 2 : 1;
    PressTime = FrameTick;
    PressPending = true;
}

// A hidden button is not drawn, so a press still pending waits until it is visible again.
void TB_SGameBtn::Update(Tzor_MenuHandler& manager) {
    if (!Visible) return;
    Hovered = false;
    if (KitHolds(X, Y, Width, Height, manager)) {
        manager.SetUnderPointer(this);
        Hovered = true;
    }
    Draw();
}

void TB_SGameBtn::Draw() {
    bool fire = false;
    if (PressPending) {
        // The click comes on the first frame drawn more than 250 ms after the press. The flag is
        // cleared before the click, so one press fires once.
        if (FrameTick - PressTime > PressedMs) {
            PressPending = false;
            Frame = Mode == Hover && !Hovered ? 1 : 0;
            fire = true;
        }
    } else {
        // In Hover mode frame 0 is the lit state, 1 the idle or disabled one and 2 the pressed
        // one; in Push mode 0 is idle and 1 pressed.
        Frame = Mode == Hover && Enabled && !Hovered ? 1 : 0;
    }
    const UiRect src{Frame * Width, 0, (Frame + 1) * Width, Height};
    if (Strip)
        KitPaint().DrawStripRect(*Strip, X, Y, src, true);
    else
        KitPaint().DrawPicRect(PictureNumber, X, Y, src, true);
    // The click comes last: it may hide or free what owns this button.
    if (fire && OnClick) OnClick();
}

// ---- message box -----------------------------------------------------------------------------------------

TB_SGameMsgForm::TB_SGameMsgForm() {
    PictureNumber = KitPaint().FindPic("add004");
    YesButton = std::make_unique<TB_SGameBtn>(nullptr, "Yes001");
    YesButton->SetBounds(X + 30, Y + 100, 48, 20);
    YesButton->OnClick = [this] { Answer(1); };
    NoButton = std::make_unique<TB_SGameBtn>(nullptr, "Yes002");
    NoButton->SetBounds(X + 113, Y + 100, 48, 20);
    NoButton->OnClick = [this] { Answer(0); };
}

TB_SGameMsgForm::~TB_SGameMsgForm() {
    // Clears the slot only if it still points here, so destroying a replaced box leaves its
    // successor registered.
    if (SGameMsgForm() == this) SGameMsgForm() = nullptr;
}

void TB_SGameMsgForm::Answer(uint8_t answer) {
    // Hidden before the callback, so the visibility the callback leaves behind stands.
    Visible = false;
    if (OnAnswer) OnAnswer(answer, Tag);
}

void TB_SGameMsgForm::Show(std::string_view text, uint8_t buttonMode, uint32_t tag, AnswerEvent onAnswer) {
    Visible = true;
    OnAnswer = std::move(onAnswer);
    Tag = tag;
    ButtonMode = buttonMode;
    YesButton->Visible = buttonMode == 1 || buttonMode == 2;
    NoButton->Visible = buttonMode == 1;
    if (buttonMode == 1) {
        YesButton->SetBounds(X + 30, Y + 100, 48, 20);
        NoButton->SetBounds(X + 113, Y + 100, 48, 20);
    } else if (buttonMode == 2) {
        // The single button is centred: (196 - 48) / 2 = 74.
        YesButton->SetBounds(X + 74, Y + 100, 48, 20);
    }
    std::string wrapped(text);
    WrapTextAtWidth(wrapped, WrapColumns);
    Lines.clear();
    size_t from = 0;
    // Cuts at each carriage return and keeps empty pieces, so an empty text still gives one line.
    // A line of 10 bytes is 80 wide and starts at (196 - 80) / 2 = 58.
    for (;;) {
        const size_t cr = wrapped.find('\r', from);
        Line line;
        line.text = wrapped.substr(from, cr == std::string::npos ? std::string::npos : cr - from);
        line.width = static_cast<int32_t>(std::min<size_t>(line.text.size(), 1u << 16)) * 8;
        line.x = (Width - line.width) / 2;
        line.y = 20 * static_cast<int32_t>(Lines.size() + 1);
        line.height = 20;
        Lines.push_back(std::move(line));
        if (cr == std::string::npos) break;
        from = cr + 1;
    }
}

void TB_SGameMsgForm::Press() {
    // With buttons shown, a press on the box itself answers nothing.
    if (ButtonMode == 0) Answer(1);
}

void TB_SGameMsgForm::Update(Tzor_MenuHandler& manager) {
    if (!Visible) return;
    if (KitHolds(X, Y, Width, Height, manager)) manager.SetUnderPointer(this);
    Draw();
    YesButton->Update(manager);
    // The yes button's click may just have hidden the box, so this is tested again before the
    // other button is updated.
    if (Visible) NoButton->Update(manager);
}

void TB_SGameMsgForm::Draw() {
    KitPainter& paint = KitPaint();
    paint.DrawPic(PictureNumber, X, Y, true);
    for (const Line& l : Lines) paint.DrawText(X + l.x, Y + l.y, 0, 0x0841, 0, l.width, 20, l.text, true);
}

// ---- blinking label --------------------------------------------------------------------------------------

TB_SGameLabel::TB_SGameLabel() { PhaseStart = FrameTick; }

void TB_SGameLabel::SetBlinking(bool on) {
    Blinking = on;
    PhaseStart = FrameTick;
}

void TB_SGameLabel::SetShown(bool on) {
    Shown = on;
    PhaseStart = FrameTick;
}

void TB_SGameLabel::Draw() {
    // The tick test keeps the unsigned difference from wrapping. The phase also advances while the
    // label is not shown.
    if (Blinking && FrameTick >= PhaseStart) {
        const uint32_t spent = FrameTick - PhaseStart;
        if (BlinkOn ? spent > OnTime : spent > OffTime) {
            BlinkOn = !BlinkOn;
            PhaseStart = FrameTick;
        }
    }
    if (Shown && BlinkOn) KitPaint().DrawText(X, Y, 1, TextColor, BackColor, Width, Height, Text, true);
}

// ---- clock -----------------------------------------------------------------------------------------------

void TB_Timer::Split(uint32_t v) {
    v = std::min(v, Limit);
    // For example 366150 splits into 1 hour, 1 minute, 1 second and 50 hundredths.
    Hours = static_cast<uint8_t>(v / 360000);
    Minutes = static_cast<uint8_t>((v / 6000) % 60);
    Seconds = static_cast<uint8_t>((v / 100) % 60);
    Hundredths = static_cast<uint8_t>(v % 100);
}

uint32_t TB_Timer::Composed() const {
    return ((static_cast<uint32_t>(Hours) * 60 + Minutes) * 60 + Seconds) * 100 + Hundredths;
}

void TB_Timer::SetRemaining(uint32_t hundredths) {
    Remaining = std::min(hundredths, Limit);
    Split(Remaining);
}

void TB_Timer::SetPeriod(uint32_t hundredths) {
    SetRemaining(hundredths);
    // Takes the limited value, so a reload after expiry never exceeds Limit.
    Period = Remaining;
}

void TB_Timer::SetRunning(bool on) {
    Running = on;
    // Time spent stopped is not counted, because counting restarts from the current tick.
    if (on) LastTick = FrameTick;
}

void TB_Timer::Tick() {
    if (!Running || FrameTick < LastTick) return;
    // The four parts are the source of the time: a change made to Hours or Minutes between ticks
    // counts, while a direct write to Remaining is overwritten here.
    Remaining = Composed();
    const uint32_t elapsed = (FrameTick - LastTick) / 10;
    LastTick = FrameTick;
    // Reaching exactly zero does not expire; a later tick with time elapsed does. The period is
    // reloaded before the event, so the listener can set another time or stop the clock.
    if (elapsed > Remaining) {
        Remaining = Period;
        Split(Remaining);
        if (OnExpire) OnExpire(Tag);
        return;
    }
    Remaining -= elapsed;
    Split(Remaining);
}
