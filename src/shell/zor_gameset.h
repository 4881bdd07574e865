#pragma once
// Tzor_GameSet, the client's options: the music and sound switches, the 95 numbered option bytes, the
// command bar's pages, the message window's colours, the child's resource filter and the lists that
// belong to the current character. One instance, made by the main window before any character is
// known; the game stage loads the character's values into it and shutdown saves them.
//
// Option n is Options[n], a view of the core record (base/client_options.h) that the layers below read.
// The numbers every subsystem uses:
//   0 sound effects; 1..13 chat channels 1..13 as sent to the server; 14 video tier; 15 memory tier;
//   16..28 the same channels in the channel window's order; 29..36 chat-send channels taking part in
//   channel cycling (37..58 kept, unread); 59 on-screen dialogue; 60..91 the special settings
//   (80 automatic reconnection, never kept in a file); 92..94 unused.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "base/client_options.h"
#include "base/hook.h"

class Tzor_GameSet {
public:
    static constexpr int OptionCount = ClientOptions::Count;
    static constexpr int PageCount = 9;
    static constexpr int PageSize = 8;
    static constexpr int NoteColorCount = 30;
    static constexpr int KeepFlagCount = 600;
    static constexpr size_t ShortcutStorageSize = 50 * 8 * 10;

    // The creation state: page 1 of both bars, every command entry empty, everything else 0 (the option
    // bytes too: there is one record of them, so a second instance shares it and resets it).
    Tzor_GameSet();
    ~Tzor_GameSet();
    Tzor_GameSet(const Tzor_GameSet&) = delete;
    Tzor_GameSet& operator=(const Tzor_GameSet&) = delete;

    // ---- fields, in the order the object keeps them ----
    uint8_t MusicOn = 0;
    std::array<uint8_t, OptionCount>& Options = TheClientOptions().values;
    std::vector<std::string> BlockList;     // blocked player ids as decimal texts
    std::vector<std::string> FriendNames;
    std::vector<std::string> FriendGroups;  // same line as the name
    std::vector<std::string> FriendValues;  // a player id in decimal, or "0"
    std::array<std::array<int16_t, PageSize>, PageCount> CommandPages{};  // -1 is an empty entry
    std::vector<uint8_t> ShortcutStorage;   // laid out by the own character's shortcut functions
    std::array<uint16_t, NoteColorCount> NoteColors{};
    uint16_t CommandPage = 1;
    uint16_t ShortcutPage = 1;
    std::vector<std::string> DeathNotes;    // oldest first
    std::vector<std::string> KillNotes;     // oldest first
    std::string LastChatText;
    uint8_t ChatRepeatCount = 0;
    std::array<uint8_t, KeepFlagCount> ResourceKeepFlags{};  // 4 x 50, then 4 x 100; 1 keep
    std::vector<uint16_t> DiscardList;
    std::vector<std::string> BkList;        // loaded and saved back as it is

    // Checked access by option number: RangeError outside 0..94.
    uint8_t Option(int n) const;
    void SetOption(int n, uint8_t value);

    // The arrow keys scroll the map; a click on a player makes it the private-talk partner.
    bool arrowKeysScrollMap = true;
    bool clickChoosesTalkPartner = false;

    // Option 80 follows, on load, whether the player has given the stage controller a reconnection
    // password this run (the password itself never reaches this object); friend names read from the
    // files pass through the controller's masking of forbidden name characters.
    // Where the files of a client without the prlfile folder live; empty means the current folder.
    std::filesystem::path workFolder;

    // ---- operations ----
    void SetMusicOn(uint8_t on);
    void SetSoundOn(uint8_t on);
    void SetDefaults();
    // The channel switches (type 42) and the special options (type 36).
    void SendOptions();
    void RebuildDiscardList();
    // Whether an item may not go into storage, a donation or the child's bag.
    bool IsRestrictedItem(bool classTest, uint16_t item);
    // Appends the purchasable goods of the item table, in table order.
    void CollectPurchaseGoods(std::vector<uint16_t>& list) const;

    // The per-character files (charfiles.cpp). The gn3 path is the one Gn3PathFor gives; the id names
    // the other files. Loading empties the per-character lists first; a damaged file ends the loading
    // quietly at that point.
    void LoadFromFile(const std::filesystem::path& gn3Path, int32_t ownId);
    // Each file is replaced whole or left as it was. Raises InOutError when the option file cannot be
    // written.
    void SaveToFile(const std::filesystem::path& gn3Path, int32_t ownId);
    void LoadBlockList(int32_t ownId);
    void LoadFriendList(int32_t ownId);

    // The option file's path: in prlfile under the data root when that folder exists, else in the
    // working folder.
    std::filesystem::path Gn3PathFor(int32_t ownId) const;
    // Shutdown's save: creates prlfile (moving the two old list files into it) on the first run of this
    // client version, then saves. Returns false, with the path and the reason in `error`, when the folder
    // cannot be made (nothing is written then) or a file cannot be written (that file and the ones after
    // it keep their old contents).
    bool SaveCharacterFiles(int32_t ownId, std::string* error = nullptr);

    std::filesystem::path WorkFolder() const;

    // --- number lottery draw animation ---
    // 1 shows a number-lottery draw as an animation, 0 broadcasts its result at once.
    uint8_t LottoDrawAnimation = 1;

private:
    void ApplyOptionRecord(std::string_view record);
    void ApplyChatChannel(uint8_t channel);
    void ShowCommandPage(int page);
};

// The caption of a chat-send channel's button (0..8); empty for 7 and anything above 8.
std::string ChatChannelCaption(uint8_t channel);
