// ql-datakit <folder>: writes a small complete data folder made of our own pictures, fonts and tables.
// ql-datakit --seeds <folder>: writes starting inputs for the fuzz targets (fuzz_seeds.cpp).
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "datakit.h"

namespace datakit {
namespace {
std::vector<std::pair<std::string, Step>>& Steps() {
    static std::vector<std::pair<std::string, Step>> steps;
    return steps;
}
}  // namespace

bool AddStep(const std::string& name, Step step) {
    Steps().emplace_back(name, std::move(step));
    return true;
}

int WriteFuzzSeeds(const std::filesystem::path& folder);
}  // namespace datakit

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--seeds") return datakit::WriteFuzzSeeds(argv[2]);
    const bool help = argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
    // A folder name starting with '-' is far more likely a mistyped option than a wish for such a folder.
    if (argc != 2 || help || argv[1][0] == '-') {
        std::fprintf(help ? stdout : stderr, "usage: ql-datakit <folder> | ql-datakit --seeds <folder>\n");
        return help ? 0 : 2;
    }
    datakit::Folders f;
    f.root = argv[1];
    f.program = f.root / "vizud";
    f.data = f.root / "share";
    std::error_code ec;
    std::filesystem::create_directories(f.program, ec);
    std::filesystem::create_directories(f.data, ec);
    if (ec) {
        std::fprintf(stderr, "ql-datakit: cannot create %s: %s\n", f.root.c_str(), ec.message().c_str());
        return 1;
    }
    for (auto& [name, step] : datakit::Steps()) {
        try {
            step(f);
            std::printf("ql-datakit: %s written\n", name.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ql-datakit: %s failed: %s\n", name.c_str(), e.what());
            return 1;
        }
    }
    return 0;
}
