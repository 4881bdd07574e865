/*
 * Carries the own character's mount through a map change in a single shared record. Remembering
 * overwrites that record, and restoring uses it up, so a second restore does nothing.
 */
#include "world/kept_mount.h"

#include "base/global.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

}  // namespace

KeptMount& TheKeptMount() {
    static KeptMount kept;
    return kept;
}

void RememberOwnMount() {
    const Tzor_Man* own = OwnMan();
    if (!own || !own->horse) return;
    KeptMount& k = TheKeptMount();
    k.kept = true;
    k.kind = own->horse->kind;
    k.name = own->horse->GetName();
    k.stamina = static_cast<uint16_t>(own->horse->stamina);
    k.staminaMax = static_cast<uint16_t>(own->horse->staminaMax);
    const auto* role = find<Tzor_Role>();
    k.roleByte = role ? role->mountKind : 0;
    k.riding = own->riding;
}

void RestoreOwnMount() {
    KeptMount& k = TheKeptMount();
    if (!k.kept) return;
    // Cleared before the character is looked up, so a restore that finds none still drops the
    // record.
    k.kept = false;
    Tzor_Man* own = OwnMan();
    if (!own) return;
    // A horse already present keeps its own name and stamina; only the role's mount kind and the
    // riding state are put back.
    if (!own->horse) {
        own->SetHorse(k.kind);
        if (!own->horse) return;
        own->horse->SetName(k.name);
        own->horse->stamina = k.stamina;
        own->horse->staminaMax = k.staminaMax;
    }
    if (auto* role = find<Tzor_Role>()) role->SetMountKind(k.roleByte);
    if (k.riding && !own->riding) own->Mount();
    if (own->riding) own->horse->SetRidden();
}
