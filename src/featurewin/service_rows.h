#pragma once
// The shape of a service row and the interpreter's helpers the row tables share. Each group of services
// keeps its table in its own file; RunNpcService and RunParamNpcService look the number up in them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "featurewin/npc_services.h"

class Tzor_MsgSender;
class TDask_Form;

namespace svc {

enum class Check : uint8_t {
    None,
    Quota,           // the role's request quota; refused silently
    Holds,           // item a, comparison cmp against count b
    OnThirdPage,     // item a on the third bag page
    Attr,            // role attribute a, comparison cmp against b
    Fact,            // world fact a, comparison cmp against b
    Role,            // role value a (RoleValue), comparison cmp against b
    MoneyForNote,    // the note-recording cost of the literacy level
    RankingClosed,   // the ranking menu and board are both closed; refused silently
    Cooldown,        // fifth-page item a without uses left; else the waiting notice in colour 2
    FifthUnused,     // fifth-page item a without uses left; else the row's notice
    WindowAbsent,    // window a is not open
    Param,           // the parameter lies in a..b
    FifthUnusedNamed,  // as FifthUnused, the notice led by the own name and a blank
    PassIfFifthUsed,   // fifth-page item a with uses left passes every later check
    HoldsAny,        // holds at least one of items a..b
    Slots,           // the count of bag slots holding item a, comparison cmp against b
};

enum class Cmp : uint8_t { Gt, Ge, Lt, Le, Eq, Ne };

// Values of the role that are not plain attributes.
enum class RoleValue : uint8_t {
    PetsFull,          // all five pet slots taken
    PetCarried,        // a current pet
    PetWithPlayer,     // a pet slot in state 1
    PetHoldsNothing,   // no current pet, or one without money and items
    PetKind,
    PetGrowth,
    PetMoney,
    PetMood,
    PetFatigue,
    PetInnateExperience,
    MercenaryFollows,
    MercenariesFull,
    StuntSpent,
    EquippedWeapon,
    BagItemsExceptFifth,
    EssenceBreathSpiritThird,  // each at least a third of its maximum and breath at least 1
    Married,           // a spouse id or a spouse name
    MarriedFully,      // a spouse id and a spouse name
    StuntPointsLeft,   // points still to spend: 249 with the extended flag, else 209, less those spent
    AttributeWeaponEquipped,   // the equipped weapon is one of 15901..15906
    InnerArtAllowed,   // the inner art in use lets the meridians relax
};

struct CheckRow {
    Check kind = Check::None;
    Cmp cmp = Cmp::Gt;
    int32_t a = 0;
    int64_t b = 0;
    const char* notice = nullptr;  // UTF-8; nullptr refuses silently
    int16_t onlySect = 0;          // when set, the check is made only for that sect
};

constexpr CheckRow Need(ServiceFact f, Cmp c, int64_t v, const char* notice = nullptr) {
    return {Check::Fact, c, static_cast<int32_t>(f), v, notice};
}
constexpr CheckRow NeedAttr(int32_t code, Cmp c, int64_t v, const char* notice = nullptr) {
    return {Check::Attr, c, code, v, notice};
}
constexpr CheckRow NeedRole(RoleValue r, Cmp c, int64_t v, const char* notice = nullptr) {
    return {Check::Role, c, static_cast<int32_t>(r), v, notice};
}
constexpr CheckRow Money(int64_t above, const char* notice) { return NeedAttr(60, Cmp::Gt, above, notice); }
constexpr CheckRow Holds(int32_t item, int64_t atLeast, const char* notice = nullptr) {
    return {Check::Holds, Cmp::Ge, item, atLeast, notice};
}
constexpr CheckRow HoldsExactly(int32_t item, int64_t n, const char* notice) {
    return {Check::Holds, Cmp::Eq, item, n, notice};
}
constexpr CheckRow ForSect(int16_t sect, CheckRow c) {
    c.onlySect = sect;
    return c;
}
inline constexpr const char* OnlineNotice = "上线时数,需大于25小时才能开启此战役";
constexpr CheckRow Online(const char* notice = OnlineNotice) {
    return Need(ServiceFact::OnlineUnits, Cmp::Gt, 1199, notice);
}
constexpr CheckRow Cooldown(int32_t item) { return {Check::Cooldown, Cmp::Eq, item, 0, nullptr}; }
constexpr CheckRow FifthUnused(int32_t item, const char* notice) { return {Check::FifthUnused, Cmp::Eq, item, 0, notice}; }
constexpr CheckRow Absent(ServiceWindow w) { return {Check::WindowAbsent, Cmp::Eq, static_cast<int32_t>(w), 0, nullptr}; }
constexpr CheckRow Param(int32_t from, int32_t to) { return {Check::Param, Cmp::Eq, from, to, nullptr}; }
constexpr CheckRow NotMerchant() { return Need(ServiceFact::MerchantFigure, Cmp::Eq, 0); }

struct Row;
struct Ctx {
    int32_t p = 0;  // the parameter of a parameterised service
};
using Action = void (*)(const Row&, const Ctx&);

// Up to four request bytes a row queues whole.
struct Bytes {
    std::array<uint8_t, 4> b{};
    uint8_t n = 0;
    constexpr Bytes() = default;
    constexpr Bytes(std::initializer_list<int> v) {
        for (int x : v) b[n++] = static_cast<uint8_t>(x);
    }
};

struct Row {
    int16_t service = 0;
    std::array<CheckRow, 9> checks{};
    Action action = nullptr;
    ServiceWindow window = ServiceWindow::PostOfficeHandler;
    int32_t arg = 0;
    bool running = false;  // the opened window ends the effect
    Bytes bytes{};
};

// The interpreter's helpers the actions use.
bool Passes(const CheckRow& c, const Ctx& ctx);
int64_t FactOf(ServiceFact f);
void Open(ServiceWindow w, int32_t arg);
bool IsOpen(ServiceWindow w);
void QueueBytes(std::string m);
void Notice(const std::string& gbk, int32_t colour = 0);
void NoticeUtf8(const char* utf8);
Tzor_MsgSender& Sender();
// The NPC battle request of the event battles and duels.
void SendNpcBattle(int32_t battle, uint8_t kind);
std::string Le32(uint32_t v);
std::string Le16(uint16_t v);

// Shared actions.
void OpenRow(const Row& r, const Ctx&);
void QueueRowBytes(const Row& r, const Ctx&);
void Nothing(const Row&, const Ctx&);

// A list window of the shared list control, filled from data.
struct ListSpec {
    const char* background;
    int16_t left, top, width, height;
    const char* title;
    uint16_t titleColor;
    int16_t titleTop;  // -1 keeps the default
    uint16_t lineColor;
    int16_t margin;    // -1 keeps the default
    std::array<const char*, 4> lines;
    uint8_t mode;
    uint8_t rowHeight;
    int16_t firstLineTop;
};

TDask_Form* FillList(const ListSpec& l);

// The group tables.
std::span<const Row> StorageRows();
std::span<const Row> FamilyRows();
std::span<const Row> OrganisationRows();
std::span<const Row> EventRows();
std::span<const Row> ParamRows();

}  // namespace svc
