// The jigsaw's heaviest frame: the third picture of variant 0 (100 pieces of 32 x 48), half of them laid
// on the board and half still in the tray, one being dragged, then the grid lines, drawn from the data
// kit's pictures:
//   jigsaw/ours  TDask_Jigsaw::Draw into the 800 x 600 screen picture and DrawGrid over it.
//   jigsaw/sdl   the blits that frame made, recorded once (picture, source rectangle, point) and replayed
//                with SDL_BlitSurface from RGB565 surfaces of the same pixels with a colour key and RLE,
//                into an 800 x 600 RGB565 surface, and the same grid lines as SDL_FillRect strips. As in
//                the drinking contest's reference, every surface carries a key (0 for unkeyed pictures).
// No font is made, so neither case draws the clock's text.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/dask_jigsaw.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/dask_jigsaw_art.h"
#include "support/mrg_writer.h"
#include "sdl_replay.h"

namespace {

TDask_Jigsaw& Game() {
    static std::unique_ptr<TDask_Jigsaw> game;
    if (game) return *game;
    const auto root = std::filesystem::temp_directory_path() / "ql_bench_jigsaw";
    std::filesystem::remove_all(root);
    fixtures::WriteMrg(root / "pic/DaskGB3.mrg", fixtures::JigsawPictureEntries());
    fixtures::WriteMrg(root / "pic/DaskGame4.mrg", fixtures::JigsawThumbEntries());
    SetRoots(root, root);
    SceneFramePic.SetSize(800, 600);
    SeedClientRandom(20261216);
    FrameTick = 1'000'000;
    game = std::make_unique<TDask_Jigsaw>(MiniGameArgs{24, 0, 0});
    TDask_Jigsaw& g = *game;
    // Straight to the third picture, as two solved pictures would leave it.
    g.PictureNo = 3;
    g.LoadPicture();
    g.StartPicture();
    for (int32_t p = 0; p < 50; ++p) g.MovePiece(p, p);
    g.MouseDown({0, 0, TDask_Jigsaw::TrayX + 5, TDask_Jigsaw::Top + 5});
    g.Update({400, 300, 326, 296});
    return g;
}

void JigsawOurs(benchmark::State& state) {
    TDask_Jigsaw& game = Game();
    state.counters["blits"] = double(benchsupport::RecordFrame([&] { game.Draw(); }).size());
    for (auto _ : state) {
        game.Draw();
        game.DrawGrid(SceneFramePic.View());
        benchmark::ClobberMemory();
    }
    benchsupport::SetTickShare(state);
}

void JigsawSdl(benchmark::State& state) {
    TDask_Jigsaw& game = Game();
    benchsupport::SdlReplay replay(benchsupport::RecordFrame([&] { game.Draw(); }));
    // The grid as one-pixel strips, as the frame's grid draws them.
    struct Line {
        SDL_Rect rect;
        uint32_t colour;
    };
    std::vector<Line> lines;
    const int32_t bottom = TDask_Jigsaw::Top + TDask_Jigsaw::PictureHeight;
    for (int32_t a = 0; a <= game.Rows; ++a) {
        const int32_t y = a * game.CellH + TDask_Jigsaw::Top;
        lines.push_back({{TDask_Jigsaw::BoardX, y, 320, 1}, TDask_Jigsaw::BoardLineColour});
        lines.push_back({{TDask_Jigsaw::TrayX, y, 320, 1}, TDask_Jigsaw::TrayLineColour});
    }
    for (int32_t b = 0; b <= game.Cols; ++b) {
        lines.push_back({{b * game.CellW + TDask_Jigsaw::BoardX, TDask_Jigsaw::Top, 1, bottom - TDask_Jigsaw::Top},
                         TDask_Jigsaw::BoardLineColour});
        lines.push_back({{b * game.CellW + TDask_Jigsaw::TrayX, TDask_Jigsaw::Top, 1, bottom - TDask_Jigsaw::Top},
                         TDask_Jigsaw::TrayLineColour});
    }
    for (auto _ : state) {
        replay.Play();
        for (const Line& l : lines) SDL_FillRect(replay.Target(), &l.rect, l.colour);
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = double(replay.Blits());
    benchsupport::SetTickShare(state);
}

}  // namespace

BENCHMARK(JigsawOurs)->Name("jigsaw/ours");
BENCHMARK(JigsawSdl)->Name("jigsaw/sdl");
