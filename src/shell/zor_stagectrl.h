#pragma once
// Tzor_StageCtrl, the client's one top-level controller: the stage machine (splash, login, new
// character, game, exit), each frame's non-drawing work (Tick), the connection's lifecycle and the ways
// the client ends, and the drawing of the current stage. It reaches windows, the scene and the options
// through the hooks app/ wires (StageHooks), never by including them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/socket.h"

class Tzor_PlainPic;
namespace platform {
class Surface;
}

struct StageHooks {
    // The windows of each stage (made, registered, freed). Each may be empty.
    std::function<void()> enterLoginWindows, freeLoginWindows;
    std::function<void()> enterNewRoleWindows, freeNewRoleWindows;
    std::function<void()> buildGameWindows, freeGameWindows;
    // The scene controller and its scene-wide managers, made on entering the game stage.
    std::function<void()> makeScene, freeScene;
    std::function<void()> makeItemCache, freeItemCache;
    // One incoming message (the dispatcher); errors are the caller's to catch.
    std::function<void(uint32_t type, std::string& body)> dispatch;
    // The shared message box; `then` runs when OK closes it.
    std::function<void(const std::string& text, std::function<void()> then)> showMessageThen;
    std::function<void()> closeMainWindow;
    std::function<void()> clearPointerRecord;   // the window manager's control under the pointer
    std::function<void()> processWindowQueues;  // Tzor_MenuHandler::ProcessQueues
    std::function<void()> fireEnterLeave;       // hover enter/leave before drawing
    std::function<void(const std::string& line)> addSystemLine;  // the message window, channel 12
    std::function<bool()> autoReconnectOn;      // option 80
    std::function<bool()> captureAutoActivity;
    std::function<void()> closePokeGame;
    std::function<void()> stopMusic, updateMusic, sceneTick, assistantTick, walkPendingRoute;
    std::function<void(platform::Surface& back)> drawScene;  // game stage
    // The per-character options of the own character: the file to load them from.
    std::function<void(const std::filesystem::path& file)> loadCharacterOptions;
    // The login message (account, password) over the open link.
    std::function<void(const std::string& account, const std::string& password)> sendLogin;
    std::function<void()> sendLocalAddress;
    // The seven input handlers (the window manager's), taken over by the controller at creation.
    std::function<void(uint16_t& key, uint8_t shift)> keyDown, keyUp;
    std::function<void(uint8_t button, uint8_t shift, int32_t x, int32_t y)> mouseDown, mouseUp;
    std::function<void(uint8_t shift, int32_t x, int32_t y)> mouseMove;
    std::function<void(uint8_t character)> charInput;
    std::function<void()> doubleClick;
};

class Tzor_StageCtrl {
public:
    enum Stage : uint8_t { Splash = 0, Login = 1, NewRole = 2, Game = 3, Exit = 4 };
    static constexpr uint32_t LoginTimeoutMs = 50'000;
    static constexpr int32_t LinkErrorLimit = 50;

    // Makes the transport (unless one exists: tests bring theirs) and enters the splash stage.
    explicit Tzor_StageCtrl(StageHooks hooks);
    ~Tzor_StageCtrl();
    Tzor_StageCtrl(const Tzor_StageCtrl&) = delete;
    Tzor_StageCtrl& operator=(const Tzor_StageCtrl&) = delete;

    // ---- state, grouped as the controller keeps it ----
    std::string account;
    std::string loginPassword;
    std::string secondPassword, secondPasswordRepeat;
    uint8_t currentStage = 0;
    uint8_t nextStage = 0;
    uint8_t ready = 0;
    uint8_t connecting = 0;
    uint32_t connectStart = 0;
    uint8_t endedByServer = 0;
    uint8_t quitting = 0;
    uint8_t leaveRequested = 0;
    uint8_t quitRequested = 0;  // Alt+F4
    uint8_t busy = 0;           // refuses walk clicks
    // Kept in memory only, scrambled; wiped on every way out and never written or logged.
    std::string reconnectPassword;
    int32_t ownCharacterId = 0;
    std::string gatewayAddress;
    int32_t gatewayPort = 0;
    int32_t linkErrorCount = 0;
    std::unique_ptr<Tzor_PlainPic> stageBackground;
    uint8_t playCounterRunning = 0;
    uint32_t playMark = 0;
    uint32_t playUnits = 0;
    uint32_t gameEntryTick = 0;
    uint32_t reminderBase = 0;
    int32_t reminderCount = 0;
    uint32_t addressReportDue = 0;
    uint8_t addressReportSent = 0;
    uint8_t skipCreation = 0;  // the checksum report was sent (login answer)
    int32_t languageType = 0;  // from version\XanqVer.ini: picks the login background
    std::filesystem::path programRoot;
    std::filesystem::path dataRoot;
    uint32_t droppedMessages = 0;

    StageHooks hooks;

    // ---- stage machine ----
    void EnterStage();
    void LeaveStage();
    void Tick();
    void DrawStage(platform::Surface& back);

    // ---- connection ----
    void ConnectAndLogin(const std::string& account, const std::string& password);
    void LoginAgain(const std::string& account, const std::string& password);
    void OnLinkConnect();
    void OnLinkDisconnect();
    void OnLinkError(platform::SocketError kind, int& errorCode);
    // The main window's hand-over ticket, read by the link-loss handler.
    std::function<int32_t()> handOverTicket;

    // ---- ways out ----
    void QuitGame();
    void CloseAfterWipe();
    void WipeCredentials();
    void SetSecondPassword(const std::string& text) { secondPassword = text; }
    void SetSecondPasswordRepeat(const std::string& text) { secondPasswordRepeat = text; }
    // The special-settings window's password for automatic reconnection: upper-cased and scrambled with
    // a one-byte key, at most 16 characters.
    void SetReconnectPassword(const std::string& text);

    // ---- stage pieces ----
    void ShowSplash();
    void EnterLoginStage();
    void EnterNewRoleStage();
    void ReloadStageBackground();
    void FreeSplash();
    // Frees the stage background (surface loss in the login and new-character stages).
    void FreeStageBackground();
    void FreeLoginStage();
    void FreeNewRoleStage();
    void CountPlayTime();
    void ShowPlayReminder();
    // prlfile\gn3<id>.prl in the data folder when prlfile exists, else gn3<id>.prl in the working folder.
    std::filesystem::path CharacterOptionsFile() const;

private:
    void EndGameWithMessage(const std::string& text);
    bool LoadBackgroundJpeg(const std::filesystem::path& file);
    bool LoadSplashPicture();
    // Runs a step and writes what it throws to the error log.
    void Guarded(const char* what, const std::function<void()>& step);
};
