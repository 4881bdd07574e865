#pragma once
// The pictures every character drawing shares, made with the scene character list: the picture
// numbers and the leap tile at once; every decoded picture (rank and place marks, god and flash
// pictures, badges, effect pictures, each buff animation, the hit, heart and pregnancy pictures) waits
// for its first use, so a scene where nobody shows one keeps none of them in memory. A missing archive
// or entry leaves an empty picture.
#include <array>
#include <cstdint>
#include <memory>

#include "media/zor_graph.h"

struct ManBuffAnimation {
    Tzor_Mem8bit picture;
    uint8_t frameCount = 0, layout = 0;
    int32_t frameWidth = 0, frameHeight = 0, framePeriod = 0;
};

struct ManSharedPictures {
    static constexpr uint16_t LeapTileColour = 520;

    // Entries 1..12 of the picture cache's numbers (6..9 stay -1): the fight mark, the animations and
    // the sea effect.
    std::array<int32_t, 13> effectNumbers{};
    int32_t orgBadgeNumber = -1;
    // The badges of top organisations 1..8 (-1 when the cache lacks one).
    std::array<int32_t, 8> topOrgBadges{};
    // Read on the first Ensure of their group.
    std::array<Tzor_Mem8bit, 2> topThree;   // rooms, world map
    std::array<Tzor_Mem8bit, 6> places;     // first, second, third in rooms, then on the world map
    Tzor_Mem8bit unionLeader;
    std::array<Tzor_Mem8bit, 6> gods;
    std::array<Tzor_Mem8bit, 14> flash;     // "610" .. "623"
    std::array<Tzor_Mem8bit, 11> badges;    // badge kinds 4..10 in their own slots
    std::array<Tzor_Mem8bit, 5> effects;    // the first two are the show-item pictures
    std::array<ManBuffAnimation, 7> buffs;  // each read by its first Buff(n)
    Tzor_PlainPic leapTile;
    // Loaded on first use.
    std::array<Tzor_Mem8bit, 2> hearts;
    Tzor_Mem8bit pregnancyMark;
    // The damage-number digits of styles 1..14: a 15-pixel-wide strip of 15-pixel rows (plus, minus,
    // digits 0..9), entries "1".."14" of pic\Digits.mrg, read with the first damage number drawn as
    // pictures; a style without its picture draws nothing.
    std::array<Tzor_Mem8bit, 14> digits;
    bool heartsLoaded = false, pregnancyMarkLoaded = false;
    bool digitsLoaded = false;
    // The groups read so far (a test that supplies its own pictures sets them).
    enum class Group : uint8_t { Ranks, Gods, Marks };  // topThree and places; gods; flash, badges, effects, unionLeader
    std::array<bool, 3> groupLoaded{};
    std::array<bool, 7> buffLoaded{};

    // The picture numbers and the leap tile; no picture is decoded here.
    void Load();
    // Reads the group's pictures on its first call.
    void Ensure(Group group);
    // Buff animation n (0..6), read on first use.
    const ManBuffAnimation& Buff(size_t n);
    void LoadHearts();
    void LoadPregnancyMark();
    void LoadDigits();
};
