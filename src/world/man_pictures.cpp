/*
 * Fills the shared pictures from the archives under pic, group by group, when a drawing first asks
 * for them. Load runs first and only looks up cache numbers and paints the leap tile. The other
 * loaders set their flag before reading, so a missing archive is tried once and not again at each
 * draw. Failures end in the helpers as an empty picture, so the drawing code has to test what it
 * gets.
 */
#include "world/man_pictures.h"

#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"

namespace {

// The entry into the picture; false (and the picture left as it was) when the archive lacks it or it
// does not read. A damaged archive must not stop the game stage from starting.
bool ManPicLoad(Tzor_MrgFile& archive, std::string_view name, Tzor_Mem8bit& pic, bool keyed) {
    try {
        const int32_t entry = archive.IndexOf(name);
        if (entry < 0) return false;
        archive.SeekEntry(entry, 0);
        if (!pic.LoadFromMrg(archive, entry)) return false;
    } catch (const ClientError&) {
        return false;
    }
    // Set only after a successful load; colour 0 then becomes the key colour.
    if (keyed) {
        pic.SetKeyFlag(true);
        pic.SetKeyColour(0);
    }
    return true;
}

// Turns a ClientError from opening into null, which callers test before use; other exceptions pass
// through.
std::unique_ptr<Tzor_MrgFile> ManPicArchive(const char* path) {
    try {
        return std::make_unique<Tzor_MrgFile>(path);
    } catch (const ClientError&) {
        return nullptr;
    }
}

template <size_t N>
void ManPicLoadAll(const char* path, std::array<Tzor_Mem8bit, N>& pics, const std::array<const char*, N>& names) {
    // Names and pictures pair up by index. An entry that fails leaves its own slot empty and the
    // loop goes on.
    if (auto archive = ManPicArchive(path))
        for (size_t i = 0; i < N; ++i) ManPicLoad(*archive, names[i], pics[i], true);
}

}  // namespace

void ManSharedPictures::Load() {
    // Filled with -1 before the lookup, so slots without a name, and the whole table when there is
    // no cache, read as having no picture.
    effectNumbers.fill(-1);
    topOrgBadges.fill(-1);
    if (const auto* cache = find<Tzor_CachePicDB>()) {
        static constexpr std::pair<size_t, const char*> Numbered[] = {
            {1, "fgt001"}, {2, "anm001"}, {3, "anm014"}, {4, "anm008"},
            {5, "anm012"}, {10, "anm021"}, {11, "seaf68"}, {12, "anm022"},
        };
        for (auto [slot, name] : Numbered) effectNumbers[slot] = cache->FindPic(name);
        orgBadgeNumber = cache->FindPic("org1st");
        static constexpr const char* Badges[] = {"god004", "god003", "god002",  "god005",
                                                 "god001", "xztg001", "xztd001", "xztw001"};
        for (size_t i = 0; i < topOrgBadges.size(); ++i) topOrgBadges[i] = cache->FindPic(Badges[i]);
    }
    leapTile.SetSize(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) leapTile.Row(y)[x] = LeapTileColour;
}

void ManSharedPictures::Ensure(Group group) {
    bool& loaded = groupLoaded[static_cast<size_t>(group)];
    if (loaded) return;
    // Set ahead of the reading on purpose: a group that fails is not opened again.
    loaded = true;
    switch (group) {
        case Group::Ranks:
            if (auto king = ManPicArchive("pic\\king.mrg")) {
                ManPicLoad(*king, "king", topThree[0], false);
                ManPicLoad(*king, "kings", topThree[1], false);
            }
            if (auto tenth = ManPicArchive("pic\\Tenth.mrg"))
                for (size_t i = 0; i < places.size(); ++i) {
                    // The order maps entries to places: entry "3" goes to the first slot and "1"
                    // to the third, then "6", "5", "4" fill the world map slots.
                    static constexpr const char* Names[] = {"3", "2", "1", "6", "5", "4"};
                    ManPicLoad(*tenth, Names[i], places[i], false);
                }
            break;
        case Group::Gods:
            if (auto ep = ManPicArchive("pic\\EP15.mrg"))
                for (size_t n = 0; n < gods.size(); ++n) ManPicLoad(*ep, "God_bmp" + std::to_string(n + 1), gods[n], true);
            break;
        case Group::Marks: {
            auto first = ManPicArchive("pic\\FlashPic01.mrg");
            auto second = ManPicArchive("pic\\FlashPic02.mrg");
            for (size_t n = 0; n < flash.size(); ++n) {
                const std::string name = std::to_string(610 + n);
                // The second archive is only a fallback, used when the first is missing or lacks a
                // readable entry. Names run from 610 for slot 0 to 623 for slot 13.
                if (!(first && ManPicLoad(*first, name, flash[n], false)) && second)
                    ManPicLoad(*second, name, flash[n], false);
            }
            if (auto kungFu = ManPicArchive("pic\\KongFu.mrg")) ManPicLoad(*kungFu, "076", effects[0], false);
            if (auto kungFu3 = ManPicArchive("pic\\KongFu3.mrg")) {
                ManPicLoad(*kungFu3, "217", effects[1], false);
                static constexpr const char* BadgeNames[] = {"187", "195", "185", "169", "176", "184", "207"};
                // Kind 4 takes "187" and kind 10 takes "207"; slots 0 to 3 are not filled here.
                // The name list must keep one entry for each kind in the loop.
                for (size_t k = 4; k <= 10; ++k) ManPicLoad(*kungFu3, BadgeNames[k - 4], badges[k], false);
                ManPicLoad(*kungFu3, "238", effects[2], false);
                // The same entry as effects[1], decoded again into a picture of its own; "184"
                // likewise serves both badge 9 and unionLeader.
                ManPicLoad(*kungFu3, "217", effects[3], false);
                ManPicLoad(*kungFu3, "218", effects[4], false);
                ManPicLoad(*kungFu3, "184", unionLeader, false);
            }
            break;
        }
    }
}

const ManBuffAnimation& ManSharedPictures::Buff(size_t n) {
    // at() throws for n above 6, before the unchecked index into buffLoaded.
    ManBuffAnimation& b = buffs.at(n);
    if (buffLoaded[n]) return b;
    buffLoaded[n] = true;
    auto bolk = ManPicArchive("pic\\BolkFlash01.mrg");
    // On failure the frame count, sizes and period stay 0, so a caller must not divide by them
    // unchecked. Names count from 1: n = 0 reads "Flash01".
    if (!bolk || !ManPicLoad(*bolk, "Flash0" + std::to_string(n + 1), b.picture, true)) return b;
    const bool last = n == 6;
    // The first animation has 24 frames, the last 13, and those between have 8.
    b.frameCount = n == 0 ? 24 : last ? 13 : 8;
    b.layout = last ? 2 : 1;
    b.frameWidth = b.frameHeight = last ? 150 : 320;
    b.framePeriod = 100;
    return b;
}

void ManSharedPictures::LoadDigits() {
    if (digitsLoaded) return;
    digitsLoaded = true;
    if (auto archive = ManPicArchive("pic\\Digits.mrg"))
        for (size_t i = 0; i < digits.size(); ++i) ManPicLoad(*archive, std::to_string(i + 1), digits[i], true);
}

void ManSharedPictures::LoadHearts() {
    if (heartsLoaded) return;
    heartsLoaded = true;
    // Slot 0 gets "mLheart2", which DrawManFlight draws at the character's height once whirled;
    // slot 1 is the one at the base point.
    ManPicLoadAll<2>("pic\\ItemNpc1.mrg", hearts, {"mLheart2", "mLheart1"});
}

void ManSharedPictures::LoadPregnancyMark() {
    if (pregnancyMarkLoaded) return;
    pregnancyMarkLoaded = true;
    if (auto kungFu3 = ManPicArchive("pic\\KongFu3.mrg")) ManPicLoad(*kungFu3, "199", pregnancyMark, true);
}
