#pragma once
// The character list's side of the followers: what they do on their owner's moves (app/ hands this to
// the list's `followers` hook), and their place in the frame's draw list and overlay pass.
#include <cstdint>

#include "world/zor_manmanager.h"

class MapDrawList;
class Tzor_Role;
class Tzor_PlainPic;
namespace platform {
class Surface;
}

// The own role's horse data on the own character: kind byte 0 removes the horse, 1..6 make one of kind
// 0..5 with the role's name, stamina, stamina maximum, growth and attack value. Other bytes change nothing.
void ApplyOwnHorse(Tzor_Man& own, const Tzor_Role& role);

// On a scene entry the followers stand where the character enters (a ridden horse stays ridden).
void PlaceFollowersAtOwner(Tzor_Man& man);

void FollowersOnEvent(Tzor_Man& man, ManManagerHooks::FollowerEvent event);
// Draw-list entries of kind Follower carry the owner and the follower's slot: 0 cargo, 1 companion,
// 2 second master, 3 master, 4 pet, 5 horse.
void AddFollowersToDrawList(Tzor_Man& man, MapDrawList& list);
void DrawFollowerEntry(Tzor_Man& man, int32_t slot, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
// The overlay passes of one follower entry: the pet's and the cars' speech; the horse's label (the pet's
// name shows only under the pointer).
void DrawFollowerTexts(Tzor_Man& man, int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back);
void DrawFollowerLabel(Tzor_Man& man, int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back);
