/*
 * Keeps the player's options, command pages, note colours and item filter, and passes changes on
 * to the sound, scene and control panel objects and to the server. Those objects are looked up at
 * each use, and where find gives none the value is still stored here. The Options array is the
 * shared state: the setters and SetDefaults write it, SendOptions turns part of it into code and
 * state bytes. The item tables at the top drive RebuildDiscardList and CollectPurchaseGoods, and
 * their order matters for the first of these.
 */
#include "base/notices.h"
#include "shell/zor_gameset.h"

#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_controlform.h"
#include "media/b_musicctrl.h"
#include "media/sernsound.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/consttexts.h"
#include "world/zor_scene.h"

namespace {

// The defaults of options 16..28 (the channel window's order).
constexpr std::array<uint8_t, 13> WindowChannelDefaults = {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1};

// The defaults of options 60..91; option 80 (index 20) is never touched by the default set.
constexpr std::array<uint8_t, 32> SpecialDefaults = {
    1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,  // 60..75
    1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1,  // 76..91
};
// SetDefaults skips this option, so the player's choice survives a return to the defaults;
// OtherDatBytes stores it as the second byte of Other.dat.
constexpr int ReconnectOption = 80;

constexpr std::array<int16_t, 8> DefaultPage1 = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
// Fills just the first three slots of page 2; the rest stay at -1, the code SetDefaults and the
// constructor put in every slot beforehand.
constexpr std::array<int16_t, 3> DefaultPage2Start = {3002, 2000, 2007};
constexpr std::array<uint16_t, 9> DefaultNoteColors = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04,
                                                       0xF01F, 0xF800, 0xFFE0, 0xF816};

// (code, option) of the special options, in the order they are sent.
constexpr std::array<std::pair<uint8_t, uint8_t>, 12> SpecialCodes = {{
    {7, 60}, {6, 61}, {3, 62}, {4, 63}, {8, 68}, {10, 75}, {11, 76}, {12, 78}, {13, 79}, {14, 81}, {15, 85}, {16, 67},
}};

// Both ends belong to the range; a single item is written with first equal to last.
struct ItemRange {
    uint16_t first, last;
};

// The child's resource filter: the items behind the flags of each group, flag 1 first. The 50-flag
// groups come first in ResourceKeepFlags, then the 100-flag groups.
constexpr ItemRange FilterGroup1[] = {{44151, 44156}, {44169, 44169}};
// Flags are handed out by position, so the unsorted order counts: 44001..44007 take flags 50..56,
// 44023 takes 57, 44026 takes 58, 44022 takes 59 and 44035 takes 60. Sorting the ranges or
// inserting one in the middle would tie the later flags to other items.
constexpr ItemRange FilterGroup2[] = {{44001, 44007}, {44023, 44023}, {44026, 44026}, {44022, 44022}, {44035, 44035}};
constexpr ItemRange FilterGroup3[] = {{44206, 44210}, {44212, 44217}, {44223, 44225}, {44230, 44230}, {55701, 55717}};
constexpr ItemRange FilterGroup4[] = {{44051, 44067}, {58249, 58249}, {28197, 28198}, {40937, 40939}};
constexpr ItemRange FilterGroup5[] = {{61724, 61744}};
constexpr ItemRange FilterGroup6[] = {{61745, 61765}};
constexpr ItemRange FilterGroup7[] = {{59601, 59607}, {59634, 59640}, {59667, 59673}};
constexpr ItemRange FilterGroup8[] = {{59501, 59507}};

// One block of ResourceKeepFlags and the ranges it covers. A group may use fewer flags than its
// block holds: the third has 32 items and uses 100..131 of 100..149. It must not grow past the
// next group's firstFlag, or two items would share a flag.
struct FilterGroup {
    size_t firstFlag;
    const ItemRange* ranges;
    size_t count;
};
// Takes the range count from the array's type, so a range added to a group is counted without a
// second edit.
template <size_t N> constexpr FilterGroup Group(size_t firstFlag, const ItemRange (&r)[N]) { return {firstFlag, r, N}; }
constexpr FilterGroup FilterGroups[] = {
    Group(0, FilterGroup1),   Group(50, FilterGroup2),  Group(100, FilterGroup3), Group(150, FilterGroup4),
    Group(200, FilterGroup5), Group(300, FilterGroup6), Group(400, FilterGroup7), Group(500, FilterGroup8),
};


constexpr ItemRange PurchaseGoods[] = {
    {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041},
    {13015, 13016}, {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024},
    {18001, 18004}, {22002, 22004}, {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001},
    {23022, 23022}, {24001, 24001}, {25001, 25001}, {25007, 25007}, {25012, 25012}, {25017, 25019},
    {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010}, {27024, 27024}, {27036, 27036},
    {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024}, {28026, 28027},
    {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
    {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002},
    {34001, 34003}, {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007},
    {44013, 44014}, {44020, 44021}, {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209},
    {44211, 44212}, {44218, 44220}, {44226, 44226}, {44228, 44228}, {44231, 44231}, {44252, 44267},
    {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328}, {44330, 44330}, {45001, 45007},
    {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003}, {55028, 55048},
};

template <size_t N> bool InRanges(const ItemRange (&ranges)[N], uint16_t item) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [item](const ItemRange& r) { return item >= r.first && item <= r.last; });
}

// Guards the option numbers that come from callers; code in this class that indexes Options with
// fixed numbers goes without it.
void CheckOptionNumber(int n) {
    if (n < 0 || n >= Tzor_GameSet::OptionCount) throw RangeError();
}

}  // namespace

std::string ChatChannelCaption(uint8_t channel) {
    // Channels 0..6 are named by the channel-name table; 8 has its own caption, 7 and the rest none.
    if (channel <= 6) return ChatChannelNames[channel];
    if (channel == 8) return "天外飞仙"_gbk;
    return {};
}

// A new object has every option off and empty command pages; the default set comes only with
// SetDefaults.
Tzor_GameSet::Tzor_GameSet() : ShortcutStorage(ShortcutStorageSize, 0) {
    Options.fill(0);
    for (auto& page : CommandPages) page.fill(-1);
}

// The options go with the object: what reads them afterwards finds every option off.
Tzor_GameSet::~Tzor_GameSet() {
    Options.fill(0);
    forget<Tzor_GameSet>(this);
}

uint8_t Tzor_GameSet::Option(int n) const {
    CheckOptionNumber(n);
    return Options[static_cast<size_t>(n)];
}

void Tzor_GameSet::SetOption(int n, uint8_t value) {
    CheckOptionNumber(n);
    Options[static_cast<size_t>(n)] = value;
}

// The sound form offers only a toggle, so it is called just when its state differs from the wanted
// one; on != 0 makes a value such as 2 compare as on. PlayChosenMusic runs for off as well, with
// kind 0 when there is no scene.
void Tzor_GameSet::SetMusicOn(uint8_t on) {
    MusicOn = on;
    if (TsoundForm* sound = find<TsoundForm>(); sound && sound->MusicOn() != (on != 0)) sound->ToggleMusic();
    int32_t kind = 0;
    if (Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>()) {
        kind = scene->GetMusicKind();
        scene->currentMusicKind = kind;
    }
    PlayChosenMusic(kind);
}

// Option 0 is the sound switch and is stored even without a sound form. As with the music, the
// form is toggled only when its state differs.
void Tzor_GameSet::SetSoundOn(uint8_t on) {
    Options[0] = on;
    if (TsoundForm* sound = find<TsoundForm>(); sound && sound->EffectsOn() != (on != 0)) sound->ToggleEffects();
}

// Pages count from 1. The range is checked before the panel is looked up, so a wrong page raises
// RangeError even when no panel exists.
void Tzor_GameSet::ShowCommandPage(int page) {
    if (page < 1 || page > PageCount) throw RangeError();
    Tzor_ControlForm* panel = find<Tzor_ControlForm>();
    if (!panel) return;
    for (int i = 0; i < PageSize; ++i)
        panel->commandButtons[static_cast<size_t>(i)].SetCommandCode(CommandPages[static_cast<size_t>(page - 1)][static_cast<size_t>(i)]);
}

// Goes through the setters for music and sound so that the sound form follows, and writes the
// other options directly. Nothing in this method assigns options 14, 15 and 59. It sends nothing
// to the server; that is left to SendOptions.
void Tzor_GameSet::SetDefaults() {
    SetMusicOn(0);
    SetSoundOn(0);
    std::copy(WindowChannelDefaults.begin(), WindowChannelDefaults.end(), Options.begin() + 16);
    // Options 1..13 are the channel switches SendOptions reads; 8 and 10 start off.
    for (int c = 1; c <= 13; ++c) Options[static_cast<size_t>(c)] = (c == 8 || c == 10) ? 0 : 1;
    for (auto& page : CommandPages) page.fill(-1);
    std::copy(DefaultPage1.begin(), DefaultPage1.end(), CommandPages[0].begin());
    std::copy(DefaultPage2Start.begin(), DefaultPage2Start.end(), CommandPages[1].begin());
    // Must follow the filling of the pages, because the panel's buttons receive the codes held at
    // this moment.
    ShowCommandPage(1);
    for (int n = 60; n <= 91; ++n)
        if (n != ReconnectOption) Options[static_cast<size_t>(n)] = SpecialDefaults[static_cast<size_t>(n - 60)];
    if (Tzor_ControlForm* panel = find<Tzor_ControlForm>()) panel->SetChatChannel(2, ChatChannelCaption(2));
    for (int n = 29; n <= 58; ++n) Options[static_cast<size_t>(n)] = 1;
    NoteColors.fill(0);
    std::copy(DefaultNoteColors.begin(), DefaultNoteColors.end(), NoteColors.begin());
}

// Builds two strings of byte pairs, code first and state second: 26 bytes for the 13 channels and
// 24 for the 12 special options. The two use different values for off: a channel sends 0, a
// special option 2.
void Tzor_GameSet::SendOptions() {
    std::string channels;
    for (uint8_t c = 1; c <= 13; ++c) {
        channels.push_back(static_cast<char>(c));
        // The server keeps channel 9 in a state of its own; only the channel window sends its real switch.
        channels.push_back(static_cast<char>(c == 9 ? 2 : (Options[c] ? 1 : 0)));
    }
    std::string special;
    for (auto [code, option] : SpecialCodes) {
        // With option 60 on the pair is 7, 1 and with it off 7, 2; for option 81, code 14, on
        // gives 14, 2 and off gives 14, 1.
        const bool on = Options[option] != 0;
        special.push_back(static_cast<char>(code));
        // Code 14 carries the switch the other way round.
        special.push_back(static_cast<char>(code == 14 ? (on ? 2 : 1) : (on ? 1 : 2)));
    }
    Tzor_MsgSender& sender = the<Tzor_MsgSender>();
    sender.SendChannelSwitches(channels);
    sender.SendSpecialOptions(special);
}

// Rebuilds the list from ResourceKeepFlags, so it has to run again after a flag changes. A flag of
// 0 puts its item on the list.
void Tzor_GameSet::RebuildDiscardList() {
    DiscardList.clear();
    for (const FilterGroup& g : FilterGroups) {
        // The flag number runs on across the ranges of a group and advances for kept items too: in
        // the first group 44151..44156 use flags 0..5 and 44169 uses 6.
        size_t flag = g.firstFlag;
        for (size_t r = 0; r < g.count; ++r)
            for (uint32_t item = g.ranges[r].first; item <= g.ranges[r].last; ++item, ++flag)
                if (ResourceKeepFlags[flag] == 0) DiscardList.push_back(static_cast<uint16_t>(item));
    }
}

// The leading :: reaches the free function; without it the method would call itself without end.
bool Tzor_GameSet::IsRestrictedItem(bool classTest, uint16_t item) { return ::IsRestrictedItem(classTest, item); }

// Appends to the caller's list without clearing it, in the order of the table's rows. An item must
// lie in one of the PurchaseGoods ranges and its row must have class 1 or 2.
void Tzor_GameSet::CollectPurchaseGoods(std::vector<uint16_t>& list) const {
    const Tzor_ItemTable& table = the<Tzor_ItemTable>();
    for (int32_t row = 0; row < ItemTableRows; ++row) {
        const uint16_t item = table.ItemNumberAt(row);
        // Item number 0 is skipped before the ranges are searched.
        if (item == 0 || !InRanges(PurchaseGoods, item)) continue;
        const uint8_t kind = table.ClassAt(row);
        if (kind == 1 || kind == 2) list.push_back(item);
    }
}
