/*
 * Builds and draws the bottom panel shown during a ferry ride and swaps it with the control panel.
 * Chat stays with the hidden control panel: the channel is copied from it at construction, later
 * changes are written to both, and Enter or a history key works through its editor and copies the
 * result back. OpenFerryPanel hides the control panel and creates this form, and CloseFerryPanel
 * reverses that. Each Update draws the panel first, then its children, then the hints, so that the
 * hints lie on top.
 */
#include "sea/windows/ferry_panel.h"

#include "account/zor_newrole.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/sea_geometry.h"
#include "sea/windows/crew_popup.h"
#include "sea/windows/ship_channel.h"
#include "hud/zor_controlform.h"
#include "hud/zor_selecttalkerform.h"
#include "media/zor_tpu_chin.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t FerryYellow = 0xFFE0;
constexpr uint16_t FerryNearBlack = 0x0841;

// The buttons are square, so one size serves as width and height. In the table below, the position
// plus one is the command number that becomes the button's id and selects its hint.
struct FerryButtonPlace {
    int32_t x, y, size;
    const char* picture;
};
// Command buttons 1..8 relative to the panel.
constexpr std::array<FerryButtonPlace, 8> FerryButtons{{{137, 78, 36, "seaf61"},
                                                        {177, 78, 36, "seaf62"},
                                                        {217, 78, 36, "seaf60"},
                                                        {539, 78, 36, "seaf59"},
                                                        {579, 78, 36, "seaf58"},
                                                        {619, 78, 36, "seaf57"},
                                                        {182, 36, 25, "seaf73"},
                                                        {212, 36, 25, "seaf70"}}};

Tzor_MenuHandler* FerryWindows() { return find<Tzor_MenuHandler>(); }

// Does nothing without a window manager or with a null control, so callers need not test for
// either.
void FerryFocus(Tzor_GrBasic* control) {
    if (auto* m = FerryWindows(); m && control) m->SetFocus(control);
}

}  // namespace

// ---- TDask_TempDlgButton -------------------------------------------------------------------------------

int32_t TDask_TempDlgButton::NextChannel(int32_t index) const {
    // With names for channels 0 to 2 only, 2 leads to 3, whose name is empty, and so back to 0.
    // From 7 the range test catches 8 before the names are indexed, so it must stay in front.
    const int32_t next = index + 1;
    // Past channel 7, or onto a channel this link has no name for (the hand-over set has three), the
    // cycle starts again: a nameless channel would send the line nowhere the player chose.
    if (next < 0 || next > 7 || names[static_cast<size_t>(next)].empty()) return 0;
    return next;
}

// The caption is set before the control panel is told, because that same caption is passed on.
// Focus then goes to the chat line so that typing can continue. Reaching channel 1 this way does
// not open the partner input as SelectChannel does.
void TDask_TempDlgButton::MouseDown(uint8_t, int32_t, int32_t) {
    channel = NextChannel(channel);
    SetCaption(names[static_cast<size_t>(channel)]);
    if (auto* panel = find<Tzor_ControlForm>()) panel->SetChatChannel(static_cast<uint8_t>(channel), caption);
    if (auto* ferry = find<TDask_BoatMenuTemp>()) FerryFocus(ferry->chatEditor);
}

// ---- TDask_BoatMenuTemp --------------------------------------------------------------------------------

const std::string& TDask_BoatMenuTemp::CommandHint(int32_t n) {
    // The shared ship-command hints, except that a ferry shows the weigh-anchor and set-sail words.
    static const std::array<const std::string*, 9> hints = {&"肉搏"_gbk,     &"肉搏"_gbk, &"起锚"_gbk,
                                                            &"扬帆"_gbk,     &"援助"_gbk, &"分配"_gbk,
                                                            &"用水手划"_gbk, &"修复"_gbk, &"登岸"_gbk};
    // Returned by reference for a number outside 1..8, so it must outlive the call. Slot 0 of the
    // table only fills the gap that lets n index it directly.
    static const std::string none;
    return n >= 1 && n <= 8 ? *hints[static_cast<size_t>(n)] : none;
}

// Child positions are relative to the panel, which sits at (0, 442) on the screen. Some hover
// areas in HoverZoneIcon and Update are written in screen coordinates, so moving the panel means
// changing those too.
TDask_BoatMenuTemp::TDask_BoatMenuTemp() {
    SetBounds(0, 442, 800, 158);
    UiPainter& p = Painter();
    background = p.FindPic("seaf37");
    barSheet = p.FindPic("seaf45");
    labelSheet = p.FindPic(IsSimplifiedChinese(false) ? "seaf65" : "seaf44");
    iconSheet = p.FindPic("seaf63");
    zoneIcon = p.FindPic("seaf69");
    for (size_t i = 0; i < commandButtons.size(); ++i) {
        const FerryButtonPlace& place = FerryButtons[i];
        auto* b = new Tzor_AddButton(this);
        b->SetBounds(place.x, place.y, place.size, place.size);
        b->picture = p.FindPic(place.picture);
        b->id = static_cast<int32_t>(i) + 1;
        b->SetHint(CommandHint(static_cast<int32_t>(i) + 1));
        b->visible = b->enabled = true;
        commandButtons[i] = b;
    }
    chatEditor = new Tzor_Editor(this);
    chatEditor->SetBounds(232, 137, 336, 20);
    chatEditor->SetMaxLength(ChatMaxLength);
    chatEditor->SetFontColor(FerryYellow);
    chatEditor->visible = chatEditor->enabled = true;
    chatEditor->OnEnterKey = [this] { EditorEnter(); };
    chatEditor->OnPageUp = [this] { EditorHistoryUp(); };
    chatEditor->OnPageDown = [this] { EditorHistoryDown(); };
    chatEditor->Layout();

    channelButton = new TDask_TempDlgButton(this);
    channelButton->SetBounds(158, 137, 76, 20);
    channelButton->visible = channelButton->enabled = true;
    // Starts on the channel the player was already using. If the control panel holds no caption
    // yet, the standard one for that channel is taken.
    if (const auto* panel = find<Tzor_ControlForm>()) {
        channelButton->channel = panel->chatChannel;
        channelButton->SetCaption(panel->chatChannelCaption.empty() ? Tzor_ControlForm::ChannelCaption(panel->chatChannel)
                                                                    : panel->chatChannelCaption);
    }

    channelPopButton = new Tzor_Button(this);
    channelPopButton->SetBounds(138, 136, 20, 20);
    channelPopButton->picture = p.FindPic("btn001");
    channelPopButton->visible = channelPopButton->enabled = true;
    channelPopButton->OnClick = [this] { ShowChannelPop(); };

    // The pop-ups are forms of their own and not children of the panel, so they are registered
    // separately and the destructor has to free them.
    channelPop = new TDask_ChannelPop(ShipPanelKind::Ferry);
    infoPop = new TDask_WorkerPop();
    // In this mode the pop-up serves for the sea-zone name, which HoverZoneIcon puts into
    // journeyText.
    infoPop->mode = TDask_WorkerPop::Journey;
    if (auto* m = FerryWindows()) {
        m->AddForm(channelPop);
        m->AddForm(infoPop);
    }
    visible = enabled = true;
}

// An open pop-up is first dropped as the active one and unregistered, then deleted; otherwise the
// window manager would keep a pointer to freed memory. The deletion also happens when there is no
// manager.
TDask_BoatMenuTemp::~TDask_BoatMenuTemp() {
    for (Tzor_GrBasic* pop : {static_cast<Tzor_GrBasic*>(channelPop), static_cast<Tzor_GrBasic*>(infoPop)}) {
        if (auto* m = FerryWindows()) {
            if (m->activePopup == pop) m->OpenPopup(nullptr);
            m->RemoveForm(pop);
        }
        delete pop;
    }
    forget<TDask_BoatMenuTemp>(this);
}

void TDask_BoatMenuTemp::Focus() {
    if (auto* m = FerryWindows()) m->SetFocus(this);
}

// An index outside the name table is ignored. For index 1 the partner input asks for the focus
// after the chat line has received it; with the two steps swapped, the chat line would take it
// back.
void TDask_BoatMenuTemp::SelectChannel(int32_t index) {
    if (index < 0 || index >= Tzor_DlgButton::NameCount) return;
    channelButton->channel = index;
    channelButton->SetCaption(channelButton->names[static_cast<size_t>(index)]);
    if (auto* panel = find<Tzor_ControlForm>())
        panel->SetChatChannel(static_cast<uint8_t>(index), channelButton->caption);
    FerryFocus(chatEditor);
    if (index == 1)
        if (auto* partner = find<Tzor_SelectTalkerForm>()) partner->FocusInput();
}

void TDask_BoatMenuTemp::ShowChannelPop() {
    if (channelPop) channelPop->Popup(0, 0);
}

// The line goes out from the control panel's editor, so it is copied there first. Whether it went
// is read from that editor afterwards: unchanged text means it was refused. An empty line also
// compares equal and needs no clearing.
void TDask_BoatMenuTemp::EditorEnter() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor) return;
    const std::string line = chatEditor->Text();
    panel->editor->SetText(line);
    panel->SendChat();
    // A line the control panel refused (too soon after the last) stays here to be sent again.
    if (panel->editor->Text() != line) chatEditor->Clear();
}

// The history belongs to the control panel, which steps back in its own editor; the result is then
// copied here. Text being typed in this line is overwritten.
void TDask_BoatMenuTemp::EditorHistoryUp() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor) return;
    panel->HistoryBack();
    chatEditor->SetText(panel->editor->Text());
}

void TDask_BoatMenuTemp::EditorHistoryDown() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor) return;
    panel->HistoryForward();
    chatEditor->SetText(panel->editor->Text());
}

// The background comes first, since everything else lies on it. Source rectangles are left, top,
// right, bottom: the four labels are strips 14 pixels high, placed 16 apart on their sheet.
void TDask_BoatMenuTemp::Draw() {
    UiPainter& p = Painter();
    const int32_t l = left, t = top;
    p.DrawPic(background, l, t, true);
    p.DrawPicRect(labelSheet, l + 680, t + 45, {0, 0, 101, 14}, true);
    p.DrawPicRect(labelSheet, l + 687, t + 68, {0, 16, 101, 30}, true);
    p.DrawPicRect(labelSheet, l + 695, t + 91, {0, 32, 101, 46}, true);
    p.DrawPicRect(labelSheet, l + 699, t + 112, {0, 48, 101, 62}, true);
    p.DrawPicRect(barSheet, l + 358, t + 33, {0, 92, 75, 169}, true);
    // A ferry's bars are always full.
    p.DrawPicRect(barSheet, l + 712, t + 142, {74, 132, 143, 139}, true);
    // Both bars are cut as pieces of 69 x 7 pixels, which is the full length for either.
    p.DrawPicRect(barSheet, l + 592, t + 142, {74, 126, 143, 133}, true);
    p.DrawPicRect(iconSheet, l + 245, t + 35, {0, 0, 18, 18}, true);
    p.DrawPicRect(iconSheet, l + 267, t + 35, {0, 18, 18, 36}, true);
    p.DrawPicRect(iconSheet, l + 291, t + 35, {0, 36, 18, 54}, true);
    p.DrawPicRect(iconSheet, l + 480, t + 35, {0, 54, 18, 72}, true);
    p.DrawPic(zoneIcon, l + 504, t + 35, true);
    p.DrawText(0, l + 723, t + 45, 0, FerryYellow, 0, 148, 20, "100000", true);
    p.DrawText(0, l + 727, t + 68, 0, FerryYellow, 0, 148, 20, "1000", true);
    p.DrawText(0, l + 736, t + 91, 0, FerryYellow, 0, 148, 20, "5000", true);
    p.DrawText(0, l + 740, t + 113, 0, FerryYellow, 0, 148, 20, "0", true);
}

// The rectangle is in screen coordinates and surrounds the icon, which Draw puts at (504, 477)
// while the panel is at its place.
void TDask_BoatMenuTemp::HoverZoneIcon(int32_t px, int32_t py, uint32_t now) {
    if (!UiRect{502, 477, 520, 495}.Holds(px, py)) return;
    // The start time is taken once and not reset on leaving the icon. First touched at tick 1000,
    // the name can appear from 1401; a pointer that leaves and returns at 1500 gets it at once.
    if (!hoverSeen) {
        hoverSeen = 1;
        hoverTime = now;
    }
    // The unsigned difference stays right when the tick counter wraps round. The visibility test
    // keeps the pop-up from being opened again on every frame.
    if (now - hoverTime > ZoneHoverMs && infoPop && !infoPop->visible) {
        const auto* scene = find<Tzor_SceneCtrl>();
        // Without a scene, zone number 0 is looked up.
        zoneName = sea::SeaZoneName(scene ? scene->sceneNumber : 0);
        infoPop->journeyText = zoneName;
        infoPop->Popup(0, 0);
    }
}

void TDask_BoatMenuTemp::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    HoverZoneIcon(px, py, FrameTick);
    // The top 30 pixels are left out, so the panel does not claim the pointer in the strip from y
    // 442 to 472. The buttons and the chat line all lie below it.
    if (UiRect{left, top + 30, left + width, top + height}.Holds(px, py)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
    UiPainter& p = Painter();
    // Screen area round the left bar, which is drawn at (592, 584); the next test does the same
    // for the right bar at (712, 584). The figures are fixed, like the bars.
    if (UiRect{583, 581, 668, 594}.Holds(px, py))
        p.DrawText(0, 572, 561, 0, FerryNearBlack, FerryYellow, 300, 20, "动力值 "_gbk + "3000/3000", false);
    if (UiRect{703, 581, 787, 594}.Holds(px, py))
        p.DrawText(0, 647, 561, 0, FerryNearBlack, FerryYellow, 300, 20, "耐久度 "_gbk + "25000/25000", false);
    for (const Tzor_AddButton* b : commandButtons) {
        const UiRect r = b->ScreenRect();
        if (!r.Holds(px, py)) continue;
        // Buttons 7 and 8 are 25 pixels high and get their hint just below, at top + 26. The
        // 36-pixel ones have it inside, near their upper edge.
        const bool small = b->id >= 7;
        p.DrawText(0, small ? r.left : r.left + 1, small ? r.top + 26 : r.top + 2, 0, FerryNearBlack, FerryYellow, 148,
                   20, b->hint, false);
    }
}

// ---- taking the control panel's place ------------------------------------------------------------------

void OpenFerryPanel() {
    // A second call while the panel exists changes nothing.
    if (find<TDask_BoatMenuTemp>()) return;
    auto* windows = FerryWindows();
    // Checked before anything is hidden: without a window manager the control panel keeps its
    // place.
    if (!windows) return;
    if (auto* panel = find<Tzor_ControlForm>()) {
        // A show still waiting in the queue is withdrawn first, as it could bring the control
        // panel back over the ferry panel.
        windows->UnqueueShow(panel);
        windows->QueueHide(panel);
    }
    FormInstance<TDask_BoatMenuTemp>().Focus();
}

// Without a ferry panel it returns at once and leaves the control panel's visibility alone, so it
// may be called when no ride was on.
void CloseFerryPanel() {
    auto* ferry = find<TDask_BoatMenuTemp>();
    if (!ferry) return;
    CloseFormLater(ferry);
    if (auto* windows = FerryWindows())
        if (auto* panel = find<Tzor_ControlForm>()) {
            // The reverse of opening: if the ride ends before the queued hide was carried out,
            // that hide must not follow the show.
            windows->UnqueueHide(panel);
            windows->QueueShow(panel);
        }
}

bool FerryPanelOpen() { return find<TDask_BoatMenuTemp>() != nullptr; }
