#pragma once
// TForm1, the main window: it owns the view, the frame timer, the stage controller's host and the
// client's start-up and shutdown state. The ordered start-up (FormCreate), the view's initialisation steps
// and the shutdown (FormDestroy) name many subsystems: their bodies are in app/startup.cpp. What is the
// main window's own (the start-up gates, the frame, the input forwarding) is in app/main_form.cpp.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "base/hook.h"

#include "shell/launcher.h"

namespace platform {
class Display;
struct InputEvent;
}  // namespace platform
class AppStageHost;

// A start-up check stopped the program: its text was shown, the halted flag is set, and the shutdown
// saves nothing.
struct ProgramHalt : std::exception {
    explicit ProgramHalt(int code) : exitCode(code) {}
    const char* what() const noexcept override { return "program halted"; }
    int exitCode;
};

class TForm1 {
public:
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // ---- fields, in order of role ----
    int32_t handOverTicket = 0;
    uint8_t halted = 0;
    uint8_t agreementShowing = 0;
    uint8_t firstInitialisation = 0;
    uint8_t active = 1;
    uint8_t handOverDone = 0;
    uint8_t serverKind[4] = {0, 0, 0, 0};
    uint8_t edition[4] = {0, 0, 0, 0};
    // Frames per second of the frame timer, measured again each time a whole second has passed (0 before
    // the first second); the battle rules turn it into milliseconds per frame.
    int32_t measuredFps = 0;
    uint32_t fpsFrames = 0, fpsSince = 0;
    std::string inputMethodName;

    // ---- module state of the main window ----
    LauncherSettings launcher;
    int32_t languageType = 0;
    uint8_t fullScreen = 0;
    uint8_t autoReconnectFlag = 0;  // Other.dat's second byte at start
    std::string fileVersion;
    int32_t memoryTier = 0;
    int32_t videoTier = 0;
    bool viewInitialised = false;
    bool closeRequested = false;
    int exitCode = 0;
    std::filesystem::path programRoot;
    std::filesystem::path dataRoot;

    std::unique_ptr<platform::Display> display;
    // What the stage controller needs of the client, installed in StageHostSlot() while it lives.
    std::unique_ptr<AppStageHost> stageHost;

    // ---- start-up and shutdown (bodies in app/startup.cpp) ----
    void FormCreate(int argc, char** argv);
    void FormDestroy();
    void DXDraw1Initialize();
    void DXDraw1InitializeSurface();
    void DXDraw1FinalizeSurface();

    // ---- the main window's own steps ----
    // Shows the text (GBK) in a message box, sets the halted flag and stops the start-up.
    [[noreturn]] void Halt(const std::string& textGbk, int code = 1);
    void CheckFileVersion();
    void ParseLauncherCommandLine(int argc, char** argv);
    void RequireExpansionFiles();
    void ReadOtherDatAtStart();
    void ShowAgreement();
    void ApplicationActivate();
    void ApplicationDeactivate();
    // The caption: login-server name and gateway name.
    std::string Caption() const;

    // ---- the frame ----
    void DXTimer1Timer();
    void MeasureFrameRate();
    // One event of the view, forwarded to the window manager's input handlers while a stage controller
    // exists; during a server hand-over key and button presses are dropped.
    void HandleInput(const platform::InputEvent& event);
    // Ends the message loop after this frame (closing the main window).
    void Close() { closeRequested = true; }
    // --- fast practice ---
    // Set by the server's battle-side event 50/11; while set, the scene update times the practice
    // pointer modes 47, 65 and 67 on halved limits.
    uint8_t fastPractice = 0;
};
