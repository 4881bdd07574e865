// The strong-box list at its full 5,000 entries: filling the list window and drawing its first frame
// with the data kit's fonts and pictures (strongbox/ours), reported as a share of the 20 ms frame tick,
// beside the least any list must do, formatting the 5,000 lines alone (strongbox/lines).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/list_art.h"
#include "support/ui_art.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr double TickSeconds = 0.020;

// The list window drawn for real, as the client draws it: the UI and list window archives and the fonts
// in a data folder, the picture cache and text renderer over it, the clock started and the shared
// dialogs that app's start-up makes; all undone at the end.
class ListWindowStage {
public:
    ListWindowStage() {
        fixtures::WriteUiArchives(root_.path());
        fixtures::WriteListWindowArchive(root_.path());
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root_.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
        CreateSharedDialogs();
    }
    ~ListWindowStage() {
        DestroySharedDialogs();
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
    }
    ListWindowStage(const ListWindowStage&) = delete;
    ListWindowStage& operator=(const ListWindowStage&) = delete;

private:
    fixtures::TempDataRoot root_;
};

struct StrongBoxStage {
    StrongBoxStage() {
        std::vector<StoredListEntry> entries;
        const std::string names[3] = {"金创药"_gbk, "大还丹"_gbk, "青钢剑"_gbk};
        for (size_t i = 0; i < StorageLists::StrongBoxCapacity; ++i)
            entries.push_back({static_cast<uint16_t>(1001 + i % 3), 0, 5, static_cast<uint16_t>(1 + i % 999), names[i % 3]});
        StorageLists::Keep(TheStorageLists().strongBox, std::move(entries), StorageLists::StrongBoxCapacity);
    }
    ListWindowStage stage;
};

void StrongBox_ours(benchmark::State& state) {
    StrongBoxStage stage;
    TDask_Form& list = the<TDask_Form>();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    for (auto _ : state) {
        ShowStrongBoxList(list);
        manager.SetPointer(400, 300);
        manager.DrawAll();
        state.PauseTiming();
        list.Close();
        state.ResumeTiming();
    }
    state.counters["tick_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * TickSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StrongBox_ours)->Name("strongbox/ours")->Unit(benchmark::kMillisecond);

void StrongBox_lines(benchmark::State& state) {
    StrongBoxStage stage;
    const auto& entries = TheStorageLists().strongBox;
    for (auto _ : state) {
        std::vector<std::string> lines;
        lines.reserve(entries.size());
        for (const auto& e : entries) lines.push_back(PadRight(e.name, 20) + "X " + std::to_string(e.count));
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(StrongBox_lines)->Name("strongbox/lines")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
