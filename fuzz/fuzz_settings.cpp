// Any text as both settings files. setting\Setting.ini: the overrides come out as the loader promises
// (whole seconds), and loading the same text twice gives the same keys. GameSetting.ini:
// writing the language into it and loading it again gives that language back, and the rewrite keeps
// every other value the file held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/settings.h"
#include "platform/ini.h"
#include "support/font_writer.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fixtures::TempDataRoot root;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto settingIni = root.Write("setting\\Setting.ini", text);
    LoadSettingIni(root.path());
    Check(SpWugonProcessTime % 1000 == 0);
    const SharedKeys keys = TheSharedKeys();
    LoadSettingIni(root.path());
    Check(TheSharedKeys() == keys);

    platform::IniFile before;
    before.Load(settingIni);
    const auto gameIni = root.Write("GameSetting.ini", text);
    LoadGameSettingIni(root.path());

    const int32_t language = ChineseType == 0 ? 1 : 0;
    WriteChineseType(language);
    LoadGameSettingIni(root.path());
    Check(ChineseType == language);
    // The language is the only value the rewrite may change.
    platform::IniFile after;
    Check(after.Load(gameIni));
    for (const auto& [section, key] : {std::pair{"SpWugon", "Sp_Wugon_Open"}, {"KongFuId", "Test_KongFuId"},
                                       {"Wire", "Key"}, {"Keys", "Font"}})
        Check(after.ReadString(section, key, "<none>") == before.ReadString(section, key, "<none>"));
    SetSharedKeysForTest(SharedKeys{});
    return 0;
}
