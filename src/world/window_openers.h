#pragma once
// The windows an NPC's service opens, and the one table that opens them by id. Every window (or the
// wiring of its subsystem) registers its opener at start-up; the composition root then checks that each
// id has exactly one, so a window is never opened by whichever wiring happened to run last. An id with
// no window in this client is registered as such, with the reason beside the registration.
//
// The table is a slot like the hooks: shutdown (HookSlot::ResetAll) empties it, and an unwiring takes
// its own ids out again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "base/hook.h"

// Windows and handlers a service opens; the number beside it is the mode or page the row gives.
enum class ServiceWindow : uint8_t {
    PostOfficeHandler,    // made if none
    EscortConsign,        // mode 1, the consign window at an NPC
    EscortRequestJob,     // mode 2, request [62], handler state 2
    EscortAskJobKind,     // mode 3
    EscortValuableJob,    // mode 3, a new handler; its own checks, then the job question
    EscortDeliver,        // mode 4
    PostOfficeDeliver,
    BankAskDeposit,
    BankItemWindow,
    BankAskRemitName,
    RankingMenu,          // page 1, 2 or 3
    BountyAskTarget,
    BountyLicence,
    ForgetLifeSkills,
    NumberLotteryEntry,
    LotteryTickets,       // stays running
    LotteryResults,       // stays running
    PasswordConfirm,      // ShowFor(6)
    ItemMall,
    Inlay,                // mode 1; an open one is closed first
    StrongBox,            // ShowMode(3)
    OfflineStudy,
    EquipmentChoice,      // ShowEquipmentChoice(1)
    RankingBoard,         // only asked whether it is open
    ConfessionBoard,      // the confession board's handler with the chosen line (1-based)
    // Family, pets, mounts and training.
    MercenaryWindow,      // the mode value; mode 2 is queued hidden, mode 1 shows the offer list
    JailList,             // the list mode; the prison map is sent by the row
    FaceOff,              // face and figure are read by the window itself
    PetStore,
    PetSkillChoice,       // modal
    StuntPoints,
    FeatureChoiceList,    // the mode
    SharkMenu,
    SharkRace,
    ComposeCategory,      // the pointer back to picture 0, the composition window in the category
    ZoneWorkers,          // only asked whether it is open: a work area's authorised workers
    // Organisations, ships, headquarters and contests.
    HqMaterials,          // modal; its OK or Cancel ends the effect
    HqNpcTalk,            // the dialogue kind (3 or 4)
    Tournament,           // ShowMode(3, arg)
    ShipyardMenu,         // menu (arg / 10, arg % 10)
    NpcHeroRace,
    FactionRace,          // the sect shown
    DuelCharacters,       // ShowMode(arg / 10, arg % 10); event value 22 for (2, 1)
    HomeGameBoard,
    // Events and slot machines.
    SlotMachine,          // the variant
    PrizeGroups,
    TeamBattleShop,       // mode 0, modal
    // Parameterised services.
    CartTicket,           // the route
    CartSchedule,         // the route
    WarChestShop,         // modal
    FighterHire,          // modal
    ZodiacBall,
    MovingArrow,
    MovingTrap,           // the trap kind
    ToolGroups,           // the advanced tool-group exchange list
    SeaHqMenuChoice,      // the chosen line of the sea headquarters menu
    PrivateChat,          // the player id becomes the control panel's private-chat target
    SharedListFill,       // the shared list filled with the given entry (110 beside it); keep it last
};
inline constexpr size_t ServiceWindowCount = static_cast<size_t>(ServiceWindow::SharedListFill) + 1;

// The id's name as written above ("EscortConsign"), for start-up's messages.
const char* ServiceWindowName(ServiceWindow id);

class WindowOpeners final : public HookSlot {
public:
    using OpenFn = std::function<void(int32_t arg)>;
    using IsOpenFn = std::function<bool()>;

    WindowOpeners();
    WindowOpeners(const WindowOpeners&) = delete;
    WindowOpeners& operator=(const WindowOpeners&) = delete;

    // The window's opener and, for a window the services ask about, whether it is open (without one it
    // never counts as open). A second registration of an id stops start-up (std::logic_error naming it).
    void Register(ServiceWindow id, OpenFn open, IsOpenFn isOpen = nullptr);
    // An id this client deliberately opens nothing for: opening it does nothing, it is never open.
    void RegisterNoWindow(ServiceWindow id);
    // Takes the ids out again (their wiring's unwiring).
    void Unregister(std::span<const ServiceWindow> ids);
    void Unregister(std::initializer_list<ServiceWindow> ids) { Unregister(std::span(ids.begin(), ids.size())); }

    // An id nobody registered opens nothing and is never open.
    void Open(ServiceWindow id, int32_t arg) const;
    bool IsOpen(ServiceWindow id) const;
    bool Registered(ServiceWindow id) const;
    // After start-up's wiring: stops start-up (std::logic_error naming every id) when an id has no opener.
    void CheckComplete() const;

    bool Set() const override;
    void Reset() override;

private:
    struct Entry {
        bool registered = false;
        OpenFn open;
        IsOpenFn isOpen;
    };
    Entry* Slot(ServiceWindow id);
    const Entry* Slot(ServiceWindow id) const;
    std::array<Entry, ServiceWindowCount> entries_;
};
WindowOpeners& TheWindowOpeners();
