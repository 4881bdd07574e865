/*
 * Loads four fog pictures once and scatters them; from then on Draw drives everything, since it
 * calls Update before it paints. Both work on the stored positions, and Draw adds its own offset
 * only while painting, without writing it back.
 */
#include "world/moving_pic.h"

#include <memory>
#include <string>

#include "base/errors.h"
#include "base/random.h"
#include "media/zor_file.h"

namespace {

constexpr int32_t ScreenWidth = 800, ScreenHeight = 600;

int32_t Random(uint32_t n) { return static_cast<int32_t>(ClientRandom(n)); }

}  // namespace

Tmirv_MovingPic::Tmirv_MovingPic(int32_t ox, int32_t oy) {
    static constexpr const char* Names[Count] = {"BFog1", "BFog2", "SFog1", "SFog2"};
    std::unique_ptr<Tzor_MrgFile> archive;
    try {
        archive = std::make_unique<Tzor_MrgFile>("pic\\ItemNpc3.mrg");
    } catch (const ClientError&) {
        archive.reset();
    }
    for (size_t i = 0; i < Count; ++i) {
        if (archive) {
            try {
                const int32_t entry = archive->IndexOf(Names[i]);
                if (entry >= 0) {
                    archive->SeekEntry(entry, 0);
                    if (pictures[i].LoadFromMrg(*archive, entry)) {
                        pictures[i].SetKeyFlag(true);
                        pictures[i].SetKeyColour(0);
                    }
                }
            } catch (const ClientError&) {
                // A damaged entry leaves its picture out.
            }
        }
        // The 200 taken off lets a picture start outside the field: a draw of 0 with ox = 0 gives
        // x = -200.
        x[i] = Random(1200) + ox - 200;
        y[i] = Random(800) + oy - 200;
    }
}

void Tmirv_MovingPic::Update() {
    stopwatch_.Mark();
    if (stopwatch_.HasElapsed(StepMs))
        for (size_t i = 0; i < Count; ++i) {
            x[i] -= 5;
            y[i] -= 2;
        }
    // Tested on each call, not just after a step. Both coordinates are replaced even when one
    // alone ran out: from (-401, 300), draws of 0 give (700, 350).
    for (size_t i = 0; i < Count; ++i)
        if (x[i] < -400 || y[i] < -300) {
            x[i] = Random(800) + ScreenWidth - 100;
            y[i] = Random(400) + ScreenHeight - 250;
        }
}

void Tmirv_MovingPic::Draw(int32_t ox, int32_t oy, Tzor_PlainPic& target) {
    Update();
    // The fog has already moved by here, so it keeps drifting while the target is not loaded.
    if (!target.Loaded) return;
    for (size_t i = 0; i < Count; ++i)
        if (pictures[i].Loaded) target.Draw(x[i] + ox, y[i] + oy, pictures[i], true);
}
