/*
 * Draws a battle frame from back to front and moves the battle's animations on. After the ground,
 * the standing things and the scenery above them, RunAnimationClock plays the running effects of
 * fighters, units and zones through PlaySkillAnimation. When an effect ends, that method moves the
 * action to its next phase or clears the zone's hit, and sends the commands that report it. An
 * undrawn frame still runs the clock, so actions finish without drawing. The screen and fight
 * objects are looked up on each call, and a missing one ends the work quietly.
 */
#include "battle/battle_frame.h"
#include "platform/written_rows.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/settings.h"
#include "base/stopwatch.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/cell_decorations.h"
#include "battle/cell_overlay.h"
#include "battle/draw_list.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/siege_placements.h"
#include "battle/command_buttons.h"
#include "battle/ground_layer.h"
#include "battle/unit_renderer.h"
#include "battle/zone_records.h"
#include "martial/kf_script.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_graph.h"
#include "player/rule_tables.h"
#include "world/housing_services.h"
#include "world/interior.h"
#include "world/moving_pic.h"
#include "world/zor_scene.h"

// One list for the whole program, made at first use. DrawMapGround hands it to the scene together
// with the fight's element count, or empties both, so the two must be changed together.
std::vector<ElementDrawPoint>& BattleSceneElements() {
    static std::vector<ElementDrawPoint> elements;
    return elements;
}

namespace {

constexpr int32_t Chip2Slot = 1, TalkWin2Slot = 6;
// The ground of a battlefield whose scene the data lacks: a dull earth colour the cell marks show on.
constexpr uint16_t PlainGroundColour = 0x6AC7;
constexpr int32_t Status9Slot = 45, FirstArtSlot = 50, TwelveSlot0 = 55;  // Twelve n is slot 55 + n
// Zone numbers run from 0 to 1500; the clock's loop and PlaySkillAnimation both use this limit.
constexpr int32_t ZoneRecordCount = 1501;
// Effects played in place of the action's own for certain categories and action states.
constexpr int32_t FixedEffect = 801001, FixedEffect2 = 801401;

// A step counter running 0..last and back to 0.
template <class T> void Cycle(T& value, int32_t last) { value = value >= last ? 0 : static_cast<T>(value + 1); }

// The screen point of a cell, plus (dx, dy); RangeError for a cell outside the grid.
TKesh::EffectPoint CellPoint(const TKesh_Fight& fight, int32_t row, int32_t column, int32_t dx, int32_t dy) {
    // Row and column are checked separately because the index alone can look valid: row 2, column
    // -1 would read the last cell of row 1.
    if (row < 0 || column < 0 || row > TKesh_Fight::HighestCell || column > TKesh_Fight::HighestCell)
        throw RangeError();
    // The point is in field coordinates, without the view offset that the callers add to their
    // start points.
    const auto& p = fight.cellScreen.at(static_cast<size_t>(row * TKesh_Fight::DeploySide + column));
    return {p.x + dx, p.y + dy};
}

int32_t OwnCharacter(const TKesh_Fight&) { return BattleOwnCharacterId(); }

// A broken entry of the clock drops its own work for this frame; the log takes the first few.
void NoteClockError(const char* what, const std::exception& e) {
    // The count is shared by fighters, units and zones and is not reset, so after 20 messages in
    // total the log stays silent about all three.
    static int32_t logged = 0;
    if (logged >= 20) return;
    ++logged;
    LogError(std::string("battle clock: ") + what + ": " + e.what());
}

bool IsHeadquartersEffectKind(uint16_t kind) {
    return kind == 45006 || kind == 45007 || (kind >= 45023 && kind <= 45027);
}

}  // namespace

void BattleFrameDraw() {
    TKesh* screen = find<TKesh>();
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!screen || !fight) return;
    TMyImage* chip2 = battlepictures::Picture(*screen, Chip2Slot);
    ++fight->frameCounter;
    screen->DrawMapGround();
    BattleDrawBackdrop();
    // The cell overlay lies below everything that stands, the pointer cell above it.
    DrawCellOverlay();
    BattleDrawFieldPictures();
    BattleDrawRemains();
    BattleDrawGroundItems();
    BattleBuildDrawList();
    BattleDrawGateFigures();
    BattleDrawCellEffects();
    BattleDrawSortedList();
    BattleDrawCellDecorations();
    screen->DrawOverlays();
    screen->DrawSiegeHits();
    screen->DrawMapForeground();
    BattleDrawGiantEffects();
    DrawPointerCell();
    if (chip2) chip2->DrawScoreBoard();
    // Runs after the field, the scenery and the score board because it also draws: the speech text
    // would be covered if the clock ran earlier.
    screen->RunAnimationClock();
    // The drifting fog over the battle, which the battle start makes and leaving the battle frees.
    if (screen->movingPicture)
        if (Tmirv_MovingPic* fog = find<Tmirv_MovingPic>()) fog->Draw(fight->viewX, fight->viewY, SceneFramePic);
    // The joint-skill light the renderer started plays over the finished field and frees itself at its end.
    TRALD_CooperateLight::DrawCurrent();
}

// Keeps time for a frame that is not shown. Effects still end and their commands are still sent,
// but frameCounter does not advance.
void BattleUndrawnFrame() {
    TKesh* screen = find<TKesh>();
    if (!screen || !find<TKesh_Fight>()) return;
    screen->RunAnimationClock();
    BattleCommandPanelStep();
}

void BattleDrawTalkWindow() {
    TKesh* screen = find<TKesh>();
    // Outside a dialogue the window draws nothing, and its picture need not be made for it.
    if (!screen || !screen->dialogueRunning) return;
    if (TMyImage* talk = battlepictures::Picture(*screen, TalkWin2Slot)) talk->DrawTalkWindow();
}


void TKesh::DrawMapGround() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (fight && fight->plainField) {
        // No scene of this battle: its cells and fighters stand on a plain ground, not on the scene that
        // was loaded before.
        for (int32_t y = 0; y < SceneFramePic.Height; ++y)
            std::fill_n(SceneFramePic.Row(y), SceneFramePic.Width, PlainGroundColour);
        // The rows were filled directly in memory, so the whole picture is reported as written
        // here.
        platform::NoteWrite(SceneFramePic.Pixels, SceneFramePic.Pitch, 0, 0, SceneFramePic.Width, SceneFramePic.Height);
        // Otherwise the elements of the scene loaded before would remain in the list for a field
        // that has none.
        BattleSceneElements().clear();
        fight->sceneElementCount = 0;
        return;
    }
    TQuen_SceneHandle* scene = find<TQuen_SceneHandle>();
    if (!fight || !scene) return;
    // The scene is shifted against the view: with viewX 100 and fieldOriginX 20 it is drawn at
    // -120. DrawMapForeground must use the same offset or the upper layers would slide off the
    // ground.
    scene->DrawGround(-(fight->viewX + fight->fieldOriginX), -(fight->viewY + fight->fieldOriginY),
                      BattleSceneElements(), fight->sceneElementCount);
}

void TKesh::DrawMapForeground() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    TQuen_SceneHandle* scene = find<TQuen_SceneHandle>();
    if (!fight || !scene || fight->plainField) return;
    const uint8_t mode = fight->battleKind;
    if (mode == 5 || mode == 11 || mode == 13 || mode == 15) return;
    // Staff see through the scenery while they hold Ctrl; staff is the server's word, not an id range.
    if (fight->controlKey && IsStaff()) return;
    scene->DrawUpperLayers(-(fight->viewX + fight->fieldOriginX), -(fight->viewY + fight->fieldOriginY));
}

void TKesh::DrawSiegeHits() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || (fight->battleKind != 5 && fight->battleKind != 15)) return;
    const std::vector<int32_t> pieces = BattlePlacedPieceZones(*fight);
    // Two numbers are in play: i is the piece's place in the list, used for drawing the hit, while
    // zone is its record number, used for its state and floor.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int32_t zone = pieces[i];
        BattleZoneState* z = BattleZoneRecordView(zone);
        // Only a piece with hit 2 and state 0 flashes; once its state is 2 it is passed over here.
        if (!z || z->hit != 2 || z->state != 0) continue;
        TheHousingServices().DrawSiegePieceHit(-fight->viewX, -fight->viewY, static_cast<int32_t>(i));
        RedrawZoneFloor(zone);
        // A byte: a piece hit for more than 255 frames in a row is not expected; it wraps.
        ++z->flash;
        TheHousingServices().SetSiegeFlash(z->flash);
        // Counting from 0, the flash ends on the 21st frame. A piece without life left then
        // changes to state 2, both in its record and in the housing services, so the two agree.
        if (z->flash > 20) {
            if (z->life < 1) {
                z->state = 2;
                TheHousingServices().SetSiegePieceState(zone, 2);
            }
            z->hit = 0;
        }
    }
}

void TKesh::RedrawZoneFloor(int32_t zone) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    BattleZoneState* z = fight ? BattleZoneRecordView(zone) : nullptr;
    if (!z) return;
    const int32_t n = fight->highestCell, r = z->row, c = z->column;
    // Visits the cells up to three away from the zone's centre, cut off at the field's edges: a
    // centre in row 1 gives rows 0 to 4. The area test then picks the cells that belong to the
    // zone.
    for (int32_t row = std::max(r - 3, 0); row <= std::min(r + 3, n); ++row)
        for (int32_t column = std::max(c - 3, 0); column <= std::min(c + 3, n); ++column)
            if (BattleZoneRecordAreaTest(zone, row, column))
                TheHousingServices().DrawSiegeFloorCell(-fight->viewX, -fight->viewY, column, row, zone);
}

void TKesh::RunAnimationClock() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    TQuen_KFManager* kf = find<TQuen_KFManager>();
    const uint8_t mode = fight->battleKind;

    // The used count is limited to the table size, so a larger count cannot index past the
    // fighters.
    const int32_t fighters = std::min<int32_t>(fight->usedFighters, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < fighters; ++i) {
        // Each fighter has its own try block, so a target outside the grid costs only this
        // fighter's remaining work in this frame, its speech included; the others go on.
        try {
            Human& f = fight->fighters[static_cast<size_t>(i)];
            // Phase 2 is the one in which the action's effect plays; PlaySkillAnimation moves the
            // phase on when it is over.
            if (f.inUse && f.actionPhase == 2) {
                const EffectPoint start{f.screenX + fight->viewX + 120, f.screenY + fight->viewY + 50};
                const EffectPoint target = CellPoint(*fight, f.actionTargetRow, f.actionTargetColumn, 45, -50);
                // The phase is compared before and after the call to notice the end of the effect,
                // and only then is the action value cleared.
                const uint8_t phase = f.actionPhase;
                PlaySkillAnimation(1, i, target, start);
                if (f.actionPhase != phase) f.actionValue = 0;
            }
            if (f.inUse && mode != 23 && mode != 31 && f.speechValue != 0) {
                int32_t kind = 0;
                const int32_t slot = kf ? kf->LoadSkillEffect(f.speechValue, kind, i, 0) : -1;
                const int32_t length = static_cast<int32_t>(f.speech.size());
                // The text moves left by 4 pixels for each byte, which keeps it centred: ten bytes
                // start at 130 - 40 = 90 from the fighter's screen position.
                DrawBattleText(1, f.screenX + fight->viewX - 4 * length + 130, BlinkColour(fight->frameCounter), 15,
                               f.speech, f.screenY + fight->viewY + 10);
                const EffectPoint own = CellPoint(*fight, f.row, f.column, 45, -50);
                // The speech lasts as long as its effect, which plays from the fighter's cell to
                // the same cell. Without the effect manager it counts as finished and is cleared
                // after one frame.
                const bool finished = kf ? kf->PlaySkillEffect(own.x, own.y, own.x, own.y, slot) : true;
                if (finished) {
                    f.speechValue = 0;
                    f.speech.clear();
                    f.speechBytes = {};
                }
            }
        } catch (const std::exception& e) {
            NoteClockError("fighter", e);
        }
    }

    const int32_t units = std::min<int32_t>(fight->usedUnits, TKesh_Fight::UnitCount);
    for (int32_t i = 0; i < units; ++i) {
        try {
            Human& u = fight->units[static_cast<size_t>(i)];
            if (!u.inUse || u.actionPhase != 2) continue;
            const EffectPoint start{u.screenX + fight->viewX + 120, u.screenY + fight->viewY + 50};
            const EffectPoint target = CellPoint(*fight, u.actionTargetRow, u.actionTargetColumn, 45, -50);
            const uint8_t phase = u.actionPhase;
            PlaySkillAnimation(2, i, target, start);
            if (u.actionPhase != phase) u.actionValue = 0;
        } catch (const std::exception& e) {
            NoteClockError("unit", e);
        }
    }

    if (mode != 11 && mode != 13 && mode != 15) {
        const int32_t zones = std::min(BattleZoneRecordsInUse(), ZoneRecordCount);
        for (int32_t n = 0; n < zones; ++n) {
            try {
                BattleZoneState* z = BattleZoneRecordView(n);
                // A zone plays only while it is hit and not in state 2. PlaySkillAnimation clears
                // the hit at the end, which stops the effect.
                if (!z || !z->present || z->state == 2 || z->hit == 0 || !IsHeadquartersEffectKind(z->kind)) continue;
                // Each unit of height lifts the start by 32 pixels: height 2 gives an offset of
                // 16, height 3 gives -16.
                const EffectPoint start = CellPoint(*fight, z->row, z->column, 48, 16 - (32 * z->height - 64));
                const EffectPoint target = CellPoint(*fight, z->targetRow, z->targetColumn, 45, -50);
                const uint8_t kind = z->kind == 45025 ? 6 : z->kind == 45026 ? 7 : z->kind == 45027 ? 8 : 5;
                PlaySkillAnimation(kind, n, target, start);
            } catch (const std::exception& e) {
                NoteClockError("zone", e);
            }
        }
    }

    // The time steps: ticks compare modulo 2^32, so the tick's wrap after 49.7 days is one more step.
    const uint32_t now = FrameTick;
    // A step is taken at most once per call and the tick is set to now, so a long pause gives one
    // step and no burst of catching up.
    if (now - tick300 > 300) {
        Cycle(phase300, 5);
        tick300 = now;
    }
    if (now - tick80 > 80) {
        Cycle(phase80A, 10);
        Cycle(phase80B, 28);
        if (uint16_t* f = battlepictures::Frame(*this, Status9Slot)) Cycle(*f, 11);
        if (uint16_t* f = battlepictures::Frame(*this, FirstArtSlot)) Cycle(*f, 5);
        if (uint16_t* f = battlepictures::Frame(*this, TwelveSlot0 + 1)) Cycle(*f, 7);
        Human& own = fight->fighters[0];
        // While casting, the frame climbs to 5 and holds there instead of starting over.
        if (own.areaCasting)
            if (uint16_t* f = battlepictures::Frame(*this, TwelveSlot0 + 3)) *f = static_cast<uint16_t>(std::min(*f + 1, 5));
        // The burst plays once: from frame 0 it reaches 5 after five steps, and the sixth step
        // holds the frame at 5 and clears burstValue, which ends it.
        if (own.burstValue != 0)
            if (uint16_t* f = battlepictures::Frame(*this, TwelveSlot0 + 4); f && ++*f > 5) {
                *f = 5;
                own.burstValue = 0;
            }
        if (fight->snakeDisplay) ++snakeFrame;
        if (mode == 19) {
            Cycle(teamCounters[0], 5);
            Cycle(teamCounters[1], 41);
            // For counters 2 and 3 zero means off. Once started they run up to 19, fall back to 0
            // and stay there until they are started again.
            if (teamCounters[2] > 0) Cycle(teamCounters[2], 19);
            if (teamCounters[3] > 0) Cycle(teamCounters[3], 19);
            Cycle(teamCounters[5], 41);
            // Unlike those counters, the blink returns to 1 after 19, so it repeats until the
            // notice below sets it to 0.
            if (teamBlink > 0) teamBlink = teamBlink >= 19 ? 1 : teamBlink + 1;
        }
        // LoadTwelve9Picture starts this at 1; after frame 39 it becomes 0, and the test then
        // keeps it stopped.
        if (mode == 21 && twelve9Frame > 0) Cycle(twelve9Frame, 39);
        tick80 = now;
        // This check and the next are made only on an 80 ms step, so the 3 and 20 second limits
        // can pass slightly late.
        if (now - weatherHoldTick > 3000)
            if (Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>(); scene && scene->battleWeatherFlag)
                scene->battleWeatherFlag = false;
        if (teamNoticeShown && now - teamNoticeTick > 20000) {
            teamNoticeShown = false;
            teamBlink = 0;
        }
    }
    if (now - tick200 > 200) {
        if (fight->snakeDisplay) {
            Cycle(snakePhase, 3);
            ++snakeFrame;
        }
        if (mode == 19) Cycle(teamCounters[4], 23);
        if (mode == 14) {
            // After frame 12 it goes back to 5, so frames below 5 are shown only on the first run
            // and 5 to 12 repeat.
            if (fight->setup.battleNumber == 1713200) kind14FrameA = kind14FrameA >= 12 ? 5 : kind14FrameA + 1;
            if (fight->setup.battleNumber == 1713300) Cycle(kind14FrameB, 5);
        }
        tick200 = now;
    }
}

// Kind 1 plays fighter n, kind 2 unit n and kinds 5 to 8 zone n; other kinds do nothing. It is
// called every frame while the effect runs, and the code after the play call is reached only when
// the effect has ended.
void TKesh::PlaySkillAnimation(uint8_t kind, int32_t n, EffectPoint target, EffectPoint start) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    TQuen_KFManager* kf = find<TQuen_KFManager>();
    const uint8_t mode = fight->battleKind;
    const int32_t number = fight->setup.battleNumber;
    // The kind byte of the action's attribute record (0 without one).
    auto kindByte = [&](int32_t action) -> uint8_t {
        // A missing record gives -1 and an index past the table is refused, so both read as
        // category 0.
        const int32_t a = kf ? kf->FindSkillAttr(action) : -1;
        return a >= 0 && static_cast<size_t>(a) < SkillAttrs.size() ? SkillAttrs[static_cast<size_t>(a)].Categories[0] : 0;
    };
    // Returns the effect's slot, or -1 without the manager. Callers pass n for fighters, n + 1000
    // for units and n + 2000 for zones to keep their effects apart.
    auto load = [&](int32_t effect, int32_t caster) {
        int32_t effectKind = 0;
        return kf ? kf->LoadSkillEffect(effect, effectKind, caster, 0) : -1;
    };
    // Without the effect manager there is nothing to play: the effect is over at once.
    auto play = [&](int32_t slot) { return kf ? kf->PlaySkillEffect(start.x, start.y, target.x, target.y, slot) : true; };

    if (kind == 1) {
        if (n < 0 || n >= TKesh_Fight::FighterCount) return;
        Human& f = fight->fighters[static_cast<size_t>(n)];
        // A test number above 0 replaces the action itself, so the category, the effect and the
        // recorded last action all follow it.
        if (TestKongFuId > 0) f.actionNumber = TestKongFuId;
        const uint8_t k = kindByte(f.actionNumber);
        if (kf && f.id != 0) kf->StatusFighterId = f.id;
        int32_t effect = f.actionNumber;
        // The first match decides, and the category comes before the action state: category 15 in
        // state 171 plays FixedEffect2, not FixedEffect.
        if (k == 10) effect = FixedEffect;
        else if (k == 15) effect = FixedEffect2;
        else if (f.actionState >= 171 && f.actionState <= 173) effect = FixedEffect;
        else if (f.actionState == 4) effect = FixedEffect2;
        const int32_t slot = load(effect, n);
        if (kf && f.id != 0) kf->SetEffectSpeedFromStatus(f.id);
        // Must follow the speed taken from the status above, so that these skills play with 0
        // whatever the status says.
        if (kf && IsUndelayedActionSkill(f.actionNumber)) kf->EffectSpeed = 0;
        const bool own = f.id == OwnCharacter(*fight);
        // The own item use skips the effect: the flag is used up and the phase moves on, but no
        // end command is sent and the last action is not recorded.
        if (fight->itemUseFlag == 1 && own) {
            fight->itemUseFlag = 0;
            ++f.actionPhase;
            f.actionState = 0;
            return;
        }
        bool finished = play(slot);
        if (own && f.present && IsServerStartedBattle()) {
            // The server runs this battle's turns: the own effect is not waited for.
            finished = true;
            // The effect is left before its end, so its run is reset here.
            if (TQuen_KFHandle* handle = kf ? kf->EffectOf(slot) : nullptr) handle->ResetRun();
        }
        if (!finished) return;
        // The time is kept in days: noon, 43,200,000 ms into a day, adds 0.5.
        fight->lastActionTime = static_cast<double>(LocalTimeMs()) / 86'400'000.0;
        fight->lastActionSent = f.actionNumber;
        // Leaving phase 2 stops the clock from playing the effect again and tells the caller that
        // it ended. It happens for every fighter, while only fighter 0 goes on to send commands.
        ++f.actionPhase;
        if (n != 0) return;
        const bool zoneMode = mode == 11 || mode == 15;
        // Modes 11 and 15 and battles 9601 to 9603 of mode 12 send 242 alone. The rest send 216,
        // which mode 5 follows with 242 and mode 8 with 246.
        if (zoneMode || (mode == 12 && number >= 9601 && number <= 9603)) {
            BattleSendCommand(242, 0, 0);
            if (zoneMode) fight->actionEndReported = 1;
        } else {
            BattleSendCommand(216, 0, 0);
        }
        if (mode == 5) BattleSendCommand(242, 0, 0);
        else if (mode == 8) BattleSendCommand(246, 0, 0);
        return;
    }

    if (kind == 2) {
        if (n < 0 || n >= TKesh_Fight::UnitCount) return;
        Human& u = fight->units[static_cast<size_t>(n)];
        const uint8_t k = kindByte(u.actionNumber);
        if (kf && u.id != 0) kf->StatusFighterId = u.id;
        const int32_t effect = k == 10 ? FixedEffect : k == 15 ? FixedEffect2 : u.actionNumber;
        const int32_t slot = load(effect, n + 1000);
        if (kf && u.id != 0) kf->SetEffectSpeedFromStatus(u.id);
        if (!play(slot)) return;
        // The phase moves on before the check of who reports, so a client that sends nothing still
        // finishes the unit's action.
        ++u.actionPhase;
        const int32_t K = u.kind;
        // The owner of a unit of kind 38179 reports its action even when another client does the
        // computing.
        const bool ownRidable = K == 38179 && u.ownerId == fight->fighters[0].id;
        if (!fight->computingClient && !ownRidable) return;
        // These kinds send no 216. They are the same ones that send 244 in mode 5, where other
        // units send 216 and then 242; kind 44008 counts among the others.
        const bool quiet = (K >= 41391 && K <= 41399) || (K >= 44003 && K <= 44007) || (K >= 44009 && K <= 44999);
        if (!quiet) BattleSendCommand(216, 1, n);
        if (mode == 8) {
            BattleSendCommand(246, 1, n);
        } else if (mode == 5) {
            const bool siegeUnit = (K >= 41391 && K <= 41399) || (K >= 44003 && K <= 44999 && K != 44008);
            if (siegeUnit) BattleSendCommand(244, 4, n);
            else BattleSendCommand(242, 1, n);
        }
        return;
    }

    if (kind >= 5 && kind <= 8) {
        if (n < 0 || n >= ZoneRecordCount) return;
        BattleZoneState* z = BattleZoneRecordView(n);
        if (!z) return;
        // Kinds 5 and 6 share one effect; 7 and 8 each have their own.
        const int32_t effect = kind <= 6 ? FixedEffect2 : kind == 7 ? 407301 : 407201;
        const int32_t slot = load(effect, n + 2000);
        if (!play(slot)) return;
        // The hit is tested before it is cleared below, and only the computing client sends the
        // command, so one hit is reported once.
        if (z->hit != 0 && fight->computingClient) BattleSendCommand(241, 5, n);
        z->hit = 0;
    }
}
