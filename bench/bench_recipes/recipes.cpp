// The recipe file at the table's full 17,000 records: reading and indexing it (recipes/ours), as every
// opening of a composition window does, beside reading the same file into a string (recipes/read), the
// least any reader must do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "features/stalls/vosk_compos.h"
#include "media/zor_file.h"
#include "support/recipe_fixture.h"

namespace {

// Writes one full recipe file into a temporary folder and times two ways of reading it: building
// the table and asking it for a record, and copying the raw bytes into a string. Both benchmarks
// reach the file through Folder(), whose first call writes it and sets the data roots, so they
// call it before their timing loops. The folder is removed at program exit.
struct RecipeFolder {
    std::filesystem::path root;
    RecipeFolder() {
        root = std::filesystem::temp_directory_path() / "ql_bench_recipes";
        std::filesystem::create_directories(root / "dat");
        std::string image;
        // Products come out as 3n + 1, from 4 up to 51001 at n = 17,000; that stays below the
        // 65535 wrap, so no product repeats.
        for (int n = 1; n <= TVosk_ComPos::Capacity; ++n)
            image += fixtures::RecipeRecordBytes({.product = static_cast<uint16_t>(n * 3 % 65535 + 1),
                                                  .materials = {{44014, 2}, {44156, 1}},
                                                  .level = 5,
                                                  .skill1 = 190011,
                                                  .skill1Level = 3});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a table opens it.
        std::ofstream(root / "dat" / "cmpnent.dat", std::ios::binary) << image;
        SetRoots(root, root);
    }
    ~RecipeFolder() { std::filesystem::remove_all(root); }
};

RecipeFolder& Folder() {
    static RecipeFolder folder;
    return folder;
}

void RecipesOurs(benchmark::State& state) {
    Folder();
    for (auto _ : state) {
        // Constructed inside the loop so that every pass pays for loading.
        TVosk_ComPos table;
        benchmark::DoNotOptimize(table.RecordOf(300));
    }
}
BENCHMARK(RecipesOurs)->Name("recipes/ours")->Unit(benchmark::kMicrosecond);

void RecipesRead(benchmark::State& state) {
    const auto path = Folder().root / "dat" / "cmpnent.dat";
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        // Without the extra parentheses this line would declare a function.
        std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(RecipesRead)->Name("recipes/read")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
