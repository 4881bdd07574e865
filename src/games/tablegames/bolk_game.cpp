/*
 * Supplies the parts that table games share: pictures read from an archive, a countdown, message
 * boxes, two result sheets, picture buttons, an emote panel and the seat layout. The objects keep
 * no timer of their own: countdowns advance when Tick is called, and a button's delayed click
 * comes out of its Update, both measured with BolkNow. Update also records which button lies under
 * the pointer, and BolkRoutePress later hands a press to that object. A result sheet is answered
 * by one of its buttons or by its countdown, and each way goes through BolkSheetAnswer. Ending a
 * game may free the table with its sheets and buttons, so callbacks that can lead there stand last
 * in their methods.
 */
#include "games/tablegames/bolk_game.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/kit_paint.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

TBolk_MsgForm* LeaveBox = nullptr;
// Non-owning pointers. The destructors of the sheets and the panel reset them, so they do not
// outlive their objects.
TBolk_ScoreForm* ScoreSheet = nullptr;
TBolk_PScoreForm* PScoreSheet = nullptr;
TBolk_Feeling* EmotePanel = nullptr;

// ---- helpers ----------------------------------------------------------------------------------------------

std::unique_ptr<Tzor_Mem8bit> BolkSheet(Tzor_MrgFile* archive, std::string_view entry) {
    // The result is never null. Without an archive, without the entry or after a failed load the
    // caller gets a blank picture object, which the draw helpers pass over.
    auto picture = std::make_unique<Tzor_Mem8bit>();
    if (archive) {
        const int32_t index = archive->IndexOf(entry);
        if (index >= 0) {
            archive->SeekEntry(index, 0);
            try {
                picture->LoadFromMrg(*archive, index);
            } catch (const std::exception&) {
                // A damaged picture draws nothing; the table still runs.
                picture = std::make_unique<Tzor_Mem8bit>();
            }
        }
    }
    // Set after the loading, because the catch above puts a new object in place and would lose
    // settings made earlier. Colour 0 is the key colour of the sheets.
    picture->SetKeyFlag(true);
    picture->SetKeyColour(0);
    return picture;
}

std::unique_ptr<Tzor_MrgFile> OpenBolkArchive() {
    try {
        return std::make_unique<Tzor_MrgFile>(BolkArchive);
    } catch (const std::exception&) {
        // The caller gets an archive object even when the file cannot be opened, so the table can
        // be built; entries that are not found then become blank pictures in BolkSheet.
        return Tzor_MrgFile::FromBytes(std::string(8, '\0'));
    }
}

// Draws the whole picture. Null and unloaded pictures are accepted and skipped, so callers need no
// check of their own.
void BolkDraw(const Tzor_Mem8bit* picture, int32_t x, int32_t y) {
    if (!picture || !picture->Loaded) return;
    KitPaint().DrawStripRect(*picture, x, y, {0, 0, picture->Width, picture->Height}, true);
}

void BolkDrawRect(const Tzor_Mem8bit* picture, int32_t x, int32_t y, const UiRect& src) {
    if (!picture || !picture->Loaded) return;
    KitPaint().DrawStripRect(*picture, x, y, src, true);
}

// Gives 0 while there is no manager; BolkRotateSeats takes 0 as "no own seat" and refuses it.
int32_t BolkOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Timers here subtract two of these unsigned values, so an elapsed time stays right when the
// counter wraps past zero.
uint32_t BolkNow() { return FrameTick; }

void BolkDrawHint(int32_t x, int32_t y, std::string_view text) {
    // Eight pixels a byte, so a two-byte GBK character takes 16: six bytes give 8 * 6 + 4 = 52.
    // The cap on the length keeps the product far inside 32 bits.
    const int32_t w = 8 * static_cast<int32_t>(std::min<size_t>(text.size(), 4096)) + 4;
    // Keeps the right edge on the 800 pixel screen: a box 52 wide asked for at 760 is moved to
    // 748.
    if (x + w > 800) x = 800 - w;
    KitPaint().DrawText(x + 2, y + 2, 0, 0xFFE0, 0x0841, w, 19, text, false);
}

namespace {
std::string BolkNumberText(int64_t v) { return std::to_string(v); }

std::string BolkDirectoryName(int32_t id, bool* found = nullptr) {
    // Cleared before the early returns, so the caller can tell an unknown player from one whose
    // name is empty.
    if (found) *found = false;
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    if (!p) return {};
    if (found) *found = true;
    return p->GetName();
}

void BolkSendCommand(uint8_t sub, std::initializer_list<int> bytes) {
    // Without a sender the command is dropped silently and the caller is not told.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(sub, bytes::Of(bytes));
}
}  // namespace

// ---- countdown ----------------------------------------------------------------------------------------------

TBolk_Num::TBolk_Num(uint8_t mode, Tzor_MrgFile* archive) : Mode(mode), Digits(BolkSheet(archive, "Str_Num")) {
    // The digits lie side by side in cells of 55 by 55; digit 7 covers 385 to 440.
    for (int32_t d = 0; d < 10; ++d) DigitRects[static_cast<size_t>(d)] = {55 * d, 0, 55 * d + 55, 55};
}

TBolk_Num::~TBolk_Num() { Running = false; }

void TBolk_Num::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    X = static_cast<int16_t>(x);
    Y = static_cast<int16_t>(y);
    Width = static_cast<int16_t>(width);
    Height = static_cast<int16_t>(height);
}

// Negative seconds count as 0. A start at 0 shows nothing and calls OnEnd at the next Tick.
void TBolk_Num::Start(int32_t seconds) {
    LastStep = BolkNow();
    Seconds = std::max(seconds, 0);
    Running = true;
}

void TBolk_Num::Tick() {
    if (!Running) return;
    const uint32_t now = BolkNow();
    // More than 1000 ms must have passed since the last step, so calling Tick often does not make
    // the count run faster.
    if (Seconds != 0 && now - LastStep > 1000) {
        // Mode 0 catches up after a pause, other modes lose one second a step: after 2700 ms the
        // first takes off 2 and the others 1. The remaining 700 ms are not carried over, as
        // LastStep becomes the present time.
        if (Mode == 0) Seconds -= static_cast<int32_t>((now - LastStep) / 1000);
        else Seconds -= 1;
        // A long pause can take off more than was left; without this the value would pass below 0
        // and the test for the end would miss it.
        if (Seconds < 0) Seconds = 0;
        LastStep = now;
    }
    if (Seconds == 0) {
        // Cleared before OnEnd, so a handler that calls Start again leaves the countdown running.
        Running = false;
        // Last: the end may free whatever owns this countdown.
        if (OnEnd) OnEnd();
    }
}

void TBolk_Num::Draw() const {
    // There are two digit places, so 100 and more are not drawn, nor is 0.
    if (!Running || Seconds <= 0 || Seconds >= 100) return;
    const int32_t tens = Seconds / 10, units = Seconds % 10;
    // X is the middle of the number: 42 puts the 4 at X - 55 and the 2 at X, while a lone 7 starts
    // at X - 27 and so stands centred.
    if (tens != 0) {
        BolkDrawRect(Digits.get(), X - 55, Y, DigitRects[static_cast<size_t>(tens)]);
        BolkDrawRect(Digits.get(), X, Y, DigitRects[static_cast<size_t>(units)]);
    } else {
        BolkDrawRect(Digits.get(), X - 27, Y, DigitRects[static_cast<size_t>(units)]);
    }
}

// ---- light box --------------------------------------------------------------------------------------------

TBolk_MsgForm::TBolk_MsgForm() = default;
TBolk_MsgForm::~TBolk_MsgForm() = default;

// The bounds are cut to 16 unsigned bits, so a negative coordinate would wrap to a large one;
// positions must lie on the screen.
void TBolk_MsgForm::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    X = static_cast<uint16_t>(x);
    Y = static_cast<uint16_t>(y);
    Width = static_cast<uint16_t>(width);
    Height = static_cast<uint16_t>(height);
}

// Adds a text and its value as a pair, so Lines and Values keep the same length and index. Styles
// other than 1 add nothing. The place is worked out from X and Y now, so SetBounds has to come
// first.
void TBolk_MsgForm::AddLine(std::string text, std::string value, uint8_t style) {
    if (style != 1) return;
    TBolk_Line line;
    const int32_t n = static_cast<int32_t>(Lines.size());
    line.Left = X + 75;
    // Rows are 26 apart: the third line, with n = 2, lies at Y + 83.
    line.Top = Y + 26 * n + 31;
    // Measured before the text is moved into the line, since its size cannot be relied on
    // afterwards.
    line.Width = 8 * static_cast<int32_t>(std::min<size_t>(text.size(), 4096)) + 8;
    line.Height = 22;
    line.Text = std::move(text);
    Lines.push_back(std::move(line));
    Values.push_back(std::move(value));
}

// Both lists go together, or the next AddLine would pair a text with an old value.
void TBolk_MsgForm::ClearLines() {
    Lines.clear();
    Values.clear();
}

void TBolk_MsgForm::Draw() { BolkDraw(Picture.get(), X, Y); }

void TBolk_MsgForm::Update(Tzor_MenuHandler& manager) {
    if (!Shown) return;
    // The background goes first, as the buttons lie on top of it.
    Draw();
    if (Button1) Button1->Update(manager);
    if (Button2) Button2->Update(manager);
}

// ---- mahjong result sheet ------------------------------------------------------------------------------------

const std::array<std::string, 7>& TBolk_ScoreForm::PatternNames() {
    // The index is the bit number in the patterns mask that ShowResult walks through, so the order
    // of the names must not change. Each text already carries its own count of tai.
    static const std::array<std::string, 7> names{"将帅同国 2台"_gbk, "清 一 色 1台"_gbk, "五卒连锁 5台"_gbk,
                                                  "五兵连锁 5台"_gbk, "海底捞月 1台"_gbk, "天    胡 2台"_gbk,
                                                  "自    摸 1台"_gbk};
    return names;
}

namespace {

// The again and over buttons of a result sheet, and its countdown, which answers "over" when it runs out.
void BolkSheetButtons(TBolk_MsgForm& sheet, Tzor_MrgFile* archive, std::unique_ptr<TBolk_Num>& countdown,
                      std::function<void()> again, std::function<void()> over) {
    // Positions are taken from the sheet's X and Y at this moment; moving the sheet later does not
    // move its buttons.
    sheet.Button1 = std::make_unique<TB_SGameBtn>(archive, "Btn_Again");
    sheet.Button1->SetBounds(sheet.X + 100, sheet.Y + 225, 70, 34);
    sheet.Button1->Mode = TB_SGameBtn::Hover;
    sheet.Button1->OnClick = std::move(again);
    sheet.Button2 = std::make_unique<TB_SGameBtn>(archive, "Btn_Over");
    sheet.Button2->SetBounds(sheet.X + 200, sheet.Y + 225, 70, 34);
    sheet.Button2->Mode = TB_SGameBtn::Hover;
    // Copied and not moved, because the countdown below needs the same callback.
    sheet.Button2->OnClick = over;
    // A countdown that already exists is kept, with the place and the callback it was given;
    // calling again renews just the two buttons.
    if (!countdown) {
        countdown = std::make_unique<TBolk_Num>(0, archive);
        countdown->SetBounds(sheet.X + 185, sheet.Y + 135, 55, 55);
        countdown->OnEnd = std::move(over);
    }
}

// A result sheet's answer under its table game's request code: 2 plays again, 1 is over and leaves the
// table. Leaving ends the game, which frees the table and the sheet: nothing of either is touched after.
void BolkSheetAnswer(TBolk_MsgForm& sheet, uint8_t request, uint8_t table, bool again, TBolk_Num* countdown) {
    BolkSendCommand(request, {table, static_cast<uint8_t>(again ? 2 : 1)});
    if (!again) BolkSendCommand(22, {5, 0});
    // Hiding the sheet and stopping its countdown must come before EndMiniGame, after which
    // neither may be touched. The stop also matters for "again", where the sheet lives on and a
    // running countdown could later send "over" as a second answer.
    sheet.Hide();
    if (countdown) countdown->Running = false;
    if (!again) GamesServicesSlot().Get().EndMiniGame();
}

}  // namespace

TBolk_ScoreForm::TBolk_ScoreForm(Tzor_MrgFile* archive) {
    Picture = BolkSheet(archive, "F_back2");
    WinMark = BolkSheet(archive, "Btn_fu");
    DiscardMark = BolkSheet(archive, "Btn_gun");
    DrawMark = BolkSheet(archive, "Str_draw");
}

// Resets the global pointer just when it still names this sheet; a newer sheet that has taken its
// place stays registered.
TBolk_ScoreForm::~TBolk_ScoreForm() {
    if (ScoreSheet == this) ScoreSheet = nullptr;
}

// Call after SetBounds. The callbacks keep the address of this sheet, so it must not be moved in
// memory afterwards.
void TBolk_ScoreForm::CreateButtons(Tzor_MrgFile* archive) {
    BolkSheetButtons(*this, archive, Countdown, [this] { Again(); }, [this] { Over(); });
}

// Kind 1 is a win, 2 a win on a discard and 3 a drawn hand, as Draw tells them apart. Each bit of
// patterns adds one line, and the total is worked out from tai and the two stakes.
void TBolk_ScoreForm::ShowResult(uint8_t kind, uint8_t tai, uint8_t patterns, int32_t stakePerTai, int32_t baseStake) {
    Show();
    ResultKind = kind;
    // Fifteen seconds to answer; running out counts as "over" and leaves the table.
    if (Countdown) Countdown->Start(15);
    // Emptied before the return for a drawn hand, so no lines of an earlier result remain.
    PatternLines.assign(7, TBolk_Line{});
    TotalLine = {};
    if (kind == 3) return;
    int32_t i = 0;
    for (int32_t k = 0; k < 7; ++k) {
        if (!(patterns & (1 << k))) continue;
        TBolk_Line& line = PatternLines[static_cast<size_t>(i)];
        line.Text = PatternNames()[static_cast<size_t>(k)];
        line.Width = 300;
        line.Height = 26;
        line.Left = i < 3 ? 10 : 160;
        line.Top = i < 3 ? 89 + 26 * i : 11 + 26 * i;
        ++i;
    }
    // Widened before multiplying, as tai times the stake can exceed 32 bits. With 3 tai at 100 and
    // a base of 50 the total is 350.
    const int64_t taels = int64_t{tai} * stakePerTai + baseStake;
    TotalLine.Text = "总计:"_gbk + BolkNumberText(tai) + "台"_gbk + " " + BolkNumberText(taels) + "两"_gbk;
    TotalLine.Left = 10;
    TotalLine.Top = 193;
    TotalLine.Width = 300;
    TotalLine.Height = 26;
}

void TBolk_ScoreForm::Draw() {
    TBolk_MsgForm::Draw();
    if (ResultKind == 1 || ResultKind == 2) BolkDraw(WinMark.get(), X + 10, Y + 26);
    if (ResultKind == 2) BolkDraw(DiscardMark.get(), X + 10, Y + 52);
    if (ResultKind == 3) BolkDraw(DrawMark.get(), X + 10, Y + 52);
    // A drawn hand shows its mark alone, with no lines or total.
    if (ResultKind != 1 && ResultKind != 2) return;
    // These lines hold screen coordinates, since AddLine has already added X and Y. The pattern
    // lines below are relative to the sheet and get X and Y added here.
    for (const TBolk_Line& line : Lines)
        KitPaint().DrawText24(line.Left, line.Top - 5, 0, 0xFFFF, 0, 2 * line.Width, line.Height, line.Text, true);
    for (const TBolk_Line& line : PatternLines)
        if (!line.Text.empty())
            KitPaint().DrawText(X + line.Left, Y + line.Top, 0, 0x07FF, 0, 300, 26, line.Text, true);
    if (!TotalLine.Text.empty()) KitPaint().DrawText24(X + 10, Y + 193, 0, 0xF800, 0, 300, 36, TotalLine.Text, true);
}

void TBolk_ScoreForm::Update(Tzor_MenuHandler& manager) {
    if (!Shown) return;
    TBolk_MsgForm::Update(manager);
    // Drawn after the sheet, whose background would otherwise cover the digits.
    if (Countdown) Countdown->Draw();
}

// A hidden sheet does not count down. Nothing may follow the call: running out leads to Over,
// which may free this sheet.
void TBolk_ScoreForm::Tick() {
    if (Shown && Countdown) Countdown->Tick();
}

void TBolk_ScoreForm::Again() {
    BolkSheetAnswer(*this, 186, TableNo, true, Countdown.get());
    // The members may still be used here because "again" does not end the game; in Over the answer
    // has to be the last act.
    if (OnAgain) OnAgain();
}

void TBolk_ScoreForm::Over() { BolkSheetAnswer(*this, 186, TableNo, false, Countdown.get()); }

// ---- card result sheet -------------------------------------------------------------------------------------

TBolk_PScoreForm::TBolk_PScoreForm(Tzor_MrgFile* archive) {
    Picture = BolkSheet(archive, "F_desk");
    DoubleMark = BolkSheet(archive, "F_X2");
}

// Leaves the global pointer alone if it already names another sheet.
TBolk_PScoreForm::~TBolk_PScoreForm() {
    if (PScoreSheet == this) PScoreSheet = nullptr;
}

// Needs the bounds to be set, just as on the mahjong sheet.
void TBolk_PScoreForm::CreateButtons(Tzor_MrgFile* archive) {
    BolkSheetButtons(*this, archive, Countdown, [this] { Again(); }, [this] { Over(); });
}

// Counts the halvings down to 1, which is the position of the highest set bit. Mask 4 gives 2,
// mask 6 goes 6, 3, 1 and also gives 2, so lower bits add nothing; 0 and 1 give 0.
int32_t TBolk_PScoreForm::DoublingsOf(uint8_t mask) {
    int32_t n = 0;
    while (mask > 1) {
        mask = static_cast<uint8_t>(mask / 2);
        ++n;
    }
    return n;
}

namespace {
std::string BolkAmountColumn(char sign, int32_t amount) {
    char field[16];
    // Right-aligned in 12 places behind the sign, so signs and last digits line up from row to
    // row. The longest 32-bit number has 11 characters with its minus and fits.
    std::snprintf(field, sizeof field, "%12d", amount);
    return std::string(1, sign) + field;
}
}  // namespace

// Reads the winner's id and amount, then up to three losers, each as id, cards left, mask and
// loss. Fewer losers are accepted and their rows stay blank. Negative ids or amounts and bytes
// after the third loser throw RangeError.
void TBolk_PScoreForm::ShowResult(std::string_view payload) {
    // Shown and started before the payload is read, so the sheet has a running countdown, if it
    // was created, even when reading stops early.
    Show();
    if (Countdown) Countdown->Start(15);
    // Fixed sizes with blank entries, because the rows are filled by index and Draw skips the
    // empty ones.
    Lines.assign(8, TBolk_Line{});
    Values.assign(4, std::string());
    DoubleCounts.fill(0);
    bytes::Cursor in(payload);
    const int32_t winner = in.I32();
    const int32_t amount = in.I32();
    in.Require();
    if (winner < 0 || amount < 0) throw RangeError();
    bool known = false;
    std::string name = BolkDirectoryName(winner, &known);
    // An unknown winner is no error: the sheet stays up with no rows.
    if (!known) return;
    Lines[0] = {std::move(name), 0, 0, 0, 0, 0x07FF};
    Lines[1] = {"获胜"_gbk, 0, 0, 0, 0, 0xF800};
    Values[0] = BolkAmountColumn('+', amount);
    for (size_t i = 1; i <= 3 && !in.AtEnd(); ++i) {
        const int32_t id = in.I32();
        const uint8_t left = in.U8();
        const uint8_t mask = in.U8();
        const int32_t lost = in.I32();
        in.Require();
        if (id < 0 || lost < 0) throw RangeError();
        std::string loser = BolkDirectoryName(id, &known);
        // An unknown loser ends the filling. Rows written so far stay, and the remaining bytes are
        // neither read nor checked.
        if (!known) return;
        Lines[2 * i] = {std::move(loser), 0, 0, 0, 0, 0x07FF};
        Lines[2 * i + 1] = {"剩余"_gbk + BolkNumberText(left) + "张"_gbk, 0, 0, 0, 0, 0xF800};
        Values[i] = BolkAmountColumn('-', lost);
        DoubleCounts[i] = DoublingsOf(mask);
    }
    // A fourth loser is no result this table knows.
    if (!in.AtEnd()) throw RangeError();
}

void TBolk_PScoreForm::Draw() {
    TBolk_MsgForm::Draw();
    for (size_t i = 0; i < Lines.size() && i < 8; ++i)
        if (!Lines[i].Text.empty())
            KitPaint().DrawText24(X + 10, Y + 10 + 27 * static_cast<int32_t>(i), 0, Lines[i].Colour, 0, 160, 48,
                                  Lines[i].Text, true);
    for (size_t i = 0; i < Values.size() && i < 4; ++i)
        if (!Values[i].empty())
            KitPaint().DrawText24(X + 210, Y + 37 + 54 * static_cast<int32_t>(i), 0, 0xF800, 0, 160, 48, Values[i], true);
    // Starts at 1 because the winner's row has no doublings. One mark is drawn for each, 26 apart.
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 0; j < DoubleCounts[static_cast<size_t>(i)]; ++j)
            BolkDraw(DoubleMark.get(), X + 120 + 26 * j, Y + 37 + 54 * i);
}

void TBolk_PScoreForm::Update(Tzor_MenuHandler& manager) {
    if (!Shown) return;
    TBolk_MsgForm::Update(manager);
    if (Countdown) Countdown->Draw();
}

void TBolk_PScoreForm::Tick() {
    // The last act here as well, since the end of the countdown may free the sheet.
    if (Shown && Countdown) Countdown->Tick();
}

// This sheet answers under request 191, the mahjong sheet under 186.
void TBolk_PScoreForm::Again() { BolkSheetAnswer(*this, 191, TableNo, true, Countdown.get()); }

void TBolk_PScoreForm::Over() { BolkSheetAnswer(*this, 191, TableNo, false, Countdown.get()); }

// ---- picture button ------------------------------------------------------------------------------------------

TBolk_GameBtn::TBolk_GameBtn(Tzor_MrgFile* archive, std::string_view entryName, const UiRect& frameRect,
                             bool twoFrames) {
    // With an archive and a name the picture is the button's own, and an entry that is missing
    // stays blank with no second search. Otherwise the name is looked up among the interface
    // pictures.
    if (archive && !entryName.empty()) Picture = BolkSheet(archive, entryName);
    else UIPicture = KitPaint().FindPic(entryName);
    FrameRects.push_back(frameRect);
    // The second frame lies directly to the right in the same size: {0, 20, 20, 40} is followed by
    // {20, 20, 40, 40}.
    if (twoFrames) {
        const int32_t w = frameRect.Width();
        FrameRects.push_back({frameRect.left + w, frameRect.top, frameRect.right + w, frameRect.bottom});
    }
}

TBolk_GameBtn::~TBolk_GameBtn() = default;

void TBolk_GameBtn::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    X = static_cast<int16_t>(x);
    Y = static_cast<int16_t>(y);
    Width = static_cast<int16_t>(width);
    Height = static_cast<int16_t>(height);
}

// Kind 0 clicks at once. Other kinds just note the press, and Update clicks after PressedMs; a
// further press before that restarts the wait and still gives a single click.
void TBolk_GameBtn::MouseDown(uint8_t, int32_t, int32_t) {
    if (!Enabled) return;
    if (Kind == 0) {
        if (OnClick) OnClick(Tag);
        // Returns straight after the click, which may have freed this button.
        return;
    }
    Frame = 1;
    PressTime = BolkNow();
    Pressed = true;
}

void TBolk_GameBtn::Update(Tzor_MenuHandler& manager) {
    if (!Shown) return;
    // Worked out anew at each call. The right and bottom edges are outside the button, so buttons
    // that touch do not both count as hovered.
    Hover = false;
    if (manager.pointerX >= X && manager.pointerX < X + Width && manager.pointerY >= Y && manager.pointerY < Y + Height) {
        manager.SetUnderPointer(this);
        Hover = true;
    }
    bool fire = false;
    if (Pressed) {
        // The click is only noted here and made at the end. It comes even if the pointer has left
        // the button in the meantime.
        if (BolkNow() - PressTime > PressedMs) {
            Pressed = false;
            if (Kind == 1) Frame = 0;
            // Kind 2 shows frame 0 under the pointer and frame 1 at rest, the reverse of a pressed
            // look; a disabled one stays on frame 0.
            if (Kind == 2) Frame = Hover ? 0 : 1;
            fire = true;
        }
    } else {
        Frame = 0;
        if (Kind == 2 && Enabled) Frame = Hover ? 0 : 1;
    }
    // A frame without a rectangle is skipped, so a button made with one frame is not drawn while
    // Frame is 1.
    if (Picture && Frame < FrameRects.size()) BolkDrawRect(Picture.get(), X, Y, FrameRects[Frame]);
    else if (!Picture && UIPicture >= 0 && Frame < FrameRects.size())
        KitPaint().DrawPicRect(UIPicture, X, Y, FrameRects[Frame], true);
    // Hover alone is not enough: the manager must also still name this button as the object under
    // the pointer.
    if (Hover && HoverEnabled && manager.UnderPointer() == this && OnHover) OnHover(Tag);
    // The click comes last: it may free what owns this button.
    if (fire && OnClick) OnClick(Tag);
}

// ---- emote panel --------------------------------------------------------------------------------------------

const std::array<std::string, 9>& TBolk_Feeling::HintTexts() {
    // Entry 0 is a filler, so the button tags 1 to 8 serve directly as the index.
    static const std::array<std::string, 9> texts{"",
                                                  "好冷"_gbk,
                                                  "动作好慢"_gbk,
                                                  "神啊！救救我"_gbk,
                                                  "哈哈  舍我其谁"_gbk,
                                                  "牌是你养的喔"_gbk,
                                                  "拿去买药"_gbk,
                                                  "山水有相逢啦"_gbk,
                                                  "骗吃骗吃"_gbk};
    return texts;
}

TBolk_Feeling::TBolk_Feeling(uint8_t panelKind, Tzor_MrgFile* archive) : PanelKind(panelKind) {
    // Only kind 1 gets bubbles. For other kinds the lists stay empty, which makes ShowBubble and
    // BubbleRunning return early.
    if (panelKind == 1) {
        SeatCount = 4;
        BubbleTime = 3000;
        Anchors = {{418, 287}, {566, 231}, {495, 110}, {347, 130}};
        for (int32_t s = 1; s <= 4; ++s) BubblePictures.push_back(BolkSheet(archive, "F_Tk" + std::to_string(s)));
        const bool simplified = IsSimplifiedChinese(false);
        static constexpr int32_t Frames[4] = {20, 30, 20, 20};
        Bubbles.resize(4);
        // Each seat has its own set of nine animations, so several seats can show the same emote
        // at different moments.
        for (auto& seat : Bubbles) {
            for (int32_t e = 1; e <= 9; ++e) {
                std::string name;
                int32_t columns = 1;
                uint8_t mode = TBolk_Ani::ForDuration;
                // Emotes 1 to 4 are animations with the column counts above, 5 to 8 single text
                // pictures and 9 a picture of its own. Emote 6 in simplified Chinese loads
                // "Str_felling2s".
                if (e <= 4) {
                    name = "A_feeling" + std::to_string(e);
                    columns = Frames[e - 1];
                    mode = TBolk_Ani::OnceAlongFirstRow;
                } else if (e <= 8) {
                    name = "Str_felling" + std::to_string(e - 4) + (simplified ? "s" : "");
                } else {
                    name = "A_pass";
                }
                std::unique_ptr<TBolk_Ani> ani;
                if (archive) ani = std::make_unique<TBolk_Ani>(*archive, name, columns, 1);
                else {
                    // Without an archive the animation is still created from a substitute, because
                    // ShowBubble uses the entries without checking them for null.
                    auto empty = Tzor_MrgFile::FromBytes(std::string(8, '\0'));
                    ani = std::make_unique<TBolk_Ani>(*empty, name, columns, 1);
                }
                ani->PlayMode = mode;
                seat[static_cast<size_t>(e - 1)] = std::move(ani);
            }
        }
    }
    Panel = BolkSheet(archive, "F_feeling");
}

TBolk_Feeling::~TBolk_Feeling() {
    if (EmotePanel == this) EmotePanel = nullptr;
}

// Lays out eight buttons in two rows of four and replaces those of an earlier call. The callbacks
// keep this panel's address, so the panel must not be moved in memory.
void TBolk_Feeling::Place(int32_t x, int32_t y, Tzor_MrgFile* archive) {
    PanelX = x;
    PanelY = y;
    for (uint32_t i = 1; i <= 8; ++i) {
        const int32_t k = static_cast<int32_t>(i) - 1;
        // Button 6 has k = 5: its picture starts at 100 in the sheet and it stands at x + 28, y +
        // 29.
        auto button = std::make_unique<TBolk_GameBtn>(archive, "Btn_feeling", UiRect{0, 20 * k, 20, 20 * (k + 1)}, true);
        button->SetBounds(x + 3 + 25 * (k % 4), y + 4 + 25 * (k / 4), 20, 20);
        button->Kind = 2;
        button->Tag = i;
        button->OnClick = [this](uint32_t tag) {
            // OnSelect is looked up at the time of the click, so it may be set after Place.
            if (OnSelect) OnSelect(static_cast<uint8_t>(tag));
        };
        button->HoverEnabled = true;
        button->OnHover = [this](uint32_t tag) {
            if (PanelKind != 1 || tag < 1 || tag > 8) return;
            const HintBox box = HintFor(tag);
            KitPaint().DrawText(box.x + 2, box.y + 2, 0, 0xFFE0, 0x0841, box.w, 19, box.text, false);
        };
        Buttons[i - 1] = std::move(button);
    }
}

// Centres the hint above its button: a text of 4 bytes is 36 wide, so over a button 20 wide it
// starts 8 to the left. An unknown number or a button not yet placed gives a default box.
TBolk_Feeling::HintBox TBolk_Feeling::HintFor(uint32_t i) const {
    HintBox box;
    if (i < 1 || i > 8 || !Buttons[i - 1]) return box;
    const TBolk_GameBtn& b = *Buttons[i - 1];
    box.text = HintTexts()[i];
    box.w = 8 * static_cast<int32_t>(box.text.size()) + 4;
    box.x = b.X - (box.w - b.Width) / 2;
    box.y = b.Y - 20;
    // Then pushed back onto the 800 by 600 screen; 581 is 600 less the height of 19.
    if (box.x + box.w > 800) box.x = 800 - box.w;
    else if (box.x < 0) box.x = 0;
    if (box.y + 19 > 600) box.y = 581;
    else if (box.y < 0) box.y = 0;
    return box;
}

void TBolk_Feeling::Draw(Tzor_MenuHandler& manager) {
    BolkDraw(Panel.get(), PanelX, PanelY);
    for (auto& button : Buttons)
        if (button) button->Update(manager);
    for (size_t s = 0; s < Bubbles.size(); ++s)
        for (auto& ani : Bubbles[s]) {
            // Only running animations bring up a bubble. Its picture is drawn before Run, so the
            // emote comes on top.
            if (!ani || !ani->Running) continue;
            if (s < BubblePictures.size() && s < Anchors.size())
                BolkDraw(BubblePictures[s].get(), Anchors[s].first, Anchors[s].second);
            ani->Run();
        }
}

// Seat and emote count from 1; anything out of range is simply not running.
bool TBolk_Feeling::BubbleRunning(int32_t seat, int32_t emote) const {
    if (seat < 1 || static_cast<size_t>(seat) > Bubbles.size() || emote < 1 || emote > 9) return false;
    const auto& ani = Bubbles[static_cast<size_t>(seat - 1)][static_cast<size_t>(emote - 1)];
    return ani && ani->Running;
}

void TBolk_Feeling::ShowBubble(int32_t seat, int32_t emote) {
    if (seat < 1 || seat > 4 || static_cast<size_t>(seat) > Bubbles.size()) return;
    // Kept counting from 0, whereas LastEmote counts from 1. It is set before the emote is
    // checked, so a refused emote still changes the seat.
    LastSeat = static_cast<uint8_t>(seat - 1);
    if (emote < 1 || emote > 9) return;
    LastEmote = static_cast<uint8_t>(emote);
    BubbleStart = BolkNow();
    // Shifts the emote to fit each seat's bubble. Seat 2 with emote 3 starts at 566 + 2 + 52 = 620
    // and 231 + 0 + 5 = 236.
    static constexpr std::pair<int32_t, int32_t> Offsets[4] = {{8, 0}, {2, 0}, {2, 10}, {8, 10}};
    const auto [dx, dy] = Offsets[seat - 1];
    const auto [ax, ay] = Anchors[static_cast<size_t>(seat - 1)];
    BubbleX = ax;
    BubbleY = ay;
    TBolk_Ani& ani = *Bubbles[static_cast<size_t>(seat - 1)][static_cast<size_t>(emote - 1)];
    if (emote <= 2) ani.Start(ax + dx + 4, ay + dy + 10, 100, 3000);
    else if (emote <= 4) ani.Start(ax + dx + 52, ay + dy + 5, 100, 3000);
    else if (emote <= 8) ani.Start(ax + dx + 11, ay + dy + 13, 3000, 3000);
    else ani.Start(ax + dx + 27, ay + dy - 13, 100, 1000);
}

// ---- trim ----------------------------------------------------------------------------------------------------

std::string TrimWideBlanks(std::string_view text) {
    const auto wide = [&](size_t at) {
        // The wide blank is the pair 0xA1 0x40. Bytes are compared as unsigned, since with a
        // signed char the high bytes of Chinese text would be negative and count as blanks.
        return at + 1 < text.size() && static_cast<uint8_t>(text[at]) == 0xA1 && static_cast<uint8_t>(text[at + 1]) == 0x40;
    };
    size_t from = 0;
    while (from < text.size()) {
        // The pair is tested first and skipped as a whole; single bytes up to 32 cover the space
        // and the control characters.
        if (wide(from)) from += 2;
        else if (static_cast<uint8_t>(text[from]) <= 32) ++from;
        else break;
    }
    size_t to = text.size();
    while (to > from) {
        // At least two bytes must be left, so the test never reaches back before the kept text.
        // The bytes A1 40 20 41 20 come out as the single byte 41.
        if (to - from >= 2 && wide(to - 2)) to -= 2;
        else if (static_cast<uint8_t>(text[to - 1]) <= 32) --to;
        else break;
    }
    return std::string(text.substr(from, to - from));
}

std::unique_ptr<TBolk_MsgForm> MakeBolkLeaveBox(Tzor_MrgFile* archive, int32_t tableX, int32_t tableY,
                                                std::function<void()> onYes) {
    // The caller owns the box; LeaveBox is not set here. All places are fixed from the table's
    // position at this call.
    auto box = std::make_unique<TBolk_MsgForm>();
    box->SetBounds(tableX + 174, tableY + 198, 186, 90);
    box->Picture = BolkSheet(archive, "F_Confirm");
    box->Button1 = std::make_unique<TB_SGameBtn>(archive, "Btn_LYes");
    box->Button1->SetBounds(tableX + 189, tableY + 230, 70, 34);
    box->Button1->Mode = TB_SGameBtn::Hover;
    box->Button1->OnClick = std::move(onYes);
    box->Button2 = std::make_unique<TB_SGameBtn>(archive, "Btn_LNO");
    box->Button2->SetBounds(tableX + 275, tableY + 230, 70, 34);
    box->Button2->Mode = TB_SGameBtn::Hover;
    // A plain pointer is enough: the box owns this button, so the callback does not outlive it.
    box->Button2->OnClick = [b = box.get()] { b->Hide(); };
    return box;
}

// ---- press routing and seats ----------------------------------------------------------------------------------

void BolkRoutePress(Tzor_MenuHandler* manager, uint8_t shift, int32_t x, int32_t y) {
    if (!manager) return;
    // Relies on the object noted during the last updates, so it acts on what the player saw and
    // does no hit test of its own. Objects of other types ignore the press.
    Tzor_Object* under = manager->UnderPointer();
    if (!under) return;
    if (auto* b = dynamic_cast<TB_SGameBtn*>(under)) b->Press();
    else if (auto* g = dynamic_cast<TBolk_GameBtn*>(under)) g->MouseDown(shift, x, y);
    else if (auto* f = dynamic_cast<TB_SGameMsgForm*>(under)) f->Press();
}

int32_t BolkHeadOfFigure(uint8_t figure) {
    // Packs four ranges of figures into heads 1 to 18: 1..4 stay, 128..132 become 5..9, 11..14
    // become 10..13 and 138..142 become 14..18. Figure 130 gives 7 and 140 gives 16. Other figures
    // come back unchanged.
    if (figure >= 1 && figure <= 4) return figure;
    if (figure >= 128 && figure <= 132) return figure - 123;
    if (figure >= 11 && figure <= 14) return figure - 1;
    if (figure >= 138 && figure <= 142) return figure - 124;
    return figure;
}

std::string BolkHeadEntry(int32_t head) {
    char text[24];
    // The ranges must match BolkHeadOfFigure. Numbers restart in each group with two digits: head
    // 7 is "woman03" and head 16 "bwoman03". Outside 1 to 18 the name is empty.
    if (head >= 1 && head <= 4) std::snprintf(text, sizeof text, "man%.2d", head);
    else if (head >= 5 && head <= 9) std::snprintf(text, sizeof text, "woman%.2d", head - 4);
    else if (head >= 10 && head <= 13) std::snprintf(text, sizeof text, "bman%.2d", head - 9);
    else if (head >= 14 && head <= 18) std::snprintf(text, sizeof text, "bwoman%.2d", head - 13);
    else return {};
    return text;
}

// Turns the server's order so that the own player comes first and the others follow in the same
// sequence: {10, 20, 30, 40} seen by 30 becomes {30, 40, 10, 20}.
std::vector<int32_t> BolkRotateSeats(const std::array<int32_t, 4>& serverOrder, int32_t ownId) {
    int32_t k = 0;
    for (int32_t i = 0; i < 4; ++i)
        if (serverOrder[static_cast<size_t>(i)] == ownId) {
            k = i + 1;
            break;
        }
    // An empty list tells the caller that the player has no seat. Id 0 is refused separately, as
    // it could match a 0 in the order.
    if (k == 0 || ownId == 0) return {};
    std::vector<int32_t> seats(4);
    for (int32_t i = 1; i <= 4; ++i) seats[static_cast<size_t>(i - 1)] = serverOrder[static_cast<size_t>(((k - 1 + i - 1) % 4 + 4) % 4)];
    return seats;
}

void BolkFillName(TBolk_SeatInfo& seat, bool& stop) {
    // The flag is carried from seat to seat: after the first unknown player the later calls do
    // nothing. The caller starts it as false and reads it at the end.
    if (stop) return;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(seat.PlayerId)) : nullptr;
    if (!p) {
        stop = true;
        return;
    }
    seat.Head = BolkHeadOfFigure(p->figure);
    seat.Name = p->GetName();
}

std::string BolkCurrencyName(uint8_t currency) {
    if (currency == 1) return "青岚币"_gbk;
    if (currency == 2) return "娱乐币"_gbk;
    return {};
}

// The index counts from 0, unlike the seat numbers of BolkMarkPlace. The label, 40 by 25, lies
// above the head, 60 by 60; hovering and hints use both rectangles, so they must be set first.
void BolkPlaceSeat(TBolk_SeatInfo& seat, int32_t tableX, int32_t tableY, int32_t index) {
    const auto [sx, sy] = BolkSeatPlaces[static_cast<size_t>(index)];
    seat.HeadRect = {tableX + sx + 5, tableY + sy + 26, tableX + sx + 65, tableY + sy + 86};
    seat.LabelRect = {tableX + sx, tableY + sy, tableX + sx + 40, tableY + sy + 25};
}

void BolkDrawHead(const TBolk_SeatInfo& seat, int32_t index, const Tzor_Mem8bit* frame,
                  const std::array<std::unique_ptr<Tzor_Mem8bit>, 19>& heads, int32_t tableX, int32_t tableY) {
    const auto [sx, sy] = BolkSeatPlaces[static_cast<size_t>(index)];
    BolkDraw(frame, tableX + sx, tableY + sy);
    // Head numbers outside the 18 loaded pictures show the bare frame.
    if (seat.Head >= 1 && seat.Head <= 18)
        BolkDraw(heads[static_cast<size_t>(seat.Head)].get(), seat.HeadRect.left, seat.HeadRect.top);
}

void BolkDrawSeatHint(const TBolk_SeatInfo& seat, uint8_t currency, const Tzor_MenuHandler* manager) {
    // Hints wait until the pointer has rested longer than the delay. The hover flags come from
    // BolkMarkHover, which has to run before.
    if (!manager || BolkNow() - manager->lastMoveTime <= Tzor_MenuHandler::HintDelayMs) return;
    if (seat.HeadHover) BolkDrawHint(seat.HeadRect.left, seat.HeadRect.top, seat.Name);
    if (seat.LabelHover && (currency == 1 || currency == 2))
        BolkDrawHint(seat.LabelRect.left, seat.LabelRect.top, BolkCurrencyName(currency) + ":" + seat.ChipsText);
}

void BolkMarkHover(TBolk_SeatInfo& seat, const Tzor_MenuHandler* manager) {
    // Without a manager both flags become false, so no old hover remains.
    seat.HeadHover = manager && seat.HeadRect.Holds(manager->pointerX, manager->pointerY);
    seat.LabelHover = manager && seat.LabelRect.Holds(manager->pointerX, manager->pointerY);
}

void BolkLoadHeads(std::array<std::unique_ptr<Tzor_Mem8bit>, 19>& heads, Tzor_MrgFile* archive) {
    // Entry 0 stays null, so a seat's head number is the index.
    for (int32_t h = 1; h <= 18; ++h) heads[static_cast<size_t>(h)] = BolkSheet(archive, BolkHeadEntry(h));
}

// Seats count from 1 here; any other number gives {0, 0}. The offsets turn by a quarter from seat
// to seat: 155 along the seat's side and 10 across it.
std::pair<int32_t, int32_t> BolkMarkPlace(int32_t seat, int32_t tableX, int32_t tableY) {
    if (seat < 1 || seat > 4) return {0, 0};
    const auto [sx, sy] = BolkSeatPlaces[static_cast<size_t>(seat - 1)];
    switch (seat) {
    case 1: return {tableX + sx + 155, tableY + sy - 10};
    case 2: return {tableX + sx - 10, tableY + sy - 155};
    case 3: return {tableX + sx - 155, tableY + sy + 10};
    default: return {tableX + sx + 10, tableY + sy + 155};
    }
}

// Puts the arrow just outside the seat's head and label: above for seat 1, left for 2, below for 3
// and right for 4. Other numbers give {0, 0}.
std::pair<int32_t, int32_t> BolkArrowPlace(int32_t seat, int32_t tableX, int32_t tableY) {
    if (seat < 1 || seat > 4) return {0, 0};
    const auto [sx, sy] = BolkSeatPlaces[static_cast<size_t>(seat - 1)];
    switch (seat) {
    case 1: return {tableX + sx + 15, tableY + sy - 40};
    case 2: return {tableX + sx - 40, tableY + sy + 40};
    case 3: return {tableX + sx + 15, tableY + sy + 90};
    default: return {tableX + sx + 71, tableY + sy + 40};
    }
}

// Code 1 says that the player's chips do not suffice, code 2 that the player left; an unknown code
// gives the name alone.
std::string BolkTableNoticeText(const std::string& name, uint8_t code) {
    if (code == 1) return name + "筹码不足，无法进行游戏..."_gbk;
    if (code == 2) return name + "离开游戏"_gbk;
    return name;
}
