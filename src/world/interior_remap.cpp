// The map numbers that share another map's scene layout. Runs of consecutive map numbers with the same
// layout; no layout is itself a key, so one lookup is final. Numbers not listed use their own layout.
#include "world/interior.h"

namespace {

struct InteriorRemapRun {
    int32_t first, last, layout;
};

constexpr InteriorRemapRun InteriorRemapRuns[] = {
    {67, 69, 15},       {71, 73, 70},       {80, 82, 5200},      {83, 83, 5201},      {155, 155, 1510},
    {156, 156, 4109},   {1253, 1259, 3400}, {15151, 15151, 15011}, {22002, 22006, 22000},
};

}  // namespace

void TQuen_SceneHandle::RemapSceneNumber(int32_t& number) {
    for (const InteriorRemapRun& r : InteriorRemapRuns)
        if (number >= r.first && number <= r.last) {
            number = r.layout;
            return;
        }
}
