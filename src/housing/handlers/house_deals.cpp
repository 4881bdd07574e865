#include "housing/handlers/house_deals.h"

#include <cstdint>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/handlers/house_common.h"
#include "housing/windows/house_windows.h"
#include "player/battle_services.h"

namespace {

// "… 两加到你身上 … 两加到钱庄": what the system paid into the bag and into the bank.
std::string SaleSums(int32_t toBag, int32_t toBank) {
    return std::to_string(toBag) + "两加到你身上"_gbk + std::to_string(toBank) + "两加到钱庄"_gbk;
}

void ShowOffer(uint16_t map, int32_t offeringId, uint8_t plot, int32_t price, uint8_t tradeKind) {
    // An offer that arrives during a battle is not shown.
    if (TheBattleServices().InBattle()) return;
    if (auto* home = find<Tmirv_homeHandle>()) home->tradeKind = tradeKind;
    housewin::ShowTradeOffer(map, offeringId, plot, price);
}

}  // namespace

void HandleLandBought(const std::string& body) {
    bytes::Cursor in(body, 4);
    const uint8_t result = in.U8();
    in.Require();
    if (result != 1) return house::Notice("买地失败"_gbk);
    const int32_t money = house::NonNegative(in);
    house::Notice("此空地已经被你买起来了"_gbk);
    house::SetMoney(static_cast<uint32_t>(money));
}

void HandleHouseBuilt(const std::string& body) {
    bytes::Cursor in(body, 5);
    const uint8_t result = in.U8();
    in.Require();
    switch (result) {
        case 0: {
            const int32_t money = house::NonNegative(in);
            house::Notice("此空地已经被你建造房屋了"_gbk);
            return house::SetMoney(static_cast<uint32_t>(money));
        }
        case 1: return house::Notice("此空地不属于你的"_gbk);
        case 2: return house::Notice("此房屋款式不能在此空地建造 请注意家的种类及家的方向"_gbk);
        case 3: return house::Notice("你的金钱不足, 购买失败"_gbk);
        case 4: return house::Notice("房屋已经存在"_gbk);
        default: return house::Notice("");
    }
}

void HandleHouseSold(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t result = in.U8();
    in.Require();
    switch (result) {
        case 0: {
            const int32_t toBag = house::NonNegative(in);
            const int32_t toBank = house::NonNegative(in);
            const int32_t money = house::NonNegative(in);
            house::Notice("你的房屋已成功卖给系统  "_gbk + SaleSums(toBag, toBank));
            house::SetMoney(static_cast<uint32_t>(money));
            housewin::CloseHouseAttributes();
            return;
        }
        case 1: return house::Notice("你不是屋主 交易失败"_gbk);
        case 2: return house::Notice("此屋出租中...... 交易失败"_gbk);
        default: return house::Notice("");
    }
}

void HandleHouseRentOffer(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t map = in.U16();
    const int32_t offeringId = in.I32();
    const int32_t rent = in.I32();
    in.Require();
    ShowOffer(map, offeringId, 0, rent, 0);
}

void HandleHouseRentAnswer(const std::string& body) {
    bytes::Cursor in(body, 1);
    house::NonNegative(in);
    const int32_t rent = house::NonNegative(in);
    const uint8_t result = in.U8();
    in.Require();
    if (result != 1) return house::Notice("租贷人已拒绝 此房屋已租贷失败"_gbk);
    house::Notice("租贷人已同意 此房屋已租贷成功"_gbk);
    // Money that would pass the 32-bit top is refused and keeps its old value.
    const uint64_t sum = uint64_t{house::Money()} + static_cast<uint64_t>(rent);
    if (sum > UINT32_MAX) throw RangeError();
    house::SetMoney(static_cast<uint32_t>(sum));
}

void HandleHouseRentRefused(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t reason = in.U8();
    in.Require();
    switch (reason) {
        case 1: return house::Notice("你不是屋主 无法出租此屋"_gbk);
        case 2: return house::Notice("此屋已经出租 无法出租此屋"_gbk);
        case 3: return house::Notice("屋主尚未清空家俱 无法出租此屋"_gbk);
        case 4: return house::Notice("屋主尚未缴清房贷 无法出租此屋"_gbk);
        default: return house::Notice("");
    }
}

void HandleOwnHouseList(const std::string& body) {
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    home->ownPlots.fill(Rmirv_EmptySpace{});
    bytes::Cursor in(body, 1);
    for (size_t i = 0; !in.AtEnd(); ++i) {
        const uint16_t map = in.U16();
        const uint8_t plot = in.U8();
        const uint8_t style = in.U8();
        in.Require();
        // A seventh plot has no record: the six stay and the menu is not made.
        if (i >= Tmirv_homeHandle::OwnPlotCount) throw RangeError();
        Rmirv_EmptySpace& r = home->ownPlots[i];
        r.map = map;
        r.plot = plot;
        r.groundMap = Tmirv_homeHandle::HouseMapNumber(map, plot);
        r.upperMap = r.groundMap == 0 ? 0 : static_cast<uint16_t>(r.groundMap + 1);
        r.style = style;
    }
    home->menuKind = 4;
    uint8_t plots = 0, houses = 0;
    for (const Rmirv_EmptySpace& r : home->ownPlots) {
        plots += r.plot != 0;
        houses += r.style != 0;
    }
    home->menuPlotCount = plots;
    home->menuHouseCount = houses;
    if (houses == 0) {
        if (home->taxRequested) {
            house::Notice("目前你没有任何房子 无法使用此指令"_gbk);
            home->taxRequested = false;
        }
        housewin::FreePlotMenu();
    } else if (home->taxRequested) {
        home->taxRequested = false;
        housewin::OpenPlotMenu();
    }
}

void HandleLandSold(const std::string& body) {
    bytes::Cursor in(body, 4);
    const uint8_t result = in.U8();
    in.Require();
    switch (result) {
        case 1: {
            // The money comes first here, then the two sums.
            const int32_t money = house::NonNegative(in);
            const int32_t toBag = house::NonNegative(in);
            const int32_t toBank = house::NonNegative(in);
            house::Notice("你的空地已成功卖给系统  "_gbk + SaleSums(toBag, toBank));
            return house::SetMoney(static_cast<uint32_t>(money));
        }
        case 2: return house::Notice("你的空地卖给系统失败"_gbk);
        default: return house::Notice("");
    }
}

void HandleLandSaleOffer(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t map = in.U16();
    const uint8_t plot = in.U8();
    const int32_t offeringId = in.I32();
    const int32_t price = in.I32();
    in.Require();
    ShowOffer(map, offeringId, plot, price, 1);
}

void HandleLandSaleAnswer(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t answeringId = in.I32();
    const int32_t money = in.I32();
    const uint8_t result = in.U8();
    in.Require();
    const std::string name = house::PlayerName(answeringId);
    if (result != 1) return house::Notice(name + "对方已拒绝 此空地卖出失败"_gbk);
    if (money < 0) throw RangeError();
    house::Notice(name + "已同意 此空地已成功卖出"_gbk);
    house::SetMoney(static_cast<uint32_t>(money));
}
