#pragma once
// The assistant panel (the built-in automation panel) and the game-master window, as the window
// layer's key routing sees them. The game-master window is only ever opened for a character the server
// flagged as a game master; the server checks every request it sends.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TForm3 {
public:
    virtual ~TForm3() = default;
    // True when the key is one of the panel's hot keys and it took it.
    virtual bool HandleHotKey(uint16_t /*key*/, uint8_t /*shift*/) { return false; }
    // 0 only refreshes the panel (after the entry message): it neither shows nor hides it.
    virtual void ToggleAssistant(int32_t how) {
        if (how != 0) shown = !shown;
    }
    bool shown = false;
};

class TQuen_GMForm : public Tzor_Form {
public:
    ~TQuen_GMForm() override;
    // Shows the window modally.
    virtual void Open();
    uint32_t targetId = 0;  // 0: no target chosen
    // The text the window's text-taking commands send (a name, a reason); empty for most commands.
    std::string text;
};
