/*
 * Plays a preview of a four-layer light effect over a scene picture with the caster, an optional
 * partner and three training figures. Start loads the layers and works out at which frame each
 * ends; Tick then moves the step counter and decides which layers the two slots show, and Draw
 * paints the state Tick left. TRALD_KFDemo is the control window on top: it replays the effect,
 * moves it to a pressed point and closes everything. Both objects are reached through their
 * globals, and the scene kind is changed while the preview lives, so the closing has to go through
 * ClosePreview to put things back.
 */
#include "artwin/rald_editlight.h"

#include <cstdio>

#include "artwin/dask_buildlight.h"
#include "artwin/dask_lightform.h"
#include "artwin/self_art_common.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// A layer picture is a vertical strip of square frames, so frame k starts k frame sizes down.
PicRect LayerFrame(int32_t k) {
    return {0, TRALD_EditLight::LayerSize * k, TRALD_EditLight::LayerSize, TRALD_EditLight::LayerSize * k + TRALD_EditLight::LayerSize};
}

// The stopwatch of the preview reads the frame clock, so the layers keep the frame's pace and tests
// step them on the manual clock.
RALDTime::Clock FrameClock() {
    return [] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(FrameTick)); };
}

// Returns null both for a missing entry and for one that fails to load; the drawing code skips
// null pictures.
std::unique_ptr<Tzor_Mem8bit> LoadEntry(Tzor_MrgFile& archive, const std::string& name) {
    const int32_t index = archive.IndexOf(name);
    if (index < 0) return nullptr;
    auto pic = std::make_unique<Tzor_Mem8bit>();
    archive.SeekEntry(index, 0);
    if (!pic->LoadFromMrg(archive, index)) return nullptr;
    pic->KeyFlag = true;
    pic->KeyColour = 0;
    return pic;
}

std::unique_ptr<Tzor_MrgFile> OpenArchive(const char* path) {
    try {
        // A missing archive is logged and becomes a null pointer, so the preview still opens
        // without those pictures.
        return std::make_unique<Tzor_MrgFile>(path);
    } catch (const std::exception& e) {
        LogError(std::string("light preview: ") + path + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

TRALD_EditLight::TRALD_EditLight() {
    Background.SetSize(BackgroundWidth, BackgroundHeight);
    // The buffer starts zeroed, so the background is filled from defined bytes even when the
    // picture is not found.
    Buffer.assign(static_cast<size_t>(BackgroundWidth) * BackgroundHeight * 3, 0);
    if (auto archive = OpenArchive("pic\\SceneBG.mrg")) {
        TIJL_JpgToBmp jpeg;
        const int32_t entry = archive->IndexOf("g10002");
        if (entry >= 0) jpeg.OpenFromMrg(entry, *archive);
        if (jpeg.Loaded()) jpeg.DecodeRect(Buffer.data(), Buffer.size(), PicRect{0, 0, BackgroundWidth, BackgroundHeight});
    }
    Background.LoadFrom24Bit(Buffer.data(), Buffer.size());
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        // The former scene kind is stored before it is overwritten; ClosePreview puts it back for
        // the partner.
        scene->savedSceneKind = scene->sceneKind;
        scene->sceneKind = 10;
    }
    auto* manager = find<Tzor_MenuHandler>();
    if (!find<TRALD_KFDemo>()) {
        auto* demo = new TRALD_KFDemo();
        adopt<TRALD_KFDemo>(demo);
        if (manager) {
            manager->AddForm(demo);
            manager->SetFormVisible(demo, true);
        }
    }
    if (auto& sides = TheSelfArtHooks().sideWindows) sides(false);
    if (auto fight = OpenArchive("FightPic\\FightPic.mrg")) Gauge = LoadEntry(*fight, "chip2");
}

TRALD_EditLight::~TRALD_EditLight() { forget<TRALD_EditLight>(this); }

int32_t TRALD_EditLight::LayerFrames(int32_t light) { return light <= 80 ? 6 : 12; }

std::string TRALD_EditLight::LayerEntry(int32_t light) {
    char name[16];
    // The number is padded to three digits after a leading 1, so light 7 gives 1007.
    std::snprintf(name, sizeof name, "1%03d", light);
    return name;
}

int32_t TRALD_EditLight::BreathGaugeWidth(int64_t current, int64_t maximum) {
    if (current <= 0) return 0;
    if (current > maximum) return 36;
    // Both divisions drop the remainder, so the bar moves in steps: of 100, a current value of 60
    // gives 36, 40 gives 18 and 30 gives 12. The test above also keeps the inner quotient at 1 or
    // more, without which this would divide by zero.
    return static_cast<int32_t>(36 / (maximum / current));
}

void TRALD_EditLight::Start(int32_t casterId, int32_t partnerId, int32_t startKind, const std::string& soundName,
                            const std::array<int32_t, 4>& lights) {
    auto six = OpenArchive("pic\\KongFu6.mrg");
    auto seven = OpenArchive("pic\\KongFu7.mrg");
    int32_t total = 0;
    for (size_t i = 0; i < 4; ++i) {
        total += LayerFrames(lights[i]);
        // Each end is a running total of frames: layers of 6, 12, 6 and 6 frames end at 6, 18, 24
        // and 30. Four layers make 48 at most, which fits the byte.
        LayerEnds[i] = static_cast<uint8_t>(total);
        const std::string name = LayerEntry(lights[i]);
        std::unique_ptr<Tzor_Mem8bit> pic;
        try {
            // The first archive wins when it holds the entry; the second is tried only when it
            // does not.
            if (six && six->IndexOf(name) >= 0) pic = LoadEntry(*six, name);
            else if (seven) pic = LoadEntry(*seven, name);
        } catch (const std::exception& e) {
            LogError("light preview layer " + name + ": " + e.what());
        }
        // A failed load stores null, which also drops the picture of an earlier start. The layer
        // keeps its steps but draws nothing.
        LayerPictures[i] = std::move(pic);
    }
    CasterId = casterId;
    PartnerId = partnerId;
    SoundName = soundName;
    PlaySoundEffect(SoundName, true);
    if (startKind == 1 || !Stopwatch) Stopwatch = std::make_unique<RALDTime>(FrameClock());
    Step = 0;
    SlotAFrame = SlotBFrame = 0;
    SlotALayer = SlotBLayer = NoLayer;
}

// Rewinds the steps and the sound only; the layer ends, the pictures and the light position are
// kept.
void TRALD_EditLight::Replay() {
    Step = 0;
    SlotAFrame = SlotBFrame = 0;
    PlaySoundEffect(SoundName, true);
}

// The test for zero keeps a preview without a partner from matching an own id of 0.
bool TRALD_EditLight::OwnIsPartner() const { return PartnerId != 0 && OwnId() == PartnerId; }

void TRALD_EditLight::DrawGauge(Tzor_PlainPic& target, int32_t x, int32_t y, int32_t sourceTop, int32_t width) {
    if (!Gauge || !Gauge->Loaded || width <= 0) return;
    target.DrawRect(x, y, *Gauge, PicRect{768, sourceTop, 768 + width, sourceTop + 4}, true);
}

void TRALD_EditLight::DrawLayer(Tzor_PlainPic& target, uint8_t layer, const PicRect& rect) {
    // Guards the array index; the picture may still be null.
    if (layer >= 4) return;
    const auto& pic = LayerPictures[layer];
    if (pic && pic->Loaded) target.DrawRectAdditive(LightX, LightY, *pic, rect, true);
}

void TRALD_EditLight::Draw(Tzor_PlainPic& target) {
    if (!target.Loaded) return;
    target.Draw(BackgroundX, -100, Background, false);
    const auto* role = find<Tzor_Role>();
    const int32_t breath = role ? BreathGaugeWidth(role->Attr(24), role->Attr(23)) : 0;
    // This bar runs from 30 to 65 as the counter goes round, while the breath bar lies between 30
    // and 66.
    const int32_t running = 30 + GaugeCounter;
    SelfArtHooks& h = TheSelfArtHooks();
    auto character = [&](int32_t id, int32_t x, int32_t y) {
        if (id != 0 && h.drawCharacter) h.drawCharacter(id, x, y, AnimFrame, Direction, CasterAction);
    };
    const bool partnerView = OwnIsPartner();
    const int32_t own = OwnId();
    const int32_t other = partnerView ? CasterId : PartnerId;
    // The other character is drawn only if the scene knows a name for its id.
    const bool otherHere = other != 0 && !SceneName(other).empty();
    if (!partnerView) {
        character(own, 600, 400);
        DrawGauge(target, 555, 283, 10, running);
        DrawGauge(target, 555, 290, 16, 30 + breath);
        if (otherHere) {
            character(other, 570, 280);
            // Only the own role's breath is read here, so the other character's bar is drawn full
            // at 66.
            DrawGauge(target, 525, 163, 10, running);
            DrawGauge(target, 525, 170, 16, 66);
        }
    } else {
        character(own, 600, 280);
        DrawGauge(target, 525, 163, 10, running);
        DrawGauge(target, 525, 170, 16, 30 + breath);
        if (otherHere) {
            character(other, 600, 400);
            DrawGauge(target, 555, 283, 10, running);
            DrawGauge(target, 555, 290, 16, 66);
        }
    }
    if (h.drawTrainingFigure)
        for (auto [x, y] : {std::pair{280, 160}, std::pair{180, 200}, std::pair{80, 240}}) h.drawTrainingFigure(x, y, AnimFrame);
    // The light layers come last because they are blended additively onto what is already in the
    // target.
    if (SlotALayer != NoLayer) DrawLayer(target, SlotALayer, SlotARect);
    if (SlotBLayer != NoLayer) DrawLayer(target, SlotBLayer, SlotBRect);
}

void TRALD_EditLight::Tick() {
    if (Stopwatch) Stopwatch->MarkStart();
    SlotARect = LayerFrame(SlotAFrame);
    SlotBRect = LayerFrame(SlotBFrame);
    // The gauge counter moves on every tick, whether or not a step is due.
    GaugeCounter = GaugeCounter + 1 >= 36 ? 0 : GaugeCounter + 1;
    CasterAction = 5;
    Direction = 2;
    const bool due = Stopwatch && Stopwatch->HasElapsed(StepInterval());
    if (due) AnimFrame = (AnimFrame + 1) % 8;
    const int32_t b1 = LayerEnds[0], b2 = LayerEnds[1], b3 = LayerEnds[2], b4 = LayerEnds[3];
    // The effect lasts three steps less than its frames, because each of the three changes of
    // layer shares one step. Four layers of 6 make 24 frames and run through steps 0 to 20. From
    // 21 on the slots are empty and the step stands still until Replay or Start.
    if (Step >= b4 - 3) {
        CasterAction = 7;
        SlotALayer = SlotBLayer = NoLayer;
        return;
    }
    if (!due) return;
    const int32_t s = Step;
    auto assign = [&](uint8_t a, uint8_t b) {
        SlotALayer = a;
        SlotBLayer = b;
    };
    // Layers 0 and 2 use slot A, layers 1 and 3 slot B, so neighbours can overlap. With ends 6,
    // 12, 18 and 24, layer 0 shows in steps 0 to 5, layer 1 in 5 to 10, layer 2 in 10 to 15 and
    // layer 3 from 15. Step 20 matches no branch and keeps layer 3 from the step before.
    if (s <= b1 - 2) assign(0, NoLayer);
    else if (s == b1 - 1) assign(0, 1);
    else if (s >= b1 && s <= b2 - 3) assign(NoLayer, 1);
    else if (s == b2 - 2) assign(2, 1);
    else if (s >= b2 - 1 && s <= b3 - 4) assign(2, NoLayer);
    else if (s == b3 - 3) assign(2, 3);
    else if (s >= b3 - 2 && s <= b4 - 5) assign(NoLayer, 3);
    auto advance = [](uint8_t& frame, int32_t wrap) {
        frame = static_cast<uint8_t>(frame + 1 >= wrap ? 0 : frame + 1);
    };
    // Each range covers exactly the steps of one layer, and the wrap is that layer's frame count.
    // The frame is therefore back at 0 after the layer's last step, ready for the next layer in
    // the same slot.
    if (s <= b1 - 1) advance(SlotAFrame, b1);
    if (s >= b1 - 1 && s <= b2 - 2) advance(SlotBFrame, b2 - b1);
    if (s >= b2 - 2 && s <= b3 - 3) advance(SlotAFrame, b3 - b2);
    if (s >= b3 - 3 && s <= b4 - 4) advance(SlotBFrame, b4 - b3);
    ++Step;
}

// ---- the control window ----

TRALD_KFDemo::TRALD_KFDemo() {
    SetBounds(0, 0, 800, 600);
    Panel = Painter().FindPic("cwugon5");
    MakeHudButton(this, 595, 40, 90, 25, "cwugon10", [] { Replay(); });
    MakeHudButton(this, 700, 40, 50, 25, IsSimplifiedChinese(false) ? "cwugon20" : "cwugon19", [this] { CloseClick(); });
}

TRALD_KFDemo::~TRALD_KFDemo() { forget<TRALD_KFDemo>(this); }

void TRALD_KFDemo::Replay() {
    if (auto* preview = find<TRALD_EditLight>()) preview->Replay();
}

void TRALD_KFDemo::PlaceLight(int32_t x, int32_t y, uint8_t button) {
    auto* preview = find<TRALD_EditLight>();
    if (!preview || button != 0) return;
    // Presses outside this part of the scene do not move the light.
    if (x < 17 || x > 780 || y < 95 || y > 440) return;
    // The stored point is the picture's top left corner, 175 up and left of the press: 400, 300
    // gives 225, 125.
    preview->LightX = x - 175;
    preview->LightY = y - 175;
    preview->Replay();
}

void TRALD_KFDemo::CloseClick() {
    auto* preview = find<TRALD_EditLight>();
    // The partner's close button does nothing while the preview runs; the caster's closes it.
    if (!preview || !preview->OwnIsPartner()) ClosePreview();
}

void TRALD_KFDemo::ClosePreview() {
    auto* manager = find<Tzor_MenuHandler>();
    auto* preview = find<TRALD_EditLight>();
    // Which side this is must be read before the preview is destroyed, since the scene is restored
    // differently for each.
    const bool partnerView = preview && preview->OwnIsPartner();
    if (auto* demo = find<TRALD_KFDemo>()) {
        forget<TRALD_KFDemo>(demo);
        if (manager) {
            manager->SetModal(false, demo);
            manager->RemoveForm(demo);
            // The freeing is queued because this can run inside the click of a button belonging to
            // the window.
            manager->QueueFree(demo);
        } else {
            delete demo;
        }
    }
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        if (partnerView) {
            scene->sceneKind = scene->savedSceneKind;
        } else if (auto* form = find<TDask_LightForm>()) {
            // The caster returns to the light form, which is shown again under scene kind 11.
            scene->sceneKind = 11;
            form->SetVisible(true);
        }
    }
    destroy<TRALD_EditLight>();
    // Only a preview that lived hid the side windows.
    if (auto& sides = TheSelfArtHooks().sideWindows; sides && preview) sides(true);
}

void TRALD_KFDemo::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(Panel, 565, 10, true);
    const auto* preview = find<TRALD_EditLight>();
    if (!preview) return;
    const std::string own = SceneName(OwnId());
    if (!preview->OwnIsPartner()) {
        // The names follow the places in the preview's Draw: the caster stands in the lower place
        // and the partner in the upper one, whichever of them is the own role.
        paint.DrawText(0, 585, 266, 0, 0xFFE0, 0, 120, 16, own, true);
        paint.DrawText(0, 555, 146, 0, 0xFFE0, 0, 120, 16, SceneName(preview->PartnerId), true);
    } else {
        paint.DrawText(0, 585, 146, 0, 0xFFE0, 0, 120, 16, own, true);
        paint.DrawText(0, 585, 266, 0, 0xFFE0, 0, 120, 16, SceneName(preview->CasterId), true);
    }
}

void TRALD_KFDemo::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Only the panel's own corner takes the pointer; presses elsewhere belong to the scene.
    if (UiRect{565, 10, 800, 120}.Holds(manager.pointerX, manager.pointerY)) RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
