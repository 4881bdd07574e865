#pragma once
// The martial-arts manager: every art number becomes a name, an attribute record, a strength, learning
// requirements or an animation tier here, and the skill effects that the map and the battlefield play
// are loaded and kept here (slots and handles). One global instance, made before the login.
//
// Edges to other game subsystems: the own character (player/zor_role.h) for levels and requirements,
// the item table for item names, and the battle state (battle/kesh_fight.h) for the art in use. What
// lives in the shell (the self-created counts and the other players' self-created tables, the options'
// light-effects switch) is reached through KFManagerHooks, wired by app/.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "base/hook.h"

class Tzor_MrgFile;
class TQuen_KFHandle;

// ---- table records ----

struct SkillNameRecord {
    static constexpr size_t Bytes = 35;
    int32_t Number = 0;
    std::string Name;  // at most 30 bytes
};

struct SkillAttrRecord {
    static constexpr size_t Bytes = 77;
    int32_t Number = 0;
    uint8_t ArtClass = 0;
    std::array<uint8_t, 3> Categories{};
    float StrengthFactor = 0, StrengthExponent = 0, StrengthOffset = 0;
    int16_t CommandValue = 0;
    uint8_t SpecialClass = 0, ArtKind = 0, UltimateFlag = 0;
    static SkillAttrRecord Parse(std::string_view bytes77);
};

struct LearnRecord {
    static constexpr size_t Bytes = 86;
    uint16_t Number = 0;
    uint16_t Sect = 0;
    uint8_t SexRule = 0;
    int16_t MinGoodEvil = 0, MaxGoodEvil = 0;
    uint8_t ForbiddenSkill = 0;
    std::array<uint8_t, 3> SkillCodes{}, SkillLevels{};
    std::array<uint8_t, 2> BasicCodes{};
    std::array<uint16_t, 2> BasicLevels{};
    std::array<uint16_t, 3> PrereqArts{}, PrereqLevels{};
    std::array<uint8_t, 8> AttrCodes{};
    std::array<int32_t, 8> AttrValues{};
    int32_t ItemLow = 0, ItemHigh = 0;
    static LearnRecord Parse(std::string_view bytes86);
};

// One self-created art, in the layout the server sends.
struct SelfCreatedArt {
    static constexpr size_t Bytes = 24;
    uint16_t Number = 0;  // 0 = free record
    uint8_t BaseIndex = 0;
    uint8_t Kept = 0;
    std::array<uint8_t, 4> Layers{};
    uint8_t Sound = 0;
    std::string Name;  // at most 14 bytes
    static SelfCreatedArt Parse(std::string_view bytes24);
};

// The other players' self-created arts: for each player index 1..200 a table of 2400 records, numbers
// 10001..12400; a player's table is made when first written.
class PlayerSelfCreatedTables {
public:
    static constexpr int32_t Players = 200;
    static constexpr int32_t PerPlayer = 2400;
    static constexpr int32_t FirstNumber = 10001;
    // The player's table (made when missing); null outside 1..200.
    SelfCreatedArt* Table(int32_t player);
    // The first record of the player's table with that number; null when none.
    const SelfCreatedArt* Find(int32_t player, int32_t number) const;

private:
    std::array<std::unique_ptr<std::array<SelfCreatedArt, PerPlayer>>, Players + 1> tables_{};
};

// The module-level attribute table; other modules index it with FindSkillAttr.
extern std::vector<SkillAttrRecord> SkillAttrs;

// A length-prefixed text inside a fixed field: the length byte is trusted only up to the field.
std::string KfShortText(std::string_view field);
// The digit count of a number as the manager classifies it (a minus sign counts as a digit).
int32_t ArtDigits(int32_t n);

// ---- effect-side records ----

struct EffectSlot {
    int32_t SkillId = -1;
    int32_t OwnerKey = 0;
    int32_t EffectType = -1;
    int32_t PlayerIndex = 0;
    // The loaded effect this slot plays; a slot taken again by the ring replaces it.
    int32_t Handle = -1;
};

struct FighterStatus {
    uint32_t FighterId = 0;
    uint16_t Code = 0;
    uint16_t Value = 0;
};

// Per-fighter state of the special-skill banner.
struct StatusShow {
    int32_t FighterId = 0;  // 0 = free
    int32_t Counter = 0;
};

struct KFManagerHooks {
    // The number of own self-created entries in use (the stage controller's count); empty = 0.
    Hook<int32_t()> selfCreatedCount{"KFManagerHooks.selfCreatedCount"};
    Hook<void(int32_t count)> setSelfCreatedCount{"KFManagerHooks.setSelfCreatedCount"};
    // The other players' self-created tables; empty = none.
    Hook<const PlayerSelfCreatedTables*()> playerSelfCreated{"KFManagerHooks.playerSelfCreated"};
    // Sound effects of the effect pages; empty = the sound module's PlaySoundEffect.
    Hook<void(const std::string& name)> playSound{"KFManagerHooks.playSound"};
    // Where the effects and banners draw; empty = the scene frame picture.
    Hook<class Tzor_PlainPic*()> scenePicture{"KFManagerHooks.scenePicture"};
};

class TQuen_KFManager {
public:
    static constexpr int32_t SlotCount = 2001;
    static constexpr int32_t SlotRing = 2000;  // slots 0..1999 are handed out
    static constexpr int32_t ShareAfter = 250;
    static constexpr int32_t StatusShowCount = 500;
    static constexpr size_t FighterStatusMax = 255;
    static constexpr int32_t ScriptArchives = 10;
    static constexpr int32_t PictureArchives = 9;

    // Loads the three tables from the data root and opens the nineteen archives.
    TQuen_KFManager();
    ~TQuen_KFManager();
    TQuen_KFManager(const TQuen_KFManager&) = delete;
    TQuen_KFManager& operator=(const TQuen_KFManager&) = delete;

    static KFManagerHooks& Hooks();

    // ---- data side ----
    void LoadSkillNames();
    void LoadLearnTable();
    void LoadAttrTable();
    // The table readers on bytes: whole records only (a short file keeps what is there).
    static std::vector<SkillNameRecord> ParseSkillNames(std::string_view file);
    static std::vector<LearnRecord> ParseLearnTable(std::string_view file);
    static std::vector<SkillAttrRecord> ParseAttrTable(std::string_view file);

    void GetSkillName(int32_t number, int32_t player, std::string& name) const;
    std::string GetSkillName(int32_t number, int32_t player = 0) const;
    static void GetSpecialMoveName(int32_t number, std::string& name);
    int32_t FindSkillAttr(int32_t number) const;
    double GetSkillStrength(int32_t number, int32_t level) const;
    int32_t OwnSkillTier(int32_t number) const;
    int32_t SkillTier(int32_t number, int32_t level) const;
    void CheckLearnCondition(int32_t number, std::string& text) const;
    bool IsSkillNameTaken(std::string_view text) const;
    uint8_t SelfCreatedKind(int32_t number) const;
    uint8_t GetSpecialClass(int32_t number) const;
    uint8_t GetArtKind(int32_t number) const;
    uint8_t GetUltimateFlag(int32_t number) const;

    std::vector<SkillNameRecord> SkillNames;
    uint16_t SkillNameCount = 0;
    std::vector<LearnRecord> LearnRecords;
    uint16_t LearnCount = 0;
    uint16_t SkillAttrCount = 0;
    std::vector<SelfCreatedArt> OwnSelfCreated;
    // The self-created-art messages: the whole own list (its count with it), or one art updated or added.
    void ReplaceOwnSelfCreated(std::vector<SelfCreatedArt> list);
    void PutOwnSelfCreated(const SelfCreatedArt& art);

    // ---- effect side ----
    int32_t LoadSkillEffect(int32_t skillId, int32_t& kind, int32_t ownerKey, int32_t player);
    bool PlaySkillEffect(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY, int32_t slot);
    // The same with a plain keyed copy; the mode is passed on by the map characters and not read.
    bool PlaySkillEffectPlain(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY, int32_t slot,
                              int32_t mode);
    void ResetEffects();
    void SetEffectSpeedFromStatus(int32_t fighterId);
    uint16_t GetOwnArtLevel(int32_t art) const;
    static int32_t MapEffectName(int32_t skillId);
    int32_t AdjustEffectKind(int32_t skillId, int32_t kind) const;
    static bool IsNearScreen(int32_t x, int32_t y);
    int32_t FindOrAddEffectSlot(int32_t skillId, int32_t ownerKey, int32_t player);
    std::array<std::string, 4> GetSelfArtLayerNames(int32_t artId, int32_t player) const;
    // The handle a slot plays; null for a slot outside the ring or without one.
    TQuen_KFHandle* EffectOf(int32_t slot) const;
    // Appends server statuses (at most 255 kept).
    void AddFighterStatuses(std::string_view records8);

    std::array<EffectSlot, SlotCount> EffectSlots{};
    int32_t NextSlot = 0;
    std::vector<std::unique_ptr<TQuen_KFHandle>> Effects;
    int32_t EffectCount = 1;
    uint8_t EffectSpeed = 10;
    int32_t StatusFighterId = 0;
    std::vector<FighterStatus> FighterStatuses;
    std::array<StatusShow, StatusShowCount> StatusShows{};
    // --- action effect counters ---
    // The two counters an own action that goes out clears.
    std::array<int32_t, 2> ActionEffectCounters{};

    // The effect archives, KKF.dat first; null never (a missing file opens empty).
    std::array<std::unique_ptr<Tzor_MrgFile>, ScriptArchives> ScriptFiles;
    // The picture archives, KongFu.mrg first.
    std::array<std::unique_ptr<Tzor_MrgFile>, PictureArchives> PictureFiles;
    // The picture archives in the order effects search them (KongFu2, 9, 8 … 3, KongFu).
    std::vector<Tzor_MrgFile*> PictureSearchOrder() const;

private:
    int32_t OwnSelfCount() const;
    const SelfCreatedArt* FindOwnSelfCreated(int32_t number) const;
    const SelfCreatedArt* FindSelfCreated(int32_t number, int32_t player) const;
    const SkillAttrRecord* AttrOf4or6(int32_t number) const;
    void ClearSlots();
    int32_t LoadEffectHandle(int32_t slot, int32_t skillId, const std::string& name, int32_t player);
public:
    // --- the master's teaching conditions ---
    static constexpr size_t TeachingConditionCapacity = 31;
    bool teachingSetUp = false;  // the master has set up teaching
    // Martial-art id and name per condition, at most 31.
    std::vector<std::pair<uint16_t, std::string>> teachingConditions;
    // --- master and apprentice lists (type 185 messages fill them) ---
    struct TeachEntry {
        uint16_t art = 0, level = 0;
        std::string name;  // at most 18 bytes
    };
    static constexpr size_t TeachCapacity = 65, ArtLimitSlots = 16, ConditionSlots = 16, ConditionValues = 26;
    // What a master offers the player (learning or looking at an offer); the master's own offer and
    // the copy the offer editor works on.
    std::vector<TeachEntry> teachList, ownTeachList, ownTeachEdit;
    std::string sectDescription;  // at most 100 bytes
    struct ArtLimit {
        uint16_t art = 0;
        uint8_t value = 0;
    };
    std::array<ArtLimit, ArtLimitSlots> artLimits{};
    struct LearnCondition {
        uint16_t art = 0;  // 0: free slot
        std::array<int32_t, ConditionValues> values{};
    };
    std::array<LearnCondition, ConditionSlots> learnConditions{};
    bool teachChanged = false;
};

// --- self-art sound names (the light designer's sound choice) ---
// The sound entry of self-art sound 1..120; empty for another number.
std::string SelfArtSoundEntry(int32_t sound);
