/*
 * Runs the control strip shown while the player is aboard a ship: it builds the controls, turns
 * presses, keys and target picks into ship commands, and paints the strip from the model's state.
 * A command is checked against the player's post and the ship's state, then sent through ShipSend,
 * or it arms the cursor with a callback that sends after the next click. Chat text and history
 * pass through the editor of Tzor_ControlForm, which this window hides and brings back. Update
 * calls Draw, and Draw calls Animate, so blinking, flashes and the loading bar move on only while
 * the window is drawn.
 */
#include "sea/windows/dask_ctrlboat.h"

#include <charconv>
#include <cstdlib>

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_effects.h"
#include "sea/sea_base.h"
#include "sea/sea_geometry.h"
#include "sea/windows/crew_popup.h"
#include "sea/windows/ship_crew_job.h"
#include "sea/windows/ship_channel.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_selecttalkerform.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_popform.h"
#include "world/vosk_draw.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

using namespace shipctl;

namespace {

constexpr uint16_t ShipKeyEnter = 0x0D, ShipKeySpace = 0x20, ShipKeyF1 = 0x70, ShipKeyF6 = 0x75;

// Without a registered sender the command is dropped silently; callers that have already changed
// their own state are not told.
void ShipSend(uint8_t sub, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(sub, payload);
}
std::string ShipLe32(int32_t v) {
    std::string s;
    bytes::PutU32(s, static_cast<uint32_t>(v));
    return s;
}
// Only the low 16 bits go out: 70000 would be sent as 4464.
std::string ShipLe16(int32_t v) {
    std::string s;
    bytes::PutU16(s, static_cast<uint16_t>(v));
    return s;
}
std::string ShipByte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

// Null both without a boat manager and while no ship is boarded, so callers test the result before
// using it.
TDask_Boat* OwnShip() {
    auto* boats = find<TDask_BoatManager>();
    return boats ? boats->boardedShip : nullptr;
}
bool ShipSailing() {
    const auto* boats = find<TDask_BoatManager>();
    return boats && boats->atSea;
}
int32_t ShipSceneNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}
int32_t ShipWindowOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Food, sailors and ammunition kinds 1..6.
const std::string& ShipSupplyName(int32_t row) {
    // Ammunition kind k stands in row k + 2, the same shift that PreviousAmmo and NextAmmo use on
    // supplies: kind 1 is row 3. A row outside 1 to 8 falls back to the first name.
    static const std::array<std::string, 8> names{"粮食"_gbk, "水手"_gbk, "雷火弹"_gbk, "迅雷弹"_gbk,
                                                  "火鸟弹"_gbk, "天弓弹"_gbk, "火炎弹"_gbk, "霹雳弹"_gbk};
    return names[static_cast<size_t>(row >= 1 && row <= 8 ? row - 1 : 0)];
}

// The pointer file goes into its slot and the pointer takes that mode for a pick: the next click is the
// pick's, not the end of a special-pointer action.
void ShipPickPointer(Tzor_Cursor& cursor, int32_t slot, const std::string& file) {
    cursor.LoadModeCursor(0, slot, file);
    cursor.actionMode = false;
}

// The digits of an elevation text; -1 for an empty or non-numeric one.
int32_t ElevationValue(const std::string& t) {
    // from_chars stops at the first character it cannot use, so "4x" reads as 4 while "x4" gives
    // -1. A number too large for int32_t gives -1 as well. A minus sign is accepted, so callers
    // still check the range.
    int32_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return t.empty() || r.ec != std::errc() ? -1 : v;
}

}  // namespace


TDask_CtrlBoat::TDask_CtrlBoat() {
    SetBorderWidth(0);
    SetBounds(Left, Top, Width, Height);
    UiPainter& paint = Painter();
    picture = paint.FindPic("seaf37");
    static const char* const CommandPics[] = {"", "seaf61", "seaf62", "seaf60", "seaf59", "seaf58", "seaf57", "seaf73", "seaf70"};
    static const std::array<std::string, 9> CommandHints{"",         "肉搏"_gbk, "起锚"_gbk,     "扬帆"_gbk, "援助"_gbk,
                                                         "分配"_gbk, "用水手划"_gbk, "修复"_gbk, "登岸"_gbk};
    // Each row holds x, y and the side of a square button. Row 0 is padding, so the command number
    // indexes this table, the pictures and the hints without a shift.
    static constexpr int32_t Place[9][3] = {{0, 0, 0},     {137, 78, 36}, {177, 78, 36}, {217, 78, 36}, {539, 78, 36},
                                            {579, 78, 36}, {619, 78, 36}, {182, 36, 25}, {212, 36, 25}};
    for (int32_t n = 1; n <= CommandCount; ++n) {
        auto* b = new Tzor_AddButton(this);
        b->SetBounds(Place[n][0], Place[n][1], Place[n][2], Place[n][2]);
        b->picture = paint.FindPic(CommandPics[n]);
        b->id = n;
        b->visible = b->enabled = true;
        // The button passes its own id on, so that id has to equal the command number RunCommand
        // switches on.
        b->OnPress = [this](int32_t id) { RunCommand(id); };
        commands[static_cast<size_t>(n)] = b;
        hints[static_cast<size_t>(n)] = CommandHints[static_cast<size_t>(n)];
    }
    const auto button = [this, &paint](int32_t x, int32_t y, int32_t w, int32_t h, const char* pic, Event click) {
        auto* b = new Tzor_Button(this);
        b->SetBounds(x, y, w, h);
        b->picture = paint.FindPic(pic);
        b->OnClick = std::move(click);
        b->visible = b->enabled = true;
        return b;
    };
    chatLine = new Tzor_Editor(this);
    chatLine->SetBounds(232, 137, 336, 20);
    chatLine->maxLength = 84;
    chatLine->visible = chatLine->enabled = true;
    chatLine->OnEnterKey = [this] { ChatLineEnter(); };
    chatLine->OnPageUp = [this] { ChatLinePrevious(); };
    chatLine->OnPageDown = [this] { ChatLineNext(); };
    channelButton = new TDask_DlgButton(this, ShipPanelKind::Control);
    channelButton->SetBounds(158, 137, 76, 20);
    channelButton->visible = channelButton->enabled = true;
    channelButton->CopyFromPanel();
    channelListButton = button(138, 136, 20, 20, "btn001", [this] { OpenChannelPop(); });
    sendSail = button(284, 109, 19, 19, "seaf52", [this] { ApplySail(); });
    cancelSail = button(489, 112, 19, 19, "seaf54", [this] { CancelSail(); });
    sailLeft = button(309, 88, 19, 19, "seaf50", [this] { TurnSailLeft(); });
    sailRight = button(463, 89, 19, 19, "seaf51", [this] { TurnSailRight(); });
    aim = button(68, 69, 35, 17, IsSimplifiedChinese(false) ? "seaf47s" : "seaf47", [this] { BeginAim(); });
    load = button(6, 69, 35, 17, "seaf76", [this] { RequestLoad(); });
    previousAmmo = button(8, 110, 20, 17, "seaf48", [this] { PreviousAmmo(); });
    nextAmmo = button(69, 110, 20, 17, "seaf49", [this] { NextAmmo(); });
    elevationEdit = new TDask_Editor(this);
    elevationEdit->SetBounds(81, 39, 40, 18);
    // Two digits are enough for the 15 to 85 that BeginAim accepts.
    elevationEdit->maxLength = 2;
    elevationEdit->visible = elevationEdit->enabled = true;
    elevationEdit->SetText("45");
    channelPop = new TDask_ChannelPop(ShipPanelKind::Control);
    workerPop = new TDask_WorkerPop();
    // The two pop-ups are registered as forms of their own instead of being children of this
    // window, so the destructor has to unregister and delete them itself.
    if (auto* windows = find<Tzor_MenuHandler>()) {
        windows->AddForm(channelPop);
        windows->AddForm(workerPop);
    }
    // Starting the stamps at the current tick makes the first animation steps wait their full
    // interval.
    frameStamp = flashStamp = blinkStamp = FrameTick;
    visible = false;
}

TDask_CtrlBoat::~TDask_CtrlBoat() {
    // Unregister first, delete afterwards: the handler must not be left with pointers to freed
    // pop-ups.
    if (auto* windows = find<Tzor_MenuHandler>()) {
        // Freed with the game session while still registered: the manager must not keep it.
        windows->RemoveForm(this);
        windows->RemoveForm(channelPop);
        windows->RemoveForm(workerPop);
    }
    delete channelPop;
    delete workerPop;
    forget<TDask_CtrlBoat>(this);
}

// ---- the model's window side ----

void TDask_CtrlBoat::SetCommandHint(int32_t n, const std::string& hint) {
    // A number outside 1 to CommandCount is ignored; slot 0 of the hints is padding.
    if (n >= 1 && n <= CommandCount) hints[static_cast<size_t>(n)] = hint;
}

void TDask_CtrlBoat::ShowGunButtons(bool on) {
    for (Tzor_Button* b : {aim, load, previousAmmo, nextAmmo})
        if (b) b->SetVisible(on);
}

// Counterpart of CloseShipWindow: the strip takes the control panel's place on screen, and the own
// character is marked with the captain's id as the ship he is on.
void TDask_CtrlBoat::ShowInPlaceOfPanel() {
    SetVisible(true);
    if (auto* panel = find<Tzor_ControlForm>()) panel->SetVisible(false);
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->ship = CaptainId();
}

// Undoes boarding: crew, role and own character lose the ship before the control panel returns.
// The window itself goes last and by a delayed close, so a caller inside one of its methods can
// still return through it.
void TDask_CtrlBoat::CloseShipWindow() {
    ClearCrewAboard();
    if (auto* role = find<Tzor_Role>()) role->BoardShip(0);
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->ship = 0;
    if (auto* panel = find<Tzor_ControlForm>()) panel->SetVisible(true);
    CloseFormLater(this);
}

// A bar that exists but is not Done means loading, and one that is Done means ready to fire;
// BeginAim consumes it. A second start replaces the first. The bar is 69 pixels wide, 19 to 88,
// the same full width Draw uses.
void TDask_CtrlBoat::StartLoadingBar(int32_t seconds) {
    loadingBar = std::make_unique<TDask_TimeBar>();
    const TDask_TimeBar::Rect part{74, 138, 143, 145};
    loadingBar->Start(4, {19, 584, 19 + 69, 591}, static_cast<int16_t>(seconds), 0, 0, part);
}

void TDask_CtrlBoat::CancelPointerAction() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
}

std::string TDask_CtrlBoat::ElevationText() const { return elevationEdit ? elevationEdit->Text() : std::string(); }
void TDask_CtrlBoat::SetElevationText(const std::string& text) {
    if (elevationEdit) elevationEdit->SetText(text);
}

// ---- commands ----

void TDask_CtrlBoat::RunCommand(int32_t n) {
    if (n < 1 || n > CommandCount) return;
    // Repair, command 7, is the one command open to others than the captain; it checks the repair
    // post itself.
    if (n != 7 && !OwnIsCaptain()) return notices::Notice("你不是船长，无法使用"_gbk);
    TDask_Boat* ship = OwnShip();
    auto* cursor = find<Tzor_Cursor>();
    switch (n) {
    case 1: {
        // The sea headquarters' no-battle flag (182/20) forbids it there, not a siege.
        const bool headquarters = ShipSceneNumber() == 9857 && TheSeaBaseState().noBattle;
        if (headquarters) return notices::Notice("海上总坛无法战斗"_gbk);
        if (shipKind == 7) return notices::Notice("幽灵船不能肉搏"_gbk);
        if (cursor) {
            cursor->SetMode(1);
            cursor->BeginPickTarget([this] { MeleePicked(); });
        }
        return;
    }
    case 2:
        // A destination of 0, 0 stands for a ship without a course; the anchor command needs a
        // course first.
        if (!ship || (ship->destX == 0 && ship->destY == 0)) return notices::Notice("请先点画面，启动行驶方向"_gbk);
        // The toggle flips between 0 and 1 while the command carries 1 or 2: the first press sends
        // 1, the next sends 2.
        anchorToggle = anchorToggle ? 0 : 1;
        return ShipSend(40, ShipByte(anchorToggle == 1 ? 1 : 2));
    case 3:
        // The state flips here at once, without waiting for an answer. The hint names what the
        // next press will do, so furled sails show the text for hoisting them.
        sailsFurled = !sailsFurled;
        SetCommandHint(3, sailsFurled ? "扬帆"_gbk : "收帆"_gbk);
        return ShipSend(41, ShipByte(sailsFurled ? 2 : 1));
    case 4:
        if (ship && ship->destX != 0 && ship->destY != 0) return notices::Notice("请先把船停泊"_gbk);
        if (cursor) {
            cursor->SetMode(6);
            cursor->BeginPickTarget([this] { AssistPicked(); });
        }
        return;
    case 5:
        // The search starts at slot 2, so a crew with just slot 1 filled counts as having nobody
        // to allot.
        for (int32_t i = 2; i <= CrewSize; ++i)
            if (crew[static_cast<size_t>(i)].id != 0) {
                // A window that is already open is left as it is, neither rebuilt nor filled
                // again.
                if (!find<TDask_AllotWork>()) FormInstance<TDask_AllotWork>(uint8_t{2}).Fill();
                return;
            }
        return notices::Notice("没有船员可以分配工作"_gbk);
    case 6:
        oars = !oars;
        SetCommandHint(6, oars ? "无水手划"_gbk : "用水手划"_gbk);
        return ShipSend(42, ShipByte(oars ? 1 : 2));
    case 7: {
        // Repair posts have codes from 20 up, and room numbers start at 1: code 22 asks about room
        // 3.
        if (myRepair && myRepairCode >= 20) {
            const int32_t room = myRepairCode - 19;
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(room, "你现在要修复船只吗？"_gbk, [](bool ok, int32_t id) {
                    if (auto* w = find<TDask_CtrlBoat>()) w->RepairConfirmed(ok, id);
                });
            return;
        }
        return notices::Notice(OwnIsCaptain() ? "船内没有修复室或修复室已满"_gbk : "你担任的工作不是修复师"_gbk);
    }
    case 8:
        if (ShipSceneNumber() == 9857) return notices::Notice("特殊场景不能使用此指令"_gbk);
        if (cursor) {
            ShipPickPointer(*cursor, 49, "cursor\\cur54_02.ani");
            // The pointer is read when the pick is made, not when the command button is pressed,
            // because the chosen spot is where that later click falls.
            cursor->BeginPickTarget([this] {
                auto* windows = find<Tzor_MenuHandler>();
                LandingPicked(windows ? windows->pointerX : 0, windows ? windows->pointerY : 0);
            });
        }
        return;
    default: return;
    }
}

void TDask_CtrlBoat::MeleePicked() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* target = windows ? ShipOf(windows->UnderPointer()) : nullptr;
    TDask_Boat* own = OwnShip();
    if (!target || !own) return;
    // The reach is a square, tested on each axis alone: a ship 100 pixels away on both axes still
    // passes, one 101 away on a single axis does not.
    if (std::abs(target->x - own->x) > 100 || std::abs(target->y - own->y) > 100) return notices::Notice("船只太远，无法肉搏"_gbk);
    // A ship of another type, or the own one, ends the pick without a notice.
    if (target->type >= 1 && target->type <= 6 && target->id != CaptainId()) ShipSend(33, ShipLe32(target->id));
}

void TDask_CtrlBoat::AssistPicked() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* target = windows ? ShipOf(windows->UnderPointer()) : nullptr;
    if (!target || target->id == CaptainId()) return;
    auto* boats = find<TDask_BoatManager>();
    const TDask_Boat* known = boats ? boats->FindBoat(target->id) : nullptr;
    // A ship under way ends the pick here, before the panel's target is changed.
    if (known && known->destX != 0 && known->destY != 0) return notices::Notice("对方船要在停泊状态"_gbk);
    if (known) ShipSend(43, ShipLe32(target->id));
    // The panel keeps the ship picked, asked or not, as its target.
    if (auto* panel = find<Tzor_CommandForm>()) panel->targetId = target->id;
}

void TDask_CtrlBoat::LandingPicked(int32_t screenX, int32_t screenY) {
    // Cancelled before any test, so the landing pointer goes away whether or not the spot is
    // accepted.
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    const auto* map = find<Tzor_MapCtrl>();
    // The click is in screen pixels while ships use map pixels, so the view's corner is added: 300
    // on screen with the view at 1200 is 1500 on the map.
    const int32_t x = screenX + (map ? map->viewX : 0), y = screenY + (map ? map->viewY : 0);
    const TDask_Boat* own = OwnShip();
    if (!own) return;
    if (std::abs(x - own->x) > 200 || std::abs(y - own->y) > 200) return notices::Notice("距离太远，无法登陆"_gbk);
    // Ashore: a point the ship mask blocks (land) whose 16-pixel walk cell is free.
    const auto* terrain = find<TVosk_Draw>();
    if (!terrain || !terrain->IsSeaAt(x, y) || terrain->IsCellBlocked(x / 16, y / 16)) return;
    // The point goes out in map pixels as two 16-bit values; the division by 16 above serves the
    // walk-cell test alone.
    ShipSend(52, ShipLe16(x) + ShipLe16(y));
    notices::Notice("登岸后，可利用〔指令〕->〔行动〕->〔出海〕按钮出海"_gbk);
}

void TDask_CtrlBoat::RepairConfirmed(bool ok, int32_t room) {
    // The room number has travelled through the dialog as its id; a refusal sends nothing.
    if (ok) ShipSend(23, ShipLe32(CaptainId()) + ShipByte(room));
}

// ---- sails ----

void TDask_CtrlBoat::TurnSailLeft() {
    if (!myMast || !ShipSailing()) return;
    if (sailsFurled) return notices::Notice("现在是收帆状态"_gbk);
    chosenSetting = StepSetting(chosenSetting, -1);
    effectiveSetting = LimitSailToWind(chosenSetting, windSector);
    sailPending = true;
    Focus();
}

void TDask_CtrlBoat::TurnSailRight() {
    if (!myMast || !ShipSailing()) return;
    if (sailsFurled) return notices::Notice("现在是收帆状态"_gbk);
    chosenSetting = StepSetting(chosenSetting, +1);
    effectiveSetting = LimitSailToWind(chosenSetting, windSector);
    sailPending = true;
    Focus();
}

void TDask_CtrlBoat::ApplySail() {
    if (!myMast || !sailPending || !ShipSailing()) return;
    if (sailsFurled) return notices::Notice("现在是收帆状态"_gbk);
    // The wind-limited setting is what gets applied and sent, as an angle from SailAngles, not the
    // setting the player chose.
    appliedSetting = effectiveSetting;
    sailPending = false;
    sendBlink = false;
    // Animate swaps this picture only while a change is pending, so the resting picture has to be
    // put back here or the button could stay lit.
    if (sendSail) sendSail->picture = Painter().FindPic("seaf52");
    ShipSend(17, ShipLe32(CaptainId()) + ShipByte(OwnPositionNumber()) + ShipLe16(SailAngles[appliedSetting]));
    Focus();
}

void TDask_CtrlBoat::CancelSail() {
    if (!myMast || !sailPending || !ShipSailing()) return;
    if (sailsFurled) return notices::Notice("现在是收帆状态"_gbk);
    // Only the chosen setting goes back. effectiveSetting may keep its old value, because it is
    // drawn and applied only while a change is pending, and each turn computes it afresh.
    chosenSetting = appliedSetting;
    sailPending = false;
    sendBlink = false;
    if (sendSail) sendSail->picture = Painter().FindPic("seaf52");
    Focus();
}

// ---- guns ----

void TDask_CtrlBoat::RequestLoad() {
    if (!ShipSailing() || loadingLock) return;
    if (!hasAmmo) return notices::Notice("弹药用尽了"_gbk);
    const TDask_Boat* own = OwnShip();
    if (own && sea::IsInHarbour(ShipSceneNumber(), own->x, own->y)) return notices::Notice("船只在安全区域不能发炮"_gbk);
    // An existing bar blocks the request whether it is still filling or already full, so a loaded
    // gun has to be aimed before it can be loaded again.
    if (loadingBar) return;
    int32_t gun = 0;
    if (OwnIsCaptain()) {
        // Gun posts have codes from 10 up, so code 12 is gun 3. The captain's gun comes from
        // myGunCode, a crew member's from his job. Index 0 means he is not in the crew list, and
        // that, like any code below 10, ends at the check for gun <= 0.
        gun = myGunCode - 9;
    } else {
        const int32_t i = IndexOfCrew(ShipWindowOwnId());
        gun = i == 0 ? 0 : crew[static_cast<size_t>(i)].job - 9;
    }
    if (gun <= 0) return;
    ShipSend(30, ShipLe32(CaptainId()) + ShipByte(gun) + ShipByte(selectedAmmo));
}

void TDask_CtrlBoat::BeginAim() {
    if (!ShipSailing()) return;
    if (!hasAmmo) return notices::Notice("弹药用尽了"_gbk);
    auto* cursor = find<Tzor_Cursor>();
    // Needs a full bar, and does nothing while pointer mode 46, the one set below, is already
    // active.
    if ((cursor && cursor->mode == 46) || !loadingBar || !loadingBar->Done) return;
    loadingBar.reset();
    // The text is corrected before it is read again, so the field shows the value that is used:
    // 90, 7 or an empty field all become 45.
    const int32_t v = ElevationValue(ElevationText());
    if (v <= 0 || v < 15 || v > 85) SetElevationText("45");
    elevation = ElevationValue(ElevationText());
    if (cursor) {
        ShipPickPointer(*cursor, 46, "cursor\\cur52_02.ani");
        cursor->BeginPickTarget([] {});
    }
}

void TDask_CtrlBoat::PreviousAmmo() {
    if (loadingLock) return;
    if (!hasAmmo) return notices::Notice("弹药用尽了"_gbk);
    // Walks down to the nearest kind in stock. From kind 5 with kinds 4 and 3 used up, it looks at
    // supplies 6, 5 and 4 and settles on kind 2. There is no wrap-around: if nothing lower is
    // left, the selection stays.
    for (int32_t k = selectedAmmo - 1; k >= 1; --k)
        if (supplies[static_cast<size_t>(k + 2)] > 0) {
            selectedAmmo = static_cast<uint8_t>(k);
            break;
        }
    UpdateAmmoIcon();
}

void TDask_CtrlBoat::NextAmmo() {
    if (loadingLock) return;
    if (!hasAmmo) return notices::Notice("弹药用尽了"_gbk);
    // The same walk upwards, ending at kind 6.
    for (int32_t k = selectedAmmo + 1; k <= 6; ++k)
        if (supplies[static_cast<size_t>(k + 2)] > 0) {
            selectedAmmo = static_cast<uint8_t>(k);
            break;
        }
    UpdateAmmoIcon();
}

// Frame 0 draws nothing, so the flash appears after the first 100 ms delay; Animate takes it on
// from there. A new shot during a flash starts it over.
void TDask_CtrlBoat::StartShotFlash() {
    flashRunning = true;
    flashFrame = 0;
    flashDelay = 100;
    flashStamp = FrameTick;
}

// ---- chat ----

void TDask_CtrlBoat::SetChannel(int32_t n) {
    if (channelButton) channelButton->SetChannel(n);
    FocusChatLine();
}

void TDask_CtrlBoat::SelectChannel(int32_t n) {
    SetChannel(n);
    // Has to follow SetChannel, which focuses the chat line; private talk then moves the focus on
    // to the input for the target's name.
    if (n == 1)
        if (auto* talker = find<Tzor_SelectTalkerForm>()) talker->FocusInput();
}

// An id not among the known players changes nothing. The target is stored in the control panel as
// well, because the chat line is sent through that panel.
void TDask_CtrlBoat::SetTalkTarget(int32_t playerId) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(playerId)) : nullptr;
    if (!p) return;
    talkTarget = playerId;
    if (auto* panel = find<Tzor_ControlForm>()) panel->talkTarget = playerId;
    notices::ChatLine("交谈对象设为 "_gbk + p->name, 3, -1, 1);
    // SetChannel rather than SelectChannel: the target is already known, so the focus stays on the
    // chat line.
    SetChannel(1);
}

void TDask_CtrlBoat::SetTalkTargetByName(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) return notices::Notice(name + " 不在游戏中"_gbk);
    SetTalkTarget(p->id);
}

void TDask_CtrlBoat::ChatLineEnter() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor || !chatLine) return;
    panel->editor->SetText(chatLine->Text());
    panel->SendChat();
    // The panel's editor shows whether the text was taken: if it still holds the same text after
    // SendChat, the line is kept here for another try, otherwise it is cleared.
    if (panel->editor->Text() != chatLine->Text()) chatLine->Clear();
}

void TDask_CtrlBoat::ChatLinePrevious() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor || !chatLine) return;
    // The history belongs to the panel: it steps through it in its own editor, and the result is
    // copied back here.
    panel->HistoryBack();
    chatLine->SetText(panel->editor->Text());
}

void TDask_CtrlBoat::ChatLineNext() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor || !chatLine) return;
    panel->HistoryForward();
    chatLine->SetText(panel->editor->Text());
}

void TDask_CtrlBoat::OpenChannelPop() {
    if (channelPop) channelPop->Popup(0, 0);
}

void TDask_CtrlBoat::Focus() {
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetFocus(this);
}

void TDask_CtrlBoat::FocusChatLine() {
    if (auto* windows = find<Tzor_MenuHandler>(); windows && chatLine) windows->SetFocus(chatLine);
}

// ---- keys and clicks ----

void TDask_CtrlBoat::KeyDown(uint16_t& key, uint8_t) {
    auto* windows = find<Tzor_MenuHandler>();
    const bool focused = windows && windows->focus == this;
    // Only with the focus on the window itself, so typing an A or D into the chat line does not
    // turn the sails.
    if ((key == 'A' || key == 'D') && focused) {
        chosenSetting = StepSetting(chosenSetting, key == 'A' ? -1 : +1);
        effectiveSetting = LimitSailToWind(chosenSetting, windSector);
        sailPending = true;
        return;
    }
    // F1 to F6 reach commands 1 to 6; repair and landing, 7 and 8, have no key here.
    if (key >= ShipKeyF1 && key <= ShipKeyF6) return RunCommand(key - ShipKeyF1 + 1);
    if (key == ShipKeyEnter) return ApplySail();
    if (key == ShipKeySpace) return BeginAim();
    if (key == 'W' || key == 'S') {
        // The steps stop at 15 and 85, the limits BeginAim accepts. An unreadable text gives -1
        // and is left alone.
        const int32_t v = ElevationValue(ElevationText());
        if (v >= 0 && key == 'W' && v < 85) SetElevationText(std::to_string(v + 1));
        if (v >= 0 && key == 'S' && v > 15) SetElevationText(std::to_string(v - 1));
    } else if (key == 'C') {
        return RequestLoad();
    }
    const auto* role = find<Tzor_Role>();
    // W, S and keys without a use above arrive here and move the focus to the chat line; the
    // others have already returned.
    if (focused || (role && role->toolKind == 2)) FocusChatLine();
}

void TDask_CtrlBoat::MouseDown(uint8_t, int32_t, int32_t) {}

// ---- drawing ----

void TDask_CtrlBoat::Animate(uint32_t now) {
    // One stamp drives both cycles: the sail runs through frames 1 to 3 and the wind through 1 to
    // 4, so they drift against each other.
    if (now - frameStamp > 350) {
        frameStamp = now;
        sailFrame = sailFrame >= 3 ? 1 : static_cast<uint8_t>(sailFrame + 1);
        windFrame = windFrame >= 4 ? 1 : static_cast<uint8_t>(windFrame + 1);
    }
    // The delay is set for the frame about to be shown: frames 1 and 2 last about 100 ms each,
    // frame 3 150 and frame 4 250. With the empty start the whole flash takes about 700 ms, after
    // which it resets itself.
    if (flashRunning && now - flashStamp > flashDelay) {
        flashStamp = now;
        if (flashFrame == 2) flashDelay = 150;
        if (flashFrame >= 4) {
            flashRunning = false;
            flashFrame = 0;
            flashDelay = 100;
        } else {
            ++flashFrame;
            if (flashFrame == 4) flashDelay = 250;
        }
    }
    if (sailPending && now - blinkStamp > 200) {
        blinkStamp = now;
        sendBlink = !sendBlink;
        if (sendSail) sendSail->picture = Painter().FindPic(sendBlink ? "seaf53" : "seaf52");
    }
}

void TDask_CtrlBoat::Draw() {
    UiPainter& paint = Painter();
    const int32_t L = left, T = top;
    // Runs before anything is painted, so the frames and the button picture used below belong to
    // this tick.
    Animate(FrameTick);
    // Keyed: the top 30 rows of the strip are clear and show the sea behind them.
    paint.DrawPic(picture, L, T, true);
    const int32_t seaf77 = paint.FindPic("seaf77");
    paint.DrawPic(seaf77, L + 556, T + 36, true);
    paint.DrawPic(seaf77, L + 586, T + 36, true);
    const int32_t sheet = paint.FindPic("seaf45");
    auto cell76 = [&](const char* name, int32_t frame) {
        // Frames 1..8 in the first 76-pixel row, 9..16 in the second.
        const int32_t i = frame - 1, cx = (i % 8) * 76, cy = (i / 8) * 76;
        paint.DrawPicRect(paint.FindPic(name), L + 358, T + 33, {cx, cy, cx + 76, cy + 76}, true);
    };
    // The layers share one spot and the order matters: sail, ship facing, applied setting, pending
    // setting and the wind on top. Without a mast post one covering picture takes their place.
    if (myMast) {
        paint.DrawPicRect(paint.FindPic("seaf38"), L + 358, T + 33, {(sailFrame - 1) * 76, 0, sailFrame * 76, 76}, true);
        paint.DrawPicRect(paint.FindPic("seaf39"), L + 358, T + 33, {(shipFacingFrame - 1) * 76, 0, shipFacingFrame * 76, 76}, true);
        if (!sailsFurled) cell76("seaf40", appliedSetting);
        if (sailPending) cell76("seaf41", effectiveSetting);
        if (windSector != NoWindSector)
            paint.DrawPicRect(paint.FindPic("seaf42"), L + 358, T + 33,
                              {(windFrame - 1) * 76, windSector * 76, windFrame * 76, windSector * 76 + 76}, true);
    } else {
        paint.DrawPicRect(sheet, L + 358, T + 33, {0, 92, 76, 170}, true);
    }
    const int32_t labels = paint.FindPic(IsSimplifiedChinese(false) ? "seaf65" : "seaf44");
    static constexpr int32_t LabelAt[4][2] = {{680, 45}, {687, 68}, {695, 91}, {699, 112}};
    for (int32_t i = 0; i < 4; ++i) paint.DrawPicRect(labels, L + LabelAt[i][0], T + LabelAt[i][1], {0, 16 * i, 102, 16 * i + 15}, true);
    paint.DrawPicRect(labels, L + 23, T + 39, {0, 64, 103, 79}, true);
    const int32_t groups = paint.FindPic("seaf63");
    static constexpr int32_t GroupAt[4] = {245, 267, 291, 480};
    for (int32_t i = 0; i < 4; ++i) paint.DrawPicRect(groups, L + GroupAt[i], T + 35, {0, 18 * i, 18, 18 * i + 18}, true);
    paint.DrawPic(paint.FindPic("seaf69"), L + 504, T + 35, true);
    // The test keeps a zero maximum out of the division. The bar is 69 pixels when full: 30 of 120
    // gives 17.25 and is drawn 17 wide.
    if (maxDurability != 0) {
        const int32_t w = static_cast<int32_t>(static_cast<double>(durability) / maxDurability * 69);
        paint.DrawPicRect(sheet, L + 712, T + 142, {74, 132, 74 + w, 140}, true);
    }
    // Called before the power bar is drawn, and the hover text in Update then reads the same
    // values.
    ComputePower();
    if (maxPower != 0) {
        const int32_t w = static_cast<int32_t>(static_cast<double>(power) / maxPower * 69);
        paint.DrawPicRect(sheet, L + 592, T + 142, {74, 126, 74 + w, 134}, true);
    }
    if (loadingBar) {
        // The bar moves on here, and BeginAim waits for it to be Done. Its place is given in
        // screen pixels, the same as in StartLoadingBar, not relative to the window.
        loadingBar->Advance();
        const int32_t w = loadingBar->Done ? 69 : loadingBar->FillWidth();
        paint.DrawPicRect(sheet, 19, 584, {74, 138, 74 + (w < 0 ? 0 : w), 146}, true);
    }
    if (hasAmmo) paint.DrawPicRect(sheet, L + 36, T + 109, {ammoIcon.left, ammoIcon.top, ammoIcon.right, ammoIcon.bottom}, true);
    static constexpr int32_t MastAt[4] = {182, 213, 557, 588};
    const int32_t mastIcons = paint.FindPic("seaf56");
    for (int32_t i = 1; i <= MastPlaces; ++i) {
        const CrewPlace& m = masts[static_cast<size_t>(i)];
        // A mast without a person, or a person without an icon, leaves its spot bare. Icons lie
        // eight to a row, so icon 11 is cut at 44, 23.
        if (m.id == 0 || m.icon == 0) continue;
        const int32_t f = m.icon - 1, cx = (f % 8) * 22, cy = (f / 8) * 23;
        paint.DrawPicRect(mastIcons, L + MastAt[i - 1], T + 37, {cx, cy, cx + 22, cy + 23}, true);
    }
    if (flashRunning && flashFrame > 0)
        paint.DrawPicRect(paint.FindPic("seaf43"), 120, 377, {(flashFrame - 1) * 86, 0, flashFrame * 86, 83}, true);
    auto number = [&](int32_t v, int32_t x, int32_t y) { paint.DrawText(0, L + x, T + y, 0, 0xFFE0, 0, 148, 20, std::to_string(v), true); };
    number(shownFood, 723, 45);
    number(ammoTotal, 727, 68);
    number(shownSailors, 736, 91);
    number(statusValue, 740, 113);
}

void TDask_CtrlBoat::Update(Tzor_MenuHandler& manager) {
    // The ships' balls are drawn by the map's sea pass (over the map view), not here a second time.
    if (!visible) return;
    // The strip goes first; the hover texts, buttons and covers below are painted over it.
    Draw();
    UiPainter& paint = Painter();
    const int32_t L = left, T = top, px = manager.pointerX, py = manager.pointerY;
    auto hover = [&](const std::string& text, int32_t x, int32_t y, int32_t width = 148) {
        paint.DrawText(0, x, y, 0, 0xFFE0, 0x0841, width, 20, text, true);
    };
    // Crew groups: the label at once, the crew pop-up after 400 ms of rest.
    static constexpr int32_t GroupScreenX[5] = {245, 267, 289, 480, 502};
    static constexpr int32_t GroupLabelX[5] = {244, 267, 291, 480, 504};
    static const std::array<std::string, 5> GroupLabels{"桅杆"_gbk, "炮台"_gbk, "修复室"_gbk, "待命人员"_gbk, "位置"_gbk};
    int32_t over = 0;
    for (int32_t i = 0; i < 5; ++i)
        if (px >= GroupScreenX[i] && px < GroupScreenX[i] + 18 && py >= 477 && py < 495) over = i + 1;
    if (over != 0) {
        // The stamp is taken when the pointer first comes onto a tab and kept when it passes
        // straight to the next one, so the 400 ms are not counted again for each tab.
        if (!popHover) {
            popHover = true;
            hoverStamp = FrameTick;
        }
        hoverGroup = over;
        if (FrameTick - hoverStamp > 400 && workerPop && !workerPop->visible) {
            // The crew pop-up lists the group the pointer rests on (masts 1 to position 5).
            if (auto* crew = dynamic_cast<TDask_WorkerPop*>(workerPop)) crew->mode = static_cast<uint8_t>(over);
            workerPop->Popup(0, 0);
        }
        hover(GroupLabels[static_cast<size_t>(over - 1)], L + GroupLabelX[over - 1], T + 55);
    } else if (popHover && FrameTick - hoverStamp > 400 && workerPop && !workerPop->visible) {
        popHover = false;
    } else if (popHover && FrameTick - hoverStamp <= 400) {
        popHover = false;
    }
    auto within = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) { return px >= x0 && px < x1 && py >= y0 && py < y1; };
    if (within(583, 581, 668, 594)) hover("动力值 "_gbk + std::to_string(power) + "/" + std::to_string(maxPower), 572, 561, 300);
    if (within(703, 581, 787, 594))
        hover("耐久度 "_gbk + std::to_string(durability) + "/" + std::to_string(maxDurability), 647, 561, 300);
    // Kind 3 asks for row 5, past food and sailors.
    if (within(37, 552, 60, 573)) hover(ShipSupplyName(selectedAmmo + 2), 26, 532);
    // The top 30 pixels let clicks reach what lies behind the window.
    if (within(L, T + 30, L + Width, T + Height)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
    if (myGun) {
        if (within(L + 77, T + 40, L + 123, T + 52)) hover("按W→加,按S→减"_gbk, L + 126, T + 40);
        if (within(L + 7, T + 69, L + 40, T + 84)) hover("快键按'C'"_gbk, L + 45, T + 69);
        if (within(L + 68, T + 69, L + 100, T + 84)) hover("快键按空白键"_gbk, L + 105, T + 69);
    }
    if (myMast) {
        if (within(L + 307, T + 87, L + 327, T + 108)) hover("快键按'A'"_gbk, L + 332, T + 87);
        if (within(L + 462, T + 89, L + 482, T + 110)) hover("快键按'D'"_gbk, L + 486, T + 89);
        if (within(L + 282, T + 110, L + 302, T + 129)) hover("快键按Enter"_gbk, L + 306, T + 110);
    }
    // Painted after UpdateChildren so that the covers hide the gun buttons of a player without a
    // gun post; drawn earlier, they would lie under the buttons. The mast covers below depend on
    // the same order.
    if (!myGun) paint.DrawPicRect(paint.FindPic("seaf45"), L, T + 65, {0, 168, 104, 235}, true);
    if (!myMast) {
        const int32_t cover = paint.FindPic("seaf75"), small = paint.FindPic("seaf71");
        paint.DrawPic(cover, L + 309, T + 88, true);
        paint.DrawPic(cover, L + 463, T + 89, true);
        paint.DrawPic(small, L + 284, T + 109, true);
        paint.DrawPic(small, L + 489, T + 112, true);
    }
    for (int32_t n = 1; n <= CommandCount; ++n) {
        const Tzor_AddButton* b = commands[static_cast<size_t>(n)];
        if (!b || !within(L + b->left, T + b->top, L + b->left + b->width, T + b->top + b->height)) continue;
        // Hints follow the three button groups: command 2 gets x 178, command 5 gets 580 and
        // command 8 gets 212. The first six hints sit at 80 below the window's top, the small
        // repair and landing buttons' at 62.
        const int32_t x = n <= 3 ? 138 + 40 * (n - 1) : n <= 6 ? 540 + 40 * (n - 4) : 182 + 30 * (n - 7);
        hover(hints[static_cast<size_t>(n)], L + x, T + (n <= 6 ? 80 : 62));
    }
}
