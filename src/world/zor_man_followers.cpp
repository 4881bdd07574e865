// A character's followers: making and freeing them, where each stands in the formation, sending them
// after the character's moves, and putting them into the frame's draw list and overlay pass.
#include <climits>
#include <exception>

#include "base/gbk.h"
#include "base/global.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "world/children/child_man.h"
#include "world/children/child_manager.h"
#include "world/map_drawlist.h"
#include "world/zor_followers.h"
#include "world/zor_man_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Shared by the four car setters. Each call builds a fresh car at the owner's current position,
// and assigning it drops whatever car the slot held, so no name or movement carries over from the
// old one.
std::shared_ptr<Tzor_Car> MakeCar(Tzor_Man& owner, int32_t kind) {
    auto car = std::make_shared<Tzor_Car>(owner);
    car->SetKind(kind);
    car->PlaceAt(owner.x, owner.y);
    return car;
}

// The follower of a draw-list entry's value.
TFollowerBody* FollowerOfSlot(Tzor_Man& man, int32_t slot) {
    // Slots 0 to 3 must stay cars: DrawFollowerEntry and DrawFollowerTexts cast the result for
    // those slots to Tzor_Car without a check. An empty slot and an unknown number both give null.
    switch (slot) {
        case 0: return man.cargo.get();
        case 1: return man.companion.get();
        case 2: return man.secondMaster.get();
        case 3: return man.master.get();
        case 4: return man.pet.get();
        case 5: return man.horse.get();
        default: return nullptr;
    }
}

// One follower's step; a failing follower never stops the others or its owner.
template <class F> void FollowerGuarded(F&& step) {
    // Swallows exceptions derived from std::exception; anything else still reaches the caller.
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

void Tzor_Man::SetCargo(int32_t kind) { cargo = MakeCar(*this, kind); }

// The name goes on after the new car is in place, so replacing a companion also replaces its name,
// even with an empty one.
void Tzor_Man::SetCompanion(int32_t kind, std::string_view name) {
    companion = MakeCar(*this, kind);
    companion->SetName(name);
}

void Tzor_Man::SetMaster(int32_t kind) { master = MakeCar(*this, kind); }
void Tzor_Man::SetSecondMaster(int32_t kind) { secondMaster = MakeCar(*this, kind); }
void Tzor_Man::RemoveCargo() { cargo.reset(); }
void Tzor_Man::RemoveCompanion() { companion.reset(); }
void Tzor_Man::RemoveMaster() { master.reset(); }
void Tzor_Man::RemoveSecondMaster() { secondMaster.reset(); }

void Tzor_Man::ReleaseChild() {
    // A child's id is its owner's id plus IdOffset. Owner ids too close to INT32_MAX are turned
    // away first, because the addition below would overflow.
    if (!hasChild || id > INT32_MAX - TDask_ChildMan::IdOffset) return;
    // The own character's child is left alone here. Without a character manager this test is
    // skipped and the removal goes ahead.
    if (const auto* men = find<Tzor_ManManager>(); men && men->ownId == id) return;
    if (auto* kids = find<TDask_ChildManager>()) kids->RemoveChild(id + TDask_ChildMan::IdOffset);
}

void Tzor_Man::SetPet(int32_t kind, std::string_view name) {
    // Unlike the cars, an existing pet object is reused: a second call changes its kind and moves
    // it to the owner, and an empty name keeps the one it already has.
    if (!pet) pet = std::make_shared<Tfyx_Pet>(*this);
    pet->SetKind(kind);
    if (!name.empty()) pet->name = std::string(name);
    pet->PlaceAt(x, y);
}

void Tzor_Man::RemovePet() { pet.reset(); }

void Tzor_Man::SetHorse(int32_t kind) {
    // The kind is looked up before anything is removed, so an unknown kind leaves the present
    // horse untouched.
    const HorseKindRow* row = HorseKind(kind);
    if (!row) return;
    // Going through RemoveHorse ends a ride in progress and clears riding, so the new horse starts
    // without a rider.
    RemoveHorse();
    horse = std::make_shared<Tzor_Horse>(*this);
    horse->SetKind(kind);
    const uint8_t rider = GetFigure();
    // Riders with figures 6..8 or 132..134 use the picture set six further on: a row figure of 10
    // becomes 16. This has to follow SetKind so that it has the last word on the figure.
    if ((rider >= 6 && rider <= 8) || (rider >= 132 && rider <= 134)) horse->figure = row->figure + 6;
    horse->PlaceAt(x, y);
    hasHorse = true;
}

void Tzor_Man::RemoveHorse() {
    // Losing a ridden horse puts its owner at speed level 20, which SetSpeedLevel turns into 20 *
    // 14 - 20 = 260. RebaseMove divides by the current speed, so it must run while the old one is
    // still set.
    if (horse && riding) {
        RebaseMove();
        SetSpeedLevel(20);
    }
    horse.reset();
    hasHorse = false;
    riding = 0;
}

std::pair<int32_t, int32_t> Tzor_Man::GetFollowerCount() const {
    // Pet and second master are left out of this count. Cargo plus horse gives {2, 0}, and adding
    // a pet does not change it.
    const int32_t n = (cargo != nullptr) + (companion != nullptr) + (horse != nullptr) + (master != nullptr);
    return {n, 0};
}

std::pair<int32_t, int32_t> Tzor_Man::GetHorseSlot() const {
    // The horse comes last in the line: with cargo, companion and horse the result is {3, 2}. With
    // nothing counted the second value is -1.
    const int32_t n = GetFollowerCount().first;
    return {n, n - 1};
}

std::pair<int32_t, int32_t> Tzor_Man::GetCargoSlot() const {
    return {GetFollowerCount().first, cargo ? 1 : 0};
}

std::pair<int32_t, int32_t> Tzor_Man::GetCompanionSlot() const {
    // The companion stands behind the cargo if there is one, so its place is 2 with cargo and 1
    // without.
    const int32_t both = (cargo != nullptr) + (companion != nullptr);
    return {GetFollowerCount().first, both};
}

std::pair<int32_t, int32_t> Tzor_Man::GetMasterSlot() const {
    // Only here does the second master enlarge the total. With cargo, companion and both masters
    // but no horse the result is {4, 3}.
    const int32_t n = GetFollowerCount().first + (secondMaster != nullptr);
    return {n, (cargo != nullptr) + (companion != nullptr) + (master != nullptr)};
}

void ApplyOwnHorse(Tzor_Man& own, const Tzor_Role& role) {
    if (role.mountKind == 0) {
        own.RemoveHorse();
        return;
    }
    // SetHorse leaves the horse pointer alone for an unknown kind, so this check is what
    // guarantees that own.horse can be dereferenced below.
    if (!HorseKind(role.mountKind - 1)) return;
    own.SetHorse(role.mountKind - 1);
    Tzor_Horse& h = *own.horse;
    h.SetName(role.mountName);
    h.stamina = role.mountStamina;
    h.staminaMax = role.mountStaminaMax;
    h.growth = role.mountGrowth;
    h.attack = role.mountAttack;
}

void Tzor_Role::ApplyHorse() const {
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* own = men->OwnCharacter()) ApplyOwnHorse(*own, *this);
}

void PlaceFollowersAtOwner(Tzor_Man& man) {
    for (int32_t slot = 0; slot <= 5; ++slot)
        if (TFollowerBody* f = FollowerOfSlot(man, slot)) f->PlaceAt(man.x, man.y);
    // Clearing the move flags as well keeps a follower from carrying on with a walk begun before
    // the owner was placed.
    for (Tzor_Car* car : {man.cargo.get(), man.companion.get(), man.master.get(), man.secondMaster.get()})
        if (car) car->moving = 0;
    if (man.pet) man.pet->walking = 0;
    if (man.horse && man.horse->state != Tzor_Horse::Ridden) man.horse->state = Tzor_Horse::Standing;
}

void FollowersOnEvent(Tzor_Man& man, ManManagerHooks::FollowerEvent event) {
    using Event = ManManagerHooks::FollowerEvent;
    switch (event) {
        case Event::Walk:
        case Event::WalkPetAlways: {
            // Followers are sent to the owner's destination, not to its present position, so the
            // owner's move must be set up before this event is raised.
            const int32_t tx = man.destX, ty = man.destY;
            for (Tzor_Car* car : {man.cargo.get(), man.companion.get(), man.master.get(), man.secondMaster.get()})
                if (car) car->FollowTo(tx, ty);
            // A plain Walk leaves a pet that is out playing to itself, while WalkPetAlways, raised
            // by MoveToward, calls it along regardless.
            if (man.pet && (event == Event::WalkPetAlways || !man.pet->OutPlaying())) man.pet->FollowTo(tx, ty);
            // A ridden horse gets no walk of its own, since its draw-list entry takes the rider's
            // position.
            if (man.horse && !man.riding) man.horse->FollowTo(tx, ty);
            break;
        }
        case Event::Stop:
            if (man.cargo) man.cargo->Stop();
            if (man.companion) man.companion->Stop();
            if (man.pet) man.pet->Stop();
            if (man.horse && !man.riding) man.horse->Stop();
            break;
        case Event::Step:
            // Each follower is guarded separately, so when one throws, those after it still get
            // their step this frame.
            for (Tzor_Car* car : {man.cargo.get(), man.companion.get(), man.master.get(), man.secondMaster.get()})
                if (car) FollowerGuarded([car] { car->Step(); });
            // A pet whose kind is zero or negative is not stepped.
            if (man.pet && man.pet->kind > 0) FollowerGuarded([&man] { man.pet->Step(); });
            if (man.horse) FollowerGuarded([&man] { man.horse->Step(); });
            break;
        case Event::Mount:
            if (man.horse) man.horse->SetRidden();
            break;
        case Event::Dismount:
            if (man.horse) man.horse->Stop();
            break;
        case Event::WalkDisplay:
        case Event::Jump:
        case Event::Speed:
        case Event::GroupSpeed:
            // The child follows these; the other followers keep to their own moves.
            break;
    }
}

// Entries hold the owner and a slot number rather than the follower itself. The draw functions
// look the follower up again, so one removed in between is simply not drawn, but the owner must
// stay alive until the list has been drawn.
void AddFollowersToDrawList(Tzor_Man& man, MapDrawList& list) {
    // Cargo, companion, second master, master, pet; a ridden horse sorts just before its rider.
    for (int32_t slot = 0; slot < 5; ++slot)
        if (const TFollowerBody* f = FollowerOfSlot(man, slot)) list.Add(MapDrawKind::Follower, &man, slot, f->x, f->y);
    if (man.horse) {
        if (man.riding) list.Add(MapDrawKind::Follower, &man, 5, man.x - 1, man.y);
        else list.Add(MapDrawKind::Follower, &man, 5, man.horse->x, man.horse->y);
    }
}

void DrawFollowerEntry(Tzor_Man& man, int32_t slot, int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    // Pet and horse are dealt with first because they are not cars; only then is the cast to
    // Tzor_Car valid.
    if (slot == 4) {
        if (man.pet) man.pet->Draw(viewX, viewY, target);
    } else if (slot == 5) {
        if (man.horse) man.horse->Draw(viewX, viewY, target);
    } else if (auto* car = static_cast<Tzor_Car*>(FollowerOfSlot(man, slot))) {
        car->Draw(viewX, viewY, target);
    }
}

void DrawFollowerTexts(Tzor_Man& man, int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back) {
    // The horse's slot is excluded explicitly, otherwise the car branch would cast a Tzor_Horse to
    // Tzor_Car.
    if (slot == 4) {
        if (man.pet) man.pet->DrawSpeech(viewX, viewY, back);
    } else if (slot != 5) {
        if (auto* car = static_cast<Tzor_Car*>(FollowerOfSlot(man, slot))) car->DrawSpeech(viewX, viewY, back);
    }
}

void DrawFollowerLabel(Tzor_Man& man, int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back) {
    // The pet is named only under the pointer, by the hover pass. A ridden horse goes unnamed: its rider's
    // label stands there.
    if (slot == 5 && man.horse && !man.riding) man.horse->DrawLabel(viewX, viewY, back);
}
