#pragma once
// The assistant panel (the built-in automation panel) and the game-master window, as the window
// layer's key routing sees them. The game-master window is only ever opened for a character the server
// flagged as a game master; the server checks every request it sends.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

// The panel's automation (resting, potions, map moves, combining) is not part of this client: the panel
// is made hidden at start, takes no hot key and its per-tick step does nothing, so the stage and the
// command panel can call it as they would call a full one.
class TForm3 {
public:
    virtual ~TForm3() = default;
    // The game stage's per-tick step.
    virtual void Tick() {}
    // True when the key is one of the panel's hot keys and it took it.
    virtual bool HandleHotKey(uint16_t /*key*/, uint8_t /*shift*/) { return false; }
    // 0 only refreshes the panel (after the entry message): it neither shows nor hides it.
    virtual void ToggleAssistant(int32_t how) {
        if (how != 0) shown = !shown;
    }
    bool shown = false;
    // --- automatic composing: the item being composed (0 none), its success count and label ---
    uint16_t composeItem = 0;
    int32_t composeSuccesses = 0;
    bool autoComposeChecked = false;  // the check box "开始自动合成"
    std::string successLabel;         // "成功：0" in the display script
    // Unchecking the box stops the composing.
    void StopAutoCompose() {
        autoComposeChecked = false;
        composeItem = 0;
    }
};

// The batch top-up window, made hidden at start. The point-card window refuses while it is shown or
// topping up; this client has no batch top-up, so it never is.
class TForm4 {
public:
    virtual ~TForm4() = default;
    bool shown = false;
    bool toppingUp = false;
    bool Busy() const { return shown || toppingUp; }
    // --- card results: while topping up (run state 2) each card's result is recorded here ---
    struct CardResult {
        std::string card, text;
    };
    std::vector<CardResult> results;
    void RecordResult(const std::string& card, uint8_t result);
};

class TQuen_GMForm : public Tzor_Form {
public:
    ~TQuen_GMForm() override;
    // Shows the window modally.
    virtual void Open();
    uint32_t targetId = 0;  // 0: no target chosen
    // The text the window's text-taking commands send (a name, a reason); empty for most commands.
    std::string text;
    // --- character monitoring ---
    // Set while command 15 keeps a character monitored: each record that comes back is appended to the
    // monitor log. The interval is in minutes; 0 means no interval, and the log is then kept empty.
    bool monitoring = false;
    int32_t monitorInterval = 0;
};
