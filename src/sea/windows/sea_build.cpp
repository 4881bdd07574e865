/*
 * Runs the side window of the sea base editor. The page, the picked line and the device counts
 * live here, while the mode, the kind being placed and the pointer live in TWemo_SeaZoneEdit,
 * which is looked up on each use because it may be absent. A click goes through LineAt and
 * ChooseKind to the editor, and the window then hides until it is shown again. The editor reports
 * back through callbacks that Show installs and the destructor clears. OK hands the counts to the
 * editor's Commit; Cancel sends a command without them.
 */
#include "sea/windows/sea_build.h"

#include <cstdio>

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/sea_base_edit.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"

namespace {

// A placeable device: the GBK name drawn in its row and the kind value handed to the editor.
struct SbDevice {
    std::string name;
    uint8_t kind;
};
// The position in this table is also the row on page 0, the Counts slot and the offset of the item
// number, so a reorder must keep all of them in step. Entry 2 is the third row, uses Counts[2] and
// item 49053 + 2 = 49055, and gives kind 6.
const std::array<SbDevice, TSea_Build::DeviceCount>& SbDevices() {
    static const std::array<SbDevice, TSea_Build::DeviceCount> devices{
        {{"炮塔碉堡"_gbk, 4}, {"炮台"_gbk, 5}, {"水闸门"_gbk, 6}, {"大水雷"_gbk, 2}, {"小水雷"_gbk, 3}}};
    return devices;
}

constexpr uint16_t SbYellow = 0xFFE0, SbWhite = 0xFFFF, SbRed = 0xF800;

}  // namespace

TSea_Build::TSea_Build() {
    SetBounds(520, 85, 260, 350);
    SetBorderWidth(8);
    background = Painter().FindPic("seaedit");
    const bool simplified = IsSimplifiedChinese(false);
    OkButton = MakeHudButton(this, 26, 300, 48, 20, "yes001", [this] { OkClick(); });
    CancelButton = MakeHudButton(this, 170, 300, 48, 20, "yes002", [this] { CancelClick(); });
    PageDownButton = MakeHudButton(this, 205, 240, 18, 20, "scr002", [this] { PageDownClick(); });
    PageUpButton = MakeHudButton(this, 205, 20, 18, 20, "scr001", [this] { PageUpClick(); });
    AddButton = MakeHudButton(this, 74, 300, 48, 20, simplified ? "org015s" : "org015", [this] { AddModeClick(); });
    DemolishButton = MakeHudButton(this, 122, 300, 48, 20, simplified ? "bok010s" : "bok010", [this] { DemolishModeClick(); });
    // Slots 10..29 hold the two pages and slots 0..9 the copy on screen. The devices fill 10..14;
    // the other names stay empty and are passed over when drawing.
    for (int32_t i = 0; i < DeviceCount; ++i) Lines[static_cast<size_t>(10 + i)] = SbDevices()[static_cast<size_t>(i)].name;
    FillShownLines();
    ShowPageButtons(false);
}

TSea_Build::~TSea_Build() {
    // The callbacks capture this window, so they must be emptied before it is gone; the editor may
    // outlive it.
    if (auto* editor = TWemo_SeaZoneEdit::Find()) {
        editor->deviceCountChanged = nullptr;
        editor->showWindow = nullptr;
        editor->clearSelection = nullptr;
    }
    forget<TSea_Build>(this);
}

TSea_Build& SeaBuildWindow() { return FormInstance<TSea_Build>(); }

void TSea_Build::ShowPageButtons(bool on) {
    PageDownButton->visible = on;
    PageUpButton->visible = on;
}

void TSea_Build::FillShownLines() {
    // Page 0 copies slots 10..19 and page 1 slots 20..29. Page must stay within 0..1, or the read
    // leaves the 30 entries.
    for (size_t i = 0; i < 10; ++i) Lines[i] = Lines[10 + 10 * static_cast<size_t>(Page) + i];
}

uint8_t TSea_Build::LineKind(int32_t index) {
    return index >= 0 && index < DeviceCount ? SbDevices()[static_cast<size_t>(index)].kind : 0;
}

void TSea_Build::Show() {
    if (auto* editor = TWemo_SeaZoneEdit::Find()) {
        // The change is signed and a count may drop below zero; ChooseKind then treats the device
        // as used up and DevicePayload sends 0.
        editor->deviceCountChanged = [this](int32_t line, int32_t delta) {
            if (line >= 0 && line < DeviceCount) Counts[static_cast<size_t>(line)] += delta;
        };
        editor->showWindow = [this] { Show(); };
        editor->clearSelection = [this] { Selected = -1; };
    }
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(false, this);
    }
    visible = true;
}

void TSea_Build::Close() { CloseFormLater(this); }

void TSea_Build::SetDeviceCounts(std::string_view records) {
    bytes::Cursor c(records);
    // A record takes 7 bytes and a shorter tail is ignored: 16 bytes give two records and leave 2
    // unread.
    while (c.Remaining() >= 7) {
        const uint16_t item = c.U16();
        c.Skip(3);
        const uint16_t count = c.U16();
        if (item >= FirstDeviceItem && item < FirstDeviceItem + DeviceCount) Counts[item - FirstDeviceItem] = count;
    }
}

std::string TSea_Build::DevicePayload() const {
    std::string out;
    for (int32_t i = 0; i < DeviceCount; ++i) {
        bytes::PutU16(out, static_cast<uint16_t>(FirstDeviceItem + i));
        bytes::PutU16(out, 0);
        out.push_back(static_cast<char>(200));
        // Limits the count to what a u16 can hold, so -1 goes out as 0 and 70000 as 65535 instead
        // of wrapping.
        bytes::PutU16(out, static_cast<uint16_t>(std::clamp(Counts[static_cast<size_t>(i)], 0, 0xFFFF)));
    }
    return out;
}

// Turns the selected row into the editor's PlaceKind. The kind survives when nothing is selected,
// and a device with no stock gives a notice without setting one.
void TSea_Build::ChooseKind() {
    TWemo_SeaZoneEdit* editor = TWemo_SeaZoneEdit::Find();
    if (!editor) return;
    if (Selected == -1) {
        if (editor->PlaceKind == 0) notices::Notice("尚未选择"_gbk, 0);
        return;
    }
    // Selected counts within the page: row 2 on page 0 is index 2, on page 1 it is 12, which is
    // past the devices and clears the kind.
    const int32_t index = Page * 10 + Selected;
    if (index > 4) editor->PlaceKind = 0;
    else if (Counts[static_cast<size_t>(index)] <= 0) notices::Notice("装置不足"_gbk, 0);
    else editor->PlaceKind = LineKind(index);
    if (editor->PlaceKind != 0) editor->Placing = 1;
}

void TSea_Build::OkClick() {
    if (auto* editor = TWemo_SeaZoneEdit::Find()) {
        // The layout has to be committed while the editor is still open, so Commit comes before
        // both closes.
        editor->Commit(DevicePayload());
        editor->Close();
    }
    Close();
}

void TSea_Build::CancelClick() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSeaZoneCommand(3, {});
    if (auto* editor = TWemo_SeaZoneEdit::Find()) editor->Close();
    Close();
}

void TSea_Build::AddModeClick() {
    auto* editor = TWemo_SeaZoneEdit::Find();
    if (!editor || editor->Mode == 0) return;
    editor->Mode = 0;
    ShowPageButtons(true);
}

void TSea_Build::DemolishModeClick() {
    // Leaving add mode drops the selection and any placement under way, so a later map click
    // cannot still place the old device.
    ShowPageButtons(false);
    Selected = -1;
    if (auto* editor = TWemo_SeaZoneEdit::Find()) {
        editor->Mode = 1;
        editor->Placing = 0;
        editor->PlaceKind = 0;
    }
}

void TSea_Build::PageDownClick() {
    Page = std::min(Page + 1, 1);
    FillShownLines();
}

void TSea_Build::PageUpClick() {
    Page = std::max(Page - 1, 0);
    FillShownLines();
}

// Each row is 25 pixels high with its lower edge excluded: y = top + 100 falls in 95..119 and
// gives row 2.
int32_t TSea_Build::LineAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < 10; ++i)
        if (x >= left + 40 && x < left + width + 40 && y >= top + 45 + 25 * i && y < top + 70 + 25 * i) return i;
    return -1;
}

void TSea_Build::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    // The page buttons are hidden on each draw and come back in the add branch below, so their
    // visibility follows the editor's mode.
    ShowPageButtons(false);
    const auto* editor = TWemo_SeaZoneEdit::Find();
    const auto* map = find<Tzor_MapCtrl>();
    const auto* windows = find<Tzor_MenuHandler>();
    if (editor && map) {
        const std::string place = "座标："_gbk + std::to_string(map->viewX + editor->PointerX) + " " +
                                  std::to_string(map->viewY + editor->PointerY);
        p.DrawText(0, left + 40, top + 280, 0, 21, 0, 200, 20, place, true);
    }
    (void)windows;
    // Mode 1 demolishes, 2 asks the player to pick a mode, and anything else lists the devices, as
    // does a missing editor.
    const uint8_t mode = editor ? editor->Mode : 0;
    if (mode == 1) {
        p.DrawText(0, left + 136, top + 25, 0, SbYellow, 0, 64, 2, "拆除模式"_gbk, true);
        p.DrawText(0, left + 72, top + 45, 0, SbYellow, 0, 128, 2, "请点选设施来拆除"_gbk, true);
    } else if (mode == 2) {
        p.DrawText(0, left + 56, top + 25, 0, SbYellow, 0, 160, 2, "请由下方选择编辑模式"_gbk, true);
    } else {
        ShowPageButtons(true);
        p.DrawText(0, left + 136, top + 25, 0, SbYellow, 0, 64, 2, "新增模式"_gbk, true);
        for (int32_t i = 0; i < 10; ++i) {
            const std::string& name = Lines[static_cast<size_t>(i)];
            if (name.empty()) continue;
            const int32_t index = Page * 10 + i;
            const std::string count = index < 20 ? std::to_string(Counts[static_cast<size_t>(index)]) : std::string();
            char text[64];
            std::snprintf(text, sizeof text, "%-16s%4s", name.c_str(), count.c_str());
            p.DrawText(0, left + 40, top + 45 + 25 * i, 0, SbWhite, 0, 200, 20, text, true);
        }
    }
}

void TSea_Build::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& p = Painter();
    const auto* editor = TWemo_SeaZoneEdit::Find();
    // Draw has already painted the rows; the names are painted again here in red or white, so the
    // hover colour must come after it.
    if (!editor || editor->Mode == 0) {
        const int32_t hover = LineAt(manager.pointerX, manager.pointerY);
        for (int32_t i = 0; i < 10; ++i) {
            const std::string& name = Lines[static_cast<size_t>(i)];
            if (name.empty()) continue;
            p.DrawText(0, left + 40, top + 45 + 25 * i, 0, hover == i ? SbRed : SbWhite, 0, 150, 20, name, true);
        }
    }
    if (Selected >= 0 && Selected < 10)
        p.DrawText(0, left + 40, top + 45 + 25 * Selected, 0, SbWhite, 31, 130, 20, Lines[static_cast<size_t>(Selected)], false);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TSea_Build::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    TWemo_SeaZoneEdit* editor = TWemo_SeaZoneEdit::Find();
    if (!editor || editor->Mode != 0) return;
    const int32_t line = LineAt(x, y);
    if (line < 0) return;
    Selected = line;
    // Indexes 5 and up hold no device, so the click ends before ChooseKind and leaves the editor's
    // kind alone.
    if (Page * 10 + Selected > 4) return;
    ChooseKind();
    if (editor->PlaceKind == TWemo_SeaZoneEdit::GateKind) {
        visible = false;
        // The answer comes later, so the callback looks the editor up again instead of keeping the
        // pointer from this click.
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(0, "要新增或修复水闸门吗"_gbk, [](bool ok, int32_t) {
                if (auto* e = TWemo_SeaZoneEdit::Find()) e->GateQuestionAnswer(ok);
            });
    } else if (editor->PlaceKind != 0) {
        visible = false;
    } else {
        // No kind was chosen, for instance because the count is 0, so the selection is undone and
        // the window stays up.
        Selected = -1;
        editor->Placing = 0;
        Show();
    }
}

void TSea_Build::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::RightMouseDown(shift, x, y);
    TWemo_SeaZoneEdit* editor = TWemo_SeaZoneEdit::Find();
    // While a gate is the chosen kind a right click does not cancel it; other kinds are dropped
    // and the window returns.
    if (editor && editor->PlaceKind == TWemo_SeaZoneEdit::GateKind) return;
    if (editor) {
        editor->PlaceKind = 0;
        editor->Placing = 0;
    }
    Selected = -1;
    Show();
    ShowPageButtons(false);
}
