// The role messages: the full record at game entry (30), the bag and stats refill (29), the stats
// refresh (159) and the attribute, status and skill lists (123, 114, 118).
#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/role_host.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

using Width = Tzor_Role::Width;

// One step of the stats block.
enum class Op : uint8_t {
    Attr,        // the code, read at its width
    Skip2,       // read and not stored
    Statuses,    // status values first..last
    Online,      // the 8-byte online record
    Offset2000,  // u16 stored minus 2000
    Equipped,    // the 15 equipped skills, codes 85..99
    Groups,      // the 15 skill groups, codes 100..129
    Skills,      // learnt-skill entries first..last
    Life,        // the 11 life skills, codes 190..211
    LastWord,    // u32 that must not be negative as i32
};

// For Attr and Offset2000, a is the attribute code. For Statuses and Skills, a and b are the first
// and last index, both included. The other steps leave them at 0.
struct Step {
    Op op;
    int16_t a = 0, b = 0;
};

constexpr Step Attr(int16_t code) { return {Op::Attr, code, 0}; }

// The stats block, field by field in its order (879 bytes).
constexpr Step StatsBlock[] = {
    Attr(21), Attr(22), Attr(23), Attr(24), Attr(25), Attr(26), Attr(27), Attr(28),
    Attr(30), Attr(31), Attr(32), Attr(33), Attr(34), Attr(35), Attr(36), Attr(37), Attr(40),
    Attr(41), Attr(42), Attr(43), Attr(44), Attr(45), Attr(46), Attr(47), Attr(48),
    Attr(50), Attr(51), Attr(52), {Op::Skip2}, Attr(54), Attr(55), Attr(56), Attr(57), Attr(58), Attr(60), Attr(61),
    {Op::Statuses, 0, 20}, {Op::Online}, Attr(64), Attr(65), Attr(66), Attr(67), Attr(68), {Op::Offset2000, 69},
    Attr(70), Attr(75), Attr(73), Attr(74), {Op::Offset2000, 80}, Attr(81), Attr(82), Attr(83), Attr(84),
    {Op::Equipped}, {Op::Groups}, Attr(170), Attr(171), Attr(172), Attr(173), Attr(175), Attr(180),
    {Op::Skills, 0, 15}, {Op::Life}, Attr(230), Attr(231), Attr(250), Attr(251),
    Attr(252), Attr(253), Attr(254), Attr(255), Attr(247), Attr(248), Attr(249), Attr(238), Attr(239), Attr(245),
    Attr(246), {Op::LastWord}, {Op::Skills, 16, 49}, {Op::Statuses, 21, 27},
};

// Widens to 64 bits so that each width keeps its own sign: the bytes FF FF give 65535 as U16 and
// -1 as I16. The end of the data is not tested here; the caller does that with Need before it
// stores the value.
int64_t ReadWidth(bytes::Cursor& in, Width w) {
    switch (w) {
        case Width::U8: return in.U8();
        case Width::U16: return in.U16();
        case Width::I16: return in.I16();
        case Width::I32: return in.I32();
        case Width::U32: return in.U32();
        case Width::None: break;
    }
    // Reached for a code without a width: how many bytes to take is then unknown, so the rest of
    // the block could not be read in step.
    throw RangeError();
}

// Fields read after the end give a RangeError at once: what was stored before stays.
void Need(const bytes::Cursor& in) { in.Require(); }

// The positions match the two counters in FillBag, which counts and reports each kind separately.
constexpr uint16_t LetterItems[] = {58137, 58119};

bool InRanges(uint16_t item, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
    for (auto [a, b] : ranges)
        if (item >= a && item <= b) return true;
    return false;
}

// The first slot below the length holding an item of the ranges, on the page.
const InventorySlot* FirstIn(const BagPage& page, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
    for (int32_t i = 0; i < page.length; ++i) {
        const InventorySlot& s = page.slots[static_cast<size_t>(i)];
        if (s.item != 0 && InRanges(s.item, ranges)) return &s;
    }
    return nullptr;
}

}  // namespace

// The first byte chooses how the 32 bits after it are read. FF FF FF FF gives 4294967295 with a
// nonzero flag and -1 with flag 0.
int64_t Tzor_Role::ReadTaggedValue(std::string_view five) {
    bytes::Cursor in(five);
    const uint8_t flag = in.U8();
    const uint32_t raw = in.U32();
    in.Require();
    return flag != 0 ? static_cast<int64_t>(raw) : static_cast<int64_t>(static_cast<int32_t>(raw));
}

// Walks the StatsBlock table, so the order of its rows is the wire order, and moving or dropping
// one shifts every field behind it. Fields are stored as they are read: a RangeError halfway
// leaves the earlier ones changed and skips the mirroring at the end.
void Tzor_Role::ReadStatsBlock(std::string_view block, bool setQi, bool fullExperience) {
    bytes::Cursor in(block);
    for (const Step& s : StatsBlock) {
        switch (s.op) {
            case Op::Attr: {
                const int64_t v = ReadWidth(in, WidthOf(s.a));
                Need(in);
                // Only the full record at game entry may carry more than INT32_MAX in code 43:
                // 3,000,000,000 is stored there but is a RangeError in a refresh.
                if (s.a == 43 && !fullExperience && v > INT32_MAX) throw RangeError();
                StoreAttr(s.a, v);
                break;
            }
            // No end test of its own; a block cut here is caught by the Need of the next field.
            case Op::Skip2: in.Skip(2); break;
            case Op::Statuses:
                // The block carries the 28 statuses in two parts, 0..20 here in the middle and
                // 21..27 at its very end.
                for (int32_t i = s.a; i <= s.b; ++i) {
                    const int16_t v = in.I16();
                    Need(in);
                    statuses[static_cast<size_t>(i)] = v;
                }
                break;
            case Op::Online: {
                std::string_view raw = in.Bytes(8);
                Need(in);
                std::copy(raw.begin(), raw.end(), onlineRecord.begin());
                break;
            }
            case Op::Offset2000: {
                // Sent unsigned with 2000 added, so that negative values fit: 2500 becomes 500 and
                // 1990 becomes -10.
                const int64_t v = static_cast<int64_t>(in.U16()) - 2000;
                Need(in);
                StoreAttr(s.a, v);
                break;
            }
            case Op::Equipped:
                for (int32_t g = 0; g < 15; ++g) {
                    const int64_t v = in.U16();
                    Need(in);
                    StoreAttr(85 + g, v);
                }
                break;
            case Op::Groups:
                for (int32_t g = 0; g < 15; ++g) {
                    // Level and proficiency are both read before the end test, so a cut block
                    // never stores one without the other. Group 14 lands in codes 128 and 129.
                    const int64_t level = in.U16();
                    const int64_t proficiency = in.I32();
                    Need(in);
                    StoreAttr(100 + 2 * g, level);
                    StoreAttr(101 + 2 * g, proficiency);
                }
                break;
            case Op::Skills:
                // An entry is 9 bytes and is built whole before it replaces the slot. Slots 0..15
                // come before the life skills, 16..49 after the last word.
                for (int32_t i = s.a; i <= s.b; ++i) {
                    SkillSlot k;
                    k.first = in.U8();
                    k.level = in.U16();
                    k.experience = in.I32();
                    k.skill = in.U16();
                    Need(in);
                    skills[static_cast<size_t>(i)] = k;
                }
                break;
            case Op::Life:
                for (int32_t i = 0; i < 11; ++i) {
                    const int64_t level = in.U8();
                    const int64_t proficiency = in.I32();
                    Need(in);
                    StoreAttr(190 + 2 * i, level);
                    StoreAttr(191 + 2 * i, proficiency);
                }
                break;
            case Op::LastWord: {
                const uint32_t v = in.U32();
                Need(in);
                if (v > INT32_MAX) throw RangeError();
                lastStatsWord = v;
                break;
            }
        }
    }
    // Has to wait for the whole block, because the looks are worked out from the attributes just
    // stored.
    MirrorToOwnCharacter(setQi);
}

// Also reads the bag, through the costume marker, so the pages must be filled before the stats
// block is read. With setQi false, as in the bag and stats refill, qi is left out of the looks
// handed to the host.
void Tzor_Role::MirrorToOwnCharacter(bool setQi) {
    OwnLooks looks;
    looks.face = static_cast<uint8_t>(Attr(230));
    looks.figure = static_cast<uint8_t>(Attr(231));
    looks.goodEvil = static_cast<int16_t>(Attr(69));
    looks.pkValue = static_cast<uint8_t>(Attr(56));
    if (setQi) looks.qi = static_cast<int32_t>(Attr(24));
    looks.costumeMarker = GetCostumeMarker();
    looks.lifeSkillTitle = GetLifeSkillTitle();
    Host().MirrorOwnLooks(looks);
    UpdateStatusFlags();
}

// Reads a 16-bit count and then that many 5-byte entries, and moves rest past them so that the
// caller goes on with what follows. Entries are added behind those the pages already hold. A
// RangeError leaves rest unmoved, but the entries filed before it stay.
void Tzor_Role::FillBag(std::string_view& rest, bool countLetters) {
    bytes::Cursor in(rest);
    const uint16_t n = in.U16();
    Need(in);
    std::array<int32_t, 2> letters{};
    for (uint16_t i = 0; i < n; ++i) {
        const uint16_t item = in.U16(), value = in.U16();
        const uint8_t uses = in.U8();
        Need(in);
        const int32_t page = PageOfItem(item);
        // An item that belongs to no page is dropped only after its 5 bytes are read, so the next
        // entry still starts in the right place.
        if (page == 0) continue;
        BagPage& p = Page(page);
        // A full page is an error, tested before the write because length is the index of the next
        // free slot.
        if (p.length >= BagPage::Slots) throw RangeError();
        p.slots[static_cast<size_t>(p.length)] = {item, value, uses, 1, 0, 0};
        ++p.length;
        ++p.count;
        ++totalCount;
        for (size_t k = 0; k < 2; ++k)
            if (item == LetterItems[k]) ++letters[k];
    }
    rest.remove_prefix(in.Offset());
    if (!countLetters) return;
    for (size_t k = 0; k < 2; ++k)
        if (letters[k] > 0)
            notices::Notice("目前身上有"_gbk + std::to_string(letters[k]) + "封警告函，超过三封就被开除，慎思..."_gbk, 0);
}

// The order matters: the bag is filled first, the copies of worn items are taken out of it, and
// then the stats and the companion display are worked out from what remains.
void Tzor_Role::ReadEnterGame(std::string_view body) {
    std::string_view rest = body;
    FillBag(rest, true);
    bytes::Cursor in(rest);
    // Slots count from 1, so index 0 stays unused. All nine entries are read and tested for the
    // end before the first one touches the equipment.
    std::array<EquipmentSlot, 10> worn{};
    for (int32_t slot = 1; slot <= 9; ++slot) {
        worn[static_cast<size_t>(slot)].item = in.U16();
        worn[static_cast<size_t>(slot)].value = in.U16();
        worn[static_cast<size_t>(slot)].uses = in.U8();
    }
    Need(in);
    RoleHost& h = Host();
    for (int32_t slot = 1; slot <= 9; ++slot) {
        const EquipmentSlot& e = worn[static_cast<size_t>(slot)];
        equipment[static_cast<size_t>(slot)] = e;
        if (e.item == 0) continue;
        // The worn item is listed in the bag too; the bag copy goes.
        RemoveItem(e.item, e.value, 0, e.uses);
        h.SetOwnWornEntry(slot, e.item);
    }
    PackBagPages();
    const std::string_view stats = rest.substr(in.Offset());
    // A body too short for the block stops here with no attribute stored, though the bag and
    // equipment have already changed.
    if (stats.size() < StatsBlockBytes) throw RangeError();
    ReadStatsBlock(stats.substr(0, StatsBlockBytes), true, true);
    bytes::Cursor tail(stats.substr(StatsBlockBytes));
    // The closing fields go into locals first and are stored only after Need has passed, so a cut
    // tail changes none of them apart from the schedule byte.
    orgBattleScheduleOpen = tail.U8();
    const uint8_t gm = tail.U8();
    const uint8_t byte30 = tail.U8();
    const uint64_t dateBits = tail.U64();
    const uint32_t assistant = tail.U32(), level = tail.U32();
    const uint16_t qr = tail.U16();
    const uint8_t overflow = tail.U8();
    Need(tail);
    gameMaster = gm;
    message30Byte = byte30;
    // The eight bytes are copied as they stand; an assignment would convert the integer's value
    // instead of keeping its bit pattern.
    std::memcpy(&message30Date, &dateBits, sizeof message30Date);
    assistantEnabled = assistant;
    stageLevelValue = level;
    qrTopUp = qr;
    combatExperienceOverflow = overflow;
    h.RefreshAssistant();
    {
        // A held contract brings the current mercenary along as the companion.
        std::optional<std::pair<uint16_t, std::string>> companion;
        if (GetMercenaryContract() != 0) companion.emplace(static_cast<uint16_t>(GetMercenaryKind()), GetMercenaryName());
        // The carried pet token shows its pet when it is the current pet.
        const uint16_t pet = GetCarriedPetItem();
        // The range test on currentPet comes before it is used as an index into pets.
        const bool petShown = pet != 0 && currentPet >= 1 && currentPet <= 5 && pets[currentPet].kind == pet;
        h.ShowOwnCompanions(GetEscortKind(), std::move(companion), petShown ? pet : uint16_t{0});
    }
    h.SumWorkBonuses(0);
    if (qrTopUp != 0) h.RefreshQrPictures();
}

// Unlike the entry record, this message has no worn items between bag and stats, so slots 1..9 are
// emptied here and on the host. That happens before the length test, so a short stats block still
// leaves them empty.
void Tzor_Role::ReadBagAndStats(std::string_view body) {
    std::string_view rest = body;
    FillBag(rest, false);
    RoleHost& h = Host();
    for (int32_t slot = 1; slot <= 9; ++slot) {
        equipment[static_cast<size_t>(slot)] = {};
        h.SetOwnWornEntry(slot, 0);
    }
    if (rest.size() < StatsBlockBytes) throw RangeError();
    ReadStatsBlock(rest.substr(0, StatsBlockBytes), false, false);
}

// The length is tested before anything is stored; bytes after the block are ignored.
void Tzor_Role::ReadStats(std::string_view body) {
    if (body.size() < StatsBlockBytes) throw RangeError();
    ReadStatsBlock(body.substr(0, StatsBlockBytes), true, false);
}

namespace {
// Entries of a fixed size to the end of the body; a cut last entry is a RangeError once the whole
// ones before it have taken effect.
template <class Apply> void ForEachEntry(std::string_view body, size_t size, Apply apply) {
    // With a size of 6, a body of 13 bytes applies two entries and then fails on the one byte left
    // over. An empty body is no error.
    for (; body.size() >= size; body.remove_prefix(size)) apply(body.substr(0, size));
    if (!body.empty()) throw RangeError();
}
}  // namespace

// An entry is a code byte and a 5-byte tagged value. The code goes through uint8_t because char
// may be signed, and codes from 128 up would otherwise turn negative.
void Tzor_Role::ReadAttributeList(std::string_view body) {
    ForEachEntry(body, 6, [&](std::string_view e) { SetAttribute(static_cast<uint8_t>(e[0]), ReadTaggedValue(e.substr(1))); });
}

void Tzor_Role::ReadStatusList(std::string_view body) {
    ForEachEntry(body, 7, [&](std::string_view e) {
        SetStatusOrSkill(static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[1]), ReadTaggedValue(e.substr(2)));
    });
}

void Tzor_Role::ReadSkillList(std::string_view body) {
    ForEachEntry(body, 8, [&](std::string_view e) {
        SetSkillField(static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[2]),
                      ReadTaggedValue(e.substr(3)));
    });
}

// The total goes back to 0 together with the pages, since FillBag adds to both. Attributes,
// statuses and skills are kept.
void Tzor_Role::ClearBag() {
    for (BagPage& p : pages) p = BagPage{};
    totalCount = 0;
    shortcuts = {};
    equipment = {};
}

// Clears just the top bit of each state and keeps the lower seven: 0x81 becomes 0x01, while 0x11
// stays.
void Tzor_Role::ClearShopMarks() {
    for (BagPage& p : pages)
        for (int32_t i = 0; i < p.length; ++i) p.slots[static_cast<size_t>(i)].state &= 0x7F;
}

// Moves learnt skills forward over empty slots and keeps their order: 5, 0, 7 becomes 5, 7, 0. The
// test from != to matters, since a skill already in place would otherwise be erased by the
// clearing after the copy.
void Tzor_Role::CompactSkills() {
    size_t to = 0;
    for (size_t from = 0; from < skills.size(); ++from) {
        if (skills[from].skill == 0) continue;
        if (from != to) {
            skills[to] = skills[from];
            skills[from] = {};
        }
        ++to;
    }
}

// Page 4 is searched only when page 2 holds none of its goods. The first item found decides: if it
// has no uses left the result is 0, without a look at later slots.
uint16_t Tzor_Role::GetEscortKind() const {
    const InventorySlot* s = FirstIn(pages[2], {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}});
    if (!s) s = FirstIn(pages[4], {{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}});
    return s && s->uses > 0 ? s->item : 0;
}

uint16_t Tzor_Role::GetMercenaryContract() const {
    const InventorySlot* s = FirstIn(pages[2], {{43001, 43010}});
    return s && s->uses > 0 ? s->item : 0;
}

uint16_t Tzor_Role::GetCarriedPetItem() const {
    const InventorySlot* s = FirstIn(pages[4], {{52001, 52019}});
    return s && s->uses > 0 ? s->item : 0;
}

// The first of the two items in slot order sets the marker, 1 for 50060 and 2 for 50521; uses are
// not looked at.
uint8_t Tzor_Role::GetCostumeMarker() const {
    const InventorySlot* s = FirstIn(pages[4], {{50060, 50060}, {50521, 50521}});
    if (!s) return 0;
    return s->item == 50060 ? 1 : 2;
}

// Takes the life skill with the highest level, the lower index on a tie, and packs index and tens
// of the level into one number: index 3 at level 57 gives 35. Levels above 100 count as 100, so
// index 3 ends at 40 and index 4 starts at 41. The largest result, 110, fits the byte.
uint8_t Tzor_Role::GetLifeSkillTitle() const {
    int32_t best = 0;
    for (int32_t i = 1; i < 11; ++i)
        if (Attr(190 + 2 * i) > Attr(190 + 2 * best)) best = i;
    const int64_t level = Attr(190 + 2 * best);
    if (level < 10) return 0;
    return static_cast<uint8_t>(best * 10 + std::min<int64_t>(level, 100) / 10);
}
