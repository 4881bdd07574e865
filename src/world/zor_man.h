#pragma once
// The directory of known players: every player the server has described to this client, by id and
// name. Features that take a name from the player (friends, private chat) look it up here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hook.h"

class Tzor_Player {
public:
    static constexpr size_t NameBytes = 16;

    Tzor_Player() = default;
    Tzor_Player(int32_t id, std::string name) : id(id), name(std::move(name)) {}

    static constexpr size_t SectNameBytes = 8, TitleBytes = 8, OrgNameBytes = 20;

    int32_t id = 0;
    // False for a slot emptied by RemovePlayer: later slots keep their indexes.
    bool present = true;
    std::string name;
    std::string nickname;
    std::string sectName;
    std::string sectTitle;
    uint8_t pregnant = 0;
    uint8_t face = 0;
    uint8_t figure = 0;
    uint16_t sectId = 0;
    uint16_t orgId = 0;
    int16_t partyId = 0;
    // The organisation name shown on the player's character (refreshed from the organisation directory).
    std::string orgName;
    int32_t battleValue = 100;
    // --- the tag the server gives a player (shown over masked fighters of battle mode 26) ---
    std::string tagText;  // GBK, at most 15 bytes
    // --- children ---
    // The player has a child the server has listed.
    uint8_t hasChild = 0;
    // --- the two name marks the server lists (188/63 and 188/96): the name's second colour ---
    uint8_t blueName = 0, purpleName = 0;

    const std::string& GetName() const { return name; }
    void SetName(std::string_view text) { name = std::string(text.substr(0, NameBytes)); }
    void SetNickname(std::string_view text) { nickname = std::string(text.substr(0, NameBytes)); }
    // Reads the directory entry from the front of the payload and removes it: u8 length and the name,
    // u8 length and the nickname, u8 face, u8 figure, u16 sect, u16 organisation, u16 party. An entry
    // cut short raises RangeError and leaves the payload as it was.
    void ReadEntry(std::string& payload);
    // The name as labels show it: a full-width blank (A1 40) becomes A1 B7; a name ending in a lone lead
    // byte shows as the empty text.
    std::string GetDisplayName() const;
    void SetSectName(std::string_view text) { sectName = std::string(text.substr(0, SectNameBytes)); }
    void SetTitle(std::string_view text) { sectTitle = std::string(text.substr(0, TitleBytes)); }
    void SetOrgName(std::string_view text) { orgName = std::string(text.substr(0, OrgNameBytes)); }
    // --- attribute weapons (handlers/attribute_weapons.cpp) ---
    uint8_t weaponEffect = 0;  // the drawing shows an effect for 4..7
};

class Tzor_PlayerManager {
public:
    static constexpr size_t Capacity = 2800;
    ~Tzor_PlayerManager();

    // The index of the player with that id, or -1.
    int32_t IndexOfId(int32_t id) const;
    // The index of the player whose name equals the text, ASCII letters compared without case, or -1.
    int32_t IndexOfName(std::string_view name) const;
    // The record at the index; null outside the used part.
    Tzor_Player* GetPlayer(int32_t index);
    // What the directory tells the layer above it: a player gone off line (the friend list's notice).
    // App/ sets it at start-up.
    struct DirectoryHooks {
        Hook<void(int32_t id)> friendOffline{"PlayerDirectoryHooks.friendOffline"};
    };
    static DirectoryHooks& Hooks();
    // The slot of the id's record: a known id keeps its own; a new one (battle value 100, everything
    // else empty) takes the lowest empty slot or a new one. A full directory raises RangeError.
    int32_t AddPlayer(int32_t id);
    // Fills the record at the index from the front of the payload (consuming it); RangeError for an
    // index outside the directory or an empty slot.
    void ReadPlayer(int32_t index, std::string& payload);
    // Forgets the player: the friend list hears it went off line, its slot is left empty for the next
    // AddPlayer, and its child leaves the scene and the travel records. Nothing at all when the id is
    // unknown.
    void RemovePlayer(int32_t id);
    // An organisation dissolved or merged into another.
    void ClearOrganization(uint16_t orgId);
    void ReplaceOrganization(uint16_t oldId, uint16_t newId);
    // The player (when not 0) and every member of the sect (when not 0) leave it: no sect, name or title.
    void LeaveSect(int32_t playerId, uint16_t sectId);
    // Skips 2 bytes, then 13-byte records (i32 id, title of a length byte and 8 bytes) to the end; a
    // record cut short is ignored.
    void ReadTitles(std::string_view payload);
    // The pregnancy mark of the listed players, on their directory records and their characters.
    void SetPregnant(const std::vector<int32_t>& ids);
    void ClearPregnant(const std::vector<int32_t>& ids);
    void MarkIfPregnant(int32_t id);

    std::vector<Tzor_Player> players;

private:
    // Where each id was last found, by the id's low bits: checked against the record on every use, so a
    // slot moved, emptied or taken by another id only costs the scan again. A frame looks up every
    // character's record, which with a scan alone grew with the square of the crowd.
    mutable std::array<uint16_t, 4096> foundAt_{};

public:
    // The event messages' special NPCs: where each announced one stands (entry by kind), and the six
    // presence flags of the city event NPCs. The NPC list reads both.
    struct SpecialNpcPlace {
        uint16_t kind = 0;
        int32_t map = 0, x = 0, y = 0;
    };
    std::array<SpecialNpcPlace, 21> specialNpcPlaces{};
    std::array<uint8_t, 6> EventNpcFlags{};
    // The featured players whose rank pictures animate; 0 = none.
    std::array<int32_t, 3> topThree{};

    // ---- honours the server lists (message 47), read by the character drawing and labels ----
    // The id lists of sub-codes 4 (title holders), 9 (top three) and 10 (special bodies): as many i32
    // ids as the payload holds, at most the list's length; the rest keep their values, and a first id
    // of 0 becomes 1 so that an empty list never names id 0. Other sub-codes change nothing.
    void ReadHonourIds(uint8_t subCode, std::string_view payload);
    // Sub-code 11: i32 ids to the end (a cut last id is ignored).
    void ReadHonourList(std::string_view payload);
    // Sub-code 12: the second id list (i32 ids to the end), then the common list: as long as the first
    // list, each id of the first that the second also holds in the first's order, then zeros.
    void ReadSecondHonourList(std::string_view payload);
    // Sub-code 8: 1 dresses the first title holder in the override figure (his own is saved once),
    // 0 gives it back.
    void SetFigureOverride(uint8_t on);
    // The place (1..4) of the player among the special bodies, 0 when not listed.
    int32_t SpecialBodyIndex(int32_t id) const;
    std::array<int32_t, 3> titleHolders{};
    std::array<int32_t, 4> specialBodyIds{};
    std::vector<int32_t> honourList;
    std::vector<int32_t> secondHonourList, commonHonourList;
    int32_t figureOverrideId = 0;
    uint8_t savedFigure = 0;
    int32_t selfMadeChampion = 0;

    // --- roaming treasure NPCs 60234 and 60235 (type 169) ---
    // Where each of the two treasure NPCs was last put: record 0 for 60234, record 1 for 60235; a
    // number of 0 marks an empty record.
    struct TreasureRecord {
        uint16_t number = 0;
        int32_t map = 0, x = 0, y = 0;
        bool operator==(const TreasureRecord&) const = default;
    };
    std::array<TreasureRecord, 2> treasureRecords{};
    // --- what the contest messages (type 169) write ---
    // The title text last given to any listed player (each player's own is its record's tag text).
    std::string LastTitleText;
    // --- battle-field event updates (type 169) ---
    // The player the mode-28 ranking watches (0 none).
    int32_t watchedId = 0;
    // --- the three-player list of the prize exchange ---
    // Three ids the server names; a player among them chooses a second prize. Id 0 is never listed.
    std::array<int32_t, 3> trioIds{};
    bool IsInTrio(int32_t id) const {
        return id != 0 && (trioIds[0] == id || trioIds[1] == id || trioIds[2] == id);
    }
};
