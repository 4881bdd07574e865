#include "support/client_folders.h"

#include <fstream>
#include <string>
#include <utility>

#include "support/fixture_cache.h"
#include "support/jpeg_writer.h"
#include "support/ui_art.h"

namespace fixtures {

ClientFolderPaths WriteMinimalClientFolders(const TempDir& dir) {
    ClientFolderPaths p{dir / "vizud", dir / "share"};
    std::filesystem::create_directories(p.program / "log");
    // Start-up reads the memory tier from these two archives' sizes only, so sparse files do.
    for (auto [name, size] : {std::pair{"role/npc31.mrg", 36'000'000}, std::pair{"role/npc32.mrg", 30'000'000}})
        std::filesystem::resize_file(dir.Write(std::string("share/") + name, "x"), size);
    for (const char* name : {"dat/Effect.dat", "dat/DayLoginItem.dat", "role/girl.pal", "role/boy01.pal",
                             "role/boy02.pal", "dat/item3.dat"})
        dir.Write(std::string("share/") + name, "");
    // The NPC tables with their leading record only: no NPCs, and no missing-file box.
    dir.Write("share/Dat/Npc3.Dat", std::string(237, '\0'));
    dir.Write("share/Dat/Npc4.Dat", std::string(237, '\0'));
    WriteUiArchives(p.data);
    WriteCached(dir.path(), "login background", [](const std::filesystem::path& into) {
        std::filesystem::create_directories(into / "vizud");
        std::ofstream(into / "vizud" / "backpic.jpg", std::ios::binary)
            << EncodeJpeg(GradientPicture(800, 600, 3), 800, 600, 3, {.quality = 80});
    });
    dir.Write("vizud/Other.dat", std::string("\1\1", 2));
    dir.Write("vizud/GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n");
    return p;
}

}  // namespace fixtures
