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
#include <optional>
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
    SharedListFill,       // the shared list filled with the given entry (110 beside it)
};

// What the services read of the world beyond the role; answered by the owners app/ wires in.
enum class ServiceFact : uint8_t {
    OnlineUnits,          // the stage controller's 75-second units
    InTeam,               // the own character has a team record
    TeamLeader,
    InGroup,              // the own walking group exists
    GroupLeader,          // the group's leader id is the own id
    GroupMembers,
    MerchantFigure,
    GameMaster,
    HasMount,
    Riding,
    HasPetObject,
    PetAway,
    ForceEffectActive,    // any of the force-effect slots 2..6
    SharkPresent,
    SharkSatiety,
    OwnMap,
    InCasino,
    OrgRank,
    SeaHqOwnOrg,          // the sea headquarters has an owner and it is the own organisation
    HqWarFlag,
    HqDialogOpen,
    BrightPeakState,      // 1 running, 0 not running
    ShipType,
    HomeAreaSet,
    ShipRequestFlag,
    SimplifiedDisplay,
    AnyEditionFlag,
    ThirdEditionFlag,
    FeatureSwitch,        // either of the two feature switches of the client options
    Prestige,
    MeridianRelaxed,
    ExtendedStunt,
    SpouseNamed,          // the spouse name is not blank
    TotalCombatExperience,
    LevelValue,
    HasNpc,               // the effect has an NPC
    NpcNumber,
    NpcSect,
    NpcServiceByte,
    NpcValueWord,
    NpcX,
    NpcY,
    AttributeWeaponsFull, // own raised-weapon entries 1 and 2 both in use
    GuardianHeld,         // a guardian entry 1..2 with a value above 0 and its flag set
};

// Where a pick of a player with the pointer leads.
enum class PlayerPick : uint8_t { Proposal, Wedding, Treasure };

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
    // Facts of the world beyond the role; an empty hook answers 0.
    std::function<int64_t(ServiceFact)> fact;
    // The raised-weapon table (entries 1..4) and the ancient-weapon table (entries 1..20): their keys and,
    // for the ancient weapons, item numbers; nothing for an entry out of range.
    std::function<std::optional<uint16_t>(int32_t entry)> attributeWeaponKey;
    std::function<std::optional<std::pair<uint16_t, uint16_t>>(int32_t entry)> ancientWeapon;
    // The pointer switches to picture 6 and the next pick of a character runs the pick's handler.
    std::function<void(PlayerPick)> pickPlayer;
    // The shared text and number inputs; the answer runs with the confirmation and what was typed.
    std::function<void(const std::string& prompt, std::function<void(bool ok, const std::string& text)>)> askText;
    std::function<void(const std::string& prompt, std::function<void(bool ok, int64_t amount)>)> askNumber;
    // Steps of a few services that act on other subsystems' state.
    std::function<void(int32_t npc)> setTargetNpc;          // the command panel's target NPC number
    std::function<void(int32_t target)> setBidTarget;       // the organisation manager's bid target
    std::function<void(bool ok, int32_t price)> sendBid;    // the organisation manager's bid, paced
    std::function<void()> requestArenaEntry;
    std::function<void()> leaveHouse;                       // the house's exit road, scene change included
    std::function<void()> setShipHomeArea;
    std::function<void()> setShipRequestFlag;
    std::function<void()> clearSlotVariant5;
    std::function<void()> setHomeGameBoardFlag;
    std::function<void(int32_t seconds)> startPointerPractice;  // stays running until the practice ends
    std::function<void()> hideEffectNpc;
    std::function<void(int32_t mode)> setPorterMode;
    // The jail list's prison map for an NPC's sect; the spouse's id when the player directory knows the
    // spouse's name.
    std::function<uint16_t(int32_t sect)> prisonMapOfSect;
    std::function<std::optional<int32_t>()> spouseOnlineId;
};
ServiceHooks& TheServiceHooks();

// Runs one service by number; numbers without a row end the effect at once.
ServiceResult RunNpcService(int32_t service);
// Whether a row exists for the number (the dispatch's index test).
bool HasServiceRow(int32_t service);
// Runs a service that carries a parameter (services 0..52; the effect's parameter p picks a route, side,
// sub-function or amount). Game masters and merchant figures are filtered here.
ServiceResult RunParamNpcService(int32_t service, int32_t p);

// The note-recording cost for a literacy level; levels past the table take its last cost.
uint32_t NoteRecordingCost(int32_t literacy);
