// The home cabinet in a real window against the practice server: the server lets the character use a
// cabinet, a click on a bag item stores it and a click on the shelf takes it back; the server's log holds
// each request's exact bytes and the bag ends as it began. The piece's kind comes from the floor layout
// of the house interiors, which this road stands in for.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "trade/windows/home_cabinet.h"
#include "housing/rald_house_interior.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"

namespace {

struct XvfbCabinet : XvfbRoad {
    void ClickCell(const std::string& what, std::function<StorageGridCell*()> cell) {
        auto at = std::make_shared<std::pair<int32_t, int32_t>>();
        Do(what + ": point", [at, cell] {
            StorageGridCell* c = cell();
            if (!c) return;
            const UiRect r = c->ScreenRect();
            *at = {r.left + 18, r.top + 18};
            PushMove(at->first, at->second);
        });
        Do(what + ": press", [at] { PushButton(true, at->first, at->second); });
        Do(what + ": release", [at] { PushButton(false, at->first, at->second); });
    }
};

// A bag cell of the cabinet window showing an item the cabinet takes.
StorageGridCell* StorableBagCell() {
    auto* w = find<RALD_PlayerBoxItemForm>();
    const auto* role = find<Tzor_Role>();
    if (!w || !role) return nullptr;
    for (StorageGridCell* c : w->bag.cells)
        if (const StorageCellItem i = c->Shown(); i.item != 0 && !CabinetStoreRefusal(*role, w->bag.rows.page, i.item))
            return c;
    return nullptr;
}

TEST_F(XvfbCabinet, StoreAnItemAndTakeItBack) {
    auto before = std::make_shared<int32_t>(0);
    auto item = std::make_shared<uint16_t>(0);
    InGame();
    Do("the cabinet is offered", [] {
        // The practice server sends no house floor: piece 3 of the floor is a cabinet of kind 1.
        auto& building = the<TRALD_KBuildingNPC>();
        building.ClearLayout();
        for (uint16_t kind : {69, 69, 1}) building.Place(kind, 1, 1);
        the<Tzor_Commute>().QueueMessage(std::string("\x02/cabinet 3"));
    });
    Then("the cabinet window", [] { return find<RALD_PlayerBoxItemForm>() != nullptr && find<RALD_PlayerBoxHandle>() != nullptr; });
    Then("a storable item on page 1", [] { return StorableBagCell() != nullptr; }, [before, item] {
        *item = StorableBagCell()->Shown().item;
        *before = the<Tzor_Role>().CountItemSlots(*item);
    });
    ClickCell("the bag item", [] { return StorableBagCell(); });
    Then("the store answered", [this, before, item] {
        return ServerLogged("cabinet store: 9d 07 03") && the<Tzor_Role>().CountItemSlots(*item) == *before - 1;
    });
    ClickCell("the shelf", [] { return the<RALD_PlayerBoxItemForm>().shelfCells.front(); });
    Then("the withdrawal answered", [this, before, item] {
        return ServerLogged("cabinet withdrawal: 9d 08 03") && the<Tzor_Role>().CountItemSlots(*item) == *before;
    });
    Do("the cabinet closes", [] { RALD_PlayerBoxHandle::Close(); });
    Then("the piece released", [this] { return ServerLogged("cabinet released: 9d 0e 03"); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
