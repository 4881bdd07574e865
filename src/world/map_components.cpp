// The placed components of the world map: their pictures come from a 50-slot cache under a byte budget,
// animated ones cycle with a per-instance phase, farm plots and work spots show their state, and in the
// pick modes the component under the pointer is picked.
#include <algorithm>

#include "base/errors.h"
#include "base/global.h"
#include "media/blit_runs.h"
#include "media/zor_file.h"
#include "platform/written_rows.h"
#include "world/children/child_manager.h"
#include "world/vosk_draw.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

constexpr bool CompBetween(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The position is the index into workPictures_. DrawWorkState takes 0, 12 and 13 by number and a
// farm plot's state as an index, and CompSeedPicture returns 0 and 6 to 11, so a new name belongs
// at the end.
constexpr const char* CompWorkNames[] = {"DropStone", "farm1", "farm2", "farm3", "farm4", "farm5", "fruit",
                                         "Mayn",      "My",    "Rice",  "Vigitable", "Ma", "KTree", "KSTree"};

// Gives 0 while there is no own character, which matches neither the farm maps nor map 9804 in
// DrawWorkState.
int32_t CompOwnMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

// The seed picture of a farm plot's seed item: a work picture (first) or a seed picture (second).
std::pair<int32_t, int32_t> CompSeedPicture(uint16_t item) {
    // One number of the returned pair is -1 and the other a valid index. DrawWorkState tests only
    // the first and then uses the second unchecked, so a new case must keep to this. An item not
    // listed gets work picture 0.
    const int32_t i = item;
    switch (i) {
        case 44203: return {6, -1};
        case 44205: return {7, -1};
        case 44202: return {8, -1};
        case 44211: return {10, -1};
        case 44204: return {11, -1};
        case 44229: return {-1, 6};
        default: break;
    }
    if (CompBetween(i, 16121, 16125) || i == 44201 || i == 44231 || CompBetween(i, 59601, 59630) ||
        CompBetween(i, 59634, 59663) || CompBetween(i, 59667, 59696))
        return {9, -1};
    if (CompBetween(i, 44218, 44221)) return {-1, i - 44218};
    if (CompBetween(i, 44222, 44228)) return {-1, i - 44222};
    // These offsets must agree with the names LoadWorkPictures gives the slots: 55002 - 54997 = 5,
    // and slot 5 is loaded as 55001 + 5 - 4 = 55002.
    if (CompBetween(i, 55001, 55003)) return {-1, i - 54997};
    if (CompBetween(i, 55028, 55048)) return {-1, i - 55021};
    return {0, -1};
}

// A pixel of the picture; a point outside it reads 0.
uint16_t CompPixel(const Tzor_Mem8bit& picture, int32_t x, int32_t y) {
    if (!picture.Loaded || x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return 0;
    return picture.Row(y)[x];
}

// Numbers each load into a cache slot, so that a picture dropped and loaded again changes the key
// of StillGroundComponentsKey.
uint64_t compPictureLoads = 0;

}  // namespace

bool TVosk_Draw::LoadEntryPicture(Tzor_Mem8bit& picture, Tzor_MrgFile& archive, std::string_view name) {
    bool ok = false;
    const int32_t entry = archive.IndexOf(name);
    if (entry >= 0) {
        try {
            archive.SeekEntry(entry, 0);
            ok = picture.LoadFromMrg(archive, entry);
        } catch (const ClientError&) {
            ok = false;
        }
    }
    // A missing name and a load that threw end alike, as an empty picture, so nothing of the
    // slot's former picture or of a half-read entry is left to draw.
    if (!ok) picture.LoadFromBytes({});
    picture.SetKeyFlag(true);
    // Colour 0 is the clear one throughout: the pick test compares pixels with 0 and
    // TVosk_ComSlot::Bytes asks for the runs of 0. Another key would have to change there too.
    picture.SetKeyColour(0);
    // Drawn by its opaque runs: a tree's picture is mostly clear around it, and the draw then neither
    // walks nor marks as written the clear columns beside it.
    picture.MakeRunForm();
    return ok;
}

ComponentHooks& TVosk_Draw::Hooks() {
    static ComponentHooks hooks;
    return hooks;
}

// Kinds 1, 2 and 3 are the numbers DrawWorkState passes to workAreaFlag for the same id ranges, so
// the two must change together. The -1 for other ids, 3550 to 3554 among them, is also the value
// pickedWorkKind has when nothing is picked.
int32_t TVosk_Draw::WorkKindOfId(int32_t id) {
    if (id == 3544) return 4;
    if (CompBetween(id, 3545, 3549)) return 1;
    if (CompBetween(id, 3555, 3557)) return 3;
    if (CompBetween(id, 3558, 3571)) return 2;
    return -1;
}

// Needs the component archives and the seed archive open already: the last component archive is
// taken without a test.
void TVosk_Draw::LoadWorkPictures() {
    Tzor_MrgFile& archive = *componentArchives_.back();  // pic\Vosk_Com.mrg
    for (size_t i = 0; i < workPictures_.size(); ++i) {
        if (i < std::size(CompWorkNames)) LoadEntryPicture(workPictures_[i], archive, CompWorkNames[i]);
        else LoadEntryPicture(workPictures_[i], archive, {});
    }
    for (size_t i = 0; i < seedPictures_.size(); ++i) {
        std::string name;
        if (i <= 3) name = std::to_string(44218 + i);
        else if (i <= 6) name = std::to_string(55001 + i - 4);
        else if (i <= 27) name = std::to_string(55028 + i - 7);
        LoadEntryPicture(seedPictures_[i], *seedArchive_, name);
    }
}

int64_t TVosk_Draw::CachedPictureBytes() const {
    int64_t total = 0;
    for (const TVosk_ComSlot& s : comCache_) total += s.Bytes();
    return total;
}

// Two bytes a pixel plus the run form, if there is one: a picture of 100 by 50 counts 10000 bytes
// and its runs. A free slot, Id -1, counts nothing.
int64_t TVosk_ComSlot::Bytes() const {
    if (Id == -1) return 0;
    const PixelRuns* runs = Picture.RunForm(0);
    return int64_t(Picture.Width) * Picture.Height * 2 + (runs ? int64_t(runs->MemoryBytes()) : 0);
}

// Slots are filled in ring order, so the one after the cursor has the oldest load, and dropping
// starts there and stops as soon as the total fits. The cursor's slot is never dropped, so a
// single picture larger than the budget stays. Call it before the cursor moves on.
void TVosk_Draw::TrimPictureCache() {
    int64_t total = CachedPictureBytes();
    // The slots after the cursor go first; the cursor's own slot holds the picture just loaded.
    for (int32_t k = 1; k < ComponentSlots && total > pictureBudget_; ++k) {
        TVosk_ComSlot& s = comCache_[static_cast<size_t>((comCursor_ + k) % ComponentSlots)];
        if (s.Id == -1) continue;
        // Taken off before the picture is emptied and the Id cleared, since Bytes reads both.
        total -= s.Bytes();
        s.Picture.LoadFromBytes({});
        s.Picture.SetKeyFlag(true);
        s.Id = -1;
    }
}

// Each instance keeps its own frame in variantA_ and its own addition to the delay in variantB_.
// With variantB_ 3 and FrameDelay 5 the frame moves on when frameCounter_ is 7, 15, 23 and so on.
// The rectangle is written into the catalogue entry that all instances of the component share, so
// it holds only until the next one is drawn.
void TVosk_Draw::AdvanceFrame(TVosk_Com& com, int32_t instance) {
    if (com.FrameCount == 0) return;  // no frames to cycle: the rectangle stays
    // Folds any number into 0..1023, negative ones too: -1 becomes 1023. Instances 1024 apart
    // share a phase.
    const auto i = static_cast<size_t>(((instance % 1024) + 1024) % 1024);
    // FrameDelay is read as signed, so 255 shortens the delay by 1; a sum of 0 or less becomes 2,
    // which also keeps the modulo below from dividing by zero.
    int32_t delay = variantB_[i] + static_cast<int8_t>(com.FrameDelay);
    if (delay <= 0) delay = 2;
    if ((frameCounter_ + 1) % delay == 0) variantA_[i] = static_cast<uint8_t>((variantA_[i] + 1) % com.FrameCount);
    // The stored frame may come from another component with more frames that held this instance
    // number: a 5 left there reads as frame 1 of 4.
    const int32_t frame = variantA_[i] % com.FrameCount;
    const int32_t left = com.SourceRect.Left;
    com.SourceRect = {left, frame * com.FrameHeight, left + com.Width, (frame + 1) * com.FrameHeight};
}

// Draws the state's picture itself and sets Hidden where the component's own picture must not
// follow. Leaving Hidden alone means the component appears as usual.
void TVosk_Draw::DrawWorkState(TVosk_Com& com, int32_t X, int32_t Y, Tzor_PlainPic& target) {
    const ComponentHooks& h = Hooks();
    const int32_t ownMap = CompOwnMap();
    if (ownMap / 100 == 95) {
        if (!h.farmPlot) return;
        // groundIndex_ is the record's place in list 0, counted from 1, which DrawListComponents
        // sets just before the call.
        const auto [state, seed] = h.farmPlot(groundIndex_);
        if (state == 0) return;
        if (state < WorkPictureCount) target.Draw(X, Y, workPictures_[state], true);
        const auto [work, seedPicture] = CompSeedPicture(seed);
        if (work >= 0) target.Draw(X + 24, Y, workPictures_[static_cast<size_t>(work)], true);
        else target.Draw(X + 24, Y, seedPictures_[static_cast<size_t>(seedPicture)], true);
        com.Hidden = true;
        return;
    }
    const bool worldMap = CurrentSceneKind() == 0;
    int32_t mapX = X, mapY = Y;
    // The area hook wants map coordinates, so the view's origin is added to the screen point.
    if (const auto* view = find<Tzor_MapCtrl>()) {
        mapX += view->viewX;
        mapY += view->viewY;
    }
    // No value means there is no answer, off the world map or without a hook. A tree then shows
    // its stump, while the other two kinds keep their component.
    auto areaFlag = [&](int32_t kind) -> std::optional<uint8_t> {
        if (!worldMap || !h.workAreaFlag) return std::nullopt;
        return h.workAreaFlag(mapX, mapY, kind);
    };
    const int32_t id = com.Id;
    if (CompBetween(id, 3545, 3549)) {
        // A tree whose area still has its tree shows the component; a felled one its stump.
        const auto flag = areaFlag(1);
        if (flag && *flag != 0) return;
        target.Draw(X + 48, Y + 144, workPictures_[id <= 3547 ? 12 : 13], true);
        com.Hidden = true;
    } else if (CompBetween(id, 3555, 3557)) {
        const auto flag = areaFlag(3);
        if (flag && *flag == 0) {
            target.Draw(X, Y + 24, workPictures_[0], true);
            com.Hidden = true;
        }
    } else if (CompBetween(id, 3558, 3571)) {
        // On this map these components stay visible without the area being asked.
        if (ownMap == 9804) return;
        const auto flag = areaFlag(2);
        if (flag && *flag == 0) com.Hidden = true;
    }
}

// The work state comes first because it decides Hidden. The picture is fetched into the cache even
// when hidden or when blit is false, since the pick test reads its pixels. Returns true only when
// this call picked the component.
bool TVosk_Draw::DrawComponent(TVosk_Com& com, int32_t X, int32_t Y, int32_t instance, Tzor_PlainPic& target,
                               bool blit) {
    pickedComponentId = -1;
    com.Hidden = false;
    if (com.FrameCount != 255) AdvanceFrame(com, instance);
    if (CompBetween(com.Id, 3544, 3571)) DrawWorkState(com, X, Y, target);
    int32_t s = -1;
    bool loaded = false;
    for (int32_t i = 0; i < ComponentSlots; ++i)
        if (comCache_[static_cast<size_t>(i)].Id == com.Id) {
            s = i;
            break;
        }
    if (s < 0) {
        s = comCursor_;
        loaded = true;
        TVosk_ComSlot& slot = comCache_[static_cast<size_t>(s)];
        slot.Id = com.Id;
        slot.Load = ++compPictureLoads;
        bool found = false;
        // The first archive that holds the name decides: if its entry fails to load, the later
        // ones are not tried.
        for (auto& archive : componentArchives_)
            if (!com.Name.empty() && archive->IndexOf(com.Name) >= 0) {
                found = LoadEntryPicture(slot.Picture, *archive, com.Name);
                break;
            }
        // A component whose picture no archive holds keeps its slot with an empty picture: it shows nothing.
        if (!found) LoadEntryPicture(slot.Picture, *componentArchives_.back(), {});
    }
    TVosk_ComSlot& slot = comCache_[static_cast<size_t>(s)];
    if (blit && !com.Hidden && slot.Picture.Loaded) target.DrawRect(X, Y, slot.Picture, com.SourceRect, true);
    // Trimming spares the slot at the cursor, which is the one just filled and still read by the
    // pick test below, so the cursor moves only afterwards.
    if (loaded) {
        TrimPictureCache();
        comCursor_ = (comCursor_ + 1) % ComponentSlots;
    }

    const auto& pointer = Tzor_MapCtrl::Hooks().pointer;
    const auto [pointerX, pointerY] = pointer ? pointer() : std::pair<int32_t, int32_t>(-1, -1);
    const int32_t px = pointerX - X, py = pointerY - Y;
    const bool inside = px >= 0 && py >= 0 && px < com.Width && py < com.FrameHeight;
    const ComponentHooks& h = Hooks();
    if (workPickMode) {
        // Once a work kind is picked, later components leave it alone until it is set back to -1.
        if (pickedWorkKind != -1) return false;
        if (inside) {
            if (!slot.Picture.Loaded) return false;
            if (CompPixel(slot.Picture, px, py) != 0) {
                pickedComponentId = slot.Id;
                pickedWorkKind = WorkKindOfId(pickedComponentId);
                return true;
            }
        }
    }
    if (childPickMode && childActivity == -1 && inside) {
        if (!slot.Picture.Loaded) return false;
        // Over a clear pixel only the pointer changes and the search goes on with the next
        // component; an opaque one makes the pick.
        if (CompPixel(slot.Picture, px, py) == 0) {
            if (h.setPointerPicture) h.setPointerPicture(64);
        } else {
            pickedComponentId = slot.Id;
            pickedWorkKind = WorkKindOfId(pickedComponentId);
            if (h.setPointerPicture) h.setPointerPicture(67);
            childPicked = true;
            const auto* kids = find<TDask_ChildManager>();
            childActivity = kids ? kids->workKind : 0;
            return true;
        }
    }
    // Reached when this component was not picked. childPicked is not reset here, so it outlasts
    // the components drawn after the picked one.
    pickedWorkKind = -1;
    childActivity = -1;
    return false;
}

// Tests the anchor's cell with a margin of 4 on every side, so that a picture anchored just
// outside still shows the part that reaches in. With viewRow_ 100 and visibleRows_ 20, rows 96 to
// 124 pass.
bool TVosk_Draw::ComponentInView(const TVosk_MapComponent& m) const {
    return m.Row >= viewRow_ - 4 && m.Row <= viewRow_ + visibleRows_ + 4 && m.Column >= viewColumn_ - 4 &&
           m.Column <= viewColumn_ + visibleColumns_ + 4;
}

// The anchor sits on the cell's corner: two columns right of the view's first, with AnchorX 30 and
// scrollX_ 5, the picture starts at 2 * CellSize - 35.
void TVosk_Draw::ComponentScreenPoint(const TVosk_MapComponent& m, const TVosk_Com& com, int32_t& x, int32_t& y) const {
    x = (m.Column - viewColumn_) * CellSize - com.AnchorX - scrollX_;
    y = (m.Row - viewRow_) * CellSize - com.AnchorY - scrollY_;
}

void TVosk_Draw::DrawListComponents(int32_t list, Tzor_PlainPic& target, bool blit) {
    const auto& records = lists_[static_cast<size_t>(list)];
    int32_t instance = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const TVosk_MapComponent& m = records[i];
        if (!ComponentInView(m)) continue;
        // A record whose number has no catalogue entry names no picture: it is skipped.
        const int32_t slot = CatalogueSlotOf(m.Number);
        if (slot < 0 || catalogue_[static_cast<size_t>(slot)].Id == -1) continue;
        TVosk_Com& com = catalogue_[static_cast<size_t>(slot)];
        int32_t x = 0, y = 0;
        ComponentScreenPoint(m, com, x, y);
        if (list == 0) groundIndex_ = static_cast<int32_t>(i) + 1;
        // DrawComponent must stand first in the condition, as it does the drawing for every list.
        // The instance number counts only components drawn, so an animation phase belongs to the
        // drawing position and not to the record.
        if (DrawComponent(com, x, y, instance++, target, blit) && list == 0) pickedGroundIndex = static_cast<int32_t>(i) + 1;
    }
}

// Returns 0 when the ground components must be drawn anew, otherwise a key of the pictures in
// view. It has to skip the same records as DrawListComponents. No positions go in, so the same
// pictures at another scroll give the same key.
uint64_t TVosk_Draw::StillGroundComponentsKey() const {
    platform::BottomKeyMix key;
    for (const TVosk_MapComponent& m : lists_[0]) {
        if (!ComponentInView(m)) continue;
        const int32_t slot = CatalogueSlotOf(m.Number);
        if (slot < 0 || catalogue_[static_cast<size_t>(slot)].Id == -1) continue;
        const TVosk_Com& com = catalogue_[static_cast<size_t>(slot)];
        // An animated component changes its frame, a work spot shows its state: drawn every frame.
        if (com.FrameCount != 255 || CompBetween(com.Id, 3544, 3571)) return 0;
        const auto cached = std::find_if(comCache_.begin(), comCache_.end(), [&](const TVosk_ComSlot& c) { return c.Id == com.Id; });
        // A picture not yet cached has to go through DrawComponent, which loads it.
        if (cached == comCache_.end() || !cached->Picture.Loaded) return 0;
        key.Add(static_cast<uint64_t>(slot)).Add(cached->Load);
    }
    return key.Key();
}

// List 1 has no such pass: DrawStandingComponent draws its components one at a time.
void TVosk_Draw::DrawGroundComponents(Tzor_PlainPic& target) { DrawListComponents(0, target); }
void TVosk_Draw::DrawUpperComponents(Tzor_PlainPic& target) { DrawListComponents(2, target); }
void TVosk_Draw::DrawTopComponents(Tzor_PlainPic& target) { DrawListComponents(3, target); }

// x and y are the view's corner in map pixels. They overwrite the view cell and scroll members
// that ComponentScreenPoint reads, and these keep the new values afterwards. No view test is made,
// so the caller chooses what is worth drawing; position serves as the instance number for the
// animation phase.
void TVosk_Draw::DrawStandingComponent(int32_t x, int32_t y, int32_t index, int32_t position, Tzor_PlainPic& target) {
    const auto& records = lists_[1];
    if (index < 0 || static_cast<size_t>(index) >= records.size() || x < 0 || y < 0) return;
    viewColumn_ = x / CellSize;
    viewRow_ = y / CellSize;
    scrollX_ = x % CellSize;
    scrollY_ = y % CellSize;
    const TVosk_MapComponent& m = records[static_cast<size_t>(index)];
    const int32_t slot = CatalogueSlotOf(m.Number);
    if (slot < 0 || catalogue_[static_cast<size_t>(slot)].Id == -1) return;
    TVosk_Com& com = catalogue_[static_cast<size_t>(slot)];
    int32_t sx = 0, sy = 0;
    ComponentScreenPoint(m, com, sx, sy);
    DrawComponent(com, sx, sy, position, target);
}
