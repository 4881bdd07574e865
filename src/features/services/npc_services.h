#pragma once
// NPC services: what an NPC does for the player once its service effect is run. Each service is one row
// of data (the checks in the order they are made, then one action) read by one interpreter, so the
// service tables can be checked against their groups row by row. The dispatch that picks the service of
// a scene effect calls RunNpcService; the answer says whether the effect ends now or stays running until
// the window it opened ends it.
//
// Edges: the role (player/) for money, items and the request quota; the message builder and the
// transport (net/) for requests; the list window (account/). The feature windows and handlers the rows
// open live in other subsystems and are reached through ServiceHooks, wired by app/.
#include <cstdint>
#include <functional>
#include <string>

enum class ServiceResult : uint8_t {
    Ended,    // the effect ends now (also for refusals and unknown numbers)
    Running,  // the opened window ends the effect
};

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
};

struct ServiceHooks {
    std::function<void(ServiceWindow, int32_t arg)> open;
    std::function<bool(ServiceWindow)> isOpen;
    // Bank handler mode, read when the bank's answer arrives.
    std::function<void(int32_t mode)> setBankMode;
    std::function<void()> clearPortableEscort;
    std::function<void()> clearConfessionCounters;
    // The control panel's stored request string, queued unchanged.
    std::function<std::string()> storedRequest;
    std::function<int32_t()> literacyLevel;
    // The shared confirmation dialog, modal; the answer runs the callback.
    std::function<void(const std::string& text, std::function<void(bool ok)> answer)> askOkCancel;
};
ServiceHooks& TheServiceHooks();

// Runs one service by number; numbers without a row end the effect at once.
ServiceResult RunNpcService(int32_t service);
// Whether a row exists for the number (the dispatch's index test).
bool HasServiceRow(int32_t service);

// The note-recording cost for a literacy level; levels past the table take its last cost.
uint32_t NoteRecordingCost(int32_t literacy);
