#pragma once
// What the chat windows read and write of the client options and the own character's files. The
// options object lives in the shell, above this layer; start-up points these at its fields when the
// game stage begins (tests point them at their own). A null pointer is an option that is not there:
// readers take the default, writers skip it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

struct ChatOptions {
    // Option numbers of the options object: the channel switches in the channel window's order, the
    // channels the channel-switch command steps through, the show-system-messages switch.
    static constexpr int ChannelSwitchBase = 16;   // element e of the channel switches
    static constexpr int ChannelOrderBase = 0;     // channel c (1..13) in channel order, as loaded and sent
    static constexpr int HotKeyBase = 29;          // element i of the channel hot keys
    static constexpr int ShowSystemMessages = 83;
    // Accepting a secure trade: the trade command and the trade messages act only while it is on; the
    // special-settings window shows it as its eighth switch (option 59 + 8).
    static constexpr int SecureTrade = 67;
    static constexpr int OptionCount = 95;
    static constexpr int ColourCount = 30;

    std::vector<std::string>* blockedIds = nullptr;   // decimal ids
    std::vector<std::string>* friendNames = nullptr;
    std::vector<std::string>* friendMarks = nullptr;  // PartnerMark or NoPartnerMark
    std::vector<std::string>* friendIds = nullptr;    // decimal ids, "0" when unknown
    std::array<uint8_t, OptionCount>* options = nullptr;
    std::array<uint16_t, ColourCount>* chatColours = nullptr;
    std::string* lastWorldText = nullptr;
    uint8_t* worldRepeatCount = nullptr;

    // The own character's id (names its list files) and the data root (whose prlfile folder holds
    // them); the working folder stands in when prlfile does not exist.
    Hook<int32_t()> ownId{"ChatOptions.ownId"};
    std::filesystem::path dataRoot;
    std::filesystem::path workFolder;

    uint8_t Option(int n, uint8_t fallback) const;
    void SetOption(int n, uint8_t value);
    // Element e (0..12) of the channel switches; on when the options are not there.
    bool ChannelSwitch(int element) const { return Option(ChannelSwitchBase + element, 1) != 0; }
    bool ShowsSystemMessages() const { return Option(ShowSystemMessages, 1) != 0; }
    uint16_t ChatColour(int slot) const;
};

// The mark of a friend who is a partner of the friends channel, and of one who is not.
extern const char* const PartnerMark;    // "“" (GBK A1B0)
extern const char* const NoPartnerMark;  // "__"

ChatOptions& TheChatOptions();
