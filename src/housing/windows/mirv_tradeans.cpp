#include "housing/windows/mirv_tradeans.h"

#include <string>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "player/battle_services.h"

namespace {

bool TradeBattleRunning() { return TheBattleServices().InBattle(); }

void TradeText(int32_t x, int32_t y, const std::string& text, uint16_t colour = 0x001F, int32_t wrap = -1) {
    Painter().DrawText(0, x, y, 0, colour, 0, wrap < 0 ? static_cast<int32_t>(text.size()) * 12 : wrap, 12, text, true);
}

}  // namespace

Tmirv_TradeAnsForm::Tmirv_TradeAnsForm() {
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    picture = orgwin::Pic("add001");
    okButton = MakeHudButton(this, 24, 150, 48, 20, orgwin::PicName("flw002", "flw002s"), [this] { Accept(); });
    cancelButton = MakeHudButton(this, 106, 150, 48, 20, orgwin::PicName("flw003", "flw003s"), [this] { Refuse(); });
}

Tmirv_TradeAnsForm::~Tmirv_TradeAnsForm() { forget<Tmirv_TradeAnsForm>(this); }

void Tmirv_TradeAnsForm::ShowOffer(uint16_t map, int32_t offererId, uint8_t plot, int32_t price) {
    if (TradeBattleRunning()) return;
    FormInstance<Tmirv_TradeAnsForm>().Open(map, offererId, plot, price);
}

void Tmirv_TradeAnsForm::Open(uint16_t aMap, int32_t aOffererId, uint8_t aPlot, int32_t aPrice) {
    auto* home = find<Tmirv_homeHandle>();
    offerKind = home ? home->tradeKind : 0;
    if (home) {
        if (offerKind == 0) {
            // A house map outside the plots keeps the address it had.
            try {
                home->HouseMapToPlot(aMap);
                address = home->PlotName(home->housePlotMap, home->housePlotNo);
            } catch (const RangeError&) {
                LogInfo("house offer for map " + std::to_string(aMap) + " names no plot");
            }
        } else {
            address = home->PlotName(aMap, aPlot);
            plot = aPlot;
        }
    }
    map = aMap;
    offererId = aOffererId;
    price = aPrice;
    if (auto* players = find<Tzor_PlayerManager>())
        if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(aOffererId))) offererName = p->name;
    orgwin::ShowModal(this);
}

void Tmirv_TradeAnsForm::SendAnswer(uint8_t answer) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    const std::string tail = PackDWord(static_cast<uint32_t>(offererId)) + PackDWord(static_cast<uint32_t>(price)) +
                             std::string(1, static_cast<char>(answer));
    if (offerKind == 0) sender->SendHouseRequest12(PackWord(map) + tail);
    else sender->SendHouseRequest27(PackWord(map) + std::string(1, static_cast<char>(plot)) + tail);
}

void Tmirv_TradeAnsForm::Refuse() {
    SendAnswer(2);
    Close();
}

void Tmirv_TradeAnsForm::Accept() {
    Close();
    SendAnswer(1);
    // The price leaves the purse at once; the server's later messages bring the confirmed amount. A purse
    // short of the price shows 0 rather than wrapping, and a price below zero takes nothing (an offer
    // never adds money here).
    if (auto* role = find<Tzor_Role>(); role && price > 0) {
        const uint32_t money = role->Money();
        role->StoreAttr(60, money > static_cast<uint32_t>(price) ? money - static_cast<uint32_t>(price) : 0);
    }
    if (offerKind != 0) return;
    auto* home = find<Tmirv_homeHandle>();
    const auto* men = find<Tzor_ManManager>();
    if (!home) return;
    for (Rmirv_EmptySpace& r : home->plotRecords)
        if (r.groundMap == map || r.upperMap == map) {
            r.tenantId = men ? men->ownId : 0;
            r.loanPeriodsLeft = 0;
        }
}

void Tmirv_TradeAnsForm::Close() { orgwin::CloseForm(this); }

void Tmirv_TradeAnsForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    const int32_t x = left, y = top;
    const std::string money = std::to_string(price) + " 两"_gbk;
    TradeText(x + 22, y + 18, "~房屋租卖确定表格~"_gbk, 0x001F, 216);
    TradeText(x + 15, y + 39, "房主"_gbk, 0x001F, 48);
    TradeText(x + 85, y + 39, offererName);
    if (offerKind == 0) {
        TradeText(x + 15, y + 64, "地址"_gbk, 0x001F, 48);
        TradeText(x + 20, y + 85, address, 0xF800);
        TradeText(x + 15, y + 108, "租卖价钱"_gbk, 0x001F, 96);
        TradeText(x + 85, y + 108, money);
        TradeText(x + 33, y + 136, "欲租贷请点选确定"_gbk);
    } else {
        TradeText(x + 15, y + 64, "租卖价钱"_gbk, 0x001F, 96);
        TradeText(x + 85, y + 85, money);
        TradeText(x + 28, y + 136, "欲买此地请点选确定"_gbk);
    }
}

void Tmirv_TradeAnsForm::Update(Tzor_MenuHandler& manager) {
    if (TradeBattleRunning()) return Close();
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
