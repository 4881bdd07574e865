#include "app/main_form.h"

#include <cstdio>
#include <stdexcept>

#include "shell/contract.h"
#include "app/item_pictures.h"
#include "app/stage_host.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "base/nowms.h"
#include "base/program.h"
#include "base/serverclock.h"
#include "base/settings.h"
#include "battle/battle_frame.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/kesh_menu.h"
#include "featurewin/form3.h"
#include "media/zor_tpu_chin.h"
#include "net/handover.h"
#include "net/msgsender.h"
#include "net/ping.h"
#include "net/zor_comm.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/socket.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "player/rule_tables.h"
#include "shell/startup_files.h"
#include "shell/zor_stagectrl.h"
#include "text/display.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

TForm1::TForm1() = default;
// The stage host leaves its slot with it.
TForm1::~TForm1() = default;

void TForm1::Halt(const std::string& textGbk, int code) {
    ShowMessageText(textGbk);
    halted = 1;
    throw ProgramHalt(code);
}

void TForm1::CheckFileVersion() {
    fileVersion = GetFileVersionText(ProgramFileName());
    if (fileVersion.empty()) Halt("请仔细查验执行文件的版本信息！"_gbk);
    TFileVersion.text = fileVersion;
}

void TForm1::ParseLauncherCommandLine(int argc, char** argv) {
    try {
        launcher = ParseCommandLine(argc, argv, TheSharedKeys().launcherToken);
    } catch (const ConvertError&) {
        launcher = LauncherSettings{};
    }
    if (argc <= 1 || !launcher.Complete()) Halt("无法单独启动客户端，需要通过登陆器启动！"_gbk);
}

void TForm1::RequireExpansionFiles() {
    if (CheckExpansionFiles(programRoot)) return;
    // The simplified text is kept as GBK already, so it needs no conversion from Big5.
    if (IsSimplifiedChinese(false)) Halt("版本错误，请安装「云海长风」资料片再进行游戏！"_gbk);
    Halt("版本错误，请安装「九霄剑盟」资料片再进行游戏！"_gbk);
}

void TForm1::ReadOtherDatAtStart() {
    const OtherDat d = ReadOtherDatFile(programRoot);
    fullScreen = d.fullScreen;
    autoReconnectFlag = d.autoReconnect;
}

void TForm1::ShowAgreement() {
    auto file = platform::ResolveExisting(programRoot, AgreementFileName(languageType));
    if (!file || !display) return;
    agreementShowing = 1;
    bool agreed = false;
    try {
        TForm2 agreement;
        agreement.LoadAgreement(*file);
        agreed = agreement.ShowModal(*display) == TForm2::ModalResult::Ok;
    } catch (const std::logic_error&) {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("agreement: ") + e.what());
        agreementShowing = 0;
        halted = 1;
        throw ProgramHalt(1);
    }
    agreementShowing = 0;
    if (!agreed) {
        halted = 1;
        throw ProgramHalt(1);
    }
}

void TForm1::ApplicationActivate() {
    active = 1;
    if (!viewInitialised && !agreementShowing) {
        DXDraw1Initialize();
        DXDraw1InitializeSurface();
    }
    // The battle's records lie where the view stood before the switch; the tick places them again from
    // their cells over the next frames.
    if (TKesh_Fight* fight = find<TKesh_Fight>()) fight->restoreCounter = 1;
}

// Only the drawing stops. The view keeps its surfaces and caches: our window's back surface is ordinary
// memory that a switch to another application cannot take away, so there is nothing to finalise and build
// again on return (which would only drop every cached picture and glyph).
void TForm1::ApplicationDeactivate() { active = 0; }

void TForm1::MeasureFrameRate() {
    if (fpsFrames == 0 && fpsSince == 0) fpsSince = FrameTick;
    ++fpsFrames;
    const uint32_t elapsed = FrameTick - fpsSince;
    if (elapsed < 1000) return;
    measuredFps = static_cast<int32_t>((fpsFrames * 1000 + elapsed / 2) / elapsed);
    fpsFrames = 0;
    fpsSince = FrameTick;
}

std::string TForm1::Caption() const { return launcher.loginServerName + " " + launcher.gatewayName; }

namespace {

constexpr int32_t BattleFrameMs = 25;

// The game stage's scene is in battle mode with a battle running.
bool InBattleFrame() {
    const Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneKind == 2 && find<TKesh_Fight>() && find<TKesh>();
}

// Over the windows: the command panel on the "Table2" picture, then the battle talk window.
void DrawBattlePanels() {
    constexpr int32_t Table2Slot = 2;
    TKesh* screen = find<TKesh>();
    TMyImage* table = screen ? battlepictures::Picture(*screen, Table2Slot) : nullptr;
    // Without its picture the panel draws nothing, but the strip still reopens for the next command.
    if (table) table->DrawCommandPanel();
    else BattleCommandPanelStep();
    BattleDrawTalkWindow();
}

}  // namespace

void TForm1::DXTimer1Timer() {
    const int32_t now = NowMs();
    if (now < 0) throw RangeError();
    FrameTick = static_cast<uint32_t>(now);
    MeasureFrameRate();
    platform::PollNetwork();
    Tzor_Commute* commute = find<Tzor_Commute>();
    if (auto* ping = find<TPing>(); ping && commute) ping->Tick(*commute);
    AdvanceServerClock(FrameTick);
    Tzor_StageCtrl* stage = find<Tzor_StageCtrl>();
    if (commute && stage) {
        // The server moved the client: log in once on the second link with the ticket it issued.
        if (commute->SecondLinkWanted(handOverDone)) {
            ResetLinkStateForHandOver(*commute, find<Tzor_MsgSender>());
            stage->ConnectAndLogin(HandOverAccount(stage->ownCharacterId), HandOverPassword(handOverTicket));
            handOverDone = 1;
        }
        commute->SwitchLinkIfPending();
    }
    // A game master's repeated command 15 goes out on its own interval.
    if (IsStaff())
        if (auto* gm = find<TQuen_GMForm>()) gm->RepeatStep();
    if (stage) stage->Tick();
    stage = find<Tzor_StageCtrl>();
    const bool battleFrame = InBattleFrame();
    // A window that cannot draw still runs the battle's animation clock (effects end and their battle
    // messages go out) and the command panel's reopen rule (the strip opens for the next command).
    if (!display || !viewInitialised || !active) {
        if (battleFrame) BattleUndrawnFrame();
        return;
    }
    if (stage && stage->ready) {
        // DrawStage clears what its stage leaves uncovered: a second clear here would cost a pass over
        // the whole picture every frame.
        platform::Surface& back = platform::BackSurface();
        stage->DrawStage(back);
        if (auto* windows = find<Tzor_MenuHandler>()) windows->DrawAll();
        if (battleFrame) DrawBattlePanels();
        // The battle kit's windows are not the window manager's: they lie over all of its windows.
        if (auto* kit = find<TKesh_Menu>()) kit->Draw(back);
        DrawCarriedItem(back);
        // Keep the picture caches: pictures not drawn for a while may give their room to new ones.
        if (auto* pictures = find<Tzor_CachePicDB>()) pictures->Upkeep();
        // Only what the frame wrote is compared with what the window shows; the marks then start over.
        platform::WrittenMarks& written = back.Writes().changed;
        display->Present(back.Pixels(), back.Pitch(), back.Width(), back.Height(), &written);
        written.Clear();
        // After the picture is shown the pointer follows what now lies under it.
        if (auto* cursor = find<Tzor_Cursor>()) cursor->Tick();
        // A battle the server runs keeps every drawn frame at least 25 ms long.
        if (battleFrame && IsServerStartedBattle()) {
            const int32_t spent = NowMs() - now;
            if (spent >= 0 && spent < BattleFrameMs) platform::SleepMs(BattleFrameMs - spent);
        }
    }
}

void TForm1::HandleInput(const platform::InputEvent& e) {
    using Kind = platform::InputEvent::Kind;
    switch (e.kind) {
        case Kind::Quit: Close(); return;
        case Kind::Activate: ApplicationActivate(); return;
        case Kind::Deactivate: ApplicationDeactivate(); return;
        default: break;
    }
    Tzor_StageCtrl* stage = find<Tzor_StageCtrl>();
    Tzor_MenuHandler* windows = find<Tzor_MenuHandler>();
    if (!stage || !windows) return;
    // While a server hand-over is under way the player's presses are ignored; releases, moves and
    // characters still reach the windows.
    const bool locked = stage->handOverInputLock != 0;
    uint16_t key = e.key;
    switch (e.kind) {
        case Kind::KeyDown:
            // Tab never moves the focus between the main window's controls.
            if (!locked) windows->KeyDown(key, e.shift);
            break;
        case Kind::KeyUp: windows->KeyUp(key, e.shift); break;
        case Kind::MouseDown:
            if (!locked) windows->MouseDown(uint8_t(e.button), e.shift, e.x, e.y);
            break;
        case Kind::MouseUp: windows->MouseUp(uint8_t(e.button), e.shift, e.x, e.y); break;
        case Kind::MouseMove: windows->MouseMove(e.shift, e.x, e.y); break;
        case Kind::Char: windows->CharInput(e.character); break;
        case Kind::DoubleClick: windows->DoubleClick(); break;
        default: break;
    }
}
