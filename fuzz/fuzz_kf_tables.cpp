// The martial-arts tables, self-created art records, the self-created-art message and effect entries
// over any bytes: the first byte picks the reader, the rest is the file, message body or entry. Whole
// records only are kept; effect entries are read as far as they go and then played for a few frames
// along a path, plainly and additively.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/global.h"
#include "handlers/martial.h"
#include "martial/kf_script.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"

namespace {

// Traps instead of throwing, so a broken rule stops the run at once and the ClientError handler
// below can't swallow it.
void KfFuzzCheck(bool ok) {
    if (!ok) __builtin_trap();
}

// Builds the manager on the first call and hands back the same one afterwards, so tables and lists
// stored by one input are still there for the next. The role, the scene picture and the count are
// static because the manager and its hooks go on using them after the lambda returns.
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
        static int32_t count = 0;
        // Both count hooks work on the one static count, so what the setter stores is what the
        // check in case 5 reads back.
        TQuen_KFManager::Hooks().selfCreatedCount = [] { return count; };
        TQuen_KFManager::Hooks().setSelfCreatedCount = [](int32_t n) { count = n; };
        return m;
    }();
    return *kf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    TQuen_KFManager& kf = KfFuzzManager();
    // Four bytes are required but only the low three are used, little-endian, which keeps the
    // probe between 0 and 0xFFFFFF and never negative. Bytes 03 04 00 give 3 + 4 * 256 = 1027, the
    // same number shorter input falls back to.
    const int32_t probe = bytes.size() >= 4 ? static_cast<int32_t>(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8) |
                                                                    (static_cast<uint8_t>(bytes[2]) << 16))
                                            : 1027;
    // Remainder 4 has no case of its own and lands in default, the effect entry reader.
    switch (data[0] % 6) {
        case 0: {
            kf.SkillNames = TQuen_KFManager::ParseSkillNames(bytes);
            // Two bytes are taken off before dividing into records; the size test comes first
            // because size() - 2 would wrap round for a shorter body.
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
            std::vector<SelfCreatedArt> list;
            // Stops before a cut last record, so substr always yields a full one, and keeps at
            // most eight.
            for (size_t at = 0; at + SelfCreatedArt::Bytes <= bytes.size() && list.size() < 8; at += SelfCreatedArt::Bytes)
                list.push_back(SelfCreatedArt::Parse(std::string_view(bytes).substr(at, SelfCreatedArt::Bytes)));
            kf.ReplaceOwnSelfCreated(std::move(list));
            for (const SelfCreatedArt& a : kf.OwnSelfCreated) {
                KfFuzzCheck(a.Name.size() <= 14);
                (void)kf.GetSkillStrength(a.Number, 10);
                TQuen_KFHandle h;
                h.BuildSelfCreated(kf.GetSelfArtLayerNames(a.Number, 0), 98, "");
                for (int i = 0; i < 4; ++i) h.Play(100, 100, 400, 300);
            }
            break;
        }
        case 5: {
            // The self-created-art message: whole records only, the count kept with the list.
            try {
                HandleSelfCreatedArts(bytes);
            } catch (const ClientError&) {
            }
            // These checks also run after a client error, so a message dropped halfway must still
            // leave the lists within bounds.
            KfFuzzCheck(kf.FighterStatuses.size() <= TQuen_KFManager::FighterStatusMax);
            KfFuzzCheck(TQuen_KFManager::Hooks().selfCreatedCount() <= static_cast<int32_t>(kf.OwnSelfCreated.size()));
            for (const SelfCreatedArt& a : kf.OwnSelfCreated) (void)kf.GetSkillName(a.Number * 100 + 1, 0);
            break;
        }
        default: {
            TQuen_KFHandle h;
            h.ParseScript(bytes, "fuzz");
            h.ResolvePictures();
            // LastPage is an index, so 0 still allows one page.
            KfFuzzCheck(h.Script.Pages.size() <= size_t{h.Script.LastPage} + 1);
            for (int i = 0; i < 24; ++i) {
                // The end point moves from (700, 50) to (401, 487) over the 24 rounds. A true
                // result resets the run, so the later calls start it again.
                if (h.Play(100 + i, 100, 700 - 13 * i, 50 + 20 * i)) h.ResetRun();
                if (h.Play(400, 300, 50, 550)) h.ResetRun();
                KfFuzzCheck(h.Page >= 0 && h.Page <= 256);
            }
            break;
        }
    }
    return 0;
}
