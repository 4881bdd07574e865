/*
 * Runs the search radar as a small state machine driven by the frame clock, and the window that
 * lists and appoints workers of a zone. Update calls Draw, which calls Step once with the frame's
 * tick; Step moves the timers, sets the button visibility and returns what to paint. The radar
 * first sweeps for a fixed number of steps and then blinks and sounds at the pace of its level.
 * Both buttons answer the server with the stored zone. The worker window hands over to the cursor,
 * whose pick callback carries on after the window has closed.
 */
#include "crafts/windows/mirv_radar.h"

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "crafts/handlers/resource_zone_messages.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "media/sernsound.h"
#include "net/msgsender.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

// Index 0 is the spot itself and 5 the farthest. Both periods grow with the level: at 0 the blip
// steps every 50 ms and sounds every 80 ms, at 5 every 330 ms and 2,000 ms.
const RadarLevel& RadarLevelOf(uint8_t level) {
    static const RadarLevel levels[6] = {{"radarR", 50, "radars1", false, 80},    {"radarR", 80, "radars1", true, 400},
                                         {"radarY", 160, "radars2", true, 800},   {"radarY", 200, "radars3", true, 1000},
                                         {"radarG", 280, "radars4", true, 1500},  {"radarG", 330, "radars5", true, 2000}};
    return levels[level <= 5 ? level : 5];
}

namespace {

// Offsets from the radar's upper left corner, indexed by direction - 1, clockwise from the top:
// direction 1 is at (28, 7), direction 3 at the right edge, direction 5 at the bottom.
constexpr UiPoint RadarDirectionPlaces[8] = {{28, 7}, {55, 5}, {55, 29}, {55, 56}, {30, 54}, {4, 56}, {4, 29}, {4, 5}};

// The payload is the zone followed by the answer, 1 to claim and 2 to call off. With no sender
// registered nothing is sent.
void SendRadarAnswer(uint16_t zone, uint8_t answer) {
    std::string m;
    bytes::PutU16(m, zone);
    bytes::PutU8(m, answer);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRadarRequest(m);
}

}  // namespace

// ---- the radar ----

Tmirv_Radar::Tmirv_Radar() {
    SetBounds(690, 344, 101, 102);
    picture = orgwin::Pic("radar");
    applyButton = MakeHudButton(this, 0, 102, 40, 20, orgwin::PicName("AppRes", "AppRes_s"), [this] { Apply(); });
    cancelButton = MakeHudButton(this, 60, 102, 40, 20, orgwin::PicName("CanSer", "CanSer_s"), [this] { CancelSearch(); });
}

Tmirv_Radar::~Tmirv_Radar() { forget<Tmirv_Radar>(this); }

void Tmirv_Radar::Restart(uint8_t aLevel, uint8_t aDirection, uint16_t aZone, uint32_t now) {
    level = aLevel;
    zone = aZone;
    searchStart = stepTick = now;
    SetDirection(aDirection);
}

void Tmirv_Radar::SetDirection(uint8_t aDirection) {
    // Anything outside 1..8 becomes 0, which Step reads as no direction; this keeps direction - 1
    // a valid index in Draw.
    direction = aDirection >= 1 && aDirection <= 8 ? aDirection : 0;
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(this);
    applyButton->visible = cancelButton->visible = false;
}

void Tmirv_Radar::Close() { CloseFormLater(this); }

void Tmirv_Radar::Apply() { SendRadarAnswer(zone, 1); }

void Tmirv_Radar::CancelSearch() { SendRadarAnswer(zone, 2); }

// Advances the timers, so it belongs to one call per frame. Once a radar result is shown, its
// state replaces the level given to Restart on every frame. Elapsed times are unsigned
// differences, which stay right when the tick counter wraps.
Tmirv_Radar::Frame Tmirv_Radar::Step(uint32_t now) {
    // The distance the server last reported (189/5) once a radar result has come.
    if (const RadarState& radar = TheRadar(); radar.shown) level = radar.state;
    Frame f;
    f.applyShown = level == 0;
    // At the spot both buttons show at once. Otherwise a search started at tick 10,000 can be
    // called off from tick 310,000 on.
    f.cancelShown = level == 0 || now - searchStart >= CancelAfterMs;
    applyButton->visible = f.applyShown;
    cancelButton->visible = f.cancelShown;
    // Cleared on every call, so a sound is played in the one frame that sets it.
    pendingSound = nullptr;
    if (sweepCount < SweepSteps) {
        f.sweep = true;
        // Each of the 12 steps needs more than 400 ms, so the sweep lasts at least 4.8 seconds.
        // The direction frame is set only in the frame where a step completes, so it flashes. No
        // blip or sound comes before the sweep is done.
        if (now - stepTick > SweepStepMs) {
            stepTick = now;
            ++sweepCount;
            f.directionFrame = direction != 0;
        }
        return f;
    }
    const RadarLevel& l = RadarLevelOf(level);
    f.blip = true;
    // The strip's frames run 0 to 5 and start again at 0; the level is read anew each time, so a
    // nearer report quickens the blink at once.
    if (now - stepTick > l.blinkMs) {
        stepTick = now;
        blipFrame = static_cast<uint8_t>((blipFrame + 1) % BlipFrames);
    }
    if (now - soundTick > l.soundMs) {
        soundTick = now;
        pendingSound = l.sound;
        pendingSoundArgument = l.soundArgument;
    }
    return f;
}

void Tmirv_Radar::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    // Step has to run before the parts below, since they depend on its result and on the blipFrame
    // and pendingSound it leaves behind.
    const Frame f = Step(FrameTick);
    // Where a button is hidden, a picture fills its place.
    if (!f.applyShown) p.DrawPic(p.FindPic("UnApp"), left, top + 102, true);
    if (!f.cancelShown) p.DrawPic(p.FindPic("UnCan"), left + 60, top + 102, true);
    const int32_t sweep = p.FindPic("radar01");
    if (f.sweep) p.DrawPicRect(sweep, left + 29, top + 31, {0, 0, SweepFrame, SweepFrame}, true);
    // Frame 0 of the strip is the plain sweep and direction d uses frame d: direction 3 takes x
    // from 123 to 164.
    if (f.directionFrame) {
        const UiPoint at = RadarDirectionPlaces[direction - 1];
        p.DrawPicRect(sweep, left + at.x, top + at.y,
                      {direction * SweepFrame, 0, (direction + 1) * SweepFrame, SweepFrame}, true);
    }
    if (f.blip)
        p.DrawPicRect(p.FindPic(RadarLevelOf(level).strip), left + 4, top + 4,
                      {blipFrame * BlipWidth, 0, (blipFrame + 1) * BlipWidth, BlipHeight}, true);
    if (pendingSound) PlaySoundEffect(pendingSound, pendingSoundArgument);
}

void Tmirv_Radar::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Draw comes before the children, because Step inside it decides which buttons are visible
    // this frame.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the authorised workers ----

Tmirv_PermitWorkerForm::Tmirv_PermitWorkerForm() {
    SetBounds(300, 200, 238, 200);
    SetBorderWidth(8);
    picture = orgwin::Pic("add003");
    MakeHudButton(this, 88, 158, 48, 20, orgwin::PicName("home03", "home03s"), [this] { Authorise(); });
    MakeHudButton(this, 205, 0, 16, 16, "cls002", [this] { Close(); });
}

Tmirv_PermitWorkerForm::~Tmirv_PermitWorkerForm() { forget<Tmirv_PermitWorkerForm>(this); }

void Tmirv_PermitWorkerForm::Show(uint16_t aZone, const std::vector<std::string>& aNames) {
    zone = aZone;
    names = aNames;
    orgwin::ShowModal(this);
}

void Tmirv_PermitWorkerForm::Authorise() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // With no own character found the team check is passed over and picking starts.
    if (own && own->groupLeader != 0) {
        orgwin::Notice("组队中 无法授权"_gbk);
    } else if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetMode(6);
        // The zone is captured by value: the window closes below, before the player picks, so the
        // callback must not reach back into it.
        cursor->BeginPickTarget([forZone = zone] {
            auto* m = find<Tzor_MenuHandler>();
            const auto* man = m ? dynamic_cast<Tzor_MapObject*>(m->UnderPointer()) : nullptr;
            // Nothing under the pointer, or something that is not a character, gives id 0, and the
            // pick is then dropped.
            const int32_t id = man && man->kind == Tzor_MapObject::Kind::Character ? man->characterId : 0;
            // Another player's character picked for the zone is authorised: the engine runs the checks
            // (not oneself, not twice, a free place) and sends the authorisation (160/3: zone, id).
            auto* skills = find<Tmirv_HighLevelSkill>();
            if (!skills || id <= 0) return;
            skills->workerObject = forZone;
            skills->WorkerPicked(id);
        });
    }
    Close();
}

void Tmirv_PermitWorkerForm::Close() {
    names.clear();
    // The handler is moved into a local before the call, so it stays alive until it returns
    // whatever happens to the member.
    if (auto closed = std::move(onClosed)) closed();
    onClosed = nullptr;
    CloseFormLater(this);
}

void Tmirv_PermitWorkerForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawText(0, left + 63, top + 22, 0, 31, 0, 140, 16, "资源区授权人员"_gbk, true);
    for (size_t row = 0; row < names.size(); ++row)
        p.DrawText(0, left + 30, top + 50 + 33 * static_cast<int32_t>(row), 0, 2113, 0, 200, 16, names[row], true);
}

void Tmirv_PermitWorkerForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
