#pragma once
// The screenshot companion: a ".psf" file beside every saved screenshot that records, scrambled, when
// and where the shot was taken, the own character and those in view (or the battle's combatants).
// 256 records of 37 bytes: three 32-bit values and a text of at most 24 bytes stored reversed.
//
// Its name and folder come from the screenshot's own path only; no text from the server reaches them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct CompanionEntry {
    int32_t id = 0;  // NPCs: NPC number + 100,000,000
    int32_t x = 0, y = 0;
    std::string name;
};

// What the companion records, gathered from the live game at the moment of the shot.
struct CompanionFacts {
    uint8_t sceneKind = 0;
    int32_t kind = 1;  // 2 when a battle state exists
    bool simplified = true;
    std::string dateTime, serverAddress, localAddress, serverTime;
    int32_t ownMap = 0, shownX = 0, shownY = 0;  // the position the control panel shows
    int32_t ownId = 0, viewX = 0, viewY = 0;     // own position relative to the view
    std::string ownName;
    // The battle's combatants in order (the own one among them) in the battle case, else the in-view list.
    std::vector<CompanionEntry> others;
};

// A character or NPC of the scene that CollectInView considers.
struct ViewCandidate {
    CompanionEntry entry;  // x, y in map pixels
    int32_t map = 0;
    bool npc = false, shown = true, own = false;
};

class RALD_PhCamera {
public:
    static constexpr size_t RecordSize = 37;
    static constexpr size_t RecordCount = 256;
    static constexpr size_t FileSize = RecordSize * RecordCount;  // 9472
    static constexpr size_t InViewCap = 250;
    static constexpr size_t TextBytes = 24;
    enum Field { Map = 0, ShownX, ShownY, Id, X, Y };

    // The file bytes for these facts and this salt; empty when the scene and kind call for a 0-byte file.
    static std::string Build(const CompanionFacts& facts, uint32_t salt);
    // The in-view entries: characters on the own map inside the rectangle, not the own one, not hidden;
    // then the NPCs shown inside it; positions relative to the rectangle's view (viewLeft, viewTop); at
    // most 250.
    static std::vector<CompanionEntry> CollectInView(const std::vector<ViewCandidate>& candidates, int32_t ownMap,
                                                     int32_t left, int32_t top, int32_t right, int32_t bottom,
                                                     int32_t viewLeft, int32_t viewTop);
    // The screenshot's name with its extension replaced by ".psf".
    static std::filesystem::path CompanionName(const std::filesystem::path& screenshot);
    // Writes the companion of `screenshot` (Build with a fresh salt); false when it cannot be written.
    static bool WriteCompanion(const std::filesystem::path& screenshot, const CompanionFacts& facts, uint32_t salt);

    // The reading side of the scramble, for tools and tests.
    static uint32_t SaltOf(uint32_t stored);
    static int32_t Unmix(Field field, uint32_t stored, uint32_t salt);
    static uint32_t Mix(Field field, int32_t value, uint32_t salt);
    // Draws a salt (1..200).
    static uint32_t DrawSalt();
};
