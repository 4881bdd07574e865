#pragma once
// The board-game hall: the lobby where players open tables of one game kind, sit down and start the
// game, and its set-up pop-up. The hall keeps the directory of the kind's tables (96 records, 16 or 40
// used), the eight places of the shown page with the seated players' figures, the players in the hall and
// the own table. The server's hall messages (type 184, sub-codes 32..42) call the operations below with
// the body after the sub-code; the requests go out as type 152 game commands. The server seats players,
// starts tables and decides every result; the hall only shows and asks.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/dask_scrollform.h"

class Tzor_Button;
class Tzor_Cursor;
class Tzor_Editor;
class TDask_Memo;
namespace platform {
class Surface;
}

struct HallTable {
    uint8_t status = 0;  // 0 none, 1 being set up, 2 public, 3 private
    uint8_t seatCount = 0;
    std::string ownerName;
    std::array<int32_t, 4> seats{};
    uint8_t time = 0;
    uint8_t chipKind = 0;
    std::string info;
};

struct HallSeatFigure {
    uint32_t lastChange = 0;
    uint8_t frame = 0;
    uint16_t delay = 0;
};

struct HallPageSlot {
    uint8_t status = 0;
    uint8_t seatCount = 0;
    std::array<std::string, 4> names;
    std::array<int32_t, 4> ids{};
    std::array<uint8_t, 4> faces{};
    std::array<HallSeatFigure, 4> figures{};
};

struct HallSetup {
    uint8_t privacy = 1;  // 1 public, 2 private
    std::string passCode = std::string(6, ' ');
    uint8_t time = 0;
    int32_t stake = 0;  // an amount, or a stake index 1..4 for kinds 5 and 6
    uint8_t chipKind = 0;
    std::string description;
};

struct HallPlayer {
    std::string name;
    uint8_t table = 0;  // 0: not at a table
};

// Everything the hall page's own drawing depends on besides its tables, slots, players and title (which
// change only through the hall's operations, each of which counts a new revision): where the pointer is
// among the page's live areas and the fields other windows and handlers set directly.
struct HallViewKey {
    uint32_t revision = 0;
    int32_t left = 0, top = 0;
    int32_t hoverPlace = 0;   // the place 1..8 under the pointer, 0 for none or while the pop-up is open
    uint32_t hoverRows = 0;   // bit 0 the owner's name, bits 1..3 the other seats, bits 4..9 the list rows
    uint8_t currentTable = 0, page = 0, gameKind = 0, chipKind = 0;
    bool idle = false;
    int32_t tableCount = 0, firstRow = 0, selected = 0;
    size_t playerCount = 0;
    std::array<std::string, 3> currentNames;
    friend bool operator==(const HallViewKey&, const HallViewKey&) = default;
};

// One stretch of drawn pixels of the retained page: x..x+count of row y.
struct HallLayerRun {
    int32_t y = 0, x = 0, count = 0;
};

class TDask_Casino : public TDask_ScrollForm {
public:
    static constexpr int32_t MaxTables = 96;

    TDask_Casino();
    ~TDask_Casino() override;

    // ---- the hall messages ----
    void SetKind();
    void ReadTableList(std::string_view body);
    void ReadTableOpened(std::string_view body);
    void SeatTaken(std::string_view body);
    void SeatLeft(std::string_view body);
    void StartTableGame(std::string_view body);
    void TableClosed(std::string_view body);
    void AddHallPlayers(std::string_view body);
    void RemoveHallPlayer(std::string_view body);

    // ---- state steps ----
    void RebuildPageSlots();
    void SelectPageSlot(int32_t place);
    void ClearPageTables(int32_t newPage);
    void BecomeOwner(uint8_t table);
    void DropOwnSeat();
    void Recount();
    // The table's record (1..96), null outside.
    HallTable* Table(int32_t number);
    bool OnShownPage(int32_t table) const;
    bool OwnsTable(int32_t table) const;
    static int32_t OwnId();

    // ---- the player's actions ----
    void PreviousPage();
    void NextPage();
    void ShowPage(int32_t newPage);
    void SendOpenTable();
    void ReopenAnswer(bool ok);
    void JoinClick();
    void SendJoin(const std::string& passCode);
    void LeaveClick();
    void StartClick();
    void CloseHall();
    // Leaves the window manager and frees the window later; sends nothing and restores no pointer.
    void FreeHall();
    void CloseClick() override { CloseHall(); }

    // ---- the window ----
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Animate();
    // The information panel of place 1..8 at a screen point.
    void DrawTableInfo(int32_t place, int32_t x, int32_t y);
    void ListRowClicked(const HallPlayer& entry);
    void SetJoinBlink(bool on);
    void SetStartBlink(bool on);
    // Says that what the page shows changed: the retained page is composed again before the next frame.
    void Changed() { ++viewRevision_; }

    uint8_t gameKind = 0;
    int32_t tableCount = 0;
    uint8_t page = 1;
    std::string title;
    std::array<HallTable, MaxTables> tables{};
    std::array<HallPageSlot, 8> slots{};
    std::vector<HallPlayer> players;
    uint8_t currentTable = 0;
    std::array<std::string, 3> currentNames;  // seats 2, 3 and 4 of the current table
    uint16_t joinedTable = 0;
    bool idle = true;
    bool setupSaved = false;
    bool pageJump = false;
    bool joinBlink = false, startBlink = false, blinkToggle = false;
    uint32_t joinBlinkTime = 0, startBlinkTime = 0;
    HallSetup setup;

    Tzor_Button* joinButton = nullptr;
    Tzor_Button* leaveButton = nullptr;
    Tzor_Button* startButton = nullptr;
    Tzor_Button* previousButton = nullptr;
    Tzor_Button* nextButton = nullptr;
    int32_t joinPicture = -1, joinBlinkPicture = -1, startPicture = -1, startBlinkPicture = -1;

private:
    // The page's own drawing (background, tables, figures, texts, markers, the information panel), in
    // the order of one frame; px, py is the pointer relative to the window.
    void DrawPage(int32_t px, int32_t py);
    HallViewKey ViewKey(int32_t px, int32_t py) const;
    // Copies the retained page onto the back surface, composing it first when the key moved; false when
    // the page has to be drawn call by call (another painter is installed, composing failed, or the page
    // changed on the frame before too).
    bool DrawRetainedPage(int32_t px, int32_t py);
    bool ComposePage(int32_t px, int32_t py);

    std::vector<std::pair<std::string_view, int32_t>> hallPictures_;
    uint32_t viewRevision_ = 1;
    uint32_t pictureMisses_ = 0;
    bool layerValid_ = false;
    HallViewKey layerKey_;
    // The key of the frame before and whether that frame changed what the page shows.
    HallViewKey lastKey_;
    bool lastChanged_ = true;
    std::unique_ptr<platform::Surface> layer_;
    std::vector<HallLayerRun> layerRuns_;
    // The number of a picture the window draws, by a name of static storage.
    int32_t HallPic(std::string_view name);
    void StoreSeat(int32_t table, int32_t seat, int32_t id, bool onPage);
    void FullTableCheck(int32_t table);
};

// The set-up pop-up: mode 1 picks the hall's game kind, modes 2..13 walk a table's owner through its
// set-up; each step closes the pop-up and opens the next mode.
class TDask_CasinoMenu : public TDask_ScrollForm {
public:
    explicit TDask_CasinoMenu(uint8_t mode = 1);
    ~TDask_CasinoMenu() override;

    // Makes the pop-up of the mode (closing the open one), registers and shows it.
    static TDask_CasinoMenu& Open(uint8_t mode);

    void ShowMode();
    void Choose(int32_t row);
    void OkClick();
    void CancelClick();
    void CloseMenu();
    void CloseClick() override { CloseMenu(); }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The list of the mode's rows (modes 1, 2, 9 and 11).
    std::vector<std::string> rows;
    uint8_t mode = 1;
    int32_t choice = -1;
    bool chosen = false;
    Tzor_Editor* editor = nullptr;
    TDask_Memo* memo = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    int32_t background = -1, editFrame = -1, memoFrame = -1;

private:
    void Next(uint8_t nextMode);
    void FinishSetup(int32_t time);
};

// The board-game hall command keeps the pointer's action in the pointer's style before the hall opens
// (the practice pointer is put down; work and the furnace go on under the arrow); the hall's close, or
// the end of the game the hall starts, gives it back and clears the style.
void KeepHallPointer();
void RestoreHallPointer();
// Shows a kept pointer picture again over the arrow the hall showed.
void ShowKeptPointer(Tzor_Cursor& cursor, int32_t picture);
// Gives kept automatic work (style 2: pointer 22, and the next cycle of kinds 2 to 4) or the furnace
// (style 3: pointer 47, or 89 with the furnace window) its pointer back; false when style 3 found neither.
bool RestoreKeptWorkPointer(Tzor_Cursor& cursor, uint8_t style);
