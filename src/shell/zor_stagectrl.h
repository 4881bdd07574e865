#pragma once
// Tzor_StageCtrl, the client's one top-level controller: the stage machine (splash, login, new
// character, game, exit), each frame's non-drawing work (Tick), the connection's lifecycle and the ways
// the client ends, and the drawing of the current stage. Received messages go straight to the routing
// table (handlers/routing.h); windows, the scene and the options are reached through the stage host app/
// installs (StageHost), never by including them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "hud/bolk_normalform.h"
#include "martial/quen_kf_unit.h"
#include "platform/socket.h"

class Tzor_PlainPic;
class Tzor_DragButton;
class Tzor_MsgSender;
namespace platform {
class Surface;
}

// What the stage controller needs of the app: the windows of each stage, the scene and its managers,
// the message box, the window manager's steps around each frame, the options, music and the scene's
// drawing. app/ installs its implementation in StageHostSlot() at start-up; until then (and in tests that
// install none) the slot answers with NullStageHost.
class StageHost {
public:
    virtual ~StageHost() = default;

    // The windows of each stage: made and registered on entering it, freed on leaving it.
    virtual void EnterLoginWindows() = 0;
    virtual void FreeLoginWindows() = 0;
    virtual void EnterNewRoleWindows() = 0;
    virtual void FreeNewRoleWindows() = 0;
    virtual void BuildGameWindows() = 0;
    virtual void FreeGameWindows() = 0;
    // The scene controller and its scene-wide managers, and the item pictures, of the game stage.
    virtual void MakeScene() = 0;
    virtual void FreeScene() = 0;
    virtual void MakeItemCache() = 0;
    virtual void FreeItemCache() = 0;
    // The message builder the stage made: what its hooks read of the layers above.
    virtual void WireBuilder(Tzor_MsgSender& sender) = 0;
    // The shared message box; `then` runs when OK closes it (at once when there is no box).
    virtual void ShowMessageThen(const std::string& text, std::function<void()> then) = 0;
    virtual void CloseMainWindow() = 0;
    // The window manager: forget the control under the pointer, run the deferred hide/show/free lists,
    // fire hover enter and leave before drawing.
    virtual void ClearPointerRecord() = 0;
    virtual void ProcessWindowQueues() = 0;
    virtual void FireEnterLeave() = 0;
    // A line of the message window (channel 12).
    virtual void AddSystemLine(const std::string& line) = 0;
    // Option 80: automatic reconnection.
    virtual bool AutoReconnectOn() = 0;
    // True when the own character is in an automatic activity that can be resumed; it is then recorded
    // for the scene-ready handler of the next link.
    virtual bool CaptureAutoActivity() = 0;
    virtual void ClosePokeGame() = 0;
    // The login stage's music, started on entering it; UpdateMusic feeds the stream in the login,
    // new-character and game stages; leaving the game stage stops it.
    virtual void StartLoginMusic() = 0;
    virtual void UpdateMusic() = 0;
    virtual void StopMusic() = 0;
    // The game stage's per-frame steps after the music: the scene, then the assistant panel.
    virtual void SceneTick() = 0;
    virtual void AssistantTick() = 0;
    virtual void DrawScene(platform::Surface& back) = 0;
    // True when DrawScene will write every pixel of `back`, so that the stage need not clear it first.
    virtual bool SceneCoversBack(platform::Surface& back) = 0;
    // The per-character options of the own character: the file to load them from.
    virtual void LoadCharacterOptions(const std::filesystem::path& file) = 0;
    // The login message (account, password) over the open link, and the local-address report.
    virtual void SendLogin(const std::string& account, const std::string& password) = 0;
    virtual void SendLocalAddress() = 0;
};

// No app: every step does nothing, every question answers no, and a message box's `then` runs at once.
class NullStageHost : public StageHost {
public:
    void EnterLoginWindows() override {}
    void FreeLoginWindows() override {}
    void EnterNewRoleWindows() override {}
    void FreeNewRoleWindows() override {}
    void BuildGameWindows() override {}
    void FreeGameWindows() override {}
    void MakeScene() override {}
    void FreeScene() override {}
    void MakeItemCache() override {}
    void FreeItemCache() override {}
    void WireBuilder(Tzor_MsgSender&) override {}
    void ShowMessageThen(const std::string&, std::function<void()> then) override {
        if (then) then();
    }
    void CloseMainWindow() override {}
    void ClearPointerRecord() override {}
    void ProcessWindowQueues() override {}
    void FireEnterLeave() override {}
    void AddSystemLine(const std::string&) override {}
    bool AutoReconnectOn() override { return false; }
    bool CaptureAutoActivity() override { return false; }
    void ClosePokeGame() override {}
    void StartLoginMusic() override {}
    void UpdateMusic() override {}
    void StopMusic() override {}
    void SceneTick() override {}
    void AssistantTick() override {}
    void DrawScene(platform::Surface&) override {}
    bool SceneCoversBack(platform::Surface&) override { return false; }
    void LoadCharacterOptions(const std::filesystem::path&) override {}
    void SendLogin(const std::string&, const std::string&) override {}
    void SendLocalAddress() override {}
};

// The installed stage host ("StageHost" in the hook registry).
HostSlot<StageHost>& StageHostSlot();

class Tzor_StageCtrl {
public:
    enum Stage : uint8_t { Splash = 0, Login = 1, NewRole = 2, Game = 3, Exit = 4 };
    static constexpr uint32_t LoginTimeoutMs = 50'000;
    static constexpr int32_t LinkErrorLimit = 50;

    // Makes the transport (unless one exists: tests bring theirs) and enters the splash stage.
    Tzor_StageCtrl();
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
    uint8_t sparWaiting = 0;    // a spar, duel or duel-card invitation waits for its answer
    // Kept in memory only, scrambled; wiped on every way out and never written or logged.
    std::string reconnectPassword;
    int32_t ownCharacterId = 0;
    std::string gatewayAddress;
    int32_t gatewayPort = 0;
    int32_t linkErrorCount = 0;
    std::unique_ptr<Tzor_PlainPic> stageBackground;
    // The splash's picture from leaving the splash until the login background is decoded into it.
    std::unique_ptr<Tzor_PlainPic> keptSplashPicture;
    uint8_t playCounterRunning = 0;
    uint32_t playMark = 0;
    uint32_t playUnits = 0;
    uint32_t gameEntryTick = 0;
    uint32_t reminderBase = 0;
    int32_t reminderCount = 0;
    uint32_t addressReportDue = 0;
    uint8_t addressReportSent = 0;
    uint8_t skipCreation = 0;  // the checksum report was sent (login answer)
    // Set by the hand-over announcement: key and mouse presses are ignored until the new link is ready.
    uint8_t handOverInputLock = 0;
    // While set, item drops are refused without a text.
    uint8_t dropLocked = 0;
    int32_t languageType = 0;  // from version\XanqVer.ini: picks the login background
    std::filesystem::path programRoot;
    std::filesystem::path dataRoot;
    uint32_t droppedMessages = 0;
    // How many messages of each type the tick handed to the routing table since the controller was made.
    std::array<uint32_t, 256> messagesHandled{};
    // A server counter sent with the game clock; the rule tables compare it with fixed thresholds.
    int32_t worldAge = 0;
    // The number of the own self-created arts in use (the list is the martial-arts manager's), written by
    // the self-created-art messages; the other servers' arts are the events slice's cross-server tables.
    int32_t SelfCreatedCount = 0;

    // ---- stage machine ----
    void EnterStage();
    void LeaveStage();
    void Tick();
    // The whole normal send list leaves each frame, so that a battle's messages keep pace with the
    // battle: while a battle is in progress, and while the own character is in the ship state.
    bool SendsUnpaced() const;
    // The stage's bottom layer: up to the new-character stage the background (on the tracked back
    // surface laid again only where the last frame drew over it), in the game stage the scene.
    void DrawStage(platform::Surface& back);

    // ---- connection ----
    void ConnectAndLogin(const std::string& account, const std::string& password);
    void LoginAgain(const std::string& account, const std::string& password);
    void OnLinkConnect();
    void OnLinkDisconnect();
    void OnLinkError(platform::SocketError kind, int& errorCode);
    // The main window's hand-over ticket, read by the link-loss handler.
    Hook<int32_t()> handOverTicket{"Tzor_StageCtrl.handOverTicket"};

    // ---- ways out ----
    void QuitGame();
    // The game ends with this message; with automatic reconnection on during an automatic activity the
    // client closes at once without it.
    void EndGameWithMessage(const std::string& text);
    void CloseAfterWipe();
    void WipeCredentials();
    void SetSecondPassword(const std::string& text) { secondPassword = text; }
    void SetSecondPasswordRepeat(const std::string& text) { secondPasswordRepeat = text; }
    // ---- the login stage's account choices (zor_stagectrl_login.cpp) ----
    // The new password chosen in the first-login window; with the login password it answers the server's
    // message 22 result 2 (message 20: account, old password, new password).
    std::string newPassword;
    void SetPassword(const std::string& text);
    // The resume record's copy of the gateway address, at most 15 characters.
    std::string resumeGatewayAddress;
    // The name check of the creation window: the name kept for the next slot and message 32 sent.
    void RequestNameCheck(const std::string& name) { CreateRoleName(name); }
    // The creation request: message 25 + slot + the creation window's payload.
    void CreateCharacter(uint8_t slot, const std::string& payload);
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

    // ==== requests, name helpers and the data-file checksum report (zor_stagectrl_requests.cpp) ====
    // Windows and managers reach the server through these rather than through the builder directly.
    // Each raises RangeError for a value its message cannot carry; the caller's guard drops the action.

    // The chat lines, talk, the id list, the nickname and the monthly-fee answer go from the windows
    // and handlers below to the builder directly: they cannot reach the controller.
    void SendQuit();

    // Walking and scenes. The paced walk-route requests are the builder's (Tzor_MsgSender::QueueRoute);
    // the game stage's tick sends the route it kept.
    void RequestSceneChange(uint16_t mapNumber, uint16_t x, uint16_t y, uint8_t direction);
    // Gives a new builder the controller's part: the builder's notices go to the message window, the
    // rest of what it reads of the layers above is the stage host's to wire.
    void WireBuilder(Tzor_MsgSender& sender);

    // The server's elixir block (message 189 sub-code 69), shown by the multi-purpose window.
    ElixirStateBlock ElixirState;

    // Character slots of the login path: the slot chosen last; the count and the slot texts are the login
    // record's (handlers/account.h), which the login answer fills.
    uint8_t selectedSlot = 0;
    // The pet-bank texts last sent (151/28 and 151/29) and the pet life-skill text (151/30), read by the
    // answer handlers.
    std::string firstPetBankText, secondPetBankText, petSkillText;
    void RequestRoleSlot(uint8_t slot, const std::string& text);
    void CreateRoleName(const std::string& name);

    // The two cart buttons of the game stage. The cart, ship, map and weather services they reach are
    // wired by app/; an empty hook is a manager that does not exist.
    struct VehicleHooks {
        Hook<bool()> cartRideOn{"VehicleHooks.cartRideOn"};      // the cart manager exists and a ride is on
        Hook<void()> endCartRide{"VehicleHooks.endCartRide"};     // ride flag off, ride stopped, its second step above cart value 500
        Hook<bool()> steeringShip{"VehicleHooks.steeringShip"};    // the ship manager exists and the own character steers
        Hook<void()> leaveShip{"VehicleHooks.leaveShip"};       // off the ship: scene redrawn, map resized and centred on the zone
        Hook<void()> hideCartButtons{"VehicleHooks.hideCartButtons"};
        Hook<void()> refreshWeather{"VehicleHooks.refreshWeather"};  // the own scene's weather, also given to the weather manager
        Hook<bool()> ownCartRiding{"VehicleHooks.ownCartRiding"};   // the cart manager knows the own role's cart and a ride is on
        Hook<void()> getOffCart{"VehicleHooks.getOffCart"};
    } vehicles;
    void LeaveVehicle();
    void GetOffCart();

    // Names: characters a name may not show become code symbols; a clean name holds none of them.
    std::string MaskNameChars(const std::string& name) const;
    bool IsCleanName(const std::string& text) const;

    // The data-file checksum report: one 32-bit sum per file of a fixed list, in mode 0, 1 or 2 (any
    // other mode sums nothing). FileChecksum raises InOutError for a missing file; the report puts 0 for
    // it and goes on, so a login never stops half-way over one file.
    static constexpr int ChecksumFileCount = 17;
    static const char* const ChecksumFiles[ChecksumFileCount];
    static uint32_t StreamChecksum(std::istream& in, int mode);
    static uint32_t FileChecksum(std::string_view dataFile, int mode);
    static std::string BuildChecksumReport(int mode);
    // ==== end of requests ====

    // ==== helpers beside the controller (zor_stagectrl_helpers.cpp) ====
    // State the receive handlers fill and the map, panel and battle views consult. All of it starts
    // empty with the controller and is never cleared by a stage change.

    // Players whose sect title is not shown: the ids message 169/208 appended to the event state's list.
    bool IsTitleHidden(int32_t playerId) const;

    // In game-master mode: the id (0: the own character) is one of the ids that see diagnostic numbers
    // ([GameMaster] Debug of Setting.ini; none unless the file names them).
    bool IsListedGmId(int32_t characterId) const;

    // The two money buttons of the game screen (made by the game-window build, tags 0 and 1). Tag 0
    // opens the item mall (made and registered when missing), tag 1 the month-card window (shown with
    // its first card option unless visible); other tags open nothing.
    std::array<Tzor_DragButton*, 2> moneyButtons{};
    void MoneyButtonClick(int32_t tag);
    // prlfile\MoneyBtn<id>.prl under the data folder.
    std::filesystem::path MoneyButtonFile() const;
    // Writes both buttons' left and top (two 8-byte records); InOutError when the file cannot be written.
    void SaveMoneyButtonPositions();
    // Applies the file's records to the buttons in order; a missing file is written from the buttons.
    void LoadMoneyButtonPositions();
    // Unregisters and frees the buttons (also when the controller goes).
    void FreeMoneyButtons();

    // ==== end of helpers ====

    // --- the contest flag: while set, items cannot be dropped and other players not attacked ---
    uint8_t contestFlag = 0;

private:
    // Leaving the game stage (and the controller going while in it): music, game windows, the scene
    // with its managers, the builder (kept for a hand-over's re-entry), the item cache.
    void FreeGameStage();
    // The one maker of the message builder: the login stage's entry, and a game stage entered without one.
    Tzor_MsgSender& MakeBuilder();
    bool LoadBackgroundJpeg(const std::filesystem::path& file);
    bool LoadSplashPicture();
    // The number of the decode that filled stageBackground: part of what the back surface remembers
    // the background was laid as.
    uint64_t backgroundGeneration = 0;
    // Runs a step and writes what it throws to the error log.
    void Guarded(const char* what, const std::function<void()>& step);

public:
    // --- the event boards' stage values ---
    // The kind-28 board's three leading teams (empty name: the place is vacant) and the own team's count.
    struct TeamEntry {
        std::string name;  // GBK
        int32_t count = 0;
    };
    std::array<TeamEntry, 3> leadingTeams{};
    int32_t ownTeamCount = 0;
};
