/*
 * Keeps one table entry per service window and opens windows through it by id. Wiring code fills
 * entries with Register or RegisterNoWindow, CheckComplete then proves that no id was left out,
 * and services use Open and IsOpen from there on. Both Slot overloads turn an id into an entry or
 * null, so the range check for the table lives there. Lookups tolerate a bad or empty id, while
 * registration treats one as a wiring error and throws.
 */
#include "world/window_openers.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr const char* WoNames[] = {
    "PostOfficeHandler", "EscortConsign",   "EscortRequestJob", "EscortAskJobKind",  "EscortValuableJob",
    "EscortDeliver",     "PostOfficeDeliver", "BankAskDeposit", "BankItemWindow",    "BankAskRemitName",
    "RankingMenu",       "BountyAskTarget", "BountyLicence",    "ForgetLifeSkills",  "NumberLotteryEntry",
    "LotteryTickets",    "LotteryResults",  "PasswordConfirm",  "ItemMall",          "Inlay",
    "StrongBox",         "OfflineStudy",    "EquipmentChoice",  "RankingBoard",      "ConfessionBoard",
    "MercenaryWindow",   "JailList",        "FaceOff",          "PetStore",          "PetSkillChoice",
    "StuntPoints",       "FeatureChoiceList", "SharkMenu",      "SharkRace",         "ComposeCategory",   "ZoneWorkers",
    "HqMaterials",       "HqNpcTalk",       "Tournament",       "ShipyardMenu",      "NpcHeroRace",
    "FactionRace",       "DuelCharacters",  "HomeGameBoard",    "SlotMachine",       "PrizeGroups",
    "TeamBattleShop",    "CartTicket",      "CartSchedule",     "WarChestShop",      "FighterHire",
    "ZodiacBall",        "MovingArrow",     "MovingTrap",       "ToolGroups",        "SeaHqMenuChoice",
    "PrivateChat",       "SharedListFill",
};
// Only the count is checked here. The order must follow the enum by hand, because
// ServiceWindowName indexes this list with the id's value.
static_assert(std::size(WoNames) == ServiceWindowCount, "one name per window id");

// The number is added so that an id outside the list can still be told apart in a message, for
// example "unknown window (200)".
std::string WoNumbered(ServiceWindow id) {
    return std::string(ServiceWindowName(id)) + " (" + std::to_string(static_cast<int>(id)) + ")";
}

}  // namespace

const char* ServiceWindowName(ServiceWindow id) {
    const auto i = static_cast<size_t>(id);
    return i < ServiceWindowCount ? WoNames[i] : "unknown window";
}

WindowOpeners::WindowOpeners() : HookSlot("WindowOpeners") {}

WindowOpeners::Entry* WindowOpeners::Slot(ServiceWindow id) {
    const auto i = static_cast<size_t>(id);
    return i < entries_.size() ? &entries_[i] : nullptr;
}

const WindowOpeners::Entry* WindowOpeners::Slot(ServiceWindow id) const {
    const auto i = static_cast<size_t>(id);
    return i < entries_.size() ? &entries_[i] : nullptr;
}

void WindowOpeners::Register(ServiceWindow id, OpenFn open, IsOpenFn isOpen) {
    Entry* e = Slot(id);
    if (!e) throw std::logic_error("window opener for an id outside the window list: " + WoNumbered(id));
    // The registered flag decides this, not the function, so RegisterNoWindow on an id that
    // already has an opener throws too, and so does the reverse.
    if (e->registered) throw std::logic_error("two openers for the window " + WoNumbered(id));
    *e = Entry{true, std::move(open), std::move(isOpen)};
    // Reached only once the entry is stored; a registration refused above leaves the table as it
    // was.
    NoteSet();
}

void WindowOpeners::RegisterNoWindow(ServiceWindow id) { Register(id, nullptr, nullptr); }

void WindowOpeners::Unregister(std::span<const ServiceWindow> ids) {
    for (ServiceWindow id : ids)
        if (Entry* e = Slot(id)) *e = Entry{};
}

void WindowOpeners::Open(ServiceWindow id, int32_t arg) const {
    // An id registered without a window has an empty function, and calling an empty std::function
    // would throw, so e->open is tested as well as the entry.
    if (const Entry* e = Slot(id); e && e->open) e->open(arg);
}

bool WindowOpeners::IsOpen(ServiceWindow id) const {
    const Entry* e = Slot(id);
    return e && e->isOpen && e->isOpen();
}

bool WindowOpeners::Registered(ServiceWindow id) const {
    const Entry* e = Slot(id);
    return e && e->registered;
}

void WindowOpeners::CheckComplete() const {
    // Gathers every missing id before throwing, so one failed start lists them all.
    std::string missing;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].registered) continue;
        missing += missing.empty() ? "" : ", ";
        missing += WoNumbered(static_cast<ServiceWindow>(i));
    }
    if (!missing.empty()) throw std::logic_error("no opener for the windows " + missing);
}

bool WindowOpeners::Set() const {
    // An id registered as having no window counts here as well, since the flag is what is tested.
    for (const Entry& e : entries_)
        if (e.registered) return true;
    return false;
}

void WindowOpeners::Reset() { entries_.fill(Entry{}); }

WindowOpeners& TheWindowOpeners() {
    static WindowOpeners table;
    return table;
}
