// The honour badges drawn round a character's figure: the top-three picture, the glows of show items and
// badges, the first-, second- and third-place pictures and the rank union leader's picture. Each is one
// frame of a vertical strip, added onto the scene picture; the shared counters of the character list
// pick the frames of the honours, the character's own glow counters those of its items and badge.
#include "world/man_badges.h"

#include <algorithm>

#include "base/global.h"
#include "player/role_lookups.h"
#include "world/action_looks.h"
#include "world/man_pictures.h"
#include "world/man_triple_effect.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// One frame of a strip of `width` x `height` frames, added at the offset from the character's point.
void BadgeFrame(Tzor_PlainPic& target, const Tzor_Mem8bit& picture, int32_t frame, int32_t width, int32_t height,
                int32_t x, int32_t y) {
    if (!picture.Pixels || !target.Pixels || frame < 0) return;
    target.DrawRectAdditive(x, y, picture, PicRect{0, frame * height, width, frame * height + height}, true);
}

bool Listed(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// How a place picture is cut and placed in one kind of scene.
struct PlaceBadge {
    int32_t width, height, dx, dy;
};

}  // namespace

int32_t RankPlaceOf(int32_t id) {
    const auto* players = find<Tzor_PlayerManager>();
    if (!players || id == 0) return 0;
    for (size_t i = 0; i < players->topThree.size(); ++i)
        if (players->topThree[i] == id) return static_cast<int32_t>(i) + 1;
    return 0;
}

bool IsTopThree(int32_t id) {
    const auto* players = find<Tzor_PlayerManager>();
    if (!players || id == 0) return false;
    const auto& list = players->secondHonourList;
    return std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, list.size())), id) !=
           list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, list.size()));
}

void DrawManBadges(Tzor_Man& man, uint8_t sceneKind, int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    const bool world = sceneKind == 0, room = sceneKind == 1 || sceneKind == 6 || sceneKind == 8;
    auto* men = find<Tzor_ManManager>();
    if ((!world && !room) || !men || !men->pictures || !target.Pixels) return;
    ManSharedPictures& pics = *men->pictures;
    const auto* players = find<Tzor_PlayerManager>();
    const int32_t sx = man.x - viewX, sy = man.y - viewY;
    const auto& counter = men->counters;
    const int32_t place = RankPlaceOf(man.id);
    const bool topThree = IsTopThree(man.id);
    const bool honour = players && man.id != 0 && Listed(players->honourList, man.id);
    bool showItem = false;
    for (int16_t item : man.looks) showItem = showItem || (item > 0 && IsShowItem(static_cast<uint16_t>(item)));
    const Tzor_Player* record = man.Player();
    const uint8_t badge = record ? record->weaponEffect : 0;
    if (place != 0 || topThree || honour) pics.Ensure(ManSharedPictures::Group::Ranks);
    if (showItem || (badge >= 4 && badge <= 10)) pics.Ensure(ManSharedPictures::Group::Marks);

    // The top-three picture: small on the world map, large in rooms.
    const Tzor_Mem8bit& crown = pics.topThree[world ? 1 : 0];
    const auto drawCrown = [&] {
        if (world) BadgeFrame(target, crown, counter[0], 120, 135, sx - 60, sy - 110);
        else BadgeFrame(target, crown, counter[0], 160, 180, sx - 80, sy - 150);
    };
    const ManActionLooks* looks = FindActionLooks(man);
    if (place == 0 && topThree) {
        drawCrown();
    } else if (place == 0 && showItem && looks) {
        BadgeFrame(target, pics.effects[0], looks->showItemFrames[0], 150, 150, sx - 75, sy - 120);
        BadgeFrame(target, pics.effects[1], looks->showItemFrames[1], 200, 200, sx - 100, sy - 150);
    }
    if (honour) drawCrown();
    if (badge >= 4 && badge <= 10 && looks) {
        const int32_t size = badge == 7 ? 210 : 200;
        BadgeFrame(target, pics.badges[badge], looks->badgeFrames[static_cast<size_t>(badge - 4)], size, size, sx - 102, sy - 137);
    }
    if (place != 0) {
        // First, second and third place, each with its own counter; rooms show the larger pictures.
        static constexpr PlaceBadge WorldPlaces[] = {{240, 240, -120, -150}, {240, 240, -120, -170}, {102, 69, -50, -40}};
        static constexpr PlaceBadge RoomPlaces[] = {{206, 210, -100, -150}, {178, 194, -90, -150}, {136, 92, -70, -50}};
        const auto i = static_cast<size_t>(place - 1);
        const PlaceBadge& b = world ? WorldPlaces[i] : RoomPlaces[i];
        BadgeFrame(target, pics.places[world ? 3 + i : i], counter[1 + i], b.width, b.height, sx + b.dx, sy + b.dy);
    }
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    const bool unionLeader = record && record->id != 0 && h.rankLeaderId && h.rankLeaderId() == record->id;
    if (unionLeader) pics.Ensure(ManSharedPictures::Group::Marks);
    // The world map draws the three-picture effect before the union leader's picture, rooms after it.
    if (world) DrawTripleEffect(man, viewX, viewY, target);
    if (unionLeader) BadgeFrame(target, pics.unionLeader, counter[4], 200, 200, sx - 100, sy - 140);
    if (room) DrawTripleEffect(man, viewX, viewY, target);
}
