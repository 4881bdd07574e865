// The character record's identity (read through its directory record), its reach for tools and items,
// its worn items and the timed marks other parts start on it.
#include <algorithm>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "player/zor_role.h"
#include "world/name_chars.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Both ends of a range count as inside it, and the limit is a square, so that distances compare
// without a root: 3600 stands for 60 pixels, 6400 for 80, 22500 for 150, 25600 for 160 and 32400
// for 180.
struct RecordReachRange {
    uint16_t first, last;
    int32_t limit;  // squared pixels
};

// The reach of the usable items, by item number.
constexpr RecordReachRange ItemReach[] = {
    {41003, 41003, 25600}, {41006, 41006, 25600}, {41027, 41027, 25600}, {41262, 41268, 25600},
    {42001, 42003, 25600}, {42115, 42116, 25600}, {45411, 45411, 25600}, {45431, 45431, 25600},
};

// The reach of the work tools and the seeds, by item number.
constexpr RecordReachRange ToolReach[] = {
    {16121, 16125, 3600}, {44201, 44205, 3600}, {44211, 44211, 3600}, {44218, 44222, 3600}, {44226, 44229, 3600},
    {44231, 44231, 3600}, {45014, 45014, 3600}, {45026, 45026, 3600}, {45036, 45036, 3600}, {45040, 45040, 3600},
    {45214, 45214, 3600}, {45269, 45269, 3600}, {45321, 45321, 3600}, {45408, 45408, 3600}, {45428, 45428, 3600},
    {55001, 55003, 3600}, {55028, 55048, 3600}, {59601, 59630, 3600}, {59634, 59663, 3600}, {59667, 59696, 3600},
    {45001, 45001, 22500}, {45018, 45018, 22500}, {45033, 45033, 22500}, {45037, 45037, 22500},
    {45002, 45002, 32400}, {45405, 45405, 32400}, {45425, 45425, 32400},
    {45007, 45007, 6400}, {45010, 45010, 6400}, {45021, 45021, 6400}, {45023, 45023, 6400}, {45034, 45035, 6400},
    {45038, 45039, 6400}, {45401, 45401, 6400}, {45403, 45403, 6400}, {45421, 45421, 6400}, {45423, 45423, 6400},
};

// The reach of the compose items.
constexpr RecordReachRange ComposeReach[] = {
    {45003, 45004, 25600}, {45009, 45009, 25600}, {45012, 45013, 25600}, {45019, 45019, 25600},
    {45022, 45022, 25600}, {45025, 45025, 25600},
};

// The first range that holds the item decides, so ranges in one table must not overlap with
// different limits. Item 41265 falls in 41262..41268 and gives 25600; an item in no range gives 0,
// which RecordWithin takes as out of reach.
template <size_t N> int32_t RecordReachLimit(const RecordReachRange (&table)[N], uint16_t item) {
    for (const RecordReachRange& r : table)
        if (item >= r.first && item <= r.last) return r.limit;
    return 0;
}

// The squared distance from the character's screen point to (sx, sy); `upTo` lets the limit itself in.
bool RecordWithin(const Tzor_Man& man, int32_t limit, int32_t sx, int32_t sy, bool upTo = false) {
    // This has to come before the distance test: with `upTo` set, a point exactly on the character
    // has distance 0, and 0 <= 0 would let an unlisted item through.
    if (limit == 0) return false;
    const auto* map = find<Tzor_MapCtrl>();
    // The character stands in map coordinates, so the view's corner is taken off to bring it to
    // the screen; without a map the corner counts as 0. Widening to 64 bits first keeps the
    // differences and their squares from overflowing.
    const int64_t dx = int64_t(sx) - (int64_t(man.x) - (map ? map->viewX : 0));
    const int64_t dy = int64_t(sy) - (int64_t(man.y) - (map ? map->viewY : 0));
    const int64_t d2 = dx * dx + dy * dy;
    // With a limit of 3600, a point 60 pixels to the side gives exactly 3600: reached when `upTo`
    // is set, missed when it is not.
    return upTo ? d2 <= limit : d2 < limit;
}

// Equipment slot kinds 1, 3 and 6 are worn items 1..3; -1 for the others.
int32_t RecordWornIndex(uint8_t kind) { return kind == 1 ? 0 : kind == 3 ? 1 : kind == 6 ? 2 : -1; }

}  // namespace

// The name is looked up afresh on each call and returned as a copy, so it stays valid if the
// record changes or goes. A character without a record has an empty name.
std::string Tzor_Man::GetName() const {
    const Tzor_Player* record = Player();
    return record ? record->name : std::string();
}

std::string Tzor_Man::GetNickname() const {
    const Tzor_Player* record = Player();
    return record ? record->nickname : std::string();
}

// Without a directory record the text is dropped silently. It is stored as given, without the
// CleanName pass that the entry readers apply.
void Tzor_Man::SetName(std::string_view text) {
    if (Tzor_Player* record = Player()) record->SetName(text);
}

uint8_t Tzor_Man::GetFace() const {
    const Tzor_Player* record = Player();
    return record ? record->face : 0;
}

uint8_t Tzor_Man::GetFigure() const {
    const Tzor_Player* record = Player();
    return record ? record->figure : 0;
}

// Works on a copy, so the stored name keeps its bytes. Only the first and last characters can be
// altered, and each replacement has the length of what it replaces.
std::string Tzor_Man::GetDisplayName() const {
    std::string out = GetName();
    for (size_t i = 0; i < out.size();) {
        const auto lead = static_cast<uint8_t>(out[i]);
        if (lead >= 0x80) {
            if (i + 1 >= out.size()) break;  // a lone lead byte at the end is shown as it stands
            // A two-byte character is the last one when i + 2 reaches the end; in a six-byte name
            // of three such characters, those at 0 and 4 are tested and the one at 2 is left
            // alone.
            if ((i == 0 || i + 2 == out.size()) && IsMaskedDisplayChar(lead, static_cast<uint8_t>(out[i + 1]))) {
                out[i] = static_cast<char>(0xA1);
                out[i + 1] = static_cast<char>(0xB7);
            }
            // Stepping over both bytes keeps the second one from being read as the start of a
            // character.
            i += 2;
            continue;
        }
        // A space or zero byte at either end becomes a line break while inner ones stay: in the
        // five bytes " A B " positions 0 and 4 change and position 2 does not.
        if ((i == 0 || i + 1 == out.size()) && (lead == 0 || lead == ' ')) out[i] = '\n';
        ++i;
    }
    // The server name goes in front only after the loop, so that the end tests above see the ends
    // of the name itself.
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    if (h.crossServer && h.crossServer())
        return (h.shortenName ? h.shortenName(homeServer) : homeServer) + " " + out;
    return out;
}

// The limit itself is outside here, unlike in the two tests below: item 41003 reaches a point 159
// pixels away but not one 160 away.
bool Tzor_Man::InItemReach(uint16_t item, int32_t sx, int32_t sy) const {
    return RecordWithin(*this, RecordReachLimit(ItemReach, item), sx, sy);
}

// The tool is the one the role holds at the moment of the call. Without a role it is 0, which no
// range lists, so nothing is in reach.
bool Tzor_Man::InToolReach(int32_t sx, int32_t sy) const {
    const auto* role = find<Tzor_Role>();
    const auto tool = static_cast<uint16_t>(role ? role->workTool : 0);
    return RecordWithin(*this, RecordReachLimit(ToolReach, tool), sx, sy, true);
}

bool Tzor_Man::InComposeReach(int32_t sx, int32_t sy) const {
    const auto* role = find<Tzor_Role>();
    const auto item = static_cast<uint16_t>(role ? role->combineItem : 0);
    return RecordWithin(*this, RecordReachLimit(ComposeReach, item), sx, sy, true);
}

int32_t Tzor_Man::GetBattleValue() const {
    const auto* men = find<Tzor_ManManager>();
    // The own character is told by comparing pointers, and its value comes from the role rather
    // than its directory record. If the role is absent, even the own character falls back to the
    // record.
    if (const auto* role = find<Tzor_Role>(); role && men && men->OwnCharacter() == this)
        return static_cast<int32_t>(role->Attr(23));  // the own maximum life
    const Tzor_Player* record = Player();
    return record ? record->battleValue : 0;
}

void Tzor_Man::SetWornItem(uint8_t kind, uint16_t item, uint16_t value, uint8_t byte) {
    const int32_t at = RecordWornIndex(kind);
    if (at < 0) return;
    // The hook runs before the fields are written, so a listener that looks at the character still
    // finds the previous item there. The last argument is 0 for an item put on and 1 for one taken
    // off.
    if (const auto& told = Tzor_ManManager::Hooks().wornItemChanged) told(item, value, byte, 0);
    // Items above 32767 turn negative in this signed field: 45001 is kept as -20535. ClearWornItem
    // casts back to uint16_t to get 45001 again.
    looks[static_cast<size_t>(at)] = static_cast<int16_t>(item);
    wornValues[static_cast<size_t>(at)] = value;
    wornBytes[static_cast<size_t>(at)] = byte;
}

void Tzor_Man::ClearWornItem(uint8_t kind) {
    const int32_t at = RecordWornIndex(kind);
    if (at < 0) return;
    const auto i = static_cast<size_t>(at);
    // Must run before the zeroing below, since the hook is given the item, value and byte being
    // taken off. It is called for an already empty slot too, with zeros.
    if (const auto& told = Tzor_ManManager::Hooks().wornItemChanged)
        told(static_cast<uint16_t>(looks[i]), wornValues[i], wornBytes[i], 1);
    looks[i] = 0;
    wornValues[i] = 0;
    wornBytes[i] = 0;
}

// Empties everything at once without calling wornItemChanged, so a listener hears nothing of it.
void Tzor_Man::ClearWornItems() {
    looks = {};
    wornValues = {};
    wornBytes = {};
}

void Tzor_Man::ShowFightMark() {
    fightMarkShown = 1;
    fightMarkStart = FrameTick;
    const auto* cache = find<Tzor_CachePicDB>();
    // A missing picture database gives picture -1, though the mark is still flagged as shown with
    // its start time.
    fightMarkPicture = cache ? cache->FindPic("FGT002") : -1;
}

void Tzor_Man::StartItemEffect(uint16_t item) {
    struct Effect {
        uint16_t item;
        int32_t id, dx, dy;
    };
    static constexpr Effect Effects[] = {
        {40304, 900001, -5, -40}, {40305, 900004, -1, -35}, {40306, 900005, 0, -40}, {58509, 900011, 0, -40},
        {58510, 900012, 0, -40},  {58511, 900013, 0, -40},  {58512, 900014, 0, -40},
    };
    // An item outside the table leaves the present overlay as it is. Item 40304 starts effect
    // 900001 at offset (-5, -40) with a duration of 45000 from the current frame tick.
    for (const Effect& e : Effects)
        if (e.item == item) return SetOverlayEffect(e.dx, e.dy, e.id, 0, FrameTick, 45000);
}

// There is one overlay per character, so a new effect replaces a running one completely, start
// time included.
void Tzor_Man::SetOverlayEffect(int32_t offsetX, int32_t offsetY, int32_t effectId, uint8_t kind, uint32_t start,
                                uint32_t duration) {
    overlayShown = 1;
    overlayOffsetX = offsetX;
    overlayOffsetY = offsetY;
    overlayId = effectId;
    overlayKind = kind;
    overlayStart = start;
    overlayDuration = duration;
}
