#pragma once
// NPC services: what an NPC does for the player once its service effect is run. Each service is one row
// of data (the checks in the order they are made, then one action) read by one interpreter, so the
// service tables can be checked against their groups row by row. The dispatch that picks the service of
// a scene effect calls RunNpcService; the answer says whether the effect ends now or stays running until
// the window it opened ends it.
//
// Edges: the role (player/) for money, items and the request quota; the message builder and the
// transport (net/) for requests; the list window (account/). The feature windows and handlers the rows
// open live in other subsystems and are opened by id through the window openers' table; the other steps
// of other subsystems are reached through ServiceHooks, wired by app/.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include "base/hook.h"
#include "world/window_openers.h"

enum class ServiceResult : uint8_t {
    Ended,    // the effect ends now (also for refusals and unknown numbers)
    Running,  // the opened window ends the effect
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
    // Bank handler mode, read when the bank's answer arrives.
    Hook<void()> clearPortableEscort{"ServiceHooks.clearPortableEscort"};
    Hook<void()> clearConfessionCounters{"ServiceHooks.clearConfessionCounters"};
    // The control panel's stored request string, queued unchanged.
    Hook<std::string()> storedRequest{"ServiceHooks.storedRequest"};
    Hook<int32_t()> literacyLevel{"ServiceHooks.literacyLevel"};
    // The shared confirmation dialog, modal; the answer runs the callback.
    Hook<void(const std::string& text, std::function<void(bool ok)> answer)> askOkCancel{"ServiceHooks.askOkCancel"};
    // Facts of the world beyond the role; an empty hook answers 0.
    Hook<int64_t(ServiceFact)> fact{"ServiceHooks.fact"};
    // The raised-weapon table (entries 1..4) and the ancient-weapon table (entries 1..20): their keys and,
    // for the ancient weapons, item numbers; nothing for an entry out of range.
    Hook<std::optional<uint16_t>(int32_t entry)> attributeWeaponKey{"ServiceHooks.attributeWeaponKey"};
    Hook<std::optional<std::pair<uint16_t, uint16_t>>(int32_t entry)> ancientWeapon{"ServiceHooks.ancientWeapon"};
    // The pointer switches to picture 6 and the next pick of a character runs the pick's handler.
    Hook<void(PlayerPick)> pickPlayer{"ServiceHooks.pickPlayer"};
    // The shared text and number inputs; the answer runs with the confirmation and what was typed.
    Hook<void(const std::string& prompt, std::function<void(bool ok, const std::string& text)>)> askText{"ServiceHooks.askText"};
    Hook<void(const std::string& prompt, std::function<void(bool ok, int64_t amount)>)> askNumber{"ServiceHooks.askNumber"};
    // Steps of a few services that act on other subsystems' state.
    Hook<void(int32_t npc)> setTargetNpc{"ServiceHooks.setTargetNpc"};          // the command panel's target NPC number
    Hook<void(int32_t target)> setBidTarget{"ServiceHooks.setBidTarget"};       // the organisation manager's bid target
    Hook<void(bool ok, int32_t price)> sendBid{"ServiceHooks.sendBid"};    // the organisation manager's bid, paced
    Hook<void()> setShipHomeArea{"ServiceHooks.setShipHomeArea"};
    Hook<void()> setShipRequestFlag{"ServiceHooks.setShipRequestFlag"};
    Hook<void(int32_t seconds)> startPointerPractice{"ServiceHooks.startPointerPractice"};  // stays running until the practice ends
    Hook<void()> hideEffectNpc{"ServiceHooks.hideEffectNpc"};
    // The jail list's prison map for an NPC's sect.
    Hook<uint16_t(int32_t sect)> prisonMapOfSect{"ServiceHooks.prisonMapOfSect"};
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
