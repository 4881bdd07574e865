// The board-game hall's set-up pop-up: the game kind, then a new table's privacy, pass code,
// description, chip kind, stake and time, each step a pop-up of its own mode.
#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "games/windows/casino_hall_rules.h"
#include "games/windows/dask_casino.h"
#include "hud/panel_looks.h"
#include "net/msgsender.h"
#include "ui/dask_memo.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

using namespace casinohall;

// Modes whose choices are scrollable rows centred in the tall window. Mode 2 also offers two rows
// but has its own window size, row spacing and hit areas, so it is handled apart wherever this is
// asked.
bool MenuListMode(uint8_t mode) { return mode == 1 || mode == 9 || mode == 11; }
// Modes with a one-line editor and the OK and Cancel buttons. With the list modes, mode 2 and the
// memo of mode 4, this covers 1..13, so a new mode has to be placed in one of these groups.
bool MenuEditorMode(uint8_t mode) { return mode == 3 || (mode >= 5 && mode <= 8) || mode == 10 || mode == 12 || mode == 13; }

// Strips spaces only. Text made of nothing but spaces comes back empty, which OkClick treats as no
// input.
std::string CasinoMenuTrim(std::string_view text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

// The whole text as a decimal number; nothing for text that is not one.
std::optional<int64_t> CasinoMenuNumber(const std::string& text) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Trailing characters reject the whole text: "12a" stops at the a and gives nothing.
    if (end != text.data() + text.size()) return std::nullopt;
    // Too many digits still make a number, just a huge one, so the caller's range check refuses it
    // and clears the editor instead of ignoring the click.
    if (ec == std::errc::result_out_of_range) return INT64_MAX;
    if (ec != std::errc{}) return std::nullopt;
    return n;
}

struct MenuLook {
    int32_t x, y, w, h;
    const char* background;
};

MenuLook LookOf(uint8_t mode) {
    if (MenuListMode(mode)) return {300, 110, 295, 326, "cwugon2"};
    if (mode == 4) return {380, 150, 353, 217, "amuse21"};
    return {400, 160, 274, 184, "cwugon1"};
}

struct MenuPrompt {
    const std::string* text;
    int32_t x, y;
    uint16_t colour;
    int32_t width;
};

// Only mode 13 looks at chipKind. The ranges named in the prompts are repeated in TimeRange and in
// OkClick's stake limit, so they have to change together. A null text means the mode has no
// prompt.
MenuPrompt PromptOf(uint8_t mode, uint8_t chipKind) {
    switch (mode) {
        case 1: return {&"请选择游戏类别"_gbk, 84, 45, 0x0540, 116};
        case 3: return {&"请输入该桌通行密码"_gbk, 64, 50, 0x001F, 148};
        case 4: return {&"请输入桌长说明"_gbk, 120, 30, 0x001F, 148};
        case 5: return {&"请输入下25手的总时间范围1分~15分"_gbk, 64, 30, 0x001F, 148};
        case 6: return {&"请输入下10手的总时间范围1分~10分"_gbk, 64, 30, 0x001F, 148};
        case 7:
        case 8: return {&"请输入此局出手秒数范围5秒~60秒"_gbk, 64, 30, 0x001F, 148};
        case 9: return {&"请选择筹码为何？"_gbk, 64, 50, 0x0540, 148};
        case 10: return {&"请输入此局出手秒数范围5秒~10秒"_gbk, 64, 30, 0x001F, 148};
        case 11: return {&"请选择该桌下注大小"_gbk, 64, 50, 0x0540, 148};
        case 12: return {&"请输入此局出手秒数范围10秒~20秒"_gbk, 64, 30, 0x001F, 148};
        case 13:
            return {chipKind == 1 ? &"  请输入此局筹码      0~6000000两"_gbk : &"  请输入此局筹码       0~6000两"_gbk, 64,
                    30, 0x001F, 148};
        default: return {nullptr, 0, 0, 0, 0};
    }
}

// The time range of a time mode.
std::pair<int32_t, int32_t> TimeRange(uint8_t mode) {
    // Both ends are allowed. The default serves modes 7 and 8.
    switch (mode) {
        case 5: return {1, 15};
        case 6: return {1, 10};
        case 10: return {5, 10};
        case 12: return {10, 20};
        default: return {5, 60};
    }
}

// Without a registered sender the command is dropped silently, and the caller carries on as if it
// had gone out.
void MenuSend(uint8_t sub, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(sub, payload);
}

}  // namespace

// Window size, pictures and child controls are all chosen here from the mode, which is why each
// step needs a new pop-up and an open one is never switched to another mode.
TDask_CasinoMenu::TDask_CasinoMenu(uint8_t aMode) : mode(aMode) {
    SetBorderWidth(0);
    const MenuLook look = LookOf(mode);
    SetBounds(look.x, look.y, look.w, look.h);
    UiPainter& paint = Painter();
    background = paint.FindPic(look.background);
    editFrame = paint.FindPic("yes003");
    memoFrame = paint.FindPic("amuse22");
    closeButton->SetBounds(mode == 2 ? 230 : 250, mode == 2 ? 10 : 13, 16, 16);
    closeButton->cursorId = 9;
    upButton->SetBounds(250, 60, 15, 15);
    upButton->picture = paint.FindPic("cwugon22");
    downButton->SetBounds(250, height - 46, 15, 15);
    downButton->picture = paint.FindPic("cwugon23");
    thumb->SetBounds(251, 78, 13, 13);
    thumb->picture = paint.FindPic("cwugon24");
    thumb->SetMinPos(78);
    // The track depends on the height set above: the list window of 326 lets the thumb run from 78
    // to 261, just above the down button at 280.
    thumb->SetMaxPos(height - 65);
    const auto button = [this, &paint](int32_t x, int32_t y, const char* pic, Event click) {
        auto* b = new Tzor_Button(this);
        b->SetBounds(x, y, 48, 20);
        b->picture = paint.FindPic(pic);
        b->OnClick = std::move(click);
        b->visible = b->enabled = true;
        return b;
    };
    if (MenuEditorMode(mode)) {
        editor = new Tzor_Editor(this);
        editor->SetBounds(60, 78, 136, 20);
        editor->SetFontColor(0xFFE0);
        // Six characters for the pass code and two digits for a time, as no range goes beyond 60.
        // Mode 13 gets its real limit at the end of the constructor.
        editor->SetMaxLength(mode == 3 ? 6 : mode == 13 ? 0 : 2);
        editor->visible = editor->enabled = true;
        editor->OnEnterKey = [this] { OkClick(); };
        okButton = button(67, 127, "yes001", [this] { OkClick(); });
        cancelButton = button(157, 127, "yes002", [this] { CancelClick(); });
    } else if (mode == 4) {
        memo = new TDask_Memo(this);
        memo->SetBounds(43, 56, 252, 100);
        memo->SetMaxLength(static_cast<int32_t>(InfoBytes));
        memo->visible = memo->enabled = true;
        okButton = button(110, 164, "yes001", [this] { OkClick(); });
        cancelButton = button(179, 164, "yes002", [this] { CancelClick(); });
    }
    if (mode == 13) {
        // The digits follow the chip kind picked in mode 9: seven for up to 6000000, four for up
        // to 6000. Without a hall the smaller limit holds.
        const auto* hall = find<TDask_Casino>();
        editor->SetMaxLength(hall && hall->setup.chipKind == 1 ? 7 : 4);
    }
}

TDask_CasinoMenu::~TDask_CasinoMenu() { forget<TDask_CasinoMenu>(this); }

TDask_CasinoMenu& TDask_CasinoMenu::Open(uint8_t mode) {
    // A pop-up that is still open goes (usually from its own click) before the next mode comes.
    CloseFormLater(find<TDask_CasinoMenu>());
    TDask_CasinoMenu& menu = FormInstance<TDask_CasinoMenu>(mode);
    menu.ShowMode();
    return menu;
}

// Fills the rows and takes the input. Mode 11 builds its rows from the hall's game kind and chip
// kind, so the chip kind must be stored before this mode opens; without a hall its list stays
// empty.
void TDask_CasinoMenu::ShowMode() {
    rows.clear();
    const auto* hall = find<TDask_Casino>();
    if (mode == 1) {
        rows = {"围棋"_gbk, "象棋"_gbk, "五子棋"_gbk, "象棋麻将"_gbk, "步步高升"_gbk};
    } else if (mode == 2) {
        rows = {"设定为公开台桌"_gbk, "设定为私人台桌"_gbk};
    } else if (mode == 9) {
        rows = {ChipName(1), ChipName(2)};
    } else if (mode == 11 && hall) {
        for (int32_t i = 1; i <= 4; ++i) rows.push_back(StakeText(hall->gameKind, hall->setup.chipKind, i));
    }
    rowCount = static_cast<int32_t>(rows.size());
    rowsShown = std::min(rowCount, 8);
    firstRow = 0;
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // The pop-up takes the focus first and then hands it to its editor or memo, so the order
        // of these calls decides where typing goes.
        manager->SetFocus(this);
        manager->SetModal(true, this);
        if (editor) manager->SetFocus(editor);
        if (memo) manager->SetFocus(memo);
    }
    if (editor || memo) closeButton->visible = false;
    if (!MenuListMode(mode)) upButton->visible = downButton->visible = thumb->visible = false;
    PlaceThumb();
}

void TDask_CasinoMenu::Next(uint8_t nextMode) {
    chosen = true;
    CloseMenu();
    Open(nextMode);
}

// The row counts from 1 over the whole list, not from the first visible row. A row that is refused
// leaves the pop-up open.
void TDask_CasinoMenu::Choose(int32_t row) {
    choice = row;
    auto* hall = find<TDask_Casino>();
    CommandPanelLooks& looks = ThePanelLooks();
    if (mode == 1) {
        if (row < 1 || row > 5) return;
        // The rows do not match the kind numbers: there is no row for kind 3, so row 3 gives kind
        // 4 and row 5 gives kind 6.
        static constexpr uint8_t kinds[] = {1, 2, 4, 5, 6};
        const uint8_t kind = kinds[row - 1];
        MenuSend(22, bytes::Of({kind, 1}));
        looks.boardGameChoice = kind;
        // Set before closing, since CloseMenu would otherwise give the kept pointer back although
        // the hall was chosen.
        chosen = true;
        return CloseMenu();
    }
    if (mode == 2) {
        if (row < 1 || row > 2) return;
        if (hall) hall->setup.privacy = static_cast<uint8_t>(row);
        // A private table asks for its pass code first; a public one goes straight to the
        // description.
        return Next(row == 2 ? 3 : 4);
    }
    if (mode == 9) {
        if (row == 2) return notices::Notice("此功能尚未开放"_gbk);
        if (row != 1 || !hall) return;
        looks.boardGameChoice = 0;
        hall->setup.chipKind = 1;
        // Kinds with indexed stakes pick one of four rows; the others type an amount.
        return Next(StakesByIndex(hall->gameKind) ? 11 : 13);
    }
    if (mode == 11) {
        if (row < 1 || row > 4 || !hall || !StakesByIndex(hall->gameKind)) return;
        looks.boardGameChoice = 0;
        hall->setup.stake = row;
        return Next(hall->gameKind == 5 ? 10 : 12);
    }
}

// Last step of the set-up, reached from the time modes. It sends the stake first and then command
// 25 with the rest, using what the earlier steps left in the hall's setup.
void TDask_CasinoMenu::FinishSetup(int32_t time) {
    auto* hall = find<TDask_Casino>();
    if (!hall) return;
    HallSetup& s = hall->setup;
    const uint8_t table = hall->currentTable;
    if (table == 0) return CloseMenu();  // no table to open: nothing goes out
    s.time = static_cast<uint8_t>(time);
    // The setup outlives the pop-ups, so a code typed for an earlier private table is blanked
    // here.
    if (s.privacy == 1) s.passCode = std::string(PassCodeBytes, ' ');
    std::string stake;
    if (mode == 10 || mode == 12) {
        // The stake is a row index here, and the clamp keeps it in 1..4: an unset 0 goes out as 1.
        stake = bytes::Of({table, std::clamp(s.stake, 1, 4), s.chipKind});
        MenuSend(mode == 10 ? 182 : 188, stake);
    } else {
        stake = bytes::Of({hall->gameKind, table, s.chipKind});
        bytes::PutI32(stake, s.stake);
        MenuSend(193, stake);
    }
    // The description goes last because no length is sent with it.
    MenuSend(25, bytes::Of({hall->gameKind, table}) + PassCode(s.passCode) + std::string(1, static_cast<char>(s.time)) +
                     s.description);
    hall->setupSaved = true;
    hall->idle = false;
    chosen = true;
    CloseMenu();
}

void TDask_CasinoMenu::OkClick() {
    auto* hall = find<TDask_Casino>();
    if (mode == 3) {
        const std::string text = CasinoMenuTrim(editor->Text());
        if (text.empty()) return;
        if (hall) hall->setup.passCode = PassCode(text);
        return Next(4);
    }
    if (mode == 4) {
        std::string text;
        // The line being edited is read from currentLine, as its entry in lines may lack the
        // latest typing. Lines are trimmed and joined without a break.
        for (size_t i = 0; i < memo->lines.size(); ++i)
            text += CasinoMenuTrim(static_cast<int32_t>(i) == memo->currentIndex ? memo->currentLine : memo->lines[i]);
        if (memo->lines.empty()) text = CasinoMenuTrim(memo->currentLine);
        text = CutGbkWhole(text, InfoBytes);
        if (text.empty()) text = "桌长无讯息留言"_gbk;
        if (!hall) return;
        hall->setup.description = text;
        // Kind 3 skips the chip and stake steps and goes directly to its time.
        return Next(hall->gameKind == 3 ? 7 : 9);
    }
    if (!editor) return;
    const std::string text = CasinoMenuTrim(editor->Text());
    const std::optional<int64_t> n = text.empty() ? std::nullopt : CasinoMenuNumber(text);
    if (!n) return;  // not a number: the pop-up stays as it is
    if (mode == 13) {
        const int64_t most = hall && hall->setup.chipKind == 1 ? 6'000'000 : 6'000;
        if (*n < 0 || *n > most) return editor->Clear();
        if (!hall) return;
        hall->setup.stake = static_cast<int32_t>(*n);
        // Kinds 1, 2 and 4 arrive here and get time modes 5, 6 and 8. Kinds 5 and 6 choose an
        // indexed stake and reach modes 10 and 12 from Choose.
        return Next(static_cast<uint8_t>(hall->gameKind + 4));
    }
    const auto [low, high] = TimeRange(mode);
    // Out of range, such as 16 in mode 5, empties the editor and keeps the pop-up open for another
    // try.
    if (*n < low || *n > high) return editor->Clear();
    FinishSetup(static_cast<int32_t>(*n));
}

void TDask_CasinoMenu::CancelClick() {
    // Gives up the table being set up; with 0 here FinishSetup would send nothing.
    if (auto* hall = find<TDask_Casino>()) hall->currentTable = 0;
    CloseMenu();
}

void TDask_CasinoMenu::CloseMenu() {
    // Only this pop-up leaves; a later Open may already have put its successor in the global.
    if (find<TDask_CasinoMenu>() == this) CloseFormLater(this);
    // Leaving the kind list without a choice means no hall follows, so the pointer kept for it
    // goes back. The members are read after CloseFormLater, which relies on the form being freed
    // later and not inside that call.
    if (mode == 1 && !chosen) RestoreHallPointer();
}

void TDask_CasinoMenu::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    const auto* hall = find<TDask_Casino>();
    const MenuPrompt prompt = PromptOf(mode, hall ? hall->setup.chipKind : 0);
    if (prompt.text) paint.DrawText(0, left + prompt.x, top + prompt.y, 0, prompt.colour, 0, prompt.width, 20, *prompt.text, true);
    if (MenuListMode(mode)) paint.DrawPic(paint.FindPic("cwugon21"), left + 258, top + 85, true);
    if (editor) paint.DrawPic(editFrame, left + 60, top + 80, true);
    if (memo) paint.DrawPic(memoFrame, left + 46, top + 56, true);
}

void TDask_CasinoMenu::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const int32_t px = manager.pointerX - left, py = manager.pointerY - top;
    if (MenuListMode(mode)) {
        const int32_t width = mode == 1 ? 116 : 232;
        for (int32_t i = 0; i < casinohall::VisibleRows(rowCount, firstRow, rowsShown); ++i) {
            const std::string& text = rows[static_cast<size_t>(firstRow + i)];
            // Centres the text at 8 pixels a byte, so a two-byte character counts 16: 8 bytes in
            // the 295 wide window start at (295 - 64 - 16) / 2 = 107.
            const int32_t x = (this->width - 8 * static_cast<int32_t>(text.size()) - 16) / 2, y = 90 + 25 * i;
            // The live area is a fixed 100..199 whatever the text's width, and must stay equal to
            // the one in MouseDown.
            const bool over = px >= 100 && px < 200 && py >= y && py < y + 15;
            paint.DrawText(0, left + x, top + y, 0, over ? 0x07E0 : 0x001F, over ? 0xF800 : 0, width, 20, text, true);
        }
    } else if (mode == 2) {
        for (int32_t i = 0; i < std::min<int32_t>(2, static_cast<int32_t>(rows.size())); ++i) {
            const int32_t y = 65 + 35 * i;
            const bool over = px >= 81 && px < 200 && py >= y && py < y + 16;
            paint.DrawText(0, left + 81, top + y, 0, over ? 0x07E0 : 0x001F, over ? 0xF800 : 0, 116, 20,
                           rows[static_cast<size_t>(i)], true);
        }
    }
    RecordWhenUnderPointer(manager);
    // Children come last so that the editor, memo and buttons lie over the frames Draw has
    // painted.
    UpdateChildren(manager);
}

void TDask_CasinoMenu::MouseDown(uint8_t, int32_t x, int32_t y) {
    // A click beside the rows leaves no choice behind.
    choice = -1;
    const int32_t px = x - left, py = y - top;
    if (MenuListMode(mode)) {
        // Same rectangles as the highlight in Update: with firstRow 0, a click at height 115..129
        // is i = 1 and chooses row 2.
        for (int32_t i = 0; i < casinohall::VisibleRows(rowCount, firstRow, rowsShown); ++i)
            if (px >= 100 && px < 200 && py >= 90 + 25 * i && py < 105 + 25 * i) return Choose(firstRow + i + 1);
    } else if (mode == 2) {
        for (int32_t i = 0; i < 2; ++i)
            if (px >= 81 && px < 200 && py >= 65 + 35 * i && py < 81 + 35 * i) return Choose(i + 1);
    }
}
