#pragma once
// The shared pictures and the bitmap fonts a composed scene picture draws with, read from a data root
// for one scope and let go (roots back to the working folder) at its end.
#include <filesystem>

#include "media/zor_db.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "shell/fontorder.h"
#include "text/gbbig5.h"

namespace fixtures {

class SceneFontsScope {
public:
    explicit SceneFontsScope(const std::filesystem::path& root) {
        SetRoots(root, root);
        LoadSharedPictures();
        ClearOrderTables();
        LoadFontOrderTables();
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(2);
    }
    ~SceneFontsScope() {
        FreeSharedPictures();
        FreeGlyphAtlases();
        FreeFontFiles();
        ClearOrderTables();
        SetRoots(".", ".");
    }
    SceneFontsScope(const SceneFontsScope&) = delete;
    SceneFontsScope& operator=(const SceneFontsScope&) = delete;
};

}  // namespace fixtures
