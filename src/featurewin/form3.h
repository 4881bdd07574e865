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

class Tzor_Editor;

// The game-master window (F9): a list of the 22 commands, the fields they take (target id, a number,
// a text, the repeat minutes) and three buttons. Running a command sends it through its builder, which
// also records it in the window manager's game-master fields (what Alt+Z repeats).
class TQuen_GMForm : public Tzor_Form {
public:
    static constexpr int32_t CommandCount = 22;
    // Where the parts lie, from the window's top-left corner.
    static constexpr int32_t ListX = 12, ListY = 30, RowStep = 18, ListWidth = 200;
    static constexpr int32_t FieldX = 320, FieldY = 30, FieldStep = 36, FieldWidth = 160, FieldHeight = 20;
    static constexpr int32_t ButtonY = 190, ButtonWidth = 72, ButtonHeight = 22;
    static constexpr int32_t RunX = 240, RepeatX = 324, CloseX = 408;
    enum Field { TargetField, ValueField, TextField, MinutesField, FieldCount };

    TQuen_GMForm();
    ~TQuen_GMForm() override;
    // Shows the window modally.
    virtual void Open();
    void Draw() override;
    // A row of the list chooses its command; the buttons run it, switch the repetition or close.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void KeyDown(uint16_t& key, uint8_t shift) override;
    void Close();

    // The list entry as shown: the two senior commands read "无" for other game masters.
    static std::string CommandName(int32_t command, bool senior);
    // Sends the chosen command with the fields; the command's number decides its layout.
    void RunCommand();
    // The frame loop's step in game-master mode: while command 15 is repeated, it goes again for the
    // remembered target every `monitorInterval` minutes.
    void RepeatStep();

    int32_t chosen = -1;    // the command chosen in the list, -1 none
    uint32_t targetId = 0;  // the target of the last command sent (Alt+T and the repetition use it)
    // The text the window's text-taking commands send (a name, a reason); empty for most commands.
    std::string text;
    bool repeatOn = false;  // the repeat switch
    // --- character monitoring ---
    // Set by command 15 while the repeat switch is on: the record that comes back each time is appended to
    // the monitor log. The interval is in minutes; 0 means no interval, and the log is then kept empty.
    bool monitoring = false;
    int32_t monitorInterval = 0;
    Tzor_Editor* fields[FieldCount] = {};

private:
    void SendItem(int32_t target, int32_t count);
    uint32_t repeatMark = 0;  // FrameTick of the last repeated command
};
