#include "handlers/type188.h"

#include <utility>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/genuine_reply.h"
#include "sea/sea_base.h"
#include "handlers/effect_timers.h"
#include "crafts/handlers/furnace_messages.h"
#include "handlers/helpers.h"
#include "housing/handlers/house_deals.h"
#include "housing/handlers/house_permits.h"
#include "housing/handlers/house_plots.h"
#include "housing/handlers/house_services.h"
#include "housing/handlers/house_stalls.h"
#include "housing/handlers/house_taxes.h"
#include "trade/handlers/logistics_messages.h"
#include "handlers/merge_lantern_messages.h"
#include "events/handlers/number_lottery.h"
#include "handlers/training_owl_messages.h"
#include "net/zor_comm.h"

namespace {

constexpr uint8_t GenuineReplyType = 37;

void AnswerGenuineProbe() {
    std::optional<std::string> reply = GenuineClientReply();
    if (!reply) {
        LogError("188/97: [Codes] GenuineReply is not set in setting\\Setting.ini; no answer sent");
        return;
    }
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(*reply));
}

}  // namespace

std::optional<std::string> GenuineClientReply() {
    const std::optional<uint32_t>& value = GenuineReplySetting();
    if (!value) return std::nullopt;
    std::string m(1, static_cast<char>(GenuineReplyType));
    bytes::PutU32(m, *value);
    return m;
}

void DispatchType188(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    switch (sub) {
        case 1: HandleLandBought(body); break;
        case 2: HandleHouseBuilt(body); break;
        case 3: HandleHouseSold(body); break;
        case 4: HandleHousePermitGranted(body); break;
        case 5: HandleHousePermitRevoked(body); break;
        case 6: HandleHousePermitsCleared(body); break;
        case 7: HandleHousePermitList(body); break;
        case 8: HandleHouseOrganisationPermit(body); break;
        case 9: HandleSignboardPlaced(body); break;
        case 10: HandleHouseDoorState(body); break;
        case 11: HandleHouseRentOffer(body); break;
        case 12: HandleHouseRentAnswer(body); break;
        case 13: HandleHouseRentRefused(body); break;
        case 14: HandleHouseTaxPaid(body); break;
        case 15: HandleHouseLoanPaid(body); break;
        case 16:
            HandlePlotList(body);
            ApplyPlotListToScene(body);
            break;
        case 17: HandlePurchaseStallItems(body); break;
        case 18: HandlePurchaseStallItemAdded(body); break;
        case 19: HandlePurchaseStallItemRemoved(body); break;
        case 20: HandlePurchaseStallBusy(body); break;
        case 21: HandleSoldToPurchaseStall(body); break;
        case 22: HandlePurchaseStallRefused(body); break;
        case 23: HandlePurchaseStallBought(body); break;
        case 24: HandleSalesStallItems(body); break;
        case 25: HandleSalesStallBusy(body); break;
        case 26: HandleSalesStallItemSet(body); break;
        case 27: HandleSalesStallItemRemoved(body); break;
        case 28: HandleSalesStallBought(body); break;
        case 29: HandleSalesStallPurchaseResult(body); break;
        case 30: HandleSalesStallSold(body); break;
        case 31: HandleOwnHouseList(body); break;
        case 32: HandleLandSold(body); break;
        case 34:
            HandlePlotUpdate(body);
            ApplyPlotUpdateToScene(body);
            break;
        case 35: HandleLandSaleOffer(body); break;
        case 36: HandleLandSaleAnswer(body); break;
        case 37: HandleLandTaxPaid(body); break;
        case 38: HandleMiniGameFee(body); break;
        case 39: HandleRestFee(body); break;
        case 40: HandleBoardPriceSet(body); break;
        case 41: HandleBedPriceSet(body); break;
        case 42: HandleOvernightRest(body); break;
        case 43: HandleGameBoardOpen(body); break;
        case 44: HandleSafeBoxOwned(body); break;
        case 45:
            // Porter food goes onto the shortcut bar, 400 at most.
            if (HandlePorterDelivery(body).item == 28007) PutItemsOnShortcutBar(28007, 400);
            break;
        case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53:
            HandleLogisticsMessage(sub, body);
            break;
        case 54: HandleLifeSkillTraining(body); break;
        case 55: HandleToolInUse(body); break;
        case 56: HandleOwlFound(body); break;
        case 57: HandleServantDismissed(body); break;
        case 58: HandleOwlMarksCleared(body); break;
        case 59: HandleOwlMarksSet(body); break;
        case 60: HandleOwlGone(body); break;
        case 61: HandleHeadquartersNpcTalk(body); break;
        case 62: HandleTrainerStates(body); break;
        case 63: HandlePlayerMarksA(body); break;
        case 64: HandleWeather(body); break;
        case 65: HandleTripleEffect(body); break;
        case 66: HandleImportantNotice(body); break;
        case 67: HandleSectMergeInvitation(body); break;
        case 68: HandleSectMergeAccepted(body); break;
        case 70: HandleSectMerged(body); break;
        case 71: HandleSectMergeStoreFull(body); break;
        case 72: HandleSectMergeVote(body); break;
        case 73: HandleSectMergeAgreed(body); break;
        case 74: HandleWishLantern(body); break;
        case 75: HandleWishLanternList(body); break;
        case 76: HandleWishEditor(body); break;
        case 77: HandleLanternsEnd(body); break;
        case 78: HandleItemPrizePeriod(body); break;
        case 79: HandleTreasureBoxOpen(body); break;
        case 80: case 81: HandleTreasureBoxMoved(sub, body); break;
        case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89: case 90:
            seabase::DispatchSiegeMessage(body);
            break;
        case 91: HandlePillEffect(body); break;
        case 92: HandleRoleWord(body); break;
        case 93: HandleTradeExtraValue(body); break;
        case 94: HandleRefiningPointer(body); break;
        case 95: HandleEffectSlot(body); break;
        case 96: HandlePlayerMarksB(body); break;
        case 97: AnswerGenuineProbe(); break;
        case 98: HandleBigPracticePill(body); break;
        case 99: HandleTokenTimeLeft(body); break;
        default: break;  // 0, 33, 69 and above 99 have no routine
    }
}
