#pragma once
// The control panel at the bottom of the game screen: the chat-send channel button, the eight command
// buttons, the panel's height, shortcut-rows and layout states and the six system buttons. The options
// set these when a character's values are loaded and read them back when they are saved.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "hud/picture_numbers.h"
#include "base/hook.h"

#include "ui/zor_menu.h"
#include "player/battle_services.h"

class TB_Image;
class TDask_ItemNpc;
class Tzor_BirdButton;
class Tzor_Button;
class Tzor_DlgButton;
class Tzor_Editor;
class Tzor_Player;

// The own character's record in the player directory (sect, organisation and party come with it); null
// before the scene exists or while the directory has no record of it.
const Tzor_Player* OwnDirectoryRecord();

// A forbidden word of the word list in the text, as the chat input tests it (the worlds of bands 3 and 4
// lift the list).
bool ChatHasForbiddenWord(const std::string& text);

// The shark race's menu or its small menu is open: the shortcut bar's clicks and drops and the panel's
// system buttons do nothing meanwhile.
bool SharkRaceMenusOpen();

// One of the panel's six system buttons: an on/off state and the time it last changed.
class Tzor_SysButton {
public:
    void Toggle();

    uint8_t state = 0;
    uint32_t changedAt = 0;
};

// A command button: shows one command code (group x 1000 + number); -1 leaves it empty.
class Tzor_TagButton {
public:
    // Group 8 shares the pictures of group 6; a code of -1 or without a picture leaves the button empty.
    void SetCommandCode(int32_t code) { SetCommand(code); }
    void SetCommand(int32_t code);
    // A command dropped from the command panel: the number, filled; the picture stays as the drop set it.
    void AssignCommand(int32_t code);
    // The command's name by the command panel's tables; empty while empty or dragging.
    std::string HintText() const;
    // The hint box's width: 8 pixels a byte and 4 of margin.
    int32_t HintWidth() const { return 8 * static_cast<int32_t>(HintText().size()) + 4; }

    int32_t commandCode = -1;
    int32_t picture = -1;
    bool empty = true;
    bool enabled = true;
    bool dragging = false;
};

// What the panel shows of the stage and the main window; start-up wires these. Unset ones show no clock.
// The icon hints, the bars, the statuses and titles, the position, the game calendar and a game master's
// map lines it reads itself from the role, the scene, the character list and the battle door.
struct PanelValues {
    struct Bar {
        int64_t current = 0, maximum = 0;
    };
    Hook<std::string()> inputMethodName{"PanelValues.inputMethodName"};
    // A listed game master in game-master mode sees the map number and the loaded scene's name.
    Hook<bool()> listedGameMaster{"PanelValues.listedGameMaster"};
};

// The scene's game clock: month 0..11, day 0..29, hour 0..11, ke 0..7 (the server's value and one ke for
// every 75 s since it was taken), and its year index; all 0 without a scene.
std::array<int32_t, 4> PanelGameClock();
int32_t PanelGameYear();

class Tzor_ControlForm : public Tzor_Form {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_ControlForm>(*this); }
    static constexpr uint32_t ChatPaceMs = 2000;
    static constexpr size_t HistorySize = 20;
    static constexpr int32_t ChatMaxLength = 84;

    Tzor_ControlForm();
    ~Tzor_ControlForm() override;

    // ---- the chat input ----
    // Enter in the chat editor: the chat rules, the request of the channel, the echo, the history.
    void SendChat();
    void HistoryBack();
    void HistoryForward();
    // The channel button's index (0..8) and caption; the editor gets the focus; channel 1 outside the
    // hand-over mode focuses the partner dialog's input.
    void SelectChannel(int32_t index);
    // As SelectChannel without the partner dialog; an index above 6 becomes 0.
    void SetChannelQuiet(int32_t index);
    void SetTalkTargetByName(uint8_t flag, const std::string& name);
    // The caption of a channel index in the current connection mode.
    static std::string ChannelCaption(int32_t index);

    // The panel's replay button for the mail pigeon.
    void ReplayPigeon();

    Tzor_Editor* editor = nullptr;
    Tzor_DlgButton* channelButton = nullptr;
    Tzor_BirdButton* pigeon = nullptr;
    uint32_t lastSend = 0;
    std::array<std::string, HistorySize> history;
    size_t historyIndex = 0;
    // The process-wide mute flags (message 140): talk at all, and on the public channels.
    bool talkAllowed = true;
    bool publicTalkAllowed = true;

    // ---- layout and status display ----
    static PanelValues panelValues;
    // Flips the height state (0 tall, 1 short); the toggle moves to the panel's new top.
    void TogglePanelHeight();
    // Flips the shortcut-rows state (1 hidden); the rows toggle moves and the rows hide or show.
    void ToggleShortcutRows();
    // Layout state + 1: states 1 and 2 hide the second message window, 3 shows it again as state 0.
    void CyclePanelLayout();
    // The layout and replay buttons sit on the second message window's top edge and follow its drag.
    void FollowSecondWindow(int32_t secondTop);
    // The visible part of a bar L long: full when current reaches a non-zero maximum.
    static int32_t BarFill(int64_t current, int64_t maximum, int32_t length);
    // " 1234,   56": each number right-aligned in five columns.
    static std::string PositionText(int32_t x, int32_t y);
    // " 3月  7日 子时 4刻" from month, day, hour and ke indexes.
    static std::string CalendarText(int32_t month, int32_t day, int32_t hour, int32_t ke);
    // The names of the statuses in force, the two titles and the pregnancy mark; "无" when none.
    static std::string GetStatusText();
    // The four bars in force: the role's, or the battle's in battles of kind 11, 13 and 15.
    static std::array<PanelValues::Bar, 4> VitalBars();
    // "精 12/30" and the like: the text a bar shows while Ctrl is held or the pointer rests on it.
    static std::string VitalText(int32_t bar, const PanelValues::Bar& value);
    // The hint of status icon 0..6.
    static std::string StatusIconHint(int32_t icon);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Button* heightButton = nullptr;
    Tzor_Button* rowsButton = nullptr;
    Tzor_Button* layoutButton = nullptr;
    Tzor_Button* replayButton = nullptr;
    Tzor_Button* channelListButton = nullptr;
    // Command-row back and forward, item-row back and forward.
    std::array<Tzor_Button*, 4> pageButtons{};
    // The page-number picture below the chat line; it takes no action.
    TB_Image* pageNumberImage = nullptr;
    std::string mapCaption;

private:
    // The pictures drawn every frame, by name.
    PictureNumbers pictureNumbers_;
    void BuildLayoutControls();
    void PlaceLayoutButtons();
    void PlaceShortcutRows();
    // The second message window's top, where the clock and the buttons sit in layout state 0.
    int32_t SecondWindowTop() const;
    // The hints and values the update writes over the panel's children.
    void DrawPageHints(int32_t px, int32_t py);
    void DrawClockHint(int32_t px, int32_t py);
    void DrawStatusHint(int32_t px, int32_t py);
    void DrawVitalValues(int32_t px, int32_t py);

public:
    // The chat-send channel (0..8) and the caption its button shows.
    void SetChatChannel(uint8_t channel, std::string caption);

    // The text with every listed forbidden word found in searchText cut out (at the same place in both,
    // up to 101 times a word); the text unchanged when it holds no forbidden word.
    static std::string FilterDirtyWords(const std::string& text, const std::string& upperText);

    uint8_t chatChannel = 2;
    uint16_t skillCapacity = 16;          // martial arts the player may hold (16 until 50/70)
    std::array<uint8_t, 80> serverBlock{};
    std::string chatChannelCaption;
    std::array<Tzor_TagButton, 8> commandButtons;
    uint8_t heightState = 0;
    uint8_t shortcutRowsState = 0;
    uint8_t layoutState = 0;
    std::array<Tzor_SysButton, 6> sysButtons;
    // The scene timer (the tick scene 2,496 was entered, 0 = off) and the war value.
    uint32_t sceneTimer = 0;
    int32_t warValue = 0;
    // 1 or 2 keep the second message window hidden.
    uint8_t displayMode = 0;
    uint8_t channelMode = 0;
    void SetChannelMode(uint8_t mode) { channelMode = mode; }

    // ---- what the key and mouse routing reach ----
    // Slot 1..8 of the shortcut bar gets a left click (F1..F8); the entry it holds (1010 and 2024 act
    // whatever the state).
    virtual void ClickShortcutSlot(int32_t /*slot*/) {}
    int32_t ShortcutEntry(int32_t slot) const { return slot >= 1 && slot <= 8 ? shortcutEntries[slot - 1] : 0; }
    // Item shortcut 1..8 gets a right click at the pointer (Alt+1..8): its item is used
    // (hud/shortcut_use.cpp).
    virtual void RightClickItemShortcut(int32_t slot, int32_t x, int32_t y);
    // System button 1..5 gets a left click at the pointer (Ctrl+1..5): the press of button index
    // 0..4 (martial arts, character, bag, command panel, system menu), the press the buttons themselves
    // make.
    virtual void ClickSysButton(int32_t button, int32_t x, int32_t y);
    virtual void SetTalkTarget(int32_t playerId);
    // Hot-key (command) pages 1..9, stopping at the ends; each turn reloads the eight command buttons
    // from the stored page (shortcut_pages.cpp).
    void PrevHotKeyPage();
    void NextHotKeyPage();
    void ShowHotKeyPage();
    // Puts a command into the first empty command slot of the current page or a later one, turning the
    // row to that page; false when every page up to 9 is full.
    bool AddTagCommand(int32_t command);
    // A command button dropped: on nothing (-1) it empties, on another command button the two exchange,
    // on anything else (-2) nothing happens. The stored page follows the buttons.
    void DropTagButton(int32_t slot, int32_t target);
    // A command of the command panel dropped on command button `slot`: picture and number, stored too.
    void DropCommandOnSlot(int32_t slot, int32_t command, int32_t picture);
    // A left click on command button `slot`: the command panel runs its stored number; an empty button
    // does nothing, nor does any while the shark race's menus are open.
    void ClickTagButton(int32_t slot);
    // Item pages 1..shortcutPageCount, wrapping at the ends: save the live entries, turn, load.
    void PrevShortcutPage();
    void NextShortcutPage();
    // Page 1 goes to the first page holding an entry (1 when none), any other page to 1; the last page
    // likewise to the last filled page, any other to the last page.
    void FirstShortcutPage();
    void LastShortcutPage();
    void TurnShortcutPage(int32_t page);
    // An item shortcut dropped: on nothing (-1) the entry empties, on another item shortcut the two
    // entries exchange, on anything else (-2) nothing happens.
    void DropItemShortcut(int32_t slot, int32_t target);
    // An item shortcut dropped on a world object (a camp fire): an item of a fourth-bag-page kind is
    // offered to it for roasting and leaves the bar; any other item stays.
    void DropItemShortcutOnObject(int32_t slot, const TDask_ItemNpc& object);
    // The shortcut row's eight command slots and eight item images (zor_shortcutbar_view.cpp).
    void BuildShortcutBar();

    std::array<int32_t, 8> shortcutEntries{};
    int32_t hotKeyPage = 1;
    int32_t shortcutPage = 1;
    int32_t shortcutPageCount = 50;
    bool ctrlHeld = false;
    int32_t talkTarget = 0;
    // The panel's chat line (a one-line editor); null until the panel builds it.
    Tzor_GrBasic* chatEditor = nullptr;
    // --- battle marked cells (player/battle_services.h) ---
    // The cells the event messages mark for battles 211200, 1713300 and 211400.
    BattleMarkedCells battleMarkedCells;

    // --- scene event state (type 169) ---
    // What the event messages write for the panel's event display. The event side, running flag,
    // phase, state, stage, stage marks and the command panel's gate flags live in Tzor_ControlEvents,
    // where the NPC list reads them too.
    struct EventPair {
        uint8_t a = 0, b = 0, flag = 0;  // a = 0 and b = 0: free
        bool operator==(const EventPair&) const = default;
    };
    using EventPairList = std::array<EventPair, 15>;
    // An entry holding (a, b) gets flag 1, else the first free entry takes (a, b, 1); a full list
    // drops the pair.
    static void SetOrAddPair(EventPairList& list, uint8_t a, uint8_t b);
    // The first entry holding (a, b) becomes free.
    static void RemovePair(EventPairList& list, uint8_t a, uint8_t b);
    static void ClearPairs(EventPairList& list) { list.fill({}); }

    struct SkillSlot {
        int32_t skill = 0;  // 0: free
        uint16_t shortValue = 0;
        int32_t value = 0;
        std::string name;
    };
    // The banner of a boss action: the text shows for BannerSeconds from BannerStart.
    void ShowBanner(std::string text, uint32_t now);
    bool BannerShowing(uint32_t now) const {
        return !BannerText.empty() && BannerSeconds > 0 && now - BannerStart < uint32_t(BannerSeconds) * 1000u;
    }
    // The rank text of ScoreRank; empty when the panel has no text for it.
    std::string ScoreRankText() const {
        return ScoreRank < scoreRankTexts.size() ? scoreRankTexts[ScoreRank] : std::string();
    }

    std::array<uint8_t, 18> EventMarks{};
    uint16_t EventValue = 0;
    std::array<int32_t, 3> EventTotals{};
    uint8_t EventTier = 0;
    bool EventFlagA = false, EventFlagB = false;
    uint8_t PanelSwitch = 0;
    uint8_t NpcKills = 0;
    uint8_t ScoreRank = 0;  // an index into scoreRankTexts
    uint16_t Score = 0;
    // the pair game
    uint8_t GameMode = 0;
    uint8_t CountdownOff = 0;
    uint32_t CountdownStart = 0;
    int32_t CountdownValue = 0;
    uint8_t PictureSet = 0;  // 1..20
    EventPairList PairsA{}, PairsB{}, PairsC{}, PairsD{};
    // boss banner and marks
    std::string BannerText;
    int32_t BannerSeconds = 0;
    uint32_t BannerStart = 0;
    uint8_t BossMarkState = 0, BossMarkKind = 0;
    uint32_t BossMarkTime = 0, BossMarkStart = 0;
    std::array<uint32_t, 3> GameValues{};
    std::array<SkillSlot, 3> SkillSlots{};
    // The rank texts ScoreRank picks from; the event display fills them.
    static std::vector<std::string> scoreRankTexts;
    // --- battle flags of the panel (read by the battle's commands and figures) ---
    // While set, refusals without a text are silent and the war 211400 refuses every command.
    uint8_t battleEventFlag = 0;
    // Keeps the command bar of the war 211400.
    uint8_t warCommandFlag = 0;
    // The king aura: side 1 or 2 while it shows, and the millisecond tick it was set at.
    uint8_t kingAuraSide = 0;
    uint32_t kingAuraTick = 0;
    // --- the two combat switches (the server's answer sets them; the confirmation window toggles them) ---
    uint8_t reinforceSwitch = 0;  // reinforce in battle
    uint8_t activeSwitch = 0;     // the active action state
    // --- the stored request string NPC service 223 queues unchanged ---
    std::string storedRequest;
};
