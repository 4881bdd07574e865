#pragma once
// The multi-purpose window, one class in five modes chosen when it is made: 0 a plain text, 1 a numbered
// question with its reward and a five-second countdown, 2 an item showcase, 3 and 4 the small and large
// elixir windows. One instance at a time, held in its global; whoever opens a new one first closes the
// old (CloseInstance). The elixir modes show the server's elixir block (ElixirStateBlock, kept by the
// stage controller and reached through the elixirState hook) and send the training requests of type 49.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

#include "ui/zor_menu.h"

class TBolk_ItemImage;
class Tzor_Button;

// The 29 bytes of the server's elixir block, of which the window reads a few.
struct ElixirStateBlock {
    static constexpr size_t Bytes = 29;
    static constexpr uint32_t MaxStored = 5000000;
    static constexpr uint16_t MaxLevelValue = 1000;
    std::array<uint8_t, Bytes> raw{};

    uint8_t Element() const { return raw[4]; }
    // Hundreds are the level, the remainder the percent toward the next.
    uint16_t LevelValue() const { return static_cast<uint16_t>(raw[5] | raw[6] << 8); }
    uint8_t EffectPercent() const { return raw[7]; }
    uint32_t Stored() const {
        return static_cast<uint32_t>(raw[8]) | static_cast<uint32_t>(raw[9]) << 8 | static_cast<uint32_t>(raw[10]) << 16 |
               static_cast<uint32_t>(raw[11]) << 24;
    }
    uint8_t State() const { return raw[12]; }  // 0 relaxed, 1 gathered
    uint8_t EnhanceLevel() const { return raw[17]; }

    void SetLevelValue(uint16_t v);
    void SetStored(uint32_t v);
    // Levels above 242 come from an old server state and count as 0.
    void SetEnhanceLevel(uint8_t level) { raw[17] = level > 242 ? 0 : level; }
};

class TBolk_NormalForm : public Tzor_Form {
public:
    struct Label {
        std::string text;
        int32_t x = 0, y = 0;  // relative to the window; the elixir lines hold screen positions
        int32_t width = 0, step = 0, spare = 0;
        uint16_t colour = 0;
        uint8_t lines = 0;
        int32_t correction = 0;
        uint8_t font = 0;  // 0 the 16-px font, else the 24-px font
    };

    static constexpr int32_t CountdownSeconds = 5;
    static constexpr uint16_t BeadFixing = 37534, BeadRefining = 37535;
    static constexpr uint8_t RequestType = 49, RequestElixir = 175;

    explicit TBolk_NormalForm(uint8_t mode);
    ~TBolk_NormalForm() override;

    // Closes an open instance, makes one in the mode and registers it; the caller fills it.
    static TBolk_NormalForm& Open(uint8_t mode);
    // Modal off, unregister, free (at the manager's next queue pass), clear the global; nothing without
    // an instance.
    static void CloseInstance();

    // Mode 1: the question text and a fresh countdown; other modes ignore the text and go modal.
    void ShowQuestion(const std::string& text);
    void SetQuestionNumber(uint16_t number, uint8_t doubled);
    void ShowItemTab(int32_t tab);
    void ShowElixirLines();
    void ShowElixirLinesFull();
    // Mode 0's main label: its text, and the spacing its opener adds to the 15-pixel line step.
    void SetText(const std::string& text, uint16_t colour, uint8_t font, int32_t y, int32_t x);
    void SetTextSpacing(int32_t pixels) { mainLabel.step = PlainLineStep + pixels; }
    static constexpr int32_t PlainLineStep = 15;

    // Elixir buttons 1..6 and the answers of their dialogs.
    void ElixirButton(int32_t id);
    void TrainLevel(bool ok, int32_t n);
    void StoreValue(bool ok, int32_t n);
    void ConfirmBead(bool ok, int32_t id);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // The countdown step of mode 1; closes the window when it runs out.
    void Tick();

    static void SetLabel(Label& label, const std::string& text, int32_t x, int32_t y, int32_t width, int32_t step,
                         uint16_t colour, uint8_t font, int32_t spare);
    // "名声" and "江湖历练" with the question's amounts; empty for numbers without a reward.
    static std::string RewardText(uint16_t number);

    // The stage controller's elixir block; unset: none (the elixir modes show nothing, buttons refuse).
    static Hook<ElixirStateBlock*()> elixirState;

    uint8_t mode = 0;
    int32_t background = -1;
    Label numberLabel, mainLabel, countdownLabel, doubledLabel, rewardLabel;
    bool doubledShown = false, rewardShown = false;
    std::vector<Label> elixirLines;
    int32_t secondsLeft = 0;
    uint32_t countdownSet = 0;
    bool countdownRunning = false;
    Tzor_Button* closeButton = nullptr;
    std::array<Tzor_Button*, 6> buttons{};
    // The item cells (36 x 36, tooltip on a rest): eight in the showcase, one in the elixir modes.
    std::array<TBolk_ItemImage*, 8> showcaseCells{};
    TBolk_ItemImage* elixirCell = nullptr;
    int32_t pipPicture = -1;
    std::array<int32_t, 4> tabPictures{-1, -1, -1, -1};

private:
    void DrawLabel(const Label& label, bool screen) const;
    void BuildFirstElixirLines(int32_t step);
    void Refuse(const char* utf8) const;
    static void Send(uint8_t sub, int32_t amount, bool withAmount);
};
