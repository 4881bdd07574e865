// The race course's markers and the start line's horses, and small role questions.
#include "player/race_markers.h"

#include <exception>
#include <string>

#include "base/filelog.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"

namespace {

using RmTable = std::array<std::array<AspectPoint, AspectPoints>, AspectGroups>;

// The four courses of the race map. Each runs its checkpoints round the lake from its own start to the
// finish (picture 0); the points a course does not use stay empty.
RmTable RmBuildCourses() {
    // Default members give each point picture 255, which PlaceAspectMarker rejects, so unused
    // points need no further marking.
    RmTable t{};
    struct Course {
        int32_t points, x, y, stepX, stepY;
    };
    // Start point and the leg between checkpoints of each course.
    constexpr Course courses[AspectGroups] = {
        {30, 7392, 2352, 0, 0}, {24, 7536, 2304, 112, -40}, {27, 7728, 2448, 96, 48}, {20, 7440, 2496, 128, 32}};
    for (int32_t g = 0; g < AspectGroups; ++g) {
        const Course& c = courses[g];
        int32_t x = c.x, y = c.y;
        for (int32_t p = 0; p < c.points; ++p) {
            AspectPoint& point = t[static_cast<size_t>(g)][static_cast<size_t>(p)];
            // The last point is the finish; the others cycle through 1..12, so p = 12 starts again
            // at picture 1.
            point.picture = p + 1 == c.points ? 0 : static_cast<uint8_t>(p % 12 + 1);
            point.x = x;
            point.y = y;
            // Out along the top, back along the bottom.
            const int32_t half = c.points / 2;
            // Course 1 has zero steps in the table and takes its leg from here.
            const int32_t dx = g == 0 ? 144 : c.stepX, dy = g == 0 ? -32 : c.stepY;
            // Course 2 makes 12 steps of (112, -40) from (7536, 2304) to (8880, 1824), then 11 of
            // (-112, 64), which puts its finish at (7648, 2528). The extra 24 keeps the way back
            // below the way out.
            x += p < half ? dx : -dx;
            y += p < half ? dy : -dy + 24;
        }
    }
    // The fixed first legs of course 1 and course 3.
    t[0][0] = {7392, 2352, 3};
    t[0][1] = {8688, 2064, 11};
    // The position equals the one from the loop; just the picture changes, from 1 to 7.
    t[2][0] = {7728, 2448, 7};
    return t;
}

const RmTable& RmCourses() {
    static const RmTable table = RmBuildCourses();
    return table;
}

constexpr int32_t RmCheckpointW = 102, RmCheckpointH = 68, RmFinishW = 162, RmFinishH = 95;
constexpr uint32_t RmFrameMs = 100;

}  // namespace

std::optional<AspectPoint> AspectPointAt(int32_t group, int32_t point) {
    // A point in range but past the end of its course is still returned, with picture 255; callers
    // must check the picture too.
    if (group < 1 || group > AspectGroups || point < 1 || point > AspectPoints) return std::nullopt;
    return RmCourses()[static_cast<size_t>(group - 1)][static_cast<size_t>(point - 1)];
}

std::optional<LanePosition> LanePositionOf(int32_t lane) {
    if (lane < 1 || lane > 7) return std::nullopt;
    // Lanes lie 48 apart: lane 3 is at y = 2304.
    return LanePosition{7104, 2208 + (lane - 1) * 48};
}

RaceMarkers& TheRaceMarkers() {
    static RaceMarkers markers;
    return markers;
}

RaceMarkerHooks& TheRaceMarkerHooks() {
    static RaceMarkerHooks hooks;
    return hooks;
}

void LoadAspectPictures(Tzor_Role& role, uint32_t nowMs) {
    RaceMarkers& m = TheRaceMarkers();
    try {
        // Opened at the first missing picture and reused for the rest, so a call with all pictures
        // loaded reads no file.
        std::unique_ptr<Tzor_MrgFile> archive;
        for (int32_t n = 0; n < static_cast<int32_t>(m.pictures.size()); ++n) {
            auto& slot = m.pictures[static_cast<size_t>(n)];
            if (slot) continue;
            if (!archive) archive = std::make_unique<Tzor_MrgFile>("pic\\Aspect.mrg");
            const int32_t entry = archive->IndexOf("Aspect_" + std::to_string(n));
            if (entry < 0) continue;
            auto picture = std::make_unique<Tzor_Mem8bit>();
            archive->SeekEntry(entry, 0);
            if (!picture->LoadFromMrg(*archive, entry)) continue;
            picture->SetKeyFlag(true);
            picture->SetKeyColour(0);
            // Stored last, so a failed load leaves the slot empty: the next call tries it again
            // and DrawAspectMarker skips it.
            slot = std::move(picture);
        }
    } catch (const std::exception& e) {
        // A broken archive leaves the markers undrawn; the race itself goes on.
        LogError(std::string("race marker pictures: ") + e.what());
    }
    // Outside the try block, so the animation and course point restart even when the archive could
    // not be read.
    m.frameA = m.frameB = 0;
    role.raceStep = 1;
    m.animationMs = nowMs;
}

void StepAspectAnimation(uint32_t nowMs) {
    RaceMarkers& m = TheRaceMarkers();
    // Unsigned subtraction survives the clock wrapping: 60 after 4294967246 gives 110, which is
    // due.
    if (nowMs - m.animationMs <= RmFrameMs) return;
    // Restarts from now, so a long pause advances one frame instead of catching up.
    m.animationMs = nowMs;
    if (++m.frameA > 3) m.frameA = 0;
    if (++m.frameB > 1) m.frameB = 0;
}

std::optional<AspectDraw> PlaceAspectMarker(const Tzor_Role& role, int32_t viewX, int32_t viewY) {
    // The lane number selects the course group here, and the step selects the point in it.
    const std::optional<AspectPoint> p = AspectPointAt(role.raceLane, role.raceStep);
    if (!p || p->picture > 12) return std::nullopt;
    const int64_t x = p->x, y = p->y;
    // Widened to 64 bits so adding the view size cannot overflow. The test uses the marker's
    // origin and includes the edges.
    if (x < viewX || x > int64_t{viewX} + 800 || y < viewY || y > int64_t{viewY} + 540) return std::nullopt;
    const RaceMarkers& m = TheRaceMarkers();
    AspectDraw d;
    d.x = p->x - viewX;
    d.y = p->y - viewY;
    d.picture = p->picture;
    d.width = p->picture == 0 ? RmFinishW : RmCheckpointW;
    d.height = p->picture == 0 ? RmFinishH : RmCheckpointH;
    // Frames lie side by side in the picture: checkpoint frame 2 starts at 2 * 102 = 204.
    d.frameX = (p->picture == 0 ? m.frameB : m.frameA) * d.width;
    return d;
}

void DrawAspectMarker(const Tzor_Role& role, int32_t viewX, int32_t viewY, uint32_t nowMs, Tzor_PlainPic& target) {
    // Stepped before the visibility test, so the animation keeps running while the marker is out
    // of view.
    StepAspectAnimation(nowMs);
    const std::optional<AspectDraw> d = PlaceAspectMarker(role, viewX, viewY);
    if (!d) return;
    const auto& picture = TheRaceMarkers().pictures[d->picture];
    if (!picture || !target.Loaded) return;
    target.DrawRect(d->x, d->y, *picture, PicRect{d->frameX, 0, d->frameX + d->width, d->height}, true);
}

void DrawLaneFigures(const Tzor_Role& role, int32_t viewX, int32_t viewY) {
    if (role.raceStep > 1) return;
    RaceMarkers& m = TheRaceMarkers();
    const auto& draw = TheRaceMarkerHooks().drawFigure;
    const bool standing = role.raceShown && m.startFlag == 0;
    // From 0 the slide grows by 20 to 240, where this test ends it; the limit also keeps the byte
    // from wrapping, as 230 + 20 still fits.
    const bool sliding = m.startFlag == 1 && m.slide <= 230;
    if (!standing && !sliding) return;
    for (int32_t lane = 1; lane <= 7; ++lane) {
        const int32_t code = role.raceLineup[static_cast<size_t>(lane - 1)].id;
        // Ids above this base carry the figure number: 100000123 draws figure 123. Other entries
        // leave their lane empty.
        if (code <= 100'000'000) continue;
        const LanePosition at = *LanePositionOf(lane);
        const int32_t x = at.x - viewX, y = at.y - viewY;
        // Skips the drawing alone, so the slide below still advances without a hook.
        if (!draw) continue;
        // Once started, odd lanes slide right and even lanes left.
        if (standing) draw(code - 100'000'000, x, y, 5);
        else draw(code - 100'000'000, lane % 2 == 1 ? x + m.slide : x - m.slide, y, lane % 2 == 1 ? 6 : 2);
    }
    // Advanced after the loop so all lanes share one offset per call.
    if (sliding && !standing) m.slide = static_cast<uint8_t>(m.slide + 20);
}

