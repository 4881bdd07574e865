/*
 * Plays two short map effects, a volley of arrows and a trap, from pictures in one archive.
 * DrawMapDecorations looks each one up through its global reference and calls its Draw, which
 * first runs Update, so an effect advances only when it is drawn. Update sets active to 0 at the
 * end, and the effect is destroyed after that last draw. Missing pictures change only what is
 * seen: positions, frames and the ending run on without them.
 */
#include "world/shows/map_decorations.h"

#include <memory>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// Loads one keyed picture of an archive; a missing archive or entry leaves it unloaded.
void LoadKeyed(Tzor_MrgFile* archive, const std::string& name, Tzor_Mem8bit& picture) {
    if (!archive) return;
    try {
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0) return;
        archive->SeekEntry(entry, 0);
        if (picture.LoadFromMrg(*archive, entry)) {
            // Pixels of colour 0 are left out when the picture is drawn keyed.
            picture.SetKeyFlag(true);
            picture.SetKeyColour(0);
        }
    } catch (const ClientError&) {
        // A damaged entry leaves the picture out.
    }
}

std::unique_ptr<Tzor_MrgFile> OpenArchive(const char* path) {
    try {
        return std::make_unique<Tzor_MrgFile>(path);
    } catch (const ClientError&) {
        return nullptr;
    }
}

int32_t SceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

}  // namespace

// ---- the arrow volley ----

Tmirv_MovingArrow::Tmirv_MovingArrow(int32_t vx, int32_t vy) {
    struct Start {
        const char* entry;
        int32_t dx, dy, stepX, stepY;
    };
    // Four arrows start at the corners of an 800 by 600 view and four at heights 200 and 400 on
    // its left and right edges; each step points inwards.
    static constexpr Start Starts[Count] = {
        {"FlyEr", 0, 0, 61, 35},     {"FlyEr2", 800, 0, -58, 41},   {"FlyEr3", 0, 600, 67, -39},
        {"FlyEr4", 800, 600, -55, -46}, {"FlyEr", 0, 200, 61, 35},   {"FlyEr2", 800, 200, -58, 41},
        {"FlyEr3", 0, 400, 67, -39}, {"FlyEr4", 800, 400, -55, -46},
    };
    const std::unique_ptr<Tzor_MrgFile> archive = OpenArchive("pic\\ItemNpc5.mrg");
    for (size_t i = 0; i < Count; ++i) {
        const Start& s = Starts[i];
        Arrow& a = arrows[i];
        LoadKeyed(archive.get(), s.entry, a.picture);
        a.x = vx + s.dx;
        a.y = vy + s.dy;
        a.stepX = s.stepX;
        a.stepY = s.stepY;
    }
}

void Tmirv_MovingArrow::Update() {
    stopwatch_.Mark();
    if (stopwatch_.HasElapsed(StepMs))
        for (Arrow& a : arrows) {
            a.x += a.stepX;
            a.y += a.stepY;
        }
    // One arrow past a limit ends the whole volley. With the view at (0, 0), the arrow from (800,
    // 400) is the first: after 11 steps its y is 400 - 11 * 46 = -106.
    for (const Arrow& a : arrows)
        if (a.x < -100 || a.y < -80) active = 0;
}

void Tmirv_MovingArrow::Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    Update();
    if (!target.Loaded) return;
    for (const Arrow& a : arrows)
        if (a.picture.Loaded) target.Draw(a.x - viewX, a.y - viewY, a.picture, true);
}

// ---- the trap ----

const char* Tmirv_MovinGjiguan::EntryOf(int32_t kind) {
    static constexpr const char* Entries[10] = {"jiguan11", "jiguan1", "jiguan22", "jiguan2", "jiguan33",
                                                "jiguan3",  "jiguan44", "jiguan4", "jiguan55", "jiguan5"};
    return kind >= 1 && kind <= 10 ? Entries[kind - 1] : nullptr;
}

int32_t Tmirv_MovinGjiguan::FrameHeightOf(int32_t aKind) { return aKind == 5 || aKind == 6 ? 46 : 50; }

// A kind that does not fit a byte is stored as 0, since a plain cast would turn 257 into 1, a real
// kind.
Tmirv_MovinGjiguan::Tmirv_MovinGjiguan(int32_t aKind, int32_t ax, int32_t ay)
    : kind(static_cast<uint8_t>(aKind >= 0 && aKind <= 255 ? aKind : 0)), x(ax), y(ay) {
    if (const char* entry = EntryOf(aKind)) {
        const std::unique_ptr<Tzor_MrgFile> archive = OpenArchive("pic\\ItemNpc5.mrg");
        LoadKeyed(archive.get(), entry, picture);
    }
}

void Tmirv_MovinGjiguan::Update() {
    // A late call still moves one frame only, because the wait restarts from the current tick.
    if (FrameTick - frameTick > FrameMs) {
        frameTick = FrameTick;
        if (frame == 3) {
            active = 0;
            // The NPC this trap hid comes back, not whichever NPC the next queued effect names.
            if (hiddenNpc != 0 && hiddenOnMap == SceneMap())
                if (auto* npcs = find<Tzor_NPCManager>())
                    if (Tzor_NPC* npc = npcs->FindByNumber(hiddenNpc)) npc->SetShown(1);
            // Cleared even if the map has changed or the NPC was not found, so showing it is tried
            // once.
            hiddenNpc = 0;
        } else {
            ++frame;
        }
    }
    const int32_t h = FrameHeightOf(kind);
    // Frames lie one below the other: frame 2 of kind 5 is rows 92 to 138, at 46 a frame.
    sourceRect = {0, frame * h, FrameWidth, (frame + 1) * h};
}

void Tmirv_MovinGjiguan::Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    Update();
    if (!target.Loaded || !picture.Loaded) return;
    target.DrawRect(x - viewX, y - viewY, picture, sourceRect, true);
}

// The trap is drawn second and so lies over the arrows. Neither pointer may be used after its
// destroy call.
void DrawMapDecorations(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    if (auto* volley = find<Tmirv_MovingArrow>()) {
        volley->Draw(viewX, viewY, target);
        if (volley->active == 0) destroy<Tmirv_MovingArrow>();
    }
    if (auto* trap = find<Tmirv_MovinGjiguan>()) {
        trap->Draw(viewX, viewY, target);
        if (trap->active == 0) destroy<Tmirv_MovinGjiguan>();
    }
}
