// The martial-arts tables, self-created art records and effect entries over any bytes: the first byte
// picks the reader, the rest is the file or entry. Whole records only are kept; effect entries are read
// as far as they go and then played for a few frames along a path, plainly and additively.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/global.h"
#include "martial/kf_script.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"

namespace {

void KfFuzzCheck(bool ok) {
    if (!ok) __builtin_trap();
}

TQuen_KFManager& KfFuzzManager() {
    static TQuen_KFManager* kf = [] {
        static Tzor_Role role;
        adopt<Tzor_Role>(&role);
        role.StoreAttr(64, 1);
        auto* m = new TQuen_KFManager();
        adopt<TQuen_KFManager>(m);
        static Tzor_PlainPic scene(800, 600);
        TQuen_KFManager::Hooks().scenePicture = [] { return &scene; };
        TQuen_KFManager::Hooks().playSound = [](const std::string&) {};
        TQuen_KFManager::Hooks().selfCreatedCount = [] { return 4; };
        return m;
    }();
    return *kf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    TQuen_KFManager& kf = KfFuzzManager();
    const int32_t probe = bytes.size() >= 4 ? static_cast<int32_t>(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8) |
                                                                    (static_cast<uint8_t>(bytes[2]) << 16))
                                            : 1027;
    switch (data[0] % 5) {
        case 0: {
            kf.SkillNames = TQuen_KFManager::ParseSkillNames(bytes);
            KfFuzzCheck(kf.SkillNames.size() <= (bytes.size() < 2 ? 0 : (bytes.size() - 2) / SkillNameRecord::Bytes));
            for (const SkillNameRecord& r : kf.SkillNames) KfFuzzCheck(r.Name.size() <= 30);
            (void)kf.GetSkillName(probe, 0);
            (void)kf.GetSkillName(probe / 100 * 100 + 16, 0);
            break;
        }
        case 1: {
            kf.LearnRecords = TQuen_KFManager::ParseLearnTable(bytes);
            std::string text;
            for (const LearnRecord& r : kf.LearnRecords) kf.CheckLearnCondition(r.Number, text);
            break;
        }
        case 2: {
            SkillAttrs = TQuen_KFManager::ParseAttrTable(bytes);
            (void)kf.GetSkillStrength(probe, 100);
            (void)kf.GetArtKind(probe);
            break;
        }
        case 3: {
            kf.OwnSelfCreated.clear();
            for (size_t at = 0; at + SelfCreatedArt::Bytes <= bytes.size() && kf.OwnSelfCreated.size() < 8; at += SelfCreatedArt::Bytes)
                kf.OwnSelfCreated.push_back(SelfCreatedArt::Parse(std::string_view(bytes).substr(at, SelfCreatedArt::Bytes)));
            for (const SelfCreatedArt& a : kf.OwnSelfCreated) {
                KfFuzzCheck(a.Name.size() <= 14);
                (void)kf.GetSkillStrength(a.Number, 10);
                TQuen_KFHandle h;
                h.BuildSelfCreated(kf.GetSelfArtLayerNames(a.Number, 0), 98, "");
                for (int i = 0; i < 4; ++i) h.Play(100, 100, 400, 300);
            }
            break;
        }
        default: {
            TQuen_KFHandle h;
            h.ParseScript(bytes, "fuzz");
            h.ResolvePictures();
            KfFuzzCheck(h.Script.Pages.size() <= size_t{h.Script.LastPage} + 1);
            for (int i = 0; i < 24; ++i) {
                if (h.Play(100 + i, 100, 700 - 13 * i, 50 + 20 * i)) h.ResetRun();
                if (h.PlayPlain(400, 300, 50, 550, 1)) h.ResetRun();
                KfFuzzCheck(h.Page >= 0 && h.Page <= 256);
            }
            break;
        }
    }
    return 0;
}
