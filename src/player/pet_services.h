#pragma once
// What the game core and the other feature slices ask of the pets slice (the little devil, the
// mercenary window): one door, which the slice implements and app/ installs at start-up. Until then the
// null implementation below answers, doing nothing, so a test that makes no pets slice runs the core alone.
#include <cstdint>
#include <string>

#include "base/hook.h"

class PetServices {
public:
    virtual ~PetServices() = default;
    // The little devil's window exists and its devil has been named (a confirmed trade sends it away).
    virtual bool DevilNamed() const { return false; }
    // The cart's mercenary command: outside battle the following mercenary's record in the mercenary
    // window, in battle its action-mode list.
    virtual void OpenOwnMercenary(bool /*inBattle*/) {}
    // A double click on the own mercenary in battle: whether the window's action-mode list exists, and
    // showing it.
    virtual bool MercenaryListExists() const { return false; }
    virtual void ShowMercenaryList() {}
    // A right click on the own horse opens its menu (rename it or discard it).
    virtual void OpenHorseNaming() {}
    // The shark race room or its table is shown (shortcuts and spar invitations wait while it is).
    virtual bool SharkRaceRoomOpen() const { return false; }
    // The companion wears the pet backpack, or the open pet pack holds one (the pet carries more).
    virtual bool PetCarriesLoadItem() const { return false; }
    // A plot's house purchase: the mercenary window in its house-catalogue mode, the plot's first house
    // kind shown first.
    virtual void OpenHouseCatalogue(uint8_t /*firstKind*/) {}
    // The own pet shark's colour byte (1 black, 2 blue, 3 green, 4 red), which shark training draws.
    virtual uint8_t SharkColour() const { return 1; }
    // The name of a shark race entrant in the race room's player list ("" when it holds none).
    virtual std::string SharkRaceEntrantName(int32_t /*id*/) const { return {}; }
};

HostSlot<PetServices>& PetServicesSlot();
inline PetServices& ThePetServices() { return PetServicesSlot().Get(); }
