/*
 * Keeps the picture archives that scene elements load from and draws those elements onto a target
 * picture. The archives sit in one shared slot table, and LoadFrames takes a picture from the
 * first open slot that has the name, so an archive must be opened before elements are loaded from
 * it. Draw then picks one of three paths: an animated strip, a chosen band of rows, or the whole
 * picture with an optional tint or housing shift. Animated strips advance only while they are
 * being drawn, paced by the element's own interval timer.
 */
#include "world/scene_elements.h"

#include <charconv>

#include "base/errors.h"
#include "base/frametick.h"
#include "media/mmxutil.h"
#include "media/zor_file.h"

int32_t CurrentTickCount() { return static_cast<int32_t>(FrameTick); }

// Does nothing while an interval is running, so it can be called on every draw without pushing the
// start forward.
void TQuenTime::Mark() {
    if (!armed) return;
    start = CurrentTickCount();
    armed = 0;
}

// Re-arms the timer on success but leaves start alone; the next Mark sets it. With start 1000 and
// ms 100, a tick of 1099 gives false and 1100 gives true.
bool TQuenTime::HasElapsed(int32_t ms) {
    // The difference is taken in unsigned arithmetic so a tick that wrapped past 2^31 still measures.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(CurrentTickCount()) - static_cast<uint32_t>(start));
    if (elapsed < ms) return false;
    armed = 1;
    return true;
}

SceneElementArchives& ElementArchives() {
    static SceneElementArchives archives;
    return archives;
}

void OpenSceneElementArchives() {
    SceneElementArchives& a = ElementArchives();
    // Slot order is search order: i = 0 opens Scene12 and i = 10 opens Scene2. Slot 11 belongs to
    // ScenePic and is not touched here.
    for (int32_t i = 0; i < SceneElementArchives::SceneCount; ++i)
        a.slots[static_cast<size_t>(i)] = std::make_unique<Tzor_MrgFile>("pic\\Scene" + std::to_string(12 - i) + ".mrg");
}

void CloseSceneElementArchives() {
    SceneElementArchives& a = ElementArchives();
    for (int32_t i = 0; i < SceneElementArchives::SceneCount; ++i) a.slots[static_cast<size_t>(i)].reset();
}

void OpenScenePicArchive() {
    ElementArchives().slots[SceneElementArchives::PicSlot] = std::make_unique<Tzor_MrgFile>("pic\\ScenePic.mrg");
}

namespace {

constexpr std::array<uint16_t, 10> ElmTintColours = {0, 0x5000, 0x0640, 0x0014, 0x5640,
                                                     0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};

struct ElmNudgeRow {
    int32_t number, dx, dy;
};
constexpr ElmNudgeRow ElmHousingNudges[] = {
    {2100602, 5, 2},  {2100603, 10, 0}, {2100604, 10, 0}, {2100606, 10, 0},  {2200608, 10, 0},
    {2100605, 34, -6}, {2200607, 18, 0}, {2200609, 17, -8},
};

// The six wide strips whose stored frame width is wrong in the scene records.
struct ElmWidthRow {
    std::string_view name;
    uint16_t width;
};
constexpr ElmWidthRow ElmStripWidths[] = {{"21031", 120}, {"21032", 76}, {"21033", 68},
                                          {"21034", 68},  {"21035", 72}, {"21036", 72}};

// The picture's number; 0 (no shift) for a name that is not a number. Refusing such a name would fail
// every frame drawn on the housing map, the windows over it included, for as long as the player stays.
int32_t ElmDecimal(std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

uint16_t ElementTintColour(uint8_t tint) { return tint < ElmTintColours.size() ? ElmTintColours[tint] : 0; }

// Exact match on the number: 2200609 moves 17 right and 8 up, and an unlisted number gets no
// shift.
ElementNudge HousingElementNudge(int32_t pictureNumber) {
    for (const ElmNudgeRow& r : ElmHousingNudges)
        if (r.number == pictureNumber) return {r.dx, r.dy};
    return {};
}

void TElmHandle::LoadFrames(std::string_view name) {
    SceneElementArchives& a = ElementArchives();
    for (size_t i = 0; i < a.slots.size(); ++i) {
        Tzor_MrgFile* archive = a.slots[i].get();
        // Closed slots are null and are skipped, so a lookup still works when only ScenePic is
        // open.
        if (!archive) continue;
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0) continue;
        archive->SeekEntry(entry, 0);
        if (i == SceneElementArchives::PicSlot) {
            if (!picture.LoadFromMrg(*archive, entry)) throw GeneralError("bad scene picture " + std::string(name));
        } else {
            try {
                picture.LoadFromMrg(*archive, entry);
            } catch (const ClientError&) {
                ClearFrames();
            }
        }
        // Element pictures never change once loaded: keyed draws walk their opaque runs.
        picture.SetKeyFlag(true);
        picture.SetKeyColour(0);
        if (picture.Loaded) picture.MakeRunForm();
        return;
    }
}

void TElmHandle::ClearFrames() {
    // An entry with no bytes is refused and leaves the picture empty.
    picture.LoadFromBytes({});
}

void TElmHandle::DrawStrip(int32_t dx, int32_t dy, bool additive, Tzor_PlainPic& target) {
    if (state == 5) return;
    // Brings the frame back in range when the element was refilled with a shorter strip. A
    // frameCount of 0 also settles on frame 0.
    if (currentFrame >= frameCount) currentFrame = 0;
    if (!additive)
        for (const ElmWidthRow& r : ElmStripWidths)
            if (pictureName == r.name) frameWidth = r.width;
    // Frames are stacked top to bottom: frame 2 at height 40 covers rows 80 up to 120.
    const int32_t top = currentFrame * frameHeight;
    const PicRect rect{0, top, frameWidth, top + frameHeight};
    if (picture.Loaded) {
        if (additive) target.DrawRectAdditive(dx, dy, picture, rect, true);
        else target.DrawRect(dx, dy, picture, rect, true);
    }
    // Mark has to come before HasElapsed, otherwise an armed timer would be measured from an old
    // start. However long the gap between draws, one call advances at most one frame.
    frameTimer.Mark();
    if (frameTimer.HasElapsed(frameInterval)) {
        ++currentFrame;
        if (currentFrame >= frameCount) currentFrame = 0;
    }
}

void TElmHandle::Draw(int32_t dx, int32_t dy, uint8_t strip, uint8_t tint, int32_t ownMap, Tzor_PlainPic& target) {
    picture.SetKeyFlag(true);
    if (animationMode == 1 || animationMode == 2) {
        DrawStrip(dx, dy, animationMode == 2, target);
        return;
    }
    // Animated elements have already returned, so the tint selector affects static ones only.
    if (animationMode != 0 || tint >= ElmTintColours.size()) return;
    const uint16_t tintColour = ElementTintColour(tint);
    if (strip != 0) {
        PicRect rect;
        // Strips 1 to 4 are equal bands: strip 3 with stripHeight 20 takes rows 40 up to 60. Strip
        // 6 is the first band and 7 is everything below it.
        if (strip >= 1 && strip <= 4) rect = {0, (strip - 1) * stripHeight, frameWidth, strip * stripHeight};
        else if (strip == 6) rect = {0, 0, frameWidth, stripHeight};
        else if (strip == 7) rect = {0, stripHeight, frameWidth, frameHeight};
        else return;
        if (!picture.Loaded || rect.Empty()) return;
        if (tint == 0) target.DrawRect(dx, dy, picture, rect, true);
        else target.DrawRectTinted(dx, dy, picture, rect, tintColour);
        return;
    }
    if (state == 5) return;
    // Integer division groups the maps by thousands, so 21005 falls in group 21. Pictures in these
    // groups are drawn without tint.
    const int32_t group = ownMap / 1000;
    if (group >= 21 && group <= 24) {
        const ElementNudge n = HousingElementNudge(ElmDecimal(pictureName));
        if (picture.Loaded) target.Draw(dx + n.dx, dy + n.dy, picture, true);
        return;
    }
    if (!picture.Loaded) return;
    if (tint == 0) target.Draw(dx, dy, picture, true);
    else target.DrawTinted(dx, dy, picture, tintColour);
}
