#pragma once
// The stage controller's host in the client: the stage's windows, the scene and its managers, the
// message box, the window manager's frame steps, the options, music and drawing, for the main window
// that owns it.
#include "shell/zor_stagectrl.h"

class TForm1;

class AppStageHost final : public StageHost {
public:
    explicit AppStageHost(TForm1& form) : form_(form) {}
    // Leaves the slot empty when this host is the one installed.
    ~AppStageHost() override;

    void EnterLoginWindows() override;
    void FreeLoginWindows() override;
    void EnterNewRoleWindows() override;
    void FreeNewRoleWindows() override;
    void BuildGameWindows() override;
    void FreeGameWindows() override;
    void MakeScene() override;
    void FreeScene() override;
    void MakeItemCache() override;
    void FreeItemCache() override;
    void WireBuilder(Tzor_MsgSender& sender) override;
    void ShowMessageThen(const std::string& text, std::function<void()> then) override;
    void CloseMainWindow() override;
    void ClearPointerRecord() override;
    void ProcessWindowQueues() override;
    void FireEnterLeave() override;
    void AddSystemLine(const std::string& line) override;
    bool AutoReconnectOn() override;
    bool CaptureAutoActivity() override;
    void ClosePokeGame() override;
    void StartLoginMusic() override;
    void UpdateMusic() override;
    void StopMusic() override;
    void SceneTick() override;
    void AssistantTick() override;
    void DrawScene(platform::Surface& back) override;
    bool SceneCoversBack(platform::Surface& back) override;
    void LoadCharacterOptions(const std::filesystem::path& file) override;
    void SendLogin(const std::string& account, const std::string& password) override;
    void SendLocalAddress() override;

private:
    TForm1& form_;
};
