// The catalogues the practice server reads, one line each; a new catalogue adds its line here.
#include "devserver/practice_catalogue.h"

PracticeCatalogue MakePracticeCatalogue() {
    PracticeCatalogue catalogue;
    AddCatalogueA(catalogue);
    AddCatalogueB(catalogue);
    AddItemUseCatalogue(catalogue);
    return catalogue;
}
