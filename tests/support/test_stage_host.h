/*
 * Lets a test watch or replace single calls that reach the stage host by assigning to public
 * std::function members. Each override looks at its member at the moment of the call, so a test
 * may set, change or clear a function after construction. Several hosts nest like a stack: each
 * one remembers the host it displaced, so they have to end in the reverse order of their creation.
 */
#pragma once
// The stage controller's host for tests: installed in StageHostSlot() while it lives (the host it found
// comes back after it). Each method calls the test's function of the same name when one is set and
// otherwise does what NullStageHost does.
#include <filesystem>
#include <functional>
#include <string>

#include "shell/zor_stagectrl.h"

// Methods of NullStageHost that are not overridden here keep the behaviour they have there.
class TestStageHost : public NullStageHost {
public:
    std::function<void()> enterLoginWindows, freeLoginWindows, enterNewRoleWindows, freeNewRoleWindows;
    std::function<void()> buildGameWindows, freeGameWindows;
    std::function<void()> makeScene, freeScene, makeItemCache, freeItemCache;
    std::function<void(Tzor_MsgSender& sender)> wireBuilder;
    std::function<void(const std::string& text, std::function<void()> then)> showMessageThen;
    std::function<void()> closeMainWindow, clearPointerRecord, processWindowQueues, fireEnterLeave;
    std::function<void(const std::string& line)> addSystemLine;
    std::function<bool()> autoReconnectOn, captureAutoActivity;
    std::function<void()> closePokeGame, startLoginMusic, updateMusic, stopMusic, sceneTick, assistantTick;
    std::function<void(platform::Surface& back)> drawScene;
    std::function<void(const std::filesystem::path& file)> loadCharacterOptions;
    std::function<void(const std::string& account, const std::string& password)> sendLogin;
    std::function<void()> sendLocalAddress;

    // The initializer list runs before the body, so previous_ holds the earlier host and not this
    // object.
    TestStageHost() : previous_(StageHostSlot().Installed()) { StageHostSlot().Install(this); }
    ~TestStageHost() override {
        // The slot is restored only while it still points here; a host installed later by someone
        // else stays in place.
        if (StageHostSlot().Installed() == this) StageHostSlot().Install(previous_);
    }
    // The slot holds this object's address and the destructor restores the earlier host, so a copy
    // would have no place in the slot.
    TestStageHost(const TestStageHost&) = delete;
    TestStageHost& operator=(const TestStageHost&) = delete;

    void EnterLoginWindows() override { Run(enterLoginWindows); }
    void FreeLoginWindows() override { Run(freeLoginWindows); }
    void EnterNewRoleWindows() override { Run(enterNewRoleWindows); }
    void FreeNewRoleWindows() override { Run(freeNewRoleWindows); }
    void BuildGameWindows() override { Run(buildGameWindows); }
    void FreeGameWindows() override { Run(freeGameWindows); }
    void MakeScene() override { Run(makeScene); }
    void FreeScene() override { Run(freeScene); }
    void MakeItemCache() override { Run(makeItemCache); }
    void FreeItemCache() override { Run(freeItemCache); }
    void WireBuilder(Tzor_MsgSender& sender) override {
        // Run takes functions without arguments, so the methods that pass something on test their
        // own member.
        if (wireBuilder) wireBuilder(sender);
    }
    void ShowMessageThen(const std::string& text, std::function<void()> then) override {
        // A test's function takes over `then` and decides when, or whether, the continuation runs.
        if (showMessageThen) showMessageThen(text, std::move(then));
        else NullStageHost::ShowMessageThen(text, std::move(then));
    }
    void CloseMainWindow() override { Run(closeMainWindow); }
    void ClearPointerRecord() override { Run(clearPointerRecord); }
    void ProcessWindowQueues() override { Run(processWindowQueues); }
    void FireEnterLeave() override { Run(fireEnterLeave); }
    void AddSystemLine(const std::string& line) override {
        if (addSystemLine) addSystemLine(line);
    }
    // An unset function gives false; the left side is tested first because calling an empty
    // std::function throws.
    bool AutoReconnectOn() override { return autoReconnectOn && autoReconnectOn(); }
    bool CaptureAutoActivity() override { return captureAutoActivity && captureAutoActivity(); }
    void ClosePokeGame() override { Run(closePokeGame); }
    void StartLoginMusic() override { Run(startLoginMusic); }
    void UpdateMusic() override { Run(updateMusic); }
    void StopMusic() override { Run(stopMusic); }
    void SceneTick() override { Run(sceneTick); }
    void AssistantTick() override { Run(assistantTick); }
    void DrawScene(platform::Surface& back) override {
        if (drawScene) drawScene(back);
    }
    void LoadCharacterOptions(const std::filesystem::path& file) override {
        if (loadCharacterOptions) loadCharacterOptions(file);
    }
    void SendLogin(const std::string& account, const std::string& password) override {
        if (sendLogin) sendLogin(account, password);
    }
    void SendLocalAddress() override { Run(sendLocalAddress); }

private:
    static void Run(const std::function<void()>& f) {
        if (f) f();
    }
    // Not owned; it has to outlive this object, whose destructor hands it back to the slot.
    StageHost* previous_;
};
