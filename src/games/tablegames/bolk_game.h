#pragma once
// The pieces the two four-seat table games (chess-piece mahjong and the card game) share: the light box
// and its two result sheets, the small picture button, the emote panel with the seat bubbles, the big
// two-digit countdown and the blank trim for GBK/Big5 text. None of them is a window: the running table
// calls their update, drawing and press operations from its own, and they draw into the frame picture.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "games/tablegames/bolk_ani.h"
#include "ui/kit_light.h"
#include "ui/uipaint.h"

class Tzor_Mem8bit;
class Tzor_MrgFile;
class Tzor_MenuHandler;

inline constexpr std::string_view BolkArchive = "pic\\BolkGame.mrg";

// A keyed picture (key colour 0) of an entry of an archive already open; a missing entry gives an empty
// picture that draws nothing.
std::unique_ptr<Tzor_Mem8bit> BolkSheet(Tzor_MrgFile* archive, std::string_view entry);
// Opens the table games' archive; a damaged one gives an empty archive (every picture then draws nothing).
std::unique_ptr<Tzor_MrgFile> OpenBolkArchive();
// Draws a whole picture keyed at (x, y) into the frame picture.
void BolkDraw(const Tzor_Mem8bit* picture, int32_t x, int32_t y);
void BolkDrawRect(const Tzor_Mem8bit* picture, int32_t x, int32_t y, const UiRect& src);

// The own character's id, 0 without one.
int32_t BolkOwnId();
// The frame tick, the same one every table piece reads.
uint32_t BolkNow();

// A hint box as the tables draw them: width 8 x bytes + 4, height 19, moved left to end at x 800.
void BolkDrawHint(int32_t x, int32_t y, std::string_view text);

// One text line of a light box.
struct TBolk_Line {
    std::string Text;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    uint16_t Colour = 0;
};

// A two-digit countdown drawn with 55 x 55 digit pictures ("Str_Num").
class TBolk_Num {
public:
    explicit TBolk_Num(uint8_t mode, Tzor_MrgFile* archive);
    ~TBolk_Num();
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    void Start(int32_t seconds);
    void Tick();
    void Draw() const;

    int16_t X = 0, Y = 0, Width = 0, Height = 0;
    uint8_t Mode = 0;  // 0 steps by the whole seconds elapsed, 1 by one a second
    std::unique_ptr<Tzor_Mem8bit> Digits;
    std::array<UiRect, 10> DigitRects{};
    uint32_t LastStep = 0;
    int32_t Seconds = 0;
    bool Running = false;
    std::function<void()> OnEnd;
};

// A light box with a background picture, two buttons and lines of text; the shared leave box is a plain
// one, the two result sheets derive from it.
class TBolk_MsgForm {
public:
    TBolk_MsgForm();
    virtual ~TBolk_MsgForm();
    TBolk_MsgForm(const TBolk_MsgForm&) = delete;
    TBolk_MsgForm& operator=(const TBolk_MsgForm&) = delete;

    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    void Show() { Shown = true; }
    void Hide() { Shown = false; }
    void AddLine(std::string text, std::string value, uint8_t style);
    void ClearLines();
    virtual void Draw();
    virtual void Update(Tzor_MenuHandler& manager);
    // A press on the box lands on its two buttons: the table's press routing finds them as the control
    // under the pointer, so the box itself takes no press.

    std::unique_ptr<Tzor_Mem8bit> Picture;
    uint16_t X = 302, Y = 228, Width = 196, Height = 144;
    bool Shown = false;
    std::unique_ptr<TB_SGameBtn> Button1, Button2;
    std::vector<TBolk_Line> Lines;
    std::vector<std::string> Values;
};

// The chess-piece mahjong result sheet.
class TBolk_ScoreForm : public TBolk_MsgForm {
public:
    // The hand pattern names by bit.
    static const std::array<std::string, 7>& PatternNames();

    explicit TBolk_ScoreForm(Tzor_MrgFile* archive);
    ~TBolk_ScoreForm() override;
    void CreateButtons(Tzor_MrgFile* archive);
    // kind 1 winner only, 2 winner and discarder, 3 drawn game. The stakes are those of the running table.
    void ShowResult(uint8_t kind, uint8_t tai, uint8_t patterns, int32_t stakePerTai = 0, int32_t baseStake = 0);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void Tick();
    void Again();
    void Over();

    std::unique_ptr<Tzor_Mem8bit> WinMark, DiscardMark, DrawMark;
    uint8_t ResultKind = 0;
    std::unique_ptr<TBolk_Num> Countdown;
    std::vector<TBolk_Line> PatternLines;
    TBolk_Line TotalLine;
    uint8_t TableNo = 0;
    // Told when Again sends: the table waits for the next deal.
    std::function<void()> OnAgain;
};

// The card game's result sheet.
class TBolk_PScoreForm : public TBolk_MsgForm {
public:
    explicit TBolk_PScoreForm(Tzor_MrgFile* archive);
    ~TBolk_PScoreForm() override;
    void CreateButtons(Tzor_MrgFile* archive);
    // The result payload: winner id, amount, then up to three 10-byte loser records. RangeError for a
    // negative id or amount or a fourth loser (what was filled before stays).
    void ShowResult(std::string_view payload);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void Tick();
    void Again();
    void Over();
    // Doubling marks of a mask: how often it halves before it reaches 1.
    static int32_t DoublingsOf(uint8_t mask);

    std::unique_ptr<Tzor_Mem8bit> DoubleMark;
    std::unique_ptr<TBolk_Num> Countdown;
    std::array<int32_t, 4> DoubleCounts{};  // losers 1..3
    uint8_t TableNo = 0;
};

// A small picture button with a press look, a lit look while hovered and a hover callback.
class TBolk_GameBtn : public Tzor_Object {
public:
    static constexpr uint32_t PressedMs = 250;

    TBolk_GameBtn(Tzor_MrgFile* archive, std::string_view entryName, const UiRect& frameRect, bool twoFrames);
    ~TBolk_GameBtn() override;
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    void Update(Tzor_MenuHandler& manager);
    void MouseDown(uint8_t shift, int32_t x, int32_t y);

    uint32_t PressTime = 0;
    uint8_t Frame = 0;
    int16_t X = 0, Y = 0, Width = 0, Height = 0;
    bool Pressed = false;
    bool Hover = false;
    std::unique_ptr<Tzor_Mem8bit> Picture;
    int32_t UIPicture = -1;
    std::vector<UiRect> FrameRects;
    uint32_t Tag = 0;
    uint8_t Kind = 1;  // 0 fires at once, 1 press look then fire, 2 like 1 and lit while hovered
    bool Enabled = true;
    std::function<void(uint32_t tag)> OnClick;
    bool Shown = true;
    bool HoverEnabled = false;
    std::function<void(uint32_t tag)> OnHover;
};

// The emote panel (eight buttons) and the emote bubbles beside the four seats.
class TBolk_Feeling {
public:
    static constexpr int32_t Emotes = 9;  // 1..8 the buttons, 9 the pass bubble
    static const std::array<std::string, 9>& HintTexts();  // emotes 1..8 at 1..8

    TBolk_Feeling(uint8_t panelKind, Tzor_MrgFile* archive);
    ~TBolk_Feeling();
    void Place(int32_t x, int32_t y, Tzor_MrgFile* archive);
    void Draw(Tzor_MenuHandler& manager);
    void ShowBubble(int32_t seat, int32_t emote);
    // Whether the seat's (1..4) animation of the emote (1..9) runs.
    bool BubbleRunning(int32_t seat, int32_t emote) const;
    // The hint box of emote button i (1..8): its place and text, as the hover draws it.
    struct HintBox {
        int32_t x = 0, y = 0, w = 0;
        std::string text;
    };
    HintBox HintFor(uint32_t i) const;

    std::unique_ptr<Tzor_Mem8bit> Panel;
    uint8_t PanelKind = 1;
    std::array<std::unique_ptr<TBolk_GameBtn>, 8> Buttons;
    std::vector<std::array<std::unique_ptr<TBolk_Ani>, 9>> Bubbles;
    std::vector<std::pair<int32_t, int32_t>> Anchors;
    std::vector<std::unique_ptr<Tzor_Mem8bit>> BubblePictures;
    uint8_t LastSeat = 1, LastEmote = 1;
    int32_t PanelX = 0, PanelY = 0;
    int32_t BubbleX = 0, BubbleY = 0;
    uint32_t BubbleStart = 0;
    uint16_t BubbleTime = 3000;
    uint8_t SeatCount = 4;
    std::function<void(uint8_t emote)> OnSelect;
};

// The text without leading and trailing blanks: bytes of 32 or below and the full-width pair A1 40.
std::string TrimWideBlanks(std::string_view text);

// The shared pieces of the running table; the table's constructor makes them, its destructor frees them.
extern TBolk_MsgForm* LeaveBox;
extern TBolk_ScoreForm* ScoreSheet;
extern TBolk_PScoreForm* PScoreSheet;
extern TBolk_Feeling* EmotePanel;

// The shared leave box of a table at (tableX, tableY): its yes button calls onYes, its no button hides it.
std::unique_ptr<TBolk_MsgForm> MakeBolkLeaveBox(Tzor_MrgFile* archive, int32_t tableX, int32_t tableY,
                                                std::function<void()> onYes);

// The table games' press routing: the kit object under the pointer takes the press.
void BolkRoutePress(Tzor_MenuHandler* manager, uint8_t shift, int32_t x, int32_t y);

// What both four-seat tables keep per seat besides their own hand.
struct TBolk_SeatInfo {
    int32_t PlayerId = 0;
    std::string ChipsText;
    int32_t Head = 0;
    std::string Name;
    UiRect HeadRect{};
    bool HeadHover = false;
    UiRect LabelRect{};
    bool LabelHover = false;
};
// Seat places (sx, sy) of seats 1..4 relative to the table origin.
inline constexpr std::array<std::pair<int32_t, int32_t>, 4> BolkSeatPlaces{{{83, 383}, {453, 320}, {381, 11}, {9, 39}}};
// The head picture number of a figure byte (0 and values above 18: no head).
int32_t BolkHeadOfFigure(uint8_t figure);
// The head picture entries 1..18 ("man01".. "bwoman05").
std::string BolkHeadEntry(int32_t head);
// Rotates the server's seat order so that the own id is seat 1; empty when the own id is not among them.
std::vector<int32_t> BolkRotateSeats(const std::array<int32_t, 4>& serverOrder, int32_t ownId);
// Fills names and heads from the player directory for seats 1..4, stopping at the first id it lacks.
void BolkFillName(TBolk_SeatInfo& seat, bool& stop);
// Seat 1..4 of a player id at a four-seat table, 0 when not seated.
template <class Seat> int32_t BolkSeatOf(const std::array<Seat, 4>& seats, int32_t id) {
    for (int32_t i = 0; i < 4; ++i)
        if (seats[static_cast<size_t>(i)].PlayerId == id) return i + 1;
    return 0;
}
// Seats the server's order turned so the own character sits first, with names and heads from the player
// directory; false (nothing changed) when the own character is not among them.
template <class Seat> bool BolkSeatPlayers(std::array<Seat, 4>& seats, const std::array<int32_t, 4>& serverOrder) {
    const std::vector<int32_t> ids = BolkRotateSeats(serverOrder, BolkOwnId());
    if (ids.empty()) return false;
    for (size_t i = 0; i < 4; ++i) seats[i].PlayerId = ids[i];
    bool stop = false;
    for (Seat& seat : seats) BolkFillName(seat, stop);
    return true;
}
// A seat's chips as the server counts them; false for an id that is not seated.
template <class Seat> bool BolkSetChips(std::array<Seat, 4>& seats, int32_t id, int32_t chips) {
    const int32_t s = BolkSeatOf(seats, id);
    if (s == 0) return false;
    seats[static_cast<size_t>(s - 1)].ChipsText = std::to_string(chips);
    return true;
}
// Currency names 1 and 2 of the chips hint.
std::string BolkCurrencyName(uint8_t currency);
// The rectangles of a seat, the head frame and the heads, the hints and the hover marks, shared by the two
// tables.
void BolkPlaceSeat(TBolk_SeatInfo& seat, int32_t tableX, int32_t tableY, int32_t index);
void BolkDrawHead(const TBolk_SeatInfo& seat, int32_t index, const Tzor_Mem8bit* frame,
                  const std::array<std::unique_ptr<Tzor_Mem8bit>, 19>& heads, int32_t tableX, int32_t tableY);
// The name and chips hints once the pointer rested more than 400 ms.
void BolkDrawSeatHint(const TBolk_SeatInfo& seat, uint8_t currency, const Tzor_MenuHandler* manager);
void BolkMarkHover(TBolk_SeatInfo& seat, const Tzor_MenuHandler* manager);
// Loads the 18 head pictures.
void BolkLoadHeads(std::array<std::unique_ptr<Tzor_Mem8bit>, 19>& heads, Tzor_MrgFile* archive);
// The place of a seat's win or discarder mark (seat 1..4).
std::pair<int32_t, int32_t> BolkMarkPlace(int32_t seat, int32_t tableX, int32_t tableY);
// The place of a seat's turn arrow (seat 1..4).
std::pair<int32_t, int32_t> BolkArrowPlace(int32_t seat, int32_t tableX, int32_t tableY);
// The notice of 198 kind 5 or 6: the seat's name (or the directory's) and the reason.
std::string BolkTableNoticeText(const std::string& name, uint8_t code);
