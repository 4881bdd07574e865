#pragma once
// The chat channel settings of the current character: which of the server's thirteen channels it
// receives (told to the server at once, message 42), which talk channels the channel-switch command
// steps through, and the colours of eight channels in the message window. All three live in the
// client options; these windows edit a copy (channels, hot keys) or the options directly (colours).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Editor;

// The channel window: twelve entries (channel 9 has none), toggled by a press, sent by OK.
class Tzor_ChannelForm : public Tzor_Form {
public:
    static constexpr int32_t ChannelCount = 13;
    static constexpr int32_t EntryCount = 12;

    Tzor_ChannelForm();
    ~Tzor_ChannelForm() override;

    // The element of a channel (1..13) in the options' channel switches.
    static int32_t ElementOf(int32_t channel);
    // The channel of an entry (1..12).
    static int32_t ChannelOfEntry(int32_t entry) { return entry <= 8 ? entry : entry + 1; }
    UiRect EntryRect(int32_t entry) const;

    // Reloads the stored switches and goes modal.
    void ShowChannels();
    void LoadSwitches();
    void StoreSwitches();
    // OK: stores the switches and sends all thirteen (channel, 1 or 0) pairs.
    void SendSwitches();
    // The 26 bytes of message 42's body.
    std::string SwitchList() const;

    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<uint8_t, ChannelCount> switches{};  // channel order 1..13
    Tzor_GrBasic* okButton = nullptr;
};

// The hot-key window: the eight talk channels the channel-switch command steps through.
class TDask_ChannelHotKey : public Tzor_Form {
public:
    static constexpr int32_t EntryCount = 8;
    TDask_ChannelHotKey();
    ~TDask_ChannelHotKey() override;

    void Open();
    void LoadFlags();
    void StoreFlags();
    UiRect EntryRect(int32_t i) const;
    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<uint8_t, EntryCount> flags{};
    Tzor_GrBasic* okButton = nullptr;
};

// The colour list: the eight chat colour slots and the reset entry.
class TDask_SetNoteColor : public Tzor_Form {
public:
    TDask_SetNoteColor();
    ~TDask_SetNoteColor() override;

    // The chat-line menu's entry: makes the list into its global, registers it and opens it.
    static void OpenNew();
    void Open();
    void Close();
    // The reset entry's values for slots 0..7.
    static void ResetColours();
    UiRect EntryRect(int32_t i) const;
    UiRect ResetRect() const { return {left + 240, top + 55, left + 272, top + 70}; }

    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t chosen = -1;
};

// The colour picker of one slot.
class TDask_SelectColor : public Tzor_Form {
public:
    TDask_SelectColor();
    ~TDask_SelectColor() override;

    void OpenFor(int32_t slot);
    void Accept();
    void Close();
    // Writes the three components into their boxes.
    void ShowComponents();
    // The picked colour from the boxes (an empty box counts 0).
    void ReadComponents();
    // The per-frame check of the boxes: a number at or above its limit empties the box.
    void CheckBoxes();
    void PickAt(int32_t x, int32_t y);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t slot = 0;
    uint16_t picked = 0;
    std::array<uint8_t, 3> components{};  // red 0..31, green 0..63, blue 0..31
    std::array<Tzor_Editor*, 3> boxes{};
};
