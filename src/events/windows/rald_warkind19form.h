#pragma once
// The war-mode window, shown in the war scenes and freed outside them. In battle mode 19 it is the heads-up
// window the battle reads: the hero panel with its selection, the skill slots, the item slot waiting to be
// used, the panel's map command, and its own chat line.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Editor;
class Tzor_DlgButton;

class Trald_Warkind_19_Form : public Tzor_Form {
public:
    static constexpr int32_t PlayerEntries = 7;
    static constexpr int32_t SkillSlots = 5;
    static constexpr int32_t Heroes = 14;

    struct SelectedHero {
        uint8_t kind = 0;  // the hero index 1..14, 0 none
        int32_t actionNumber = 0;
        std::array<uint16_t, 4> skills{};
    };
    struct SkillSlot {
        uint8_t kind = 0;  // 2: a skill with a cool-down
        uint16_t coolDown = 0;  // seconds
        uint32_t lastUse = 0;   // milliseconds on the frame clock
    };
    struct MapCommand {
        int32_t x = 0, y = 0;
        int32_t action = 0;  // the action number div 100
    };

    Trald_Warkind_19_Form();
    ~Trald_Warkind_19_Form() override;
    // Its one maker: the window in its global, made and registered (when a window manager exists) when
    // missing. The war scenes and the team battle's start both show it.
    static Trald_Warkind_19_Form& Open();

    uint8_t state = 0;
    SelectedHero selectedHero;
    uint8_t selectedSkillSlot = 0;  // 1..5; any other value selects nothing
    std::array<SkillSlot, SkillSlots> skillSlots{};
    uint8_t ownHeroIndex = 0;    // 1..14
    uint8_t heroPanelState = 0;  // 0 closed
    bool mapClicked = false;
    MapCommand mapCommand;
    uint8_t commandFlag = 0;
    bool hidden = false;  // suppresses the battle screen's range tiles
    std::array<int32_t, PlayerEntries> players{};  // player ids, 0 empty
    uint16_t lastCommandKey = 0;
    int32_t talkTarget = 0;
    uint8_t chatChannel = 0;
    Tzor_Editor* chatLine = nullptr;
    Tzor_DlgButton* channelButton = nullptr;

    // The skill slot 1..5; null for any other.
    const SkillSlot* SkillSlotAt(int32_t slot) const;
    // The selected skill slot's record; null while none is selected.
    const SkillSlot* SelectedSkillSlot() const { return SkillSlotAt(selectedSkillSlot); }
    // Sets the own hero; an index outside 1..14 is refused (false) and changes nothing.
    bool SetOwnHero(int32_t hero);
    // One of the seven player entries holds the id (ids of 0 or below hold nothing).
    bool HasPlayer(int32_t id) const;
    // Sets player entry 0..6; refused outside the entries.
    bool SetPlayer(int32_t entry, int32_t id);
    bool SelectingOwnHero() const { return ownHeroIndex != 0 && selectedHero.kind == ownHeroIndex; }

    // The hero panel selects the own hero again and forgets the chosen skill and map click.
    void ResetOwnSelection();
    // The player becomes the private talk target, logged as a chat line; an unknown id changes nothing.
    void SetTalkTarget(int32_t playerId);
    // flag 0 does nothing; a name not in the game gives a notice.
    void SetTalkTargetByName(uint8_t flag, const std::string& name);
    // The chat channel 0..6 (others fall back to 0); the chat line takes the focus.
    void SelectChannel(int32_t index);
    // A command key of battle mode 19 (A, B, D, F, G, I, O, S, W).
    void CommandKey(uint16_t key);
    // A click inside the hero panel's map in state 3: the map command for the selected action.
    void MapClick(int32_t x, int32_t y, int32_t actionNumber);
};
