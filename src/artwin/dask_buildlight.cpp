/*
 * Runs the scene in which lights are dragged from a paged grid of cells onto four layer slots.
 * Pictures come from one archive through LoadPicture, and a light's number is the cell's place
 * counted from FirstLight. ComputeLimits turns levels into a score and the score into the page
 * count that NextPage obeys. Tick advances one frame number that Draw uses for the layers, the
 * cells and the dragged picture alike, so they move in step.
 */
#include "artwin/dask_buildlight.h"

#include <cstdio>

#include "artwin/self_art_common.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/filelog.h"
#include "media/zor_tpu_chin.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "player/zor_role.h"

namespace {
struct LimitRow {
    int32_t maxScore, pages, sounds;
};
// The rows must stay in rising order of maxScore, since the first one that fits is taken.
constexpr LimitRow LimitRows[] = {{34, 8, 30},  {39, 9, 40},   {44, 10, 50},  {49, 11, 60},
                                  {54, 12, 70}, {59, 13, 80},  {64, 14, 90},  {69, 15, 100},
                                  {74, 16, 110}, {79, 17, 120}, {84, 18, 120}};
constexpr int32_t InnerForceCode = 5;  // 基本内功, the art 8006

// The frames lie one below the other and count from 1: frame 3 is rows 160 to 240.
PicRect FrameRect(int32_t frame) {
    return {0, TDask_BuildLight::LightSize * (frame - 1), TDask_BuildLight::LightSize, TDask_BuildLight::LightSize * frame};
}
}  // namespace

TDask_BuildLight::TDask_BuildLight() {
    try {
        File = std::make_unique<Tzor_MrgFile>(Archive);
    } catch (const std::exception& e) {
        // After a failed open File stays null, and LoadPicture then returns false for every entry.
        LogError(std::string("light designer pictures: ") + e.what());
    }
    LoadPicture(Background, "cwugon");
    LoadPicture(Title, "cwtitle");
    ReloadCells();
}

TDask_BuildLight::~TDask_BuildLight() { forget<TDask_BuildLight>(this); }

std::string TDask_BuildLight::LightEntry(int32_t light) {
    char name[16];
    // Light 5 gives "L05" and light 17 gives "L17".
    std::snprintf(name, sizeof name, "L%02d", light);
    return name;
}

bool TDask_BuildLight::LoadPicture(std::unique_ptr<Tzor_Mem8bit>& target, const std::string& entry) {
    if (!File) return false;
    const int32_t index = File->IndexOf(entry);
    if (index < 0) return false;
    // The picture is loaded into a separate object and moved over only when complete, which keeps
    // target unchanged on failure.
    auto loaded = std::make_unique<Tzor_Mem8bit>();
    try {
        File->SeekEntry(index, 0);
        if (!loaded->LoadFromMrg(*File, index)) return false;
    } catch (const std::exception& e) {
        LogError("light designer picture " + entry + ": " + e.what());
        return false;
    }
    loaded->KeyFlag = true;
    loaded->KeyColour = 0;
    target = std::move(loaded);
    return true;
}

void TDask_BuildLight::ReloadCells() {
    for (int32_t i = 0; i < Cells; ++i) {
        auto& cell = CellPictures[static_cast<size_t>(i)];
        // The cell is emptied first, so a light that cannot be loaded leaves a blank cell and not
        // the previous page's picture.
        cell.reset();
        LoadPicture(cell, LightEntry(FirstLight + i));
    }
}

// A score of 40 falls in the row up to 44 and earns 10 pages and 50 sounds. Scores above 84 get
// the fixed result at the end.
std::pair<int32_t, int32_t> TDask_BuildLight::LimitsOfScore(int32_t score) {
    for (const LimitRow& row : LimitRows)
        if (score <= row.maxScore) return {row.pages, row.sounds};
    return {18, 120};
}

void TDask_BuildLight::ComputeLimits() {
    const auto* role = find<Tzor_Role>();
    int32_t score = 0;
    if (Kind == 3) {
        score = role ? role->GetSkillLevel(ArtNumber) : 0;
    } else {
        // With all three levels at 100 the score is 2.5 + 2.5 + 45 = 50, which earns 12 pages and
        // 70 sounds.
        score = RoundHalfEven(GroupLevel * 0.025 + BasicArtLevel(InnerForceCode) * 0.025 + ReferenceLevel * 0.45);
    }
    Score = static_cast<uint16_t>(std::clamp(score, 0, 0xFFFF));
    std::tie(PageCount, SoundCount) = LimitsOfScore(Score);
}

void TDask_BuildLight::StartLightChange(uint16_t art) {
    ArtNumber = art;
    const auto* kf = find<TQuen_KFManager>();
    ArtName = kf ? kf->GetSkillName(art) : std::string();
    // Kind and ArtNumber must be set before ComputeLimits, which reads both.
    Kind = 3;
    ComputeLimits();
}

void TDask_BuildLight::NextPage() {
    if (Page >= PageCount) return;
    ++Page;
    // Each page adds eight lights, but sixteen are shown, so pages 1 and 2 both start at light 1.
    // Page 3 starts at 9 and shows 9 to 24.
    if (Page >= 3) {
        FirstLight += 8;
        ReloadCells();
    }
}

void TDask_BuildLight::PreviousPage() {
    if (Page <= 1) return;
    --Page;
    // Mirrors NextPage: going from 3 to 2 moves back eight lights, going from 2 to 1 moves none.
    // The two conditions must change together.
    if (Page >= 2) {
        FirstLight -= 8;
        ReloadCells();
    }
}

std::pair<int32_t, int32_t> TDask_BuildLight::CellPlace(int32_t cell) {
    // Both rows of eight start at x 66: cell 1 is 84 - 18 and cell 9 is 756 - 690. The step of 84
    // leaves gaps of 4 between the pictures, where CellAt finds nothing.
    return cell <= 8 ? std::pair{84 * cell - 18, 204} : std::pair{84 * cell - 690, 288};
}

int32_t TDask_BuildLight::CellAt(int32_t x, int32_t y) {
    for (int32_t i = 1; i <= Cells; ++i) {
        const auto [cx, cy] = CellPlace(i);
        if (x >= cx && x < cx + LightSize && y >= cy && y < cy + LightSize) return i;
    }
    return 0;
}

int32_t TDask_BuildLight::SlotAt(int32_t x, int32_t y) {
    for (int32_t s = 1; s <= Layers; ++s) {
        // The slots start at x 120, 280, 440 and 600, the same places where Draw puts the layers.
        const int32_t sx = 160 * s - 40;
        if (x >= sx && x < sx + LightSize && y >= 98 && y < 98 + LightSize) return s;
    }
    return 0;
}

void TDask_BuildLight::MouseDown(uint8_t button, int32_t x, int32_t y) {
    if (button != 0) return;
    const int32_t cell = CellAt(x, y);
    if (cell == 0) return;
    DragPicture.reset();
    LoadPicture(DragPicture, LightEntry(FirstLight + cell - 1));
    DraggedCell = cell;
}

void TDask_BuildLight::MouseMove(int32_t x, int32_t y) {
    if (DraggedCell == 0) return;
    DragX = x;
    DragY = y;
}

void TDask_BuildLight::MouseUp(uint8_t button, int32_t x, int32_t y) {
    if (button != 0) return;
    if (DraggedCell != 0) {
        if (const int32_t slot = SlotAt(x, y); slot != 0) {
            // Cell 3 with FirstLight 9 is light 11. A drop on a filled slot replaces its code, and
            // a drop outside the slots only ends the drag.
            const int32_t light = DraggedCell + FirstLight - 1;
            LoadPicture(LayerPictures[static_cast<size_t>(slot - 1)], LightEntry(light));
            LayerCodes[static_cast<size_t>(slot - 1)] = light;
        }
    }
    DraggedCell = 0;
    DragX = DragY = 0;
}

bool TDask_BuildLight::LayersComplete() const {
    // Lights count from 1, so code 0 can stand for an empty slot.
    for (int32_t code : LayerCodes)
        if (code == 0) return false;
    return true;
}

void TDask_BuildLight::Draw(Tzor_PlainPic& target) {
    if (!target.Loaded) return;
    if (Background && Background->Loaded) target.Draw(0, 0, *Background, true);
    if (Title && Title->Loaded) {
        // The title picture holds two versions 60 high, and the lower one is for simplified
        // Chinese.
        const int32_t row = IsSimplifiedChinese(false) ? 60 : 0;
        target.DrawRect(255, 27, *Title, PicRect{0, row, 294, row + 60}, true);
    }
    // AnimFrame starts at 0, so only the background and title are drawn until Tick has set a first
    // frame.
    if (AnimFrame < 1 || AnimFrame > Frames) return;
    const PicRect frame = FrameRect(AnimFrame);
    for (int32_t s = 0; s < Layers; ++s) {
        const auto& layer = LayerPictures[static_cast<size_t>(s)];
        if (layer && layer->Loaded) target.DrawRect(160 * (s + 1) - 40, 98, *layer, frame, true);
    }
    for (int32_t i = 1; i <= Cells; ++i) {
        const auto& cell = CellPictures[static_cast<size_t>(i - 1)];
        const auto [x, y] = CellPlace(i);
        if (cell && cell->Loaded) target.DrawRect(x, y, *cell, frame, true);
    }
    // The dragged light comes last to lie over everything, centred on the pointer by half its
    // size. A drag position of 0, 0 means the pointer has not moved since the press.
    if (DraggedCell != 0 && (DragX != 0 || DragY != 0) && DragPicture && DragPicture->Loaded)
        target.DrawRectAdditive(DragX - 40, DragY - 40, *DragPicture, frame, true);
}

void TDask_BuildLight::Tick() {
    // A late call still advances a single frame; missed ones are not made up.
    if (FrameTick - AnimTick <= FrameMs) return;
    AnimFrame = static_cast<uint8_t>(AnimFrame >= Frames ? 1 : AnimFrame + 1);
    AnimTick = FrameTick;
}
