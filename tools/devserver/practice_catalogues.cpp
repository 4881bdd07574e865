// The catalogues the practice server reads, one line each; a new catalogue adds its line here.
#include "devserver/practice_catalogue.h"
#include "devserver/practice_cards_collection.h"
#include "devserver/practice_conference.h"
#include "devserver/practice_feature_choices.h"
#include "devserver/practice_machines.h"
#include "devserver/practice_reels.h"
#include "devserver/practice_referrer.h"
#include "devserver/practice_services.h"

PracticeCatalogue MakePracticeCatalogue() {
    PracticeCatalogue catalogue;
    // Service rows first: they narrow rows of the general catalogues.
    AddCatalogueServices(catalogue);
    AddFeatureChoiceCatalogue(catalogue);  // --- the list window's feature choices ---
    AddConferenceCatalogue(catalogue);  // --- the conference menu and the famous-sect slots ---
    AddCardCollectionCatalogue(catalogue);  // --- the item exchange ---
    AddMachinesCatalogue(catalogue);  // --- the prize machines and the poke board ---
    AddReelsCatalogue(catalogue);  // --- the reel machine and the zodiac sign-up ---
    AddCatalogueA(catalogue);
    AddCatalogueB(catalogue);
    AddItemUseCatalogue(catalogue);
    AddReferrerCatalogue(catalogue);
    return catalogue;
}
