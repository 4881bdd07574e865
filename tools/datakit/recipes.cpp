// dat\cmpnent.dat: a recipe for each kind of list the composition windows build (categories, tools,
// headquarters stations, workbenches, free lists, fixed product ranges), a practice block of thirty, and
// products of the three base-item groups. Materials are ores and wood, and for one workbench recipe the
// starting bag's medicine.
#include "datakit.h"
#include "support/recipe_fixture.h"

namespace {

using fixtures::RecipeSpec;

void WriteRecipes(const datakit::Folders& f) {
    constexpr uint16_t Ore = 44014, Wood = 44156, Medicine = 20001;
    std::string image = fixtures::RecipeFile({
        {.product = 11250, .materials = {{Ore, 2}}, .level = 3, .skill1 = 200011, .skill1Level = 1},      // weapon tools
        {.product = 11550, .materials = {{Ore, 2}, {Wood, 1}}, .level = 5, .skill1 = 200011, .skill1Level = 1},
        {.product = 27550, .materials = {{Wood, 3}}, .level = 2, .skill1 = 200021, .skill1Level = 1},       // armour tools
        {.product = 23560, .materials = {{Ore, 4}}, .level = 4, .skill1 = 200071, .skill1Level = 1},        // rings
        {.product = 12300, .materials = {{Ore, 1}}, .level = 1, .skill1 = 190011, .skill1Level = 0},        // plain category 12
        {.product = 30001, .materials = {{Ore, 1}}, .station = 25005, .rank = 4},                           // headquarters
        {.product = 49055, .materials = {{Wood, 1}}},                                                        // free list 99
        {.product = 49100, .materials = {{Wood, 2}, {36001, 100}}, .station = 27001},                        // 201
        // Workbench 41263, phase 1: the starting bag's medicine (three with the welcome gift) makes a product
        // the practice item table holds, so a new player can compose once and then automatically to the end.
        {.product = 63757, .materials = {{Medicine, 1}}},
        {.product = 28005, .materials = {{Ore, 1}}},                                                         // 58098
        {.product = 28063, .materials = {{Wood, 1}}},                                                        // 45017
        {.product = 16171, .materials = {{Ore, 1}}},                                                         // 45402
        {.product = 31701, .materials = {{Wood, 1}}},                                                        // 45418
        {.product = 34101, .materials = {{Ore, 1}}},                                                         // category 101
        {.product = 20533, .materials = {{Ore, 1}}},                                                         // group D
        {.product = 11205, .materials = {{Ore, 1}}},                                                         // group E
        {.product = 11215, .materials = {{Ore, 1}}},
        {.product = 11551, .materials = {{Ore, 1}}, .skill1 = 210011, .skill1Level = 1},                   // group G
    });
    for (uint16_t o = 0; o < 30; ++o)  // the practice block of skill 8, group 1
        image += fixtures::RecipeRecordBytes(
            {.product = static_cast<uint16_t>(61262 + o), .materials = {{Ore, 1}}, .level = 1, .skill1 = 190081,
             .skill1Level = static_cast<uint16_t>(o * 3)});
    datakit::WriteDataFile(f.data / "dat" / "cmpnent.dat", image);
}

bool registered = datakit::AddStep("composition recipes", WriteRecipes);

}  // namespace
