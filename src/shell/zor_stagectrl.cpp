#include "shell/zor_stagectrl.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "games/minigames/dask_jigsaw.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "features/events/stage_events.h"
#include "games/minigames/flystone.h"
#include "handlers/helpers.h"
#include "handlers/routing.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "shell/launcher.h"
#include "shell/startup_files.h"
#include "base/settings.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/zor_manmanager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Filler = "qlqlqlqlql";

void Overwrite(std::string& secret) {
    WipeSecret(secret);
    secret = Filler;
}

StageHost& Host() { return StageHostSlot().Get(); }

// The picture a stage's background is decoded into. The splash's picture is kept when the splash is
// left, and the login background, a picture of the same size, is decoded into it: its pages are already
// there, where a new buffer would fault in and zero every page again. A picture of another size, one
// with a key or a borrowed one gives way to a new picture.
std::unique_ptr<Tzor_PlainPic> BackgroundPicture(std::unique_ptr<Tzor_PlainPic> kept, const TIJL_JpgToBmp& jpeg) {
    if (kept && kept->Loaded && !kept->BorrowedPixels && !kept->KeyFlag && kept->Width == jpeg.Width() &&
        kept->Height == jpeg.Height() && kept->Pitch == 2 * kept->Width) {
        kept->DropRunForm();
        return kept;
    }
    return std::make_unique<Tzor_PlainPic>(jpeg.Width(), jpeg.Height());
}

// Each decode into a stage background takes the next number, so that a picture decoded again into the
// same pixels (the login background into the splash's picture, a reload) is never taken for the last.
uint64_t backgroundLoads = 0;

// What a stage's background is laid as: the picture (its pixels, size and load) and the stage, so that
// another picture, a new decode or a stage switch lays it whole.
uint64_t BackgroundKey(const Tzor_PlainPic* picture, uint64_t generation, uint8_t stage) {
    platform::BottomKeyMix key;
    key.Add(reinterpret_cast<uintptr_t>(picture ? picture->Pixels : nullptr));
    if (picture) {
        key.Add(uint64_t(uint32_t(picture->Width)) << 32 | uint32_t(picture->Height));
        key.Add(uint64_t(uint32_t(picture->Pitch)) << 32 | uint64_t(picture->KeyFlag) << 16 | picture->KeyColour);
    }
    return key.Add(generation).Add(stage).Key();
}

// The background laid whole: black first unless it covers the surface unkeyed (it then overwrites every
// pixel, and clearing would cost a pass over the picture).
void LayWhole(platform::Surface& back, const Tzor_PlainPic* picture, bool covers) {
    if (!covers) back.Fill(0);
    if (!picture) return;
    platform::LockedPixels px = back.Lock();
    Tzor_PlainPic target;
    target.Borrow(px.pixels, px.width, px.height, px.pitch);
    target.Draw(0, 0, *picture, true);  // a blit: it notes what it wrote
    back.Unlock();
}

// The background copied from the picture on each run of the chunks `chunksOf(y)` names in each row y.
template <class Chunks>
void LayChunks(platform::Surface& back, const Tzor_PlainPic& picture, const platform::WrittenMarks& marks,
               Chunks chunksOf) {
    platform::LockedPixels px = back.Lock();
    for (int32_t y = 0; y < px.height; ++y)
        marks.ForEachRun(chunksOf(y), [&](int32_t first, int32_t end) {
            std::memcpy(px.Row(y) + first, picture.Row(y) + first, size_t(end - first) * 2);
            platform::NoteWrite(px.pixels, px.pitch, first, y, end - first, 1);
        });
    back.Unlock();
}

// Only what was drawn over the background since it was last laid: each run of covered chunks of each
// row, copied from the picture.
void LayCovered(platform::Surface& back, const Tzor_PlainPic& picture,
                const platform::WrittenMarks& covered) {
    if (!covered.Any()) return;
    LayChunks(back, picture, covered, [&](int32_t y) { return covered.Row(y); });
}

// Lays the background on the covered chunks of the set, as restoring writes, and takes them out of
// `covered`: the late laying under windows that are drawn again.
void LayChunksCovered(platform::Surface& back, const Tzor_PlainPic& picture, const platform::WrittenMarks& chunks) {
    platform::TrackedBuffer& writes = back.Writes();
    if (!chunks.Any() || !writes.covered.Any()) return;
    {
        platform::RestoringScope restoring(writes);
        LayChunks(back, picture, writes.covered,
                  [&](int32_t y) { return writes.covered.Row(y) & chunks.Row(y); });
    }
    writes.covered.Remove(chunks);
}

// A stage's layer under everything. On the tracked back surface it is laid again only where the frame
// drew over it since the last laying of the same key, else whole; either way as a restoring write, after
// which nothing counts as drawn over it. Where last frame's windows alone drew, and they may be kept, it
// is left for the window pass to lay under the windows it draws again. Any other surface takes it whole.
void LayBackground(platform::Surface& back, const Tzor_PlainPic* picture, uint64_t key) {
    const bool covers = picture && !picture->KeyFlag && picture->Width >= back.Width() &&
                        picture->Height >= back.Height();
    platform::TrackedBuffer& writes = back.Writes();
    if (platform::TrackedAt(back.Pixels()) != &writes) {
        LayWhole(back, picture, covers);
        return;
    }
    Tzor_MenuHandler* windows = find<Tzor_MenuHandler>();
    const bool keep = windows && covers && windows->keeper.CanKeep(writes);
    const bool same = writes.SameBottom(key);
    if (same && keep) {
        // Covered outside last frame's windows: laid now; under them: left for the window pass.
        const platform::WrittenMarks& windowed = windows->keeper.Covering();
        {
            platform::RestoringScope restoring(writes);
            LayChunks(back, *picture, writes.covered,
                      [&](int32_t y) { return writes.covered.Row(y) & ~windowed.Row(y); });
        }
        writes.covered.KeepOnly(windowed);
        windows->keeper.Keep([&back, picture](const platform::WrittenMarks& chunks) {
            LayChunksCovered(back, *picture, chunks);
        });
    } else {
        {
            platform::RestoringScope restoring(writes);
            if (same && covers) LayCovered(back, *picture, writes.covered);
            else LayWhole(back, picture, covers);
        }
        writes.covered.Clear();
    }
    // What is still covered is left for the window pass.
    if (covers && platform::VerifyWrittenRows()) {
        const platform::PixelView v = back.View();
        for (int32_t y = 0; y < v.height; ++y) {
            const platform::WrittenMarks::ChunkMask left = writes.covered.Row(y);
            int32_t x = 0;
            const auto check = [&](int32_t first, int32_t end) {
                if (first > x && std::memcmp(v.Row(y) + x, picture->Row(y) + x, size_t(first - x) * 2) != 0)
                    platform::UnmarkedWrite("stage background", y);
                x = end;
            };
            writes.covered.ForEachRun(left, check);
            check(v.width, v.width);
        }
    }
}

}  // namespace

HostSlot<StageHost>& StageHostSlot() {
    static NullStageHost none;
    static HostSlot<StageHost> slot{"StageHost", none};
    return slot;
}

Tzor_StageCtrl::Tzor_StageCtrl() {
    if (!find<Tzor_Commute>()) make<Tzor_Commute>();
    make<StageEvents>();
    programRoot = ProgramRoot();
    dataRoot = DataRoot();
    nextStage = Splash;
    EnterStage();
}

Tzor_StageCtrl::~Tzor_StageCtrl() {
    // The windows of a stage left at shutdown go with it.
    if (currentStage == Login) Guarded("free login", [this] { FreeLoginStage(); });
    if (currentStage == NewRole) Guarded("free new role", [this] { Host().FreeNewRoleWindows(); });
    // The game windows point into the options, which the next run makes anew; the game session and the
    // item cache go with the stage as on leaving it.
    if (currentStage == Game) FreeGameStage();
    FreeMoneyButtons();
    WipeSecret(reconnectPassword);
    WipeSecret(loginPassword);
    WipeSecret(secondPassword);
    WipeSecret(secondPasswordRepeat);
    WipeSecret(newPassword);
    destroy<Tzor_MsgSender>();
    destroy<Tzor_Commute>();
    destroy<StageEvents>();
    stageBackground.reset();
}

void Tzor_StageCtrl::Guarded(const char* what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::logic_error&) {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("stage ") + what + ": " + e.what());
    }
}

// ---- stage machine ----

void Tzor_StageCtrl::EnterStage() {
    currentStage = nextStage;
    Host().ClearPointerRecord();
    switch (currentStage) {
        case Splash:
            nextStage = Login;
            ShowSplash();
            break;
        case Login:
            nextStage = NewRole;
            MakeBuilder();
            EnterLoginStage();
            Host().StartLoginMusic();
            break;
        case NewRole:
            nextStage = Game;
            EnterNewRoleStage();
            break;
        case Game:
            gameEntryTick = FrameTick;
            addressReportDue = FrameTick + 100'000 + ClientRandom(100'000);
            reminderBase = FrameTick;
            // A hand-over re-enters the game stage; the builder the login stage made is kept or made anew.
            if (!find<Tzor_MsgSender>()) MakeBuilder();
            Host().MakeItemCache();
            nextStage = Exit;
            Host().BuildGameWindows();
            Host().MakeScene();
            Host().LoadCharacterOptions(CharacterOptionsFile());
            // Last, as its input/output error only ends this entry: the caller's guard logs it.
            CheckServerList();
            break;
        default:
            break;
    }
}

void Tzor_StageCtrl::LeaveStage() {
    switch (currentStage) {
        case Splash: Guarded("free splash", [this] { FreeSplash(); }); break;
        case Login: Guarded("free login", [this] { FreeLoginStage(); }); break;
        case NewRole: Guarded("free new role", [this] { FreeNewRoleStage(); }); break;
        case Game: FreeGameStage(); break;
        case Exit: Guarded("close", [this] { Host().CloseMainWindow(); }); break;
        default: break;
    }
    ready = 0;
    Guarded("enter stage", [this] { EnterStage(); });
}

void Tzor_StageCtrl::FreeGameStage() {
    Guarded("stop music", [this] { Host().StopMusic(); });
    Guarded("free game windows", [this] { Host().FreeGameWindows(); });
    Guarded("free scene", [this] { Host().FreeScene(); });
    // Re-entering the game stage after a hand-over keeps the builder: only the login stage makes one.
    Guarded("free builder", [this] {
        if (nextStage != Game) destroy<Tzor_MsgSender>();
    });
    Guarded("free item cache", [this] { Host().FreeItemCache(); });
}

Tzor_MsgSender& Tzor_StageCtrl::MakeBuilder() {
    Tzor_MsgSender& sender = make<Tzor_MsgSender>(FrameTick);
    WireBuilder(sender);
    return sender;
}

bool Tzor_StageCtrl::SendsUnpaced() const {
    if (TheBattleServices().InBattle()) return true;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own && own->crew != 0;
}

void Tzor_StageCtrl::Tick() {
    ready = 1;
    CountPlayTime();
    Tzor_Commute& commute = the<Tzor_Commute>();
    uint32_t type = 0;
    std::string body;
    // Each message straight to its handler, in the one per-message guard the routing table runs it in.
    while (commute.PopMessage(type, body)) {
        if (type < messagesHandled.size()) ++messagesHandled[type];
        if (!DispatchGuarded(type, body)) ++droppedMessages;
    }
    commute.PumpSend(FrameTick, SendsUnpaced());
    commute.FlushOutput();
    Host().ProcessWindowQueues();
    switch (currentStage) {
        case Login:
            if (connecting && FrameTick - connectStart > LoginTimeoutMs) CloseAfterWipe();
            Host().UpdateMusic();
            break;
        case NewRole: Host().UpdateMusic(); break;
        case Game:
            ShowPlayReminder();
            if (!addressReportSent && int32_t(FrameTick - addressReportDue) > 0) {
                addressReportSent = 1;
                Host().SendLocalAddress();
            }
            if (auto* sender = find<Tzor_MsgSender>()) sender->WalkPendingRoute();
            Host().UpdateMusic();
            Host().SceneTick();
            Host().AssistantTick();
            break;
        case Exit: LeaveStage(); break;
        default: break;
    }
}

void Tzor_StageCtrl::DrawStage(platform::Surface& back) {
    Host().FireEnterLeave();
    if (currentStage <= NewRole) {
        const Tzor_PlainPic* picture =
            stageBackground && stageBackground->Loaded ? stageBackground.get() : nullptr;
        LayBackground(back, picture, BackgroundKey(picture, backgroundGeneration, currentStage));
    } else {
        const bool game = currentStage == Game;
        if (!game || !Host().SceneCoversBack(back)) back.Fill(0);
        if (!game) return;
        Host().DrawScene(back);
        DrawJumpLifeBar(back);  // the jumping game's life bar, over the composed frame
        DrawRunningJigsawGrid(back);  // --- the jigsaw's grid lines over the scene ---
    }
}

// ---- stage pieces ----

bool Tzor_StageCtrl::LoadBackgroundJpeg(const fs::path& file) {
    // The splash's picture kept for this decode is not shown again, whatever the outcome.
    std::unique_ptr<Tzor_PlainPic> kept = std::move(keptSplashPicture);
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes)) return false;
    TIJL_JpgToBmp jpeg;
    jpeg.OpenFromBytes(bytes);
    if (!jpeg.Loaded() || jpeg.Width() <= 0 || jpeg.Height() <= 0) return false;
    auto pic = BackgroundPicture(std::move(kept), jpeg);
    jpeg.DecodeRect(*pic, pic->Bounds());
    stageBackground = std::move(pic);
    backgroundGeneration = ++backgroundLoads;
    return true;
}

bool Tzor_StageCtrl::LoadSplashPicture() {
    auto path = ResolveDataPath("pic\\newinfo.mrg");
    if (!path) return false;
    Tzor_MrgFile archive(path->string());
    const int32_t entry = archive.IndexOf(IsSimplifiedChinese(false) ? "ver001s" : "ver001");
    if (entry < 0) return false;
    TIJL_JpgToBmp jpeg;
    jpeg.OpenFromMrg(entry, archive);
    if (!jpeg.Loaded() || jpeg.Width() <= 0 || jpeg.Height() <= 0) return false;
    auto pic = std::make_unique<Tzor_PlainPic>(jpeg.Width(), jpeg.Height());
    jpeg.DecodeRect(*pic, pic->Bounds());
    stageBackground = std::move(pic);
    backgroundGeneration = ++backgroundLoads;
    return true;
}

void Tzor_StageCtrl::ShowSplash() {
    Guarded("splash", [this] {
        if (!LoadSplashPicture()) LogError("splash picture pic\\newinfo.mrg not found");
    });
}

void Tzor_StageCtrl::EnterLoginStage() {
    Guarded("login background", [this] {
        auto file = platform::ResolveExisting(programRoot, LoginBackgroundFileName(languageType));
        if (!file || !LoadBackgroundJpeg(*file)) LogError("login background not found");
    });
    keptSplashPicture.reset();
    Host().EnterLoginWindows();
}

void Tzor_StageCtrl::EnterNewRoleStage() { Host().EnterNewRoleWindows(); }

void Tzor_StageCtrl::ReloadStageBackground() {
    if (currentStage == Splash) {
        ShowSplash();
    } else if (currentStage == Login || currentStage == NewRole) {
        Guarded("login background", [this] {
            auto file = platform::ResolveExisting(programRoot, LoginBackgroundFileName(languageType));
            if (file) LoadBackgroundJpeg(*file);
        });
    }
}

void Tzor_StageCtrl::FreeSplash() {
    // Not shown from here on; the login stage entered next decodes its background into it.
    keptSplashPicture = std::move(stageBackground);
}

void Tzor_StageCtrl::FreeStageBackground() { stageBackground.reset(); }

void Tzor_StageCtrl::FreeLoginStage() {
    Host().FreeLoginWindows();
    if (skipCreation) stageBackground.reset();
}

void Tzor_StageCtrl::FreeNewRoleStage() {
    Host().FreeNewRoleWindows();
    stageBackground.reset();
}

void Tzor_StageCtrl::CountPlayTime() {
    if (!playCounterRunning) return;
    if (FrameTick < playMark) {
        playMark = FrameTick;
        return;
    }
    const uint32_t d = FrameTick - playMark;
    if (d >= 5'000) {
        playMark = FrameTick - d % 5'000;
        playUnits += d / 5'000;
    }
}

void Tzor_StageCtrl::ShowPlayReminder() {
    static const std::string* const Lines[] = {
        &"系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！"_gbk,
        &"系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧"_gbk,
        &"系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔....."_gbk,
        &"系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了"_gbk,
        &"系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧"_gbk,
        &"系统讯息: 明天再继续玩吧，我好想睡觉喔....."_gbk,
    };

    const uint32_t elapsed = FrameTick - reminderBase;
    const int64_t due = int64_t(reminderCount) * 3'600'000 + 3'000'000;
    if (int64_t(elapsed) <= due) return;
    const int n = reminderCount < 5 ? reminderCount : 5;
    ++reminderCount;
    Host().AddSystemLine(*Lines[n]);
}

fs::path Tzor_StageCtrl::CharacterOptionsFile() const {
    char name[32];
    std::snprintf(name, sizeof name, "gn3%.10d.prl", ownCharacterId);
    if (auto folder = platform::ResolveExisting(dataRoot, "prlfile")) return *folder / name;
    return fs::path(".") / name;
}

// ---- connection ----

void Tzor_StageCtrl::ConnectAndLogin(const std::string& acc, const std::string& password) {
    Tzor_Commute& commute = the<Tzor_Commute>();
    account = acc;
    loginPassword = password;
    commute.SetOnConnect([this] { OnLinkConnect(); });
    commute.SetOnDisconnect([this] { OnLinkDisconnect(); });
    commute.SetOnError([this](platform::SocketError kind, int& code) { OnLinkError(kind, code); });
    connecting = 1;
    connectStart = FrameTick;
    commute.Connect(gatewayAddress, gatewayPort);
}

void Tzor_StageCtrl::LoginAgain(const std::string& acc, const std::string& password) {
    account = acc;
    loginPassword = password;
    Host().SendLogin(account, loginPassword);
    connecting = 1;
    connectStart = FrameTick;
}

void Tzor_StageCtrl::OnLinkConnect() {
    Tzor_Commute& commute = the<Tzor_Commute>();
    commute.ClearSendLists();
    connecting = 0;
    commute.SetConnected(true);
    Host().SendLogin(account, loginPassword);
}

void Tzor_StageCtrl::EndGameWithMessage(const std::string& text) {
    const bool autoExit = !quitting && Host().AutoReconnectOn() && Host().CaptureAutoActivity();
    if (autoExit) {
        quitting = 1;
        QuitGame();
        return;
    }
    if (quitting) return;  // the automatic-reconnection exit is already under way
    Host().ShowMessageThen(text, [this] { QuitGame(); });
}

void Tzor_StageCtrl::OnLinkDisconnect() {
    Tzor_Commute& commute = the<Tzor_Commute>();
    const int32_t ticket = handOverTicket ? handOverTicket() : 0;
    if (commute.TakeHandOverDisconnect(ticket)) return;
    if (!endedByServer) {
        Host().ClosePokeGame();
        if (leaveRequested) {
            Host().ShowMessageThen("server connected broken. type: 12", [this] { QuitGame(); });
        } else {
            EndGameWithMessage("server connected broken. type: 12");
        }
    } else if (currentStage != Game) {
        EndGameWithMessage("网路传输中断，游戏即将结束"_gbk);
    }
    commute.SetConnected(false);
}

void Tzor_StageCtrl::OnLinkError(platform::SocketError kind, int& errorCode) {
    errorCode = 0;
    if (kind == platform::SocketError::Send || kind == platform::SocketError::Receive) ++linkErrorCount;
    if (linkErrorCount <= LinkErrorLimit) {
        if (kind == platform::SocketError::Disconnect) EndGameWithMessage("网路传输中断，游戏即将结束"_gbk);
    } else {
        EndGameWithMessage("网路传输错误，游戏即将结束"_gbk);
    }
}

// ---- ways out ----

void Tzor_StageCtrl::QuitGame() {
    if (auto* commute = find<Tzor_Commute>(); commute && commute->Connected()) commute->Disconnect();
    WipeSecret(reconnectPassword);
    WipeCredentials();
    Host().CloseMainWindow();
}

void Tzor_StageCtrl::CloseAfterWipe() {
    WipeCredentials();
    WipeSecret(reconnectPassword);
    if (auto* commute = find<Tzor_Commute>(); commute && commute->Connected()) commute->Disconnect();
    Host().CloseMainWindow();
}

void Tzor_StageCtrl::WipeCredentials() {
    Overwrite(loginPassword);
    Overwrite(secondPassword);
    Overwrite(account);
    WipeSecret(secondPasswordRepeat);
    WipeSecret(newPassword);
}

void Tzor_StageCtrl::SetReconnectPassword(const std::string& text) {
    WipeSecret(reconnectPassword);
    const size_t n = text.size() < 16 ? text.size() : 16;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        reconnectPassword.push_back(char(uint8_t(c) ^ TheSharedKeys().reconnectKey));
    }
}
