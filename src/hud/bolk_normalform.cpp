/*
 * Builds, fills and draws one popup window whose contents depend on a mode fixed at construction.
 * An opener calls Open, which closes the previous window, and then fills the new one through the
 * call that suits its mode, such as ShowQuestion or ShowElixirLinesFull. Labels are laid out when
 * they are filled and painted in Draw. In the elixir modes a click runs first checks in
 * ElixirButton, a dialog asks for a number or a confirmation, and its answer returns through
 * TrainLevel, StoreValue or ConfirmBead to Send. CloseInstance is the common way out for the close
 * button, the countdown and a later Open.
 */
#include "base/notices.h"
#include "hud/bolk_normalform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "features/tablegames/bolk_unit.h"
#include "platform/codepage.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

// The hook is asked again at each use, and both an unset hook and a null block are handled as "no
// elixir data".
Hook<ElixirStateBlock*()> TBolk_NormalForm::elixirState{"TBolk_NormalForm.elixirState"};

// Low byte first, the order LevelValue reads: 350 is 0x015E, so raw[5] becomes 0x5E and raw[6]
// 0x01.
void ElixirStateBlock::SetLevelValue(uint16_t v) {
    raw[5] = static_cast<uint8_t>(v);
    raw[6] = static_cast<uint8_t>(v >> 8);
}

// Four bytes, lowest first, matching Stored: 5000000 is 0x4C4B40 and is written as 40 4B 4C 00.
void ElixirStateBlock::SetStored(uint32_t v) {
    for (size_t i = 0; i < 4; ++i) raw[8 + i] = static_cast<uint8_t>(v >> (8 * i));
}

namespace {

// One row per tab; a column number here is also the row number in NormalFormShowcaseCells, so the
// two tables must keep the same order.
constexpr std::array<uint16_t, 8> NormalFormShowcase[3] = {
    {34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787},
    {34744, 34684, 34864, 34504, 34462, 34564, 34624, 34804},
    {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826},
};

constexpr int32_t NormalFormShowcaseCells[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                                   {327, 188}, {399, 177}, {398, 260}, {392, 300}};

// Indexed by button id minus 1. Ids 5 and 6 stand at the left and middle of the lower row, and id
// 4 sits to their right, under id 3.
constexpr int32_t NormalFormLargeButtons[6][2] = {{50, 210}, {186, 210}, {323, 210}, {323, 250}, {50, 250}, {186, 250}};

const std::string& NormalFormElement(uint8_t element) {
    static const std::string names[6] = {"无"_gbk, "金"_gbk, "木"_gbk, "土"_gbk, "水"_gbk, "火"_gbk};
    static const std::string none;
    return element < 6 ? names[element] : none;
}

struct NormalFormEnhance {
    const char* amount;
    const char* bonus;
};
// Amount text and bonus by enhancement level 0..12.
constexpr NormalFormEnhance NormalFormEnhanceTable[13] = {
    {"0", ""},       {"10", ""},      {"20", ""},      {"30", ""},       {"40", ""},       {"50", "(+6%)"}, {"70", "(+6%)"},
    {"90", "(+6%)"}, {"110", "(+6%)"}, {"130", "(+12%)"}, {"170", "(+12%)"}, {"210", "(+12%)"}, {"250", "(+18%)"},
};

// The width is 8 pixels per GBK byte, so a Chinese character takes 16. Because the width equals
// the text exactly, SetLabel counts 2 lines for any non-empty text, and the correction comes out
// as 24 - 16 = 8.
TBolk_NormalForm::Label NormalFormLine(std::string text, int32_t x, int32_t y, uint16_t colour) {
    TBolk_NormalForm::Label l;
    const auto width = static_cast<int32_t>(text.size()) * 8;
    TBolk_NormalForm::SetLabel(l, text, x, y, width, 18, colour, 0, 0);
    return l;
}

TBolk_ItemImage* NormalFormCell(Tzor_GrBasic* parent, int32_t x, int32_t y) {
    auto* cell = new TBolk_ItemImage(parent);
    cell->SetBounds(x, y, 36, 36);
    return cell;
}

// The cells exist only in the modes that create them, so a null cell is skipped and a call made in
// another mode changes nothing.
void NormalFormSetCell(TBolk_ItemImage* cell, uint16_t item) {
    if (cell) cell->SetItem(item, 0, 0, 0, TBolk_ItemImage::TipWithoutPrice);
}

Tzor_Button* NormalFormButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& pic) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(pic);
    b->SetEnabled(true);
    b->SetVisible(true);
    return b;
}

}  // namespace

TBolk_NormalForm::TBolk_NormalForm(uint8_t aMode) : mode(aMode) {
    struct Layout {
        int32_t left, top, width, height;
        const char* background;
        int32_t closeX, closeY;  // -1: hidden
    };
    static constexpr Layout layouts[5] = {
        {280, 112, 316, 288, "add014", 292, 8}, {160, 20, 480, 133, "add009", -1, -1},
        {150, 30, 523, 458, "frm004", 432, 70}, {199, 190, 401, 260, "Back001", 379, 6},
        {149, 150, 450, 300, "Back002", 427, 6},
    };
    // A mode above 4 borrows the last layout, but the member keeps its own value, so the mode
    // tests below do not match it.
    const Layout& l = layouts[std::min<uint8_t>(mode, 4)];
    SetBounds(l.left, l.top, l.width, l.height);
    background = Painter().FindPic(l.background);
    // The button is made in every mode; a hidden one has its -1 coordinates raised to 0 and is
    // made invisible afterwards.
    closeButton = NormalFormButton(this, std::max(l.closeX, 0), std::max(l.closeY, 0), 16, 16, "cls002");
    closeButton->OnClick = [] { CloseInstance(); };
    if (l.closeX < 0) closeButton->SetVisible(false);

    if (mode == 0) SetLabel(mainLabel, "", 10, 10, 282, PlainLineStep, 0xFFE0, 0, 0);
    if (mode == 2) {
        for (int32_t j = 0; j < 4; ++j) tabPictures[static_cast<size_t>(j)] = Painter().FindPic("tab00" + std::to_string(j + 1));
        for (size_t i = 0; i < showcaseCells.size(); ++i)
            showcaseCells[i] = NormalFormCell(this, NormalFormShowcaseCells[i][0], NormalFormShowcaseCells[i][1]);
    }
    if (mode == 3 || mode == 4) {
        static const std::string gbkHints[6] = {"修炼内丹等级"_gbk, "存蓄内丹值"_gbk, "聚集内劲效果"_gbk,
                                                "卸除内劲效果"_gbk, "使用定性珠强化"_gbk, "使用菩提珠强化"_gbk};
        // The small window offers only ids 1 to 4; the two bead buttons belong to the large one.
        const int32_t count = mode == 3 ? 4 : 6;
        for (int32_t id = 1; id <= count; ++id) {
            const std::string pic = id <= 4 ? "Btn20" + std::to_string(id) : id == 5 ? "Btn209" : "Btn210";
            // In the small window the buttons are 77 wide at a pitch of 97, giving x = 16, 113,
            // 210 and 307.
            const int32_t x = mode == 3 ? 16 + 97 * (id - 1) : NormalFormLargeButtons[id - 1][0];
            const int32_t y = mode == 3 ? 205 : NormalFormLargeButtons[id - 1][1];
            auto* b = new TDask_CartButton(this);
            b->SetBounds(x, y, 77, 29);
            b->picture = Painter().FindPic(pic);
            b->id = id;
            b->SetHint(gbkHints[id - 1]);
            b->showHint = true;
            b->SetEnabled(true);
            b->SetVisible(true);
            // The id handed back is the 1-based number ElixirButton switches on, while the buttons
            // array counts from 0.
            b->OnClickId = [this](int32_t which) { ElixirButton(which); };
            buttons[static_cast<size_t>(id - 1)] = b;
        }
        if (mode == 4) pipPicture = Painter().FindPic("Suit002");
        elixirCell = NormalFormCell(this, 59, 99);
    }
}

// After CloseInstance this runs late, from the manager's queue, when Open may already have adopted
// a successor; hence the window names itself to forget.
TBolk_NormalForm::~TBolk_NormalForm() { forget<TBolk_NormalForm>(this); }

// The reference is good only while the window lives: a close button, an elapsed countdown or the
// next Open queues the object for freeing, so callers should fill it at once and not keep it.
TBolk_NormalForm& TBolk_NormalForm::Open(uint8_t aMode) {
    CloseInstance();
    auto* w = new TBolk_NormalForm(aMode);
    adopt<TBolk_NormalForm>(w);
    the<Tzor_MenuHandler>().AddForm(w);
    return *w;
}

// Modal state and visibility are undone while the pointer is still registered, then the global is
// cleared. A second call before the queue pass finds no instance and returns, so the window is not
// queued twice.
void TBolk_NormalForm::CloseInstance() {
    TBolk_NormalForm* w = find<TBolk_NormalForm>();
    if (!w) return;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, w);
    manager.SetFormVisible(w, false);
    forget<TBolk_NormalForm>(w);
    // Freed at the next queue pass: CloseInstance runs inside the window's own buttons and countdown.
    manager.QueueFree(w);
}

// Besides storing the fields, this estimates the line count from 8 or 12 pixels per byte and
// derives the correction DrawLabel needs. With the large font, 50 bytes in 456 pixels give 600 /
// 456 + 1 = 2 lines and a correction of 36 - 24 = 12. Text that fills a line exactly counts one
// line more. Whoever changes text or width without coming through here keeps the old estimate.
void TBolk_NormalForm::SetLabel(Label& label, const std::string& text, int32_t x, int32_t y, int32_t width, int32_t step,
                                uint16_t colour, uint8_t font, int32_t spare) {
    label.text = text;
    label.x = x;
    label.y = y;
    label.width = width;
    label.step = step;
    label.colour = colour;
    label.font = font;
    label.spare = spare;
    const auto length = static_cast<int32_t>(text.size());
    // Keeps a zero width, as an empty NormalFormLine has, from dividing by zero.
    const int32_t safeWidth = width > 0 ? width : 1;
    const int32_t cell = font ? 12 : 8;
    const int32_t lines = length * cell / safeWidth + 1;
    // The stored count is one byte and stops at 255; the correction below uses the uncapped value.
    label.lines = static_cast<uint8_t>(std::min(lines, 255));
    label.correction = (font ? 36 : 24) - cell * lines;
}

std::string TBolk_NormalForm::RewardText(uint16_t number) {
    int32_t amount = 0;
    // Numbers 26 to 29 climb by 20, so 28 gives 100 + 20 * 2 = 140, and 30 jumps to 200. Zero and
    // numbers above 30 leave the amount at 0, which returns an empty text.
    if (number >= 1 && number <= 10) amount = 20;
    else if (number >= 11 && number <= 20) amount = 40;
    else if (number >= 21 && number <= 25) amount = 60;
    else if (number >= 26 && number <= 30) amount = number == 30 ? 200 : 100 + 20 * (number - 26);
    if (amount == 0) return {};
    const std::string a = std::to_string(amount);
    return "名声"_gbk + ":" + a + " " + "江湖历练"_gbk + ":" + a;
}

void TBolk_NormalForm::ShowQuestion(const std::string& text) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    if (mode != 1) {
        manager.SetFocus(this);
        manager.SetModal(true, this);
        return;
    }
    SetLabel(mainLabel, "Q:" + text, 12, 32, 456, 30, 0x0841, 1, 0);
    // Stays empty until Tick has counted the first second.
    SetLabel(countdownLabel, "", 400, 66, 64, 16, 0xF800, 1, 0);
    secondsLeft = CountdownSeconds;
    countdownSet = static_cast<uint32_t>(NowMs());
    countdownRunning = true;
    manager.SetFocus(this);
}

// The doubled flag only adds its label; the amounts from RewardText are shown undoubled. Number 7
// makes a label of 5 bytes, or 40 pixels, so the doubled label starts at 40 + 17 = 57, two pixels
// past its end. The number label must therefore be set first.
void TBolk_NormalForm::SetQuestionNumber(uint16_t number, uint8_t doubled) {
    SetLabel(numberLabel, "第"_gbk + std::to_string(number) + "题"_gbk, 15, -2, 128, 20, 0x001F, 0, 0);
    doubledShown = doubled != 0;
    if (doubledShown)
        SetLabel(doubledLabel, "(奖励加倍)"_gbk, 8 * static_cast<int32_t>(numberLabel.text.size()) + 17, -2, 128, 24, 0xFC00, 0,
                 0);
    // Right-aligned to x = 470 by byte count: the 19 bytes for an amount of 20 start at 470 - 152
    // = 318.
    const std::string reward = RewardText(number);
    rewardShown = !reward.empty();
    SetLabel(rewardLabel, reward, 470 - 8 * static_cast<int32_t>(reward.size()), -2, 256, 20, 0x001F, 0, 0);
}

// Tabs count from 1; any other number leaves the cells as they were.
void TBolk_NormalForm::ShowItemTab(int32_t tab) {
    if (tab < 1 || tab > 3) return;
    for (size_t i = 0; i < showcaseCells.size(); ++i) NormalFormSetCell(showcaseCells[i], NormalFormShowcase[tab - 1][i]);
}


// Width and line step are carried over from the label, so spacing set by SetTextSpacing survives a
// new text. Note that y comes before x here, the reverse of SetLabel.
void TBolk_NormalForm::SetText(const std::string& text, uint16_t colour, uint8_t font, int32_t y, int32_t x) {
    SetLabel(mainLabel, text, x, y, mainLabel.width, mainLabel.step, colour, font, 0);
}

// Makes the three lines both elixir windows share, at screen positions taken from the window's
// place at this moment. A step of 30 puts them at top + 55, 85 and 115; any other step at top +
// 43, 70 and 97. The callers place their further lines to continue those rows, so the offsets must
// change together.
void TBolk_NormalForm::BuildFirstElixirLines(int32_t step) {
    const ElixirStateBlock* s = elixirState ? elixirState() : nullptr;
    // Cleared before the null check, so lines from an earlier call do not outlast the block.
    elixirLines.clear();
    if (!s) return;
    const int32_t x = left + 164;
    const uint16_t lv = s->LevelValue();
    const int32_t y0 = step == 30 ? top + 55 : top + 43;
    const int32_t dy = step == 30 ? 30 : 27;
    elixirLines.push_back(NormalFormLine("内丹属性:"_gbk + NormalFormElement(s->Element()), x, y0, 0xFFFF));
    // A value of 350 reads as level 3 and 50 percent, and the maximum of 1000 as level 10 and 0
    // percent.
    elixirLines.push_back(NormalFormLine("内丹等级:"_gbk + std::to_string(lv / 100) + "级"_gbk + std::to_string(lv % 100) + "%",
                                         x, y0 + dy, 0xFFFF));
    elixirLines.push_back(NormalFormLine(
        "内丹效果:"_gbk + "增加攻击威力"_gbk + std::to_string(s->EffectPercent()) + "%", x, y0 + 2 * dy, 0xFFFF));
    // Elements 1 to 5 map to items 37309 to 37313; any other element passes item 0.
    NormalFormSetCell(elixirCell, s->Element() >= 1 && s->Element() <= 5 ? static_cast<uint16_t>(37308 + s->Element()) : 0);
}

void TBolk_NormalForm::ShowElixirLines() {
    BuildFirstElixirLines(30);
    const ElixirStateBlock* s = elixirState ? elixirState() : nullptr;
    if (!s) return;
    elixirLines.push_back(NormalFormLine("内丹值:"_gbk + std::to_string(s->Stored()), left + 164, top + 145, 0xFFFF));
}

void TBolk_NormalForm::ShowElixirLinesFull() {
    BuildFirstElixirLines(27);
    const ElixirStateBlock* s = elixirState ? elixirState() : nullptr;
    // Must come before the elixirLines[2] access below, since without a block the list is empty.
    if (!s) return;
    // The block may hold levels up to 242, while the table ends at 12.
    const NormalFormEnhance& e = NormalFormEnhanceTable[std::min<uint8_t>(s->EnhanceLevel(), 12)];
    elixirLines.push_back(NormalFormLine("增加攻"_gbk + e.amount, left + 236, top + 124, 0xFFE0));
    elixirLines.push_back(NormalFormLine("内丹值:"_gbk + std::to_string(s->Stored()), left + 164, top + 151, 0xFFFF));
    // The bonus goes on the row of the third line, right behind its text: a text of 23 bytes is
    // 184 pixels wide, so the bonus starts at left + 348.
    const int32_t line3Width = 8 * static_cast<int32_t>(elixirLines[2].text.size());
    elixirLines.push_back(NormalFormLine(e.bonus, left + 164 + line3Width, top + 97, 0xFFE0));
}

void TBolk_NormalForm::Refuse(const char* utf8) const {
    notices::Notice(platform::Utf8ToGbk(utf8), 0);
}

// The message is type, subtype and sub-command, then optionally the low 16 bits of the amount, low
// byte first. Send(3, 300, true) gives the bytes 49, 175, 3, 44, 1. Callers must limit the amount
// beforehand, as higher bits are dropped; without a connection object nothing is sent.
void TBolk_NormalForm::Send(uint8_t sub, int32_t amount, bool withAmount) {
    std::string m{static_cast<char>(RequestType), static_cast<char>(RequestElixir), static_cast<char>(sub)};
    if (withAmount) {
        m += static_cast<char>(amount & 0xFF);
        m += static_cast<char>((amount >> 8) & 0xFF);
    }
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
}

void TBolk_NormalForm::ElixirButton(int32_t id) {
    if (mode != 3 && mode != 4) return;
    const ElixirStateBlock* s = elixirState ? elixirState() : nullptr;
    // An all-zero block stands in for a missing one, so the cases below can read level, store and
    // state without null checks.
    const ElixirStateBlock none;
    if (!s) s = &none;
    const Tzor_Role* role = find<Tzor_Role>();
    switch (id) {
    case 1:
        if (s->LevelValue() >= ElixirStateBlock::MaxLevelValue) return Refuse("等级已达上限");
        if (!role || role->knowledgePoints <= 0) return Refuse("学识点数不足");
        // The dialog's answer arrives later, when this window may be gone, so the callback
        // captures no pointer and looks the window up again.
        the<Tzor_TextInputForm>().AskNumber("请输入要修炼的学识点数"_gbk, 0, [](bool ok, int32_t n) {
            if (auto* w = find<TBolk_NormalForm>()) w->TrainLevel(ok, n);
        });
        return;
    case 2:
        if (s->Stored() >= ElixirStateBlock::MaxStored) return Refuse("内丹值已满");
        if (!role || role->LearningPoints() <= 0) return Refuse("学点不足");
        the<Tzor_TextInputForm>().AskNumber("请输入要转换的学点数"_gbk, 0, [](bool ok, int32_t n) {
            if (auto* w = find<TBolk_NormalForm>()) w->StoreValue(ok, n);
        });
        return;
    case 3:
    case 4:
        // Gathering is sent only from state 0 and releasing only from state 1; the window closes
        // in either case, even when nothing was sent.
        if (s->State() == (id == 3 ? 0 : 1)) Send(static_cast<uint8_t>(id == 3 ? 5 : 6), 0, false);
        CloseInstance();
        return;
    case 5:
    case 6: {
        if (s->State() != 0) return Refuse("卸劲状态下才可强化");
        if (s->EnhanceLevel() >= 12) return Refuse("已达最大上限");
        const uint16_t bead = id == 5 ? BeadFixing : BeadRefining;
        if (!role || role->CountItemSlots(bead) == 0) return Refuse(id == 5 ? "无足够定性珠" : "无足够菩提珠");
        // The button id travels with the question, so one callback serves both beads and
        // ConfirmBead picks the item from it.
        the<Tzor_OKCancelForm>().AskWithId(id, id == 5 ? "是否要用定性珠强化"_gbk : "是否要用菩提珠精化"_gbk,
                                           [](bool ok, int32_t which) {
                                               if (auto* w = find<TBolk_NormalForm>()) w->ConfirmBead(ok, which);
                                           });
        return;
    }
    default:
        return;
    }
}

// Role and block are read again because they may have changed while the dialog was open.
void TBolk_NormalForm::TrainLevel(bool ok, int32_t n) {
    if (!ok) return;
    const Tzor_Role* role = find<Tzor_Role>();
    const ElixirStateBlock* s = elixirState ? elixirState() : nullptr;
    if (!role || !s) return;
    if (n > role->knowledgePoints) return Refuse("学识点数不足");
    // Cuts the amount to what still fits: at level value 970 an answer of 50 becomes 30.
    n = std::min<int32_t>(n, ElixirStateBlock::MaxLevelValue - s->LevelValue());
    // A negative answer (or a level already past the top) sends nothing.
    if (n >= 0) Send(3, n, true);
}

void TBolk_NormalForm::StoreValue(bool ok, int32_t n) {
    if (!ok) return;
    const Tzor_Role* role = find<Tzor_Role>();
    const ElixirStateBlock* s = elixirState ? elixirState() : nullptr;
    if (!role || !s) return;
    if (n > role->LearningPoints()) return Refuse("学点不足");
    // Signed 64-bit arithmetic, because both operands are unsigned 32-bit and a store above the
    // maximum would wrap to a huge room instead of going negative. With 4999000 stored, the room
    // is 1000.
    const int64_t room = static_cast<int64_t>(ElixirStateBlock::MaxStored) - s->Stored();
    const int64_t amount = std::min<int64_t>(n, room);
    // The request carries 16 bits: a larger amount goes as the most it can say, never wrapped round.
    if (amount >= 0) Send(4, static_cast<int32_t>(std::min<int64_t>(amount, 65535)), true);
}

// The amount field carries the bead's item number here, not a quantity; 37534 still fits its 16
// bits.
void TBolk_NormalForm::ConfirmBead(bool ok, int32_t id) {
    if (!ok || (id != 5 && id != 6)) return;
    Send(8, id == 5 ? BeadFixing : BeadRefining, true);
}

void TBolk_NormalForm::Tick() {
    if (mode != 1 || !countdownRunning) return;
    if (secondsLeft == 0) {
        CloseInstance();
        return;
    }
    const auto now = static_cast<uint32_t>(NowMs());
    // Unsigned subtraction stays right when the 32-bit clock wraps between two ticks.
    const uint32_t elapsed = now - countdownSet;
    if (elapsed <= 1000) return;
    // Whole seconds are taken off at once, so a frame gap of 2300 ms removes 2; the clock restarts
    // from now and the other 300 ms are not carried over. A gap longer than the time left is
    // raised back to 0.
    secondsLeft -= static_cast<int32_t>(elapsed / 1000);
    if (secondsLeft < 1) secondsLeft = 0;
    countdownSet = now;
    // Only the text is replaced. Its five bytes need 60 of the label's 64 pixels, so the one-line
    // estimate made for the empty text still holds.
    countdownLabel.text = "倒数"_gbk + std::to_string(secondsLeft);
    if (secondsLeft == 0) CloseInstance();
}

void TBolk_NormalForm::Update(Tzor_MenuHandler& manager) {
    Tzor_Form::Update(manager);
    Tick();
}

void TBolk_NormalForm::DrawLabel(const Label& l, bool screen) const {
    const int32_t x = screen ? l.x : left + l.x;
    const int32_t y = screen ? l.y : top + l.y;
    // The small font takes the correction in its line step, the large one in its width.
    if (l.font == 0) Painter().DrawText(0, x, y, 0, l.colour, 0, l.width, l.step + l.correction, l.text, true);
    else Painter().DrawText(2, x, y, 0, l.colour, 0, l.width + l.correction, l.step, l.text, true);
}

void TBolk_NormalForm::Draw() {
    UiPainter& p = Painter();
    if (mode == 1) {
        // The 480-pixel window is pieced together from a picture 194 wide: the parts cover 0 to
        // 194, 174 to 348 and 300 to 480, overlapping so that no gap shows.
        p.DrawPicRect(background, left, top, {0, 0, 194, 139}, true);
        p.DrawPicRect(background, left + 174, top, {20, 0, 194, 139}, true);
        p.DrawPicRect(background, left + width - 180, top, {14, 0, 194, 139}, true);
    } else {
        p.DrawPicRect(background, left, top, {0, 0, width, height}, true);
    }
    if (mode == 2) {
        for (int32_t j = 0; j < 4; ++j)
            p.DrawPicRect(tabPictures[static_cast<size_t>(j)], left + 78 + 50 * j, top + 139, {0, 0, 56, 20}, true);
    }
    if (mode == 4 && !elixirLines.empty()) {
        // The pips follow the block's current level at every frame, whereas the text lines keep
        // what they held when built. At level 5 the first five pips use the right half of the
        // picture.
        const ElixirStateBlock* s = elixirState ? elixirState() : nullptr;
        const uint8_t level = s ? s->EnhanceLevel() : 0;
        for (int32_t i = 1; i <= 12; ++i)
            p.DrawPicRect(pipPicture, left + 39 + 32 * (i - 1), top + 185, level >= i ? UiRect{19, 0, 38, 20} : UiRect{0, 0, 19, 20},
                          true);
    }
    DrawLabel(numberLabel, false);
    DrawLabel(mainLabel, false);
    DrawLabel(countdownLabel, false);
    if (doubledShown) DrawLabel(doubledLabel, false);
    if (rewardShown) DrawLabel(rewardLabel, false);
    for (const Label& l : elixirLines) DrawLabel(l, true);
    Tzor_Form::Draw();
}
