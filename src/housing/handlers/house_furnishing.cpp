#include "housing/handlers/house_furnishing.h"

#include <array>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/genuine_reply.h"
#include "base/global.h"
#include "housing/handlers/house_common.h"
#include "housing/house_draw.h"
#include "housing/house_editor.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/windows/house_windows.h"
#include "housing/windows/rald_homework.h"
#include "net/zor_comm.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr size_t MaxStockKinds = 77;
constexpr size_t MaxToolbarPieces = 120;
constexpr uint8_t HouseKind = 8, FurnishingKind = 9;

void SetSceneKind(uint8_t kind) {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = kind;
}

int32_t SceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// The floor the player stands on goes onto the engine, then the editor re-places it into the working
// layout with the drawer's stock and the pieces that hold items.
void BeginEditing(TRALD_KBuildingNPC& building, TRALD_KDraw& draw) {
    const auto* scene = find<Tzor_SceneCtrl>();
    draw.PlaceFloor(building, scene ? scene->sceneNumber : draw.floorMap);
    auto* editor = find<KHouseEditor>();
    if (!editor) return draw.engine->LoadCurrentLayout();
    std::array<int32_t, KHouseEditor::Categories> stock{};
    for (size_t i = 0; i < stock.size() && i < draw.categoryCounters.size(); ++i) stock[i] = draw.categoryCounters[i];
    std::vector<KHouseContents> contents;
    for (const HouseFurniture& f : draw.toolbarPieces) contents.push_back({f.kind, f.column, f.row});
    // The editing view starts where the house scene's view stands.
    if (const auto* map = find<Tzor_MapCtrl>()) draw.engine->Grid.SetView(map->viewX, map->viewY);
    editor->Open(stock, contents);
    if (auto* form = find<TRALD_HomeWorkForm>()) form->Refresh();
}

// The owner or tenant may furnish: the counters, the stock, the placed pieces, then the furnishing scene.
void StartFurnishing(bytes::Cursor& in) {
    const uint8_t stockCount = in.U8();
    in.Require();
    auto* building = find<TRALD_KBuildingNPC>();
    auto* draw = find<TRALD_KDraw>();
    if (building && draw) building->CountPlacedByCategory(*draw);
    for (uint8_t i = 0; i < stockCount; ++i) {
        const uint8_t category = in.U8();
        const uint16_t amount = in.U16();
        in.Require();
        // Only the 22 categories have counters.
        if (draw && category >= 1 && category <= TRALD_KBuildingNPC::Categories)
            draw->categoryCounters[category - 1u] += amount;
    }
    if (draw) draw->toolbarPieces.clear();
    while (!in.AtEnd()) {
        const uint8_t module = in.U8();
        const uint8_t column = in.U8();
        const uint8_t row = in.U8();
        in.Require();
        if (module < 1 || module > TRALD_KBuildingNPC::Places) throw RangeError();
        const uint16_t kind = building ? building->KindOf(module) : 0;
        if (kind > 255) throw RangeError();
        if (!draw) continue;
        if (draw->toolbarPieces.size() >= MaxToolbarPieces) throw RangeError();
        draw->toolbarPieces.push_back({kind, column, row});
    }
    housewin::ShowFurnishingToolbar();
    if (building && draw) BeginEditing(*building, *draw);
    if (house::SceneKind() == HouseKind) SetSceneKind(FurnishingKind);
    if (draw) draw->selectedFurnitureKind = 0;
    if (building) building->CopySpareLayout();
    house::Notice("警告!重新布置或搬移,家俱授权使用名单需重新设定"_gbk);
}

}  // namespace

int32_t& HouseInteriorScene() {
    static int32_t scene = 0;
    return scene;
}

void HandleFurnishingStart(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t map = in.U16();
    const uint8_t mode = in.U8();
    in.Require();
    if (map != house::OwnMap()) return;
    switch (mode) {
        case 1: return StartFurnishing(in);
        case 2: {
            const int32_t id = in.I32();
            in.Require();
            const std::string name = house::PlayerName(id);
            if (!name.empty()) house::Notice(name + "正在布置家"_gbk);
            return SetSceneKind(HouseKind);
        }
        case 3: return house::Notice("您并非屋主及租主,无权布置"_gbk);
        default: return;
    }
}

void HandleFurnishingResult(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) {
        house::Notice("布置玩家的家成功"_gbk);
        auto* building = find<TRALD_KBuildingNPC>();
        // The editor's working layout is what was sent and accepted.
        if (auto* editor = find<KHouseEditor>()) editor->Accepted(building);
        if (building) building->CommitWorkingLayout();
    } else if (result == 2) {
        house::Notice("布置玩家的家失败"_gbk);
        // The moves made in the editor were only local: the floor shows as the server keeps it.
        if (auto* editor = find<KHouseEditor>()) editor->Refused();
    }
}

void HandleHouseLayout(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t style = in.U8();
    const uint8_t loanPeriods = in.U8();
    in.Require();
    if (auto* home = find<Tmirv_homeHandle>()) home->loanPeriodsLeft = loanPeriods;
    const int32_t ownMap = house::OwnMap();
    // A floor map beyond the client's 120 layouts is no house it can furnish.
    const int32_t layout = TRALD_KBuildingNPC::LayoutIndexOf(ownMap);
    if (layout < 0) throw RangeError();
    auto* building = find<TRALD_KBuildingNPC>();
    if (building) {
        building->SelectLayout(layout);
        building->ClearLayout();
    }
    while (!in.AtEnd()) {
        const uint8_t kind = in.U8();
        const uint8_t column = in.U8();
        const uint8_t row = in.U8();
        in.Require();
        if (building) building->Place(kind, column, row);
    }
    auto* draw = find<TRALD_KDraw>();
    // The floor's pieces go onto the interior and the cabinets, bookcases and the others that take
    // rights become clickable.
    if (building && draw) {
        draw->PlaceFloor(*building, SceneMap());
        draw->UpdateModuleFlags();
    }
    const uint8_t styleClass = TRALD_KDraw::StyleClassOf(style);
    if (const int32_t scene = TRALD_KDraw::InteriorSceneOf(style, ownMap % 2 != 0); scene != 0)
        HouseInteriorScene() = scene;
    if (auto* objects = find<TVosk_objArray>(); objects && HouseInteriorScene() != 0)
        objects->LoadScene(HouseInteriorScene());
    if (draw) draw->SetUpHouseScene(ownMap);
    if (building) building->CommitLayoutCount();
    if (draw) {
        draw->houseStyleClass = styleClass;
        draw->RebuildBlockingGrid();
        SettleOwnInInterior(*draw->engine);
    }
}

void HandleFurnitureStock(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t map = in.U16();
    in.Require();
    if (map != house::OwnMap()) return;
    auto* draw = find<TRALD_KDraw>();
    // An open stock window keeps what it shows; a new one takes the entries.
    if (!housewin::FurnitureStockOpen() && draw) {
        draw->stock.clear();
        while (!in.AtEnd()) {
            const uint8_t kind = in.U8();
            const uint16_t count = in.U16();
            in.Require();
            if (draw->stock.size() >= MaxStockKinds) throw RangeError();
            draw->stock.emplace_back(kind, count);
        }
    }
    housewin::RefreshFurnitureStock();
}

std::optional<std::string> FurnitureClientReply() {
    const std::optional<uint32_t>& value = FurnitureReplySetting();
    if (!value) return std::nullopt;
    std::string m{char(28), char(1), char(1)};
    bytes::PutU32(m, *value);
    return m;
}

void AnswerFurnitureProbe() {
    std::optional<std::string> reply = FurnitureClientReply();
    if (!reply) {
        LogError("187/20: [Codes] FurnitureReply is not set in setting\\Setting.ini; no answer sent");
        return;
    }
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(*reply));
}
