/*
 * Edits a working copy of the switches and writes it back only when OK is pressed. The Rows table
 * drives the window: OptionOf and DefaultOf map a 1-based switch to its stored option and default,
 * and CaptionText gives its two texts. ShowOptions fills sw through LoadSwitches, MouseDown flips
 * entries, and ApplyOptions packs, stores and sends them. Full screen stands apart: its row has no
 * option number, so it is read and written through the hooks and kept in fullScreenChosen.
 */
#include "hud/zor_optionsform.h"

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/chat_options.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace {

// One switch as the window shows and stores it. Rows 23 and 31 name two modes instead of off and
// on, but the first text still belongs to state 0.
struct SwitchRow {
    const char* off;
    const char* on;
    // Follows the switch number for rows 1 to 22 only. Switches 24, 25 and 26 use bytes 25, 26 and
    // 27, switch 27 uses byte 24, and no row uses 23, so never compute the byte from the row.
    int8_t optionByte;  // 0: the full-screen flag
    uint8_t fallback;
};

// Switch i is row i - 1. Option byte n is option 59 + n.
constexpr std::array<SwitchRow, Tzor_SpecialForm::SwitchCount> Rows{{
    {"切磋叫战 关", "切磋叫战 开", 1, 1},  {"接受参战 关", "接受参战 开", 2, 1},
    {"加入组织 关", "加入组织 开", 3, 1},  {"加入队伍 关", "加入队伍 开", 4, 1},
    {"显示人名 关", "显示人名 开", 5, 0},  {"尸体漂浮 关", "尸体漂浮 开", 6, 0},
    {"情感指令 关", "情感指令 开", 7, 1},  {"安全交易 关", "安全交易 开", 8, 1},
    {"技能称号 关", "技能称号 开", 9, 1},  {"战斗快捷 关", "战斗快捷 开", 10, 0},
    {"建立默契 关", "建立默契 开", 11, 1}, {"武功光影 关", "武功光影 开", 12, 1},
    {"显示天灯 关", "显示天灯 开", 13, 1}, {"组织合并 关", "组织合并 开", 14, 1},
    {"Q 宝交易 关", "Q 宝交易 开", 15, 1}, {"战斗门技 关", "战斗门技 开", 16, 1},
    {"Q 宝邮件 关", "Q 宝邮件 开", 17, 1}, {"点人密频 关", "点人密频 开", 18, 1},
    {"Q 宝观摩 关", "Q 宝观摩 开", 19, 0}, {"师徒关系 关", "师徒关系 开", 20, 1},
    {"自动连线 关", "自动连线 开", 21, 0}, {"NPC 特技 关", "NPC 特技 开", 22, 1},
    {"视窗模式", "全萤幕模式", 0, 0},      {"自动天书 关", "自动天书 开", 25, 0},
    {"脚夫合成 关", "脚夫合成 开", 26, 0}, {"原料筛选 关", "原料筛选 开", 27, 0},
    {"讯息开关 关", "讯息开关 开", 24, 1}, {"门派并派 关", "门派并派 开", 28, 0},
    {"损血显示 关", "损血显示 开", 29, 1}, {"人物置中 关", "人物置中 开", 30, 0},
    {"损益效果 字", "损益效果 图", 31, 1}, {"总坛光影 关", "总坛光影 开", 32, 1},
}};

// The switches the server enforces, in the order message 0x24 carries them: (code, switch).
constexpr std::array<std::pair<uint8_t, uint8_t>, 12> SentSwitches{{
    {7, 1}, {6, 2}, {3, 3}, {4, 4}, {8, 9}, {10, 16}, {11, 17}, {12, 19}, {13, 20}, {14, 22}, {15, 25}, {16, 8},
}};

// Takes 1 to 32 and does not check it; OptionOf and DefaultOf test the range before they call.
const SwitchRow& RowOf(int32_t i) { return Rows[static_cast<size_t>(i - 1)]; }

// The captions in GBK, converted once.
const std::string& CaptionText(int32_t i, bool on) {
    // Built on the first call and kept until exit. Draw asks for 32 captions a frame, so
    // converting here each time would repeat the same work, and the returned reference stays
    // valid.
    static const auto texts = [] {
        std::array<std::array<std::string, 2>, Tzor_SpecialForm::SwitchCount> t;
        for (size_t k = 0; k < Rows.size(); ++k) t[k] = {platform::Utf8ToGbk(Rows[k].off), platform::Utf8ToGbk(Rows[k].on)};
        return t;
    }();
    return texts[static_cast<size_t>(i - 1)][on ? 1 : 0];
}

}  // namespace

// One set of hooks shared by all instances, made on first use, so start-up code can fill it before
// a window exists.
SpecialFormHooks& Tzor_SpecialForm::Hooks() {
    static SpecialFormHooks hooks;
    return hooks;
}

Tzor_SpecialForm::Tzor_SpecialForm() {
    SetBounds(280, 50, 300, 400);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("ash004");
    okButton = MakeHudButton<Tzor_ModalButton>(this, 60, 350, 48, 20, "yes001", [this] { ApplyOptions(); });
    // This button has no callback, so nothing in the working copy reaches the options or the
    // server through it.
    MakeHudButton<Tzor_ModalButton>(this, 170, 350, 48, 20, "yes002");
}

Tzor_SpecialForm::~Tzor_SpecialForm() { forget<Tzor_SpecialForm>(this); }

// Switch 1 gives option 60, switch 24 has byte 25 and gives 84, switch 27 has byte 24 and gives
// 83. Full screen and numbers out of range both give -1, which the load and store loops skip.
int32_t Tzor_SpecialForm::OptionOf(int32_t i) {
    if (i < 1 || i > SwitchCount) return -1;
    const int8_t b = RowOf(i).optionByte;
    return b == 0 ? -1 : 59 + b;
}

uint8_t Tzor_SpecialForm::DefaultOf(int32_t i) { return i >= 1 && i <= SwitchCount ? RowOf(i).fallback : 0; }

// Writes two bytes for each SentSwitches entry, the code and then the state, 1 for on and 2 for
// off: 24 bytes in all. With switch 1 on the body starts 7, 1; with it off, 7, 2.
std::string Tzor_SpecialForm::SwitchMessage(const std::array<uint8_t, SwitchCount + 1>& s) {
    std::string body;
    for (auto [code, i] : SentSwitches) {
        const bool on = s[i] != 0;
        body.push_back(static_cast<char>(code));
        // The server reads code 14 the other way round.
        body.push_back(static_cast<char>(code == 14 ? (on ? 2 : 1) : (on ? 1 : 2)));
    }
    return body;
}

// Overwrites the whole copy, so edits not yet applied are lost. sw and fullScreenChosen must start
// equal for switch 23: the text colour reads the first and the caption the second.
void Tzor_SpecialForm::LoadSwitches() {
    const ChatOptions& o = TheChatOptions();
    for (int32_t i = 1; i <= SwitchCount; ++i) {
        const int32_t n = OptionOf(i);
        if (n >= 0) sw[static_cast<size_t>(i)] = o.Option(n, DefaultOf(i)) ? 1 : 0;
    }
    const bool full = Hooks().fullScreen && Hooks().fullScreen();
    sw[FullScreenSwitch] = full ? 1 : 0;
    fullScreenChosen = full;
}

void Tzor_SpecialForm::StoreSwitches() {
    ChatOptions& o = TheChatOptions();
    // Option 80 is also the stage controller's reconnection flag.
    for (int32_t i = 1; i <= SwitchCount; ++i)
        if (const int32_t n = OptionOf(i); n >= 0) o.SetOption(n, sw[static_cast<size_t>(i)]);
}

void Tzor_SpecialForm::ShowOptions() {
    // Loaded before the window becomes visible, so changes left over from an earlier showing never
    // appear.
    LoadSwitches();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(true, this);
        if (okButton) m->SetFocus(okButton);
    }
}

// The password editor's answer. A refusal turns switch 21 off again in the copy; a password is
// handed on at once, without waiting for OK.
void Tzor_SpecialForm::StorePassword(bool ok, const std::string& text) {
    if (!ok) {
        sw[ReconnectSwitch] = 0;
        return;
    }
    if (Hooks().storeReconnectPassword) Hooks().storeReconnectPassword(text);
    FillListWindow(255, 108, {});
}

void Tzor_SpecialForm::ApplyOptions() {
    // Packed from the same copy that is stored next, so the server and the local options get the
    // same states. It is sent even when nothing changed.
    const std::string body = SwitchMessage(sw);
    StoreSwitches();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSpecialOptions(body);
    const bool full = Hooks().fullScreen && Hooks().fullScreen();
    // Compared with the live flag, so the notice appears and the hook is called only when the
    // choice really differs.
    if (fullScreenChosen != full) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("您的显示模式将会在下次执行时变更"_gbk);
        if (Hooks().setFullScreen) Hooks().setFullScreen(fullScreenChosen);
    }
}

std::string Tzor_SpecialForm::Caption(int32_t i) const {
    bool on = sw[static_cast<size_t>(i)] != 0;
    // Switch 23 takes its text from the choice made in this window, not from the flag the game
    // runs with.
    if (i == FullScreenSwitch) on = fullScreenChosen;
    if (i == 30) on = !on;  // this one reads its texts the other way round
    return CaptionText(i, on);
}

// Odd switches fall in the left column, even ones in the right. Switch 4 has c = 1 and r = 1, so
// its box starts at left + 130, top + 45. Draw places the text with offsets of its own, so moving
// a row means changing both.
UiRect Tzor_SpecialForm::HitBox(int32_t i) const {
    const int32_t c = (i - 1) % 2, r = (i - 1) / 2;
    return {left + 20 + 110 * c, top + 25 + 20 * r, left + 116 + 110 * c + 1, top + 41 + 20 * r + 1};
}

void Tzor_SpecialForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    auto* m = find<Tzor_MenuHandler>();
    // Without a menu handler the pointer counts as -1, -1, which no box of a window placed at 280,
    // 50 holds, so no row is lit.
    const int32_t px = m ? m->pointerX : -1, py = m ? m->pointerY : -1;
    for (int32_t i = 1; i <= SwitchCount; ++i) {
        const int32_t c = (i - 1) % 2, r = (i - 1) / 2;
        const bool lit = HitBox(i).Holds(px, py);
        const bool on = sw[static_cast<size_t>(i)] != 0;
        // The pointer's highlight wins over the on and off colours.
        const uint16_t text = lit ? 0x001F : on ? 0x0841 : 0xF800;
        paint.DrawText(0, left + 40 + 120 * c, top + 25 + 20 * r, 0, text, lit ? 0x07E0 : 0x0000, 128, 18, Caption(i),
                       true);
    }
}

void Tzor_SpecialForm::Update(Tzor_MenuHandler& manager) { Tzor_Form::Update(manager); }

void Tzor_SpecialForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t i = 1; i <= SwitchCount; ++i) {
        if (!HitBox(i).Holds(x, y)) continue;
        // A reference into the copy, so the branches below can take the flip back.
        uint8_t& s = sw[static_cast<size_t>(i)];
        s = s ? 0 : 1;
        // Only switching on asks for the password. The switch already counts as on while the
        // editor waits, and StorePassword undoes it if the answer is no. The callback holds this
        // form's pointer, so the form must outlive the question.
        if (i == ReconnectSwitch && s) {
            if (auto* input = find<Tzor_TextInputForm>())
                input->AskPassword("请输入密码"_gbk, [this](bool ok, const std::string& text) { StorePassword(ok, text); });
            else
                s = 0;  // nowhere to type the password: the switch cannot stay on without one
        } else if (i == FilterSwitch && s) {
            if (Hooks().openMaterialFilter) Hooks().openMaterialFilter();
        } else if (i == FullScreenSwitch) {
            // Flipped together with sw[23], which keeps caption and colour in step.
            fullScreenChosen = !fullScreenChosen;
        }
        return;
    }
}
