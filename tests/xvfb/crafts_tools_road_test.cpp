// A craftsman's tools as the practice server hands them over (an account whose name holds "craft"), in a
// real window: the prospecting tool used from the bag opens the exploring list, and the resource chosen
// there brings up the radar in the lower right; the furnace used from the bag opens its help window,
// whose button opens the furnace; the repair tool used from the bag arms the pick, and a click on the
// own figure opens the repair of one's own item. A farmer (the name also holds "farm") enters the farm map:
// the seed used from the bag and a click on the first plot sow it, the hoe and a second click till it to
// the end, and the plot's look follows, bare, sown, grown and bare again. The craftsman's own work area
// stands east of the start: a click on its tree brings its workers window. Each is checked from the pixels
// where its window or plot must be.
#include "xvfb_road.h"

#include <array>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "account/dask_form.h"
#include "base/bytes.h"
#include "crafts/windows/mirv_goldstove.h"
#include "crafts/windows/mirv_radar.h"
#include "crafts/windows/mirv_repairform.h"
#include "features/stalls/vosk_work.h"
#include "itemwin/zor_itemform.h"
#include "platform/codepage.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/golden.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/vosk_draw.h"
#include "world/zor_mapobject.h"
#include "world/objects/world_objects.h"

namespace {

constexpr uint16_t CtrProspecting = 45201, CtrRepairPick = 45233, CtrFurnace = 58256, CtrSeed = 44201, CtrHoe = 45014;

using CtrPoint = std::pair<int32_t, int32_t>;

CtrPoint CtrCentre(const UiRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

void CtrSave(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

// The screen's rectangle compared with the golden picture of that name.
void CtrGolden(const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height) {
    const platform::PixelView v = platform::BackSurface().View();
    ASSERT_TRUE(left >= 0 && top >= 0 && left + width <= v.width && top + height <= v.height) << name;
    const auto r = fixtures::CompareToGolden(name, v.Row(top) + left, width, height, v.pitch);
    EXPECT_TRUE(r.ok) << r.message;
}

Tzor_ItemForm* CtrBag() {
    auto* bag = find<Tzor_ItemForm>();
    return bag && bag->visible ? bag : nullptr;
}

Tzor_ItemImage* CtrBagCell(uint16_t item) {
    Tzor_ItemForm* bag = CtrBag();
    if (!bag) return nullptr;
    for (Tzor_ItemImage* cell : bag->bagCells)
        if (cell && cell->ReadSlot().item == item) return cell;
    return nullptr;
}

// The farm map's first plot (map pixels 864..960 × 576..624), and the kit's pictures of its looks: the bare
// plot's soil and furrows; a sown plot's tilled soil, darker, with a band of sprouts along its right end
// that grows a row a stage, and the rice seedlings left of it. The items dropped by the start lie on the
// plot's upper middle, so the points looked at and clicked keep clear of them.
constexpr int32_t CtrPlotLeft = 864, CtrPlotTop = 576;

CtrPoint CtrMapToScreen(int32_t x, int32_t y) {
    const auto* map = find<Tzor_MapCtrl>();
    return map ? CtrPoint{x - map->viewX, y - map->viewY} : CtrPoint{-1, -1};
}

// The screen's pixel at a point of the first plot (in the plot's own pixels).
uint16_t CtrPlotPixel(int32_t dx, int32_t dy) {
    const auto [x, y] = CtrMapToScreen(CtrPlotLeft + dx, CtrPlotTop + dy);
    const platform::PixelView v = platform::BackSurface().View();
    if (x < 0 || y < 0 || x >= v.width || y >= v.height) return 0;
    return v.Row(y)[x];
}

struct CtrRgb {
    int32_t r, g, b;
    int32_t Sum() const { return r + g + b; }
};
CtrRgb CtrColour(uint16_t p) { return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3}; }
bool CtrGreen(uint16_t p) {
    const CtrRgb c = CtrColour(p);
    return c.g > c.r + 40 && c.g > c.b + 40;
}
// Tilled soil: well darker than the bare plot's soil, and no sprout.
bool CtrTilled(uint16_t p, uint16_t bareSoil) { return !CtrGreen(p) && CtrColour(p).Sum() + 80 < CtrColour(bareSoil).Sum(); }

// The points looked at: soil below the seedlings, the sprouts' lowest row, their top row, a seedling.
constexpr CtrPoint CtrSoilPoint{62, 40}, CtrLowSprout{88, 42}, CtrTopSprout{91, 8}, CtrSeedling{59, 30};
uint16_t CtrAt(CtrPoint p) { return CtrPlotPixel(p.first, p.second); }

template <class Window> Window* CtrShown() {
    auto* w = find<Window>();
    return w && w->visible ? w : nullptr;
}

TDask_Form* CtrList(const char* title) {
    auto* list = find<TDask_Form>();
    return list && list->visible && platform::GbkToUtf8(list->title) == title ? list : nullptr;
}

struct CraftsToolsRoad : XvfbRoad {
    void ClickFound(const std::string& what, std::function<CtrPoint()> where, uint8_t button = SDL_BUTTON_LEFT) {
        auto at = std::make_shared<CtrPoint>();
        Do(what + ": point", [at, where] {
            *at = where();
            PushMove(at->first, at->second);
        });
        Do(what + ": press", [at, button] { PushButton(true, at->first, at->second, button); });
        Do(what + ": release", [at, button] { PushButton(false, at->first, at->second, button); });
    }

    // The tools arrive after the entry: the game stage, then the item in the bag.
    void EnterWith(uint16_t item) {
        InGame(120);
        Then("the tool in the bag", [item] {
            auto* role = find<Tzor_Role>();
            return role && role->PageOfItem(item) >= 1;
        });
    }

    // The bag button, the item's page, a right click on the item.
    void UseFromBag(uint16_t item) {
        Click("the bag button", 756 + 22, 122 + 30);
        Then("the bag shown", [] { return CtrBag() != nullptr; });
        ClickLive("the item's page", [item] {
            const int32_t page = the<Tzor_Role>().PageOfItem(item);
            return CtrCentre(CtrBag()->tabs[static_cast<size_t>(page - 1)]->ScreenRect());
        });
        Then("the item in a cell", [item] { return CtrBagCell(item) != nullptr; });
        ClickFound("right click on the item", [item] { return CtrCentre(CtrBagCell(item)->ScreenRect()); }, SDL_BUTTON_RIGHT);
    }
};

TEST_F(CraftsToolsRoad, TheProspectingToolOpensTheExploringListAndTheChosenResourceBringsTheRadar) {
    maxFrames = 4000;
    EnterWith(CtrProspecting);
    UseFromBag(CtrProspecting);
    Then("the exploring list", [] { return CtrList("请选择欲探勘的资源") != nullptr; }, [] { CtrSave("crafts_exploring_list"); });
    ClickFound("the first resource", [] { return CtrCentre(CtrList("请选择欲探勘的资源")->LineRect(0)); });
    Then("the radar", [] { return CtrShown<Tmirv_Radar>() != nullptr; });
    auto settled = std::make_shared<int32_t>(10);
    Then("the radar drawn", [settled] { return --*settled <= 0; }, [] {
        const Tmirv_Radar& r = *CtrShown<Tmirv_Radar>();
        // The lower right of the screen; at level 3 the apply button gives way to its disabled picture.
        EXPECT_GE(r.left, 400);
        EXPECT_GE(r.top, 300);
        CtrGolden("crafts_radar_top", r.left, r.top, 101, 4);
        CtrGolden("crafts_radar_apply_disabled", r.left, r.top + 102, 40, 20);
        CtrSave("crafts_radar");
    });
    EXPECT_EQ(Run("testercraft"), 0);
    std::string asked{char(0xA0), char(1)};
    bytes::PutU16(asked, CtrProspecting);
    bytes::PutU16(asked, 0);
    bytes::PutU8(asked, 20);
    bytes::PutU16(asked, 59001);
    EXPECT_TRUE(ServerLogged("life tools request " + bytes::Hex(asked) + ": resource 59001 searched"));
}

TEST_F(CraftsToolsRoad, TheFurnaceFromTheBagOpensItsHelpAndItsButtonTheFurnace) {
    maxFrames = 4000;
    EnterWith(CtrFurnace);
    UseFromBag(CtrFurnace);
    Then("the help window", [] { return CtrShown<Tmirv_ExplainForm>() != nullptr; });
    auto settled = std::make_shared<int32_t>(5);
    Then("the help window drawn", [settled] { return --*settled <= 0; }, [] {
        const Tmirv_ExplainForm& w = *CtrShown<Tmirv_ExplainForm>();
        // Below the message window's lines, which reach into the help window's upper left corner.
        CtrGolden("crafts_furnace_help", w.left, w.top + 70, 317, 379);
        CtrSave("crafts_furnace_help");
    });
    ClickFound("the help window's button", [] {
        const Tmirv_ExplainForm& w = *CtrShown<Tmirv_ExplainForm>();
        return CtrPoint{w.left + 126 + 24, w.top + 392 + 10};
    });
    Then("the furnace", [] { return CtrShown<Tmirv_GoldStoveForm>() != nullptr && !CtrShown<Tmirv_ExplainForm>(); });
    auto drawn = std::make_shared<int32_t>(5);
    Then("the furnace drawn", [drawn] { return --*drawn <= 0; }, [] {
        const Tmirv_GoldStoveForm& w = *CtrShown<Tmirv_GoldStoveForm>();
        CtrGolden("crafts_furnace_window", w.left, w.top, 236, 312);
        CtrSave("crafts_furnace_window");
    });
    EXPECT_EQ(Run("testercraft"), 0);
}

TEST_F(CraftsToolsRoad, TheRepairToolPickedOnTheOwnFigureOpensTheOwnRepair) {
    maxFrames = 4000;
    EnterWith(CtrRepairPick);
    UseFromBag(CtrRepairPick);
    Then("the bag closed", [] { return CtrBag() == nullptr; });
    // The pointer goes up the own figure from its feet until the scene reports it under the pointer.
    auto probe = std::make_shared<int32_t>(0);
    auto at = std::make_shared<CtrPoint>();
    Then("over the own figure", [probe, at] {
        auto* windows = find<Tzor_MenuHandler>();
        const auto* men = find<Tzor_ManManager>();
        const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
        if (*probe > 0 && men && object && object->kind == Tzor_MapObject::Kind::Character && object->characterId == men->ownId)
            return true;
        const Tzor_Man* man = men ? men->FindMan(men->ownId) : nullptr;
        const auto* map = find<Tzor_MapCtrl>();
        if (!man || !map) return false;
        *at = {man->x - map->viewX, man->y - map->viewY - 80 + (*probe)++ % 28 * 4};
        PushMove(at->first, at->second);
        return false;
    });
    Do("the pick: press", [at] { PushButton(true, at->first, at->second); });
    Do("the pick: release", [at] { PushButton(false, at->first, at->second); });
    Then("the repair window", [] { return CtrShown<Tmirv_HighLevelSkillRepair>() != nullptr; });
    Do("the pointer aside", [] { PushMove(20, 580); });
    auto settled = std::make_shared<int32_t>(5);
    Then("the repair window drawn", [settled] { return --*settled <= 0; }, [] {
        const Tmirv_HighLevelSkillRepair& w = *CtrShown<Tmirv_HighLevelSkillRepair>();
        // Below the message window's lines, which reach into the window's upper left corner.
        CtrGolden("crafts_own_repair", w.left, w.top + 70, 570, 379);
        CtrSave("crafts_own_repair");
    });
    EXPECT_EQ(Run("testercraft"), 0);
    EXPECT_TRUE(ServerLogged("repair request a0 0b"));
    EXPECT_TRUE(ServerLogged(": own item"));
}

TEST_F(CraftsToolsRoad, TheSeedAndTheHoeFromTheBagSowAndTillTheFirstPlotOfTheFarm) {
    maxFrames = 5000;
    EnterWith(CtrSeed);
    Then("on the farm", [] {
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        return own && own->mapNumber == 9501 && find<TVosk_Draw>() && find<TVosk_Work>();
    });
    // The bare plot's pixels at the points looked at, as drawn before anything is sown.
    auto bare = std::make_shared<std::array<uint16_t, 4>>();
    auto settled = std::make_shared<int32_t>(10);
    Then("the bare plot drawn", [settled] { return --*settled <= 0; }, [bare] {
        *bare = {CtrAt(CtrSoilPoint), CtrAt(CtrLowSprout), CtrAt(CtrTopSprout), CtrAt(CtrSeedling)};
        for (uint16_t p : *bare) EXPECT_FALSE(CtrGreen(p));
        CtrSave("crafts_farm_bare");
    });
    // A tool used from the bag arms the pick; the pointer rests on the plot until the terrain reports it
    // under the pointer, and the click there works it.
    auto workThePlot = [this](const std::string& tool, uint16_t item) {
        UseFromBag(item);
        Then(tool + ": the bag closed", [] { return CtrBag() == nullptr; });
        Then(tool + ": the plot under the pointer", [] {
            const auto [x, y] = CtrMapToScreen(CtrPlotLeft + 15, CtrPlotTop + 35);
            PushMove(x, y);
            const auto& draw = the<TVosk_Draw>();
            return draw.workPickMode && draw.pickedWorkKind == 4 && draw.pickedGroundIndex == 1;
        });
        ClickFound(tool + ": the click on the plot", [] { return CtrMapToScreen(CtrPlotLeft + 15, CtrPlotTop + 35); });
    };
    workThePlot("the seed", CtrSeed);
    Then("sown", [] { return the<TVosk_Work>().GetPlot(1).seed == CtrSeed; });
    auto sown = std::make_shared<int32_t>(5);
    Then("the sown plot drawn", [sown] { return --*sown <= 0; }, [bare] {
        // Stage 1: tilled soil, the lowest row of sprouts, the seedlings; the band's top still soil.
        EXPECT_TRUE(CtrTilled(CtrAt(CtrSoilPoint), (*bare)[0]));
        EXPECT_TRUE(CtrGreen(CtrAt(CtrLowSprout)));
        EXPECT_TRUE(CtrTilled(CtrAt(CtrTopSprout), (*bare)[0]));
        EXPECT_TRUE(CtrGreen(CtrAt(CtrSeedling)));
        CtrSave("crafts_farm_sown");
    });
    workThePlot("the hoe", CtrHoe);
    Then("tilled to the last stage", [] { return the<TVosk_Work>().GetPlot(1).stage == 5; });
    auto grown = std::make_shared<int32_t>(3);
    Then("the grown plot drawn", [grown] { return --*grown <= 0; }, [bare] {
        EXPECT_TRUE(CtrGreen(CtrAt(CtrTopSprout)));
        EXPECT_TRUE(CtrTilled(CtrAt(CtrSoilPoint), (*bare)[0]));
        CtrSave("crafts_farm_grown");
    });
    Then("the tilling finished", [] { return the<TVosk_Work>().GetPlot(1).seed == 0; });
    auto emptied = std::make_shared<int32_t>(5);
    Then("the plot bare again", [emptied] { return --*emptied <= 0; }, [bare] {
        EXPECT_EQ(CtrAt(CtrSoilPoint), (*bare)[0]);
        EXPECT_EQ(CtrAt(CtrLowSprout), (*bare)[1]);
        EXPECT_EQ(CtrAt(CtrTopSprout), (*bare)[2]);
        EXPECT_EQ(CtrAt(CtrSeedling), (*bare)[3]);
        CtrSave("crafts_farm_tilled");
    });
    EXPECT_EQ(Run("testercraftfarm"), 0);
    EXPECT_TRUE(ServerLogged("sow plot 1 seed 44201"));
    EXPECT_TRUE(ServerLogged("till start plot 1 mode 1 tool 45014/0/20"));
    EXPECT_TRUE(ServerLogged("till finished plot 1 mode 2 tool 45014/0/20"));
}

// The craftsman's own work area (zone 7, a tree) that the practice server places beside the start.
TDask_ItemNpc* CtrOwnWorkArea() {
    auto* table = find<TDask_ItemNpcManager>();
    return table ? table->GetObject(table->FindObject(7, TDask_ItemNpc::WorkArea)) : nullptr;
}

std::vector<uint16_t> CtrScreen() {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < v.height; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + v.width);
    return out;
}

// The share of a screen box's pixels that differ from an earlier screen.
double CtrChanged(const std::vector<uint16_t>& before, const UiRect& r) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t all = 0, changed = 0;
    for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, v.height); ++y)
        for (int32_t x = std::max(r.left, 0); x < std::min(r.right, v.width); ++x) {
            ++all;
            changed += v.Row(y)[x] != before[size_t(y) * size_t(v.width) + size_t(x)];
        }
    return all ? double(changed) / all : 0;
}

TEST_F(CraftsToolsRoad, AClickOnTheOwnWorkAreaOpensItsWorkersWindow) {
    maxFrames = 4000;
    InGame(120);
    Then("the own work area", [] {
        const TDask_ItemNpc* area = CtrOwnWorkArea();
        const auto* men = find<Tzor_ManManager>();
        return area && men && area->OwnerId == men->ownId && area->State == 1;
    });
    // The tree's canopy: the kit's tree is 192 x 240 with its crown round (96, 90) of the picture.
    auto canopy = [] {
        const TDask_ItemNpc* area = CtrOwnWorkArea();
        const auto* map = find<Tzor_MapCtrl>();
        return CtrPoint{area->X - map->viewX + 96, area->Y - map->viewY + 90};
    };
    auto before = std::make_shared<std::vector<uint16_t>>();
    auto settled = std::make_shared<int32_t>(10);
    Then("the tree drawn", [settled] { return --*settled <= 0; }, [before, canopy] {
        const auto [x, y] = canopy();
        const platform::PixelView v = platform::BackSurface().View();
        ASSERT_TRUE(x >= 0 && y >= 0 && x < v.width && y < v.height);
        EXPECT_TRUE(CtrGreen(v.Row(y)[x]));  // the crown's leaves
        *before = CtrScreen();
        CtrSave("crafts_work_area");
    });
    ClickFound("the click on the tree", canopy);
    Then("the workers window", [] { return CtrShown<Tmirv_PermitWorkerForm>() != nullptr; });
    auto drawn = std::make_shared<int32_t>(5);
    Then("the workers window drawn", [drawn] { return --*drawn <= 0; }, [before] {
        const Tmirv_PermitWorkerForm& w = *CtrShown<Tmirv_PermitWorkerForm>();
        EXPECT_EQ(w.zone, 7);
        EXPECT_TRUE(w.names.empty());  // nobody authorised yet
        // Where the window stands, the screen is the window's: most of its box changed from before.
        EXPECT_GT(CtrChanged(*before, w.ScreenRect()), 0.5);
        CtrSave("crafts_workers_window");
    });
    EXPECT_EQ(Run("testercraft"), 0);
    EXPECT_TRUE(ServerLogged("life tools request a0 07 07 00: workers of zone 7 shown"));
}

}  // namespace
