#include "world/man_triple_effect.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "base/errors.h"
#include "base/frametick.h"
#include "media/zor_file.h"
#include "world/zor_manmanager.h"

namespace {

// The effects run for few characters at a time; kept beside the characters by id, so that a character
// that leaves and comes back within the effect's ten seconds still shows the rest of it.
std::unordered_map<int32_t, std::unique_ptr<ManTripleEffect>>& Running() {
    static std::unordered_map<int32_t, std::unique_ptr<ManTripleEffect>> running;
    return running;
}

void LoadPicture(const char* path, const char* name, Tzor_Mem8bit& picture) {
    try {
        Tzor_MrgFile archive(path);
        const int32_t entry = archive.IndexOf(name);
        if (entry < 0) return;
        archive.SeekEntry(entry, 0);
        if (picture.LoadFromMrg(archive, entry)) {
            picture.SetKeyFlag(true);
            picture.SetKeyColour(0);
        }
    } catch (const ClientError&) {
        // A missing archive or a damaged entry leaves the picture empty.
    }
}

// A square frame of a vertical strip, added onto the target.
void AddFrame(Tzor_PlainPic& target, const Tzor_Mem8bit& picture, int32_t frame, int32_t size, int32_t x, int32_t y) {
    if (!picture.Loaded) return;
    target.DrawRectAdditive(x, y, picture, {0, frame * size, size, frame * size + size}, true);
}

}  // namespace

ManTripleEffect* TripleEffectOf(const Tzor_Man& man) {
    auto& running = Running();
    const auto it = running.find(man.id);
    return it == running.end() ? nullptr : it->second.get();
}

void ClearTripleEffects() { Running().clear(); }

void StartTripleEffect(Tzor_Man& man) {
    auto effect = std::make_unique<ManTripleEffect>();
    LoadPicture("pic\\KongFu3.mrg", "217", effect->pictures[0]);
    LoadPicture("pic\\KongFu3.mrg", "218", effect->pictures[1]);
    LoadPicture("pic\\KongFu.mrg", "117", effect->pictures[2]);
    effect->tick = FrameTick;
    Running()[man.id] = std::move(effect);
}

void DrawTripleEffect(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    ManTripleEffect* e = TripleEffectOf(man);
    if (!e) return;
    if (FrameTick - e->tick >= ManTripleEffect::StepMs) {
        e->tick = FrameTick;
        ++e->counter1;
        if (e->counter1 > 3) ++e->counter2;
        if (e->counter2 > 21) ++e->counter3;
    }
    if (e->counter3 >= 25) {
        Running().erase(man.id);
        return;
    }
    if (!target.Loaded) return;
    const int32_t sx = man.x - viewX, sy = man.y - viewY;
    if (e->counter1 < 29) AddFrame(target, e->pictures[0], e->counter1, 200, sx - 100, sy - 150);
    if (e->counter2 >= 1 && e->counter2 <= 21) AddFrame(target, e->pictures[1], e->counter2 - 1, 200, sx - 100, sy - 150);
    if (e->counter3 >= 1 && e->counter3 <= 24) AddFrame(target, e->pictures[2], e->counter3 - 1, 240, sx - 125, sy - 150);
}
