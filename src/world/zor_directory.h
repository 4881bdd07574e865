#pragma once
// The directories the server keeps the client told about: sects (factions), organisations, parties
// and the walking groups built from them (the corpses on the scene: zor_body.h).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "world/zor_body.h"

class Tzor_Faction {
public:
    int32_t masterId = 0;
    uint16_t id = 0;
    std::string name;  // at most 8 bytes on the wire
    std::array<int32_t, 8> officers{};
};

class Tzor_FactionManager {
public:
    static constexpr size_t Capacity = 700;
    static constexpr size_t RecordBytes = 47;
    static constexpr uint16_t BuiltInSects = 42;
    // The built-in sects 1..42 in slots 0..41, named for 10..41.
    Tzor_FactionManager();
    ~Tzor_FactionManager();

    // The directory's pending flag; leaving the sect clears it.
    uint8_t pending = 0;

    int32_t IndexOfId(uint16_t id) const;
    Tzor_Faction* GetFaction(int32_t index);
    // The record of the sect: a known id is updated in place, an unknown one appended; RangeError
    // when the directory is full.
    int32_t AddFaction(uint16_t id);

    // ---- masters and officers (faction_directory.cpp) ----
    // The sect's record with its master and name (cut to 20 bytes); a known sect is updated in place.
    int32_t SetFaction(int32_t masterId, uint16_t sectId, std::string_view name);
    // The master's id, -1 for an absent sect.
    int32_t GetMaster(uint16_t sectId) const;
    void ClearMaster(uint16_t sectId);
    bool IsMaster(uint16_t sectId, int32_t playerId) const;
    // Either place of the rank (1..4); RangeError for another rank, false for an absent sect.
    bool IsOfficer(uint16_t sectId, int32_t playerId, int32_t rank) const;
    // Officer place `kind` (1..8: rank 1 place 1, rank 1 place 2, ...) of the player's own sect.
    void SetOfficer(int32_t kind, int32_t playerId);
    // The sect goes and its players leave it.
    void RemoveFaction(uint16_t sectId);
    // `count` 47-byte records from the payload: master id, sect id, name (length byte and 8 bytes),
    // four officer ranks of two ids each. Only records the payload holds in full are read; a count of
    // 0 changes nothing. A record for a known sect replaces it.
    void ReadFactions(uint16_t count, std::string_view payload);

    // ---- the honour table (faction_honours.cpp) ----
    static constexpr size_t HonourRows = 17, HonourPlaces = 7;
    // The row carrying the sect code (1..17), 0 for none.
    static int32_t HonourRowOf(int32_t sectCode);
    // The honour groups of the sect message: u8 group count, per group u8 sect code and u8 n, then n
    // i32 player ids into places 1..n of the code's row. A code above 100 carries the self-made art
    // champion instead (returned; the player directory keeps it) and ends the reading, so does a code
    // without a row. RangeError for a cut payload, a negative id or n above 7.
    std::optional<int32_t> ReadHonours(std::string_view payload);
    // The title of the player's first honour place; a figure of 0x80 or more is female. Empty for id 0,
    // no place, a listed id (`isListedId`) or a place without a title.
    std::string GetHonourTitle(int32_t playerId, uint8_t figure) const;
    bool IsFirstPlace(int32_t sectCode, int32_t playerId) const;
    std::array<std::array<int32_t, HonourPlaces>, HonourRows> honours{};
    // The stage's list of ids that never show an honour title; unset means none.
    Hook<bool(int32_t id)> isListedId{"Tzor_FactionManager.isListedId"};

    std::vector<Tzor_Faction> factions;

    // ---- the sect switches of message 47 ----
    // 1 while the sect competition is closed (sub-code 6).
    uint8_t competitionClosed = 0;
    struct Switch {
        uint16_t sect = 0;
        bool on = false;
    };
    // The sects whose switch sub-code 7 turns, in this order; the own role's scene-entry gear check
    // reads them.
    static constexpr size_t SwitchCount = 12;
    std::array<Switch, SwitchCount> switches{{{10}, {11}, {12}, {15}, {19}, {23}, {25}, {26}, {32}, {33}, {36}, {101}}};
};

class Tzor_Organization {
public:
    static constexpr size_t Members = 15;
    static constexpr size_t NameBytes = 20;
    // 15 member ids, then the name (length byte and bytes, cut to 20), removed from the front of the
    // payload; cut short raises RangeError and changes nothing.
    void ReadRecord(std::string& payload);

    uint16_t id = 0;
    std::string name;
    std::array<int32_t, Members> memberIds{};
};

// The organisation windows sit above the directory; the manager opens them through this slot, which
// app/ sets to the command panel's window opener.
struct OrgManagerHooks {
    Hook<void(std::string_view window, int32_t mode)> openWindow{"OrgManagerHooks.openWindow"};
};
OrgManagerHooks& TheOrgManagerHooks();

class Tzor_OrgManager {
public:
    static constexpr size_t Capacity = 700;
    ~Tzor_OrgManager();

    int32_t IndexOfId(uint16_t id) const;
    // The record of the organisation, made when unknown; RangeError when the directory is full.
    int32_t AddOrg(uint16_t id);
    Tzor_Organization* GetOrg(int32_t index);

    // ---- the player's organisation commands (org_commands.cpp) ----
    // The answer of the name prompt: a forbidden word, an empty name (full-width blanks count as
    // blanks) or one of 17 bytes or more is refused; otherwise the request goes out as typed.
    void OnCreate(bool ok, const std::string& name);
    // The rank form's answer "n@#@name value": the rank 2..5 of a player in the own organisation, or
    // of a player not on the scene (the server looks the name up).
    void OnSetRank(bool ok, const std::string& answer);
    // Name prompts: a player not in the directory is "not online"; the own name cannot take the lead,
    // one with an organisation cannot be recruited. Amount prompts go out as typed.
    void OnNominate(bool ok, const std::string& name);
    void OnAbdicate(bool ok, const std::string& name);
    void OnWithdraw(bool ok, int32_t amount);
    void OnDonate(bool ok, int32_t amount);
    void OnRecruit(bool ok, const std::string& name);
    // The invitation's answer, yes or no, to an inviter in the directory (none otherwise).
    void OnJoinAnswer(bool ok, const std::string& inviter);
    // The rank form's "n@#@name title": a title for a ranked member of the own organisation.
    void OnGrantTitle(bool ok, const std::string& answer);
    // The rules window's choice: only "ViewRank" asks for anything.
    void OnRuleMenu(const std::string& choice);
    // The rank view window's choice: "ViewRule" asks for the rules (within the request quota),
    // "ChangeRank" opens the rank form as the command panel does for a rank change.
    void OnRankMenu(const std::string& choice);
    // The bidding screen's price for the headquarters slot `bidSlot` (0..9): sent within the request
    // quota when ok and above 0, nothing otherwise.
    void SendBid(bool ok, int32_t price);
    // The ranking message body (sub-code first): byte 2 the count n, then n u16 ids into the top list.
    // Counts above 8 fill the eight places and raise RangeError; a cut body raises RangeError before
    // anything is stored.
    void SetTopOrgs(std::string_view body);
    // The own character's rank in its organisation (1 leader .. 4), -1 when it has none here.
    int32_t GetOwnRank() const;
    // What the commands need of the layers above the directory; unset means absent.
    struct Hooks {
        Hook<bool(const std::string& text)> hasForbiddenWord{"OrgManagerHooks.hasForbiddenWord"};
        Hook<void(const std::string& text)> messageBox{"OrgManagerHooks.messageBox"};
    } hooks;
    // The name of the last rank change sent for a player not on the scene.
    std::string rankChangeName;

    std::vector<Tzor_Organization> orgs;
    // The guild whose characters carry the number-one label.
    uint16_t topGuildId = 0;
    // The organisations 1..8 of the ranking, 0 for an empty place.
    static constexpr size_t TopPlaces = 8;
    std::array<uint16_t, TopPlaces> topOrgs{};
    // The headquarters slot the own organisation bids for, set by the bidding screen.
    uint8_t bidSlot = 0;
};

class Tzor_Party {
public:
    static constexpr size_t NameBytes = 20;
    static constexpr size_t MaxMembers = 6;
    // The leader's directory id (0 = no leader record) and the name cut to 20 bytes.
    void SetLeaderAndName(int32_t leader, std::string_view text);

    // Adds the member once, up to six; nothing for an id already in or a seventh.
    void AddMember(int32_t memberId);
    void RemoveMember(int32_t memberId);

    uint16_t id = 0;
    int32_t leaderId = 0;
    std::string name;
    std::vector<int32_t> members;  // in joining order; the leader is not among them
};

class Tzor_PartyManager {
public:
    static constexpr size_t Capacity = 2000;
    ~Tzor_PartyManager();

    int32_t IndexOfParty(uint16_t id) const;
    // The slot of the party, made when unknown; -1 when every slot is taken.
    int32_t AddParty(uint16_t id);
    Tzor_Party* GetParty(int32_t index);
    Tzor_Party* FindParty(uint16_t id) { return GetParty(IndexOfParty(id)); }
    void RemoveParty(uint16_t id);

    std::vector<Tzor_Party> parties;
};

class Tzor_Group {
public:
    static constexpr size_t MaxMembers = 6;
    // Adds the character (at most 6 besides the leader, no duplicates).
    void AddMan(int32_t manId);
    // The member leaves and is no longer led; the leader's own id leaves the group as it is (the party
    // messages dissolve it). False when nothing changed.
    bool RemoveMember(int32_t manId);

    int32_t leaderId = 0;
    std::string name;
    std::vector<int32_t> members;  // the leader first when on the scene
};

class Tzor_GroupManager {
public:
    static constexpr size_t Capacity = 2800;
    ~Tzor_GroupManager();

    int32_t IndexOfGroup(int32_t leaderId) const;
    // A new walking group led by that id, or the existing one; -1 when the list is full.
    int32_t AddGroup(int32_t leaderId, std::string_view name);
    Tzor_Group* GetGroup(int32_t index);
    void RemoveGroup(int32_t leaderId);
    void Clear();
    // One group per party among the characters on the scene, the party's leader leading it.
    void RebuildFromParties();

    std::vector<Tzor_Group> groups;
};

