#include "housing/handlers/house_permits.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/handlers/house_common.h"
#include "housing/windows/house_windows.h"
#include "world/zor_scene.h"

namespace {

constexpr size_t MaxJoinedNames = 101;

// Names behind their length byte to the end of the body, handed on one by one; a cut name ends the
// message after the names before it.
template <class Take> void ReadPermitNames(bytes::Cursor& in, Take take) {
    while (!in.AtEnd()) {
        const std::string_view name = in.Text8();
        in.Require();
        take(std::string(name));
    }
}

std::string JoinedNames(bytes::Cursor& in) {
    std::string joined;
    size_t count = 0;
    ReadPermitNames(in, [&](const std::string& name) {
        if (++count > MaxJoinedNames) throw RangeError();
        joined += name;
    });
    return joined;
}

// The kind of a piece of the current floor; RangeError for a module number outside 1..120.
uint16_t PermitPieceKind(uint8_t module) {
    if (module < 1 || module > TRALD_KBuildingNPC::Places) throw RangeError();
    const auto* building = find<TRALD_KBuildingNPC>();
    return building ? building->KindOf(module) : 0;
}

void FillPermitList(bytes::Cursor& in, uint8_t flag) {
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    // Each list replaces the one shown: a second list neither doubles the names nor keeps a withdrawn
    // organisation right.
    home->permits.names.clear();
    home->permits.organisationFlag = flag == 1 ? 1 : 0;
    home->permits.firstVisibleRow = 0;
    ReadPermitNames(in, [&](const std::string& name) { home->permits.names.push_back(name); });
}

void ShowPermits() {
    if (auto* home = find<Tmirv_homeHandle>()) home->permits.Refresh();
    housewin::ShowPermitList();
}

std::string PermitName(bytes::Cursor& in) { return std::string(in.Rest()); }

}  // namespace

void HandleHousePermitGranted(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t result = in.U8();
    in.Require();
    const std::string name = PermitName(in);
    switch (result) {
        case 1: return house::Notice("授权给"_gbk + name + "成功"_gbk);
        case 2: return house::Notice("授权给"_gbk + name + "失败(满额)"_gbk);
        case 3: return house::Notice("查无此人或此人不在线上"_gbk);
        default: return house::Notice("");
    }
}

void HandleHousePermitRevoked(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t result = in.U8();
    in.Require();
    const std::string name = PermitName(in);
    switch (result) {
        case 1: return house::Notice("取消授权给"_gbk + name + "成功"_gbk);
        case 2: return house::Notice("取消授权给"_gbk + name + "失败(此人未被授权)"_gbk);
        case 3: return house::Notice("查无此人或此人不在线上"_gbk);
        default: return house::Notice("");
    }
}

void HandleHousePermitsCleared(const std::string& body) {
    bytes::Cursor in(body, 1);
    in.U16();
    in.Require();
    house::Notice("你已经取消授权给所有人"_gbk);
}

void HandleHousePermitList(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t flag = in.U8();
    in.Require();
    FillPermitList(in, flag);
    ShowPermits();
}

void HandleHouseOrganisationPermit(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t result = in.U8();
    in.Require();
    switch (result) {
        case 1: return house::Notice("授权给组织成功"_gbk);
        case 2: return house::Notice("取消授权给组织成功"_gbk);
        default: return house::Notice("");
    }
}

void HandleSignboardPlaced(const std::string& body) {
    static const std::string* const Names[] = {&"门派招牌"_gbk,   &"武器店招牌"_gbk, &"杂货店招牌"_gbk,
                                               &"防具店招牌"_gbk, &"木工所招牌"_gbk, &"食堂招牌"_gbk};
    bytes::Cursor in(body, 3);
    const uint8_t kind = in.U8();
    in.Require();
    if (kind == 0) return house::Notice("你的家目前没有放置招牌"_gbk);
    if (kind > 6) return house::Notice("");
    house::Notice("招牌放置成功, 目前的招牌是"_gbk + *Names[kind - 1]);
}

void HandleHouseDoorState(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t state = in.U8();
    in.Require();
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t map = scene ? scene->sceneNumber : 0;
    const bool ground = map % 2 != 0;
    auto* home = find<Tmirv_homeHandle>();
    // The plot of the floor the player stands on, in case it was not chosen since the plots came.
    if (home) home->RefreshCurrentPlot(map);
    if (home && home->currentPlotIndex >= 0 && static_cast<size_t>(home->currentPlotIndex) < home->plotRecords.size()) {
        Rmirv_EmptySpace& r = home->plotRecords[static_cast<size_t>(home->currentPlotIndex)];
        (ground ? r.groundDoor : r.upperDoor) = state;
    }
    if (state == 1) house::Notice(ground ? "你已经把1楼房子的门打开"_gbk : "你已经把2楼房子的门打开"_gbk);
    else if (state == 2) house::Notice(ground ? "你已经把1楼房子的门关闭"_gbk : "你已经把2楼房子的门关闭"_gbk);
    if (!home) return;
    home->RefreshCurrentPlot(map);
    if (auto* draw = find<TRALD_KDraw>()) draw->upperDoorState = home->upperDoorState;
}

void HandleFurniturePermitList(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t module = in.U8();
    const uint8_t flag = in.U8();
    in.Require();
    const uint16_t kind = PermitPieceKind(module);
    FillPermitList(in, flag);
    // Only the pieces that take rights show the list.
    if (kind >= 1 && kind <= 24) ShowPermits();
}

void HandleFurniturePermitGranted(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t module = in.U8();
    in.U8();
    in.Require();
    PermitPieceKind(module);
    house::Notice("授权给"_gbk + JoinedNames(in) + "成功"_gbk);
}

void HandleFurniturePermitRevoked(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t module = in.U8();
    in.U8();
    in.Require();
    PermitPieceKind(module);
    house::Notice("取消授权给"_gbk + JoinedNames(in) + "成功"_gbk);
}

void HandleFurnitureOrganisationPermit(const std::string& body) {
    bytes::Cursor in(body, 1);
    in.U8();
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) house::Notice("授权给组织使用此家俱成功"_gbk);
    else if (result == 2) house::Notice("授权给组织使用此家俱失败"_gbk);
}

void HandleFurnitureOrganisationPermitRevoked(const std::string& body) {
    bytes::Cursor in(body, 1);
    in.U8();
    in.Require();
    house::Notice("取消授权给组织使用此家俱成功"_gbk);
}
