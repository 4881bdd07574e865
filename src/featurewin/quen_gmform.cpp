// The game-master window: the command list, its fields and buttons, and the repeated command 15 the
// frame loop runs. The server authorises every command; the window only builds what was asked.
#include <algorithm>
#include <array>
#include <charconv>

#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "featurewin/form3.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "platform/codepage.h"

namespace {

constexpr int32_t GmWindowLeft = 150, GmWindowTop = 90, GmWindowWidth = 500, GmWindowHeight = 440;
constexpr uint16_t GmBack = 0x0841, GmInk = 0xFFFF, GmChosen = 0xF800, GmButton = 0x4208, GmCaption = 0xFFE0;
constexpr uint16_t GmVkEscape = 27;
// These numbers are indices into GmCommandNames, and the chosen index is also the command handed
// to the sender. Inserting a name in the middle of that list would change what the later rows
// send.
constexpr uint8_t GmNameChange = 8, GmLockAccount = 4, GmJail = 10, GmItem = 12, GmDeleteOrganisation = 13, GmFindId = 14,
                  GmMonitor = 15, GmBattleSlot = 20;

// The texts in GBK, converted once.
template <size_t N> std::array<std::string, N> GmGbk(const char* const (&utf8)[N]) {
    std::array<std::string, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = platform::Utf8ToGbk(utf8[i]);
    return out;
}
const std::array<std::string, TQuen_GMForm::CommandCount>& GmCommandNames() {
    // A function-local static is converted on the first call rather than during program start-up,
    // and later calls return the same array.
    static const auto names = GmGbk<TQuen_GMForm::CommandCount>(
        {"禁言", "解言", "跳到身边", "断线", "锁帐号", "查询同场景玩家ID", "查玩家IP", "抓某人到身边",
         "帮玩家改名字", "查询玩家被锁状况", "关人", "放人", "要物品", "删组织", "查玩家ID", "查玩家属性",
         "查玩家被关状况", "观战", "解锁", "地表透明", "战斗插槽", "查询实战经验"});
    return names;
}
const std::array<std::string, TQuen_GMForm::FieldCount>& GmFieldNames() {
    static const auto names = GmGbk<TQuen_GMForm::FieldCount>({"目标ID", "数值", "文字", "间隔(分)"});
    return names;
}

bool GmSenior() {
    // Looked up anew on each call, so a missing role counts as not senior.
    const auto* role = find<Tzor_Role>();
    return role && TheGameMasterIds().senior.Holds(role->id);
}

// A field's number; empty is 0, anything that is no number in range is -1 (which the builders refuse).
int32_t GmNumberOf(const Tzor_Editor* field) {
    // Both branches end in a temporary string whose life the reference extends, so t stays valid
    // to the end of the function even when field is null.
    const std::string& t = field ? field->Text() : std::string();
    if (t.empty()) return 0;
    int32_t v = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be consumed: "12a" stops at the a and gives -1. So does 9999999999,
    // which fits the ten-character target field but not an int32_t.
    return error == std::errc() && end == t.data() + t.size() && v >= 0 ? v : -1;
}

bool GmInside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
    // The right and bottom edges lie outside, so areas that touch never both claim a click.
    return x >= left && x < left + width && y >= top && y < top + height;
}

}  // namespace

TQuen_GMForm::TQuen_GMForm() {
    SetBorderWidth(0);
    SetBounds(GmWindowLeft, GmWindowTop, GmWindowWidth, GmWindowHeight);
    // In the order of the field captions: target, value, text, minutes.
    static constexpr int32_t MaxLengths[FieldCount] = {10, 5, 30, 4};
    for (int32_t i = 0; i < FieldCount; ++i) {
        auto* field = new Tzor_Editor(this);
        field->SetBounds(FieldX, FieldY + i * FieldStep, FieldWidth, FieldHeight);
        field->SetMaxLength(MaxLengths[i]);
        field->SetNumericOnly(i != TextField);
        field->visible = field->enabled = true;
        fields[i] = field;
    }
    visible = false;
}

TQuen_GMForm::~TQuen_GMForm() { forget<TQuen_GMForm>(this); }

void TQuen_GMForm::Open() {
    auto& windows = the<Tzor_MenuHandler>();
    // Close hides the window without freeing it, so a later Open may meet a form that is still
    // registered and must not add it twice.
    if (!windows.IsRegistered(this)) windows.AddForm(this);
    windows.SetFocus(this);
    windows.SetModal(true, this);
}

void TQuen_GMForm::Close() {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    // Modality is released before the hide is queued. The fields and the monitoring flag are left
    // alone, so a running repetition goes on behind the hidden window.
    windows->SetModal(false, this);
    windows->QueueHide(this);
}

std::string TQuen_GMForm::CommandName(int32_t command, bool senior) {
    if (command < 0 || command >= CommandCount) return {};
    // The two senior commands keep their rows under a placeholder name, so row numbers and command
    // numbers stay equal for everyone.
    if (!senior && (command == GmItem || command == GmDeleteOrganisation)) return "无"_gbk;
    return GmCommandNames()[static_cast<size_t>(command)];
}

void TQuen_GMForm::Draw() {
    UiPainter& p = Painter();
    p.FillRect(GetBoundsRect(), GmBack);
    p.DrawText(0, left + ListX, top + 8, 0, GmCaption, 0, 200, 15, "GM 工具"_gbk, true);
    const bool senior = GmSenior();
    for (int32_t i = 0; i < CommandCount; ++i) {
        const int32_t y = top + ListY + i * RowStep;
        const std::string row = std::to_string(i) + " " + CommandName(i, senior);
        // The bar ends two pixels short of the row step, which leaves a gap between neighbouring
        // rows.
        if (i == chosen) p.FillRect({left + ListX, y, left + ListX + ListWidth, y + RowStep - 2}, GmChosen);
        p.DrawText(0, left + ListX, y, 0, GmInk, 0, ListWidth, 15, row, true);
    }
    for (int32_t i = 0; i < FieldCount; ++i)
        p.DrawText(0, left + FieldX - 80, top + FieldY + 2 + i * FieldStep, 0, GmInk, 0, 80, 15,
                   GmFieldNames()[static_cast<size_t>(i)], true);
    // MouseDown tests the same offsets, so a button moved or added here has to change there too.
    const struct {
        int32_t x;
        std::string caption;
    } buttons[] = {{RunX, "执行"_gbk}, {RepeatX, repeatOn ? "重复:开"_gbk : "重复:关"_gbk}, {CloseX, "关闭"_gbk}};
    for (const auto& b : buttons) {
        p.FillRect({left + b.x, top + ButtonY, left + b.x + ButtonWidth, top + ButtonY + ButtonHeight}, GmButton);
        p.DrawText(0, left + b.x + 8, top + ButtonY + 4, 0, GmCaption, 0, ButtonWidth, 15, b.caption, true);
    }
}

void TQuen_GMForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    // The layout constants are relative to the window, so the click is brought to the same origin
    // first.
    const int32_t rx = x - left, ry = y - top;
    if (GmInside(rx, ry, ListX, ListY, ListWidth, CommandCount * RowStep)) {
        // The hit test keeps ry - ListY below CommandCount * RowStep, so the quotient is a valid
        // command index.
        chosen = (ry - ListY) / RowStep;
        return;
    }
    if (GmInside(rx, ry, RunX, ButtonY, ButtonWidth, ButtonHeight)) return RunCommand();
    if (GmInside(rx, ry, RepeatX, ButtonY, ButtonWidth, ButtonHeight)) {
        repeatOn = !repeatOn;
        // Switching off ends a running repetition at once. Switching on starts nothing by itself:
        // the monitor command has to be run with the switch on.
        if (!repeatOn) monitoring = false;
        return;
    }
    if (GmInside(rx, ry, CloseX, ButtonY, ButtonWidth, ButtonHeight)) Close();
}

void TQuen_GMForm::RightMouseDown(uint8_t, int32_t, int32_t) { Close(); }

void TQuen_GMForm::KeyDown(uint16_t& key, uint8_t) {
    if (key != GmVkEscape) return;
    // Zeroing the key marks it as handled for whoever reads the reference afterwards.
    key = 0;
    Close();
}

void TQuen_GMForm::RunCommand() {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender || chosen < 0 || chosen >= CommandCount) return;
    const int32_t target = GmNumberOf(fields[TargetField]);
    const int32_t value = GmNumberOf(fields[ValueField]);
    text = fields[TextField]->Text();
    // A refused number (-1) becomes 0, which RepeatStep treats as no repetition.
    monitorInterval = std::max(0, GmNumberOf(fields[MinutesField]));
    // Kept for RepeatStep, which sends it long after this call. A refused -1 is not stored, as the
    // cast would turn it into 4294967295.
    if (target >= 0) targetId = static_cast<uint32_t>(target);
    const auto command = static_cast<uint8_t>(chosen);
    switch (command) {
    case GmNameChange:
    case GmFindId: return sender->SendGmCommandText(target, command, text);
    case GmDeleteOrganisation:
        // The placeholder row can still be chosen, so seniority is tested again here and a plain
        // game master's request sends nothing.
        if (GmSenior()) sender->SendGmCommandText(target, command, text);
        return;
    case GmLockAccount: return sender->SendGmCommandValue(target, command, value);
    case GmJail: return sender->SendGmJail(target, value);
    case GmItem:
        if (GmSenior()) SendItem(target, value);
        return;
    case GmBattleSlot: return sender->SendWatchCommand(3, target);
    case GmMonitor:
        sender->SendGmCommand(target, command);
        // The repetition watches the character until the switch goes off.
        monitoring = repeatOn;
        // The command just sent counts as the first one; the next follows a full interval later.
        repeatMark = FrameTick;
        return;
    default: return sender->SendGmCommand(target, command);
    }
}

// The item name is asked for first and the request goes out from the dialog's answer. Target and
// count are captured by value because the fields may have changed by then, and the sender and item
// table are looked up again because they may be gone.
void TQuen_GMForm::SendItem(int32_t target, int32_t count) {
    auto* ask = find<Tzor_TextInputForm>();
    if (!ask) return;
    ask->AskText("请输入物品名称"_gbk, [target, count](bool ok, const std::string& name) {
        auto* sender = find<Tzor_MsgSender>();
        const auto* items = find<Tzor_ItemTable>();
        if (!ok || !sender || !items) return;
        // A name the item table does not hold asks for nothing.
        if (const int32_t row = items->FindItemByName(name); row != 0)
            sender->SendGmItem(target, items->ItemNumberAt(row), count);
    });
}

void TQuen_GMForm::RepeatStep() {
    if (!monitoring || monitorInterval <= 0) return;
    // With an interval of 5 the wait is 300'000 milliseconds. The largest four-digit interval,
    // 9999, gives 599'940'000, which still fits 32 bits.
    if (FrameTick - repeatMark < static_cast<uint32_t>(monitorInterval) * 60'000u) return;
    // Moved on even when no sender exists, so a missed repetition is dropped and not retried on
    // the next frame.
    repeatMark = FrameTick;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGmCommand(static_cast<int32_t>(targetId), GmMonitor);
}
