#pragma once
// The system menu: ten entries (on-line time, password change, help, music, channel settings, sound
// effects, clearing the chat log, options, chat display, leaving the game) and a close button. Each entry
// hides the menu first (its button waits for the pressed frame), then runs.
//
// Edges: what lives above the window layer (the options' sound switches and the stage's way out)
// comes through SysFormHooks, which app/ wires.
#include <cstdint>
#include <string>
#include "base/hook.h"

#include "ui/zor_menu.h"

struct SysFormHooks {
    // Sets the music / sound-effect switch (which also starts or stops them); the getters read it.
    Hook<bool()> musicOn{"SysFormHooks.musicOn"};
    Hook<void(bool)> setMusicOn{"SysFormHooks.setMusicOn"};
    Hook<bool()> soundOn{"SysFormHooks.soundOn"};
    Hook<void(bool)> setSoundOn{"SysFormHooks.setSoundOn"};
    // The leave answer: the stage's leaving flag, the logout message, the link closed, the window closed.
    Hook<void()> leaveGame{"SysFormHooks.leaveGame"};
};

class Tzor_SysForm : public Tzor_Form {
public:
    static constexpr int32_t EntryCount = 10;
    enum Entry : int32_t {
        OnlineTime = 0, ChangePassword, Help, Music, Channels, SoundEffects, ClearLog, Options, ChatDisplay, Leave
    };

    Tzor_SysForm();
    ~Tzor_SysForm() override;

    static SysFormHooks& Hooks();
    // "累计上线时间：" + hours + "小时" + minutes + "分" for a play time in units of 75 seconds.
    static std::string OnlineTimeText(int64_t units);

    // Runs entry e (the button's OnClick), then EndAction.
    void RunEntry(int32_t e);
    // Clears the battle's targeting when a battle exists.
    void EndAction();

    void Draw() override;
    // The menu takes the pointer only where its picture or a button is drawn: the map beside and under
    // its see-through parts keeps its clicks.
    void Update(Tzor_MenuHandler& manager) override;
};
