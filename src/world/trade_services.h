#pragma once
// What the game core asks of the trade slice (the NPC shop, the bank and the other trade windows): one
// door, which the slice implements and app/ installs at start-up. Until then the null implementation
// below answers, doing nothing, so a test that makes no trade slice runs the core alone.
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"

class TradeServices {
public:
    virtual ~TradeServices() = default;
    // A visit to an NPC shop begins: the shop's answers fill a fresh shop model.
    virtual void PrepareNpcShop() {}
    // The bank's money services start a visit in their mode (0 withdraw money, 1 withdraw items), which
    // the contents' answer reads.
    virtual void SetBankService(int32_t /*mode*/) {}
    // The headquarters cabinet's store choice shows the bank's store window.
    virtual void OpenBankStoreWindow() {}
    // The command panel's trade commands: the auction house (its controller made when missing, which
    // opens it), the auction search's name question with its prompt, the item mall (made once and
    // opened) and the received-objects window.
    virtual void OpenAuctionHouse() {}
    virtual void AskAuctionSearch(const std::string& /*prompt*/) {}
    virtual void OpenItemMall() {}
    virtual void OpenReceivedObjects() {}
    // The strong box: the password dialog for the chosen line of the box's list (1 one unit, 2 the
    // amount asked).
    virtual void ShowStrongBoxWindow(int32_t /*mode*/) {}
    // The porter: the store choice (1 carry to the bank, 2 to the strong box), whether one is hired
    // (or being checked), and its cancellation when the character leaves the scene.
    virtual void ChoosePorterStore(int32_t /*line*/) {}
    virtual bool PorterHired() { return false; }
    virtual void CancelPorter() {}
    // The logistics centre: what the authorised-names answer will feed (1 add, 2 remove, other values
    // only list), the quantity answers of a deposit and of an authorised withdrawal, and the store
    // window of a material category.
    virtual void SetLogisticsListMode(uint8_t /*mode*/) {}
    virtual void AnswerLogisticsDeposit(bool /*ok*/, int32_t /*quantity*/) {}
    virtual void AnswerAuthorisedWithdraw(bool /*ok*/, int32_t /*quantity*/) {}
    virtual void OpenLogisticsStore(uint8_t /*category*/) {}
    // The name dialog of the logistics authorisation: the list mode the last request set and the names
    // the server listed (empty places left out).
    virtual int32_t LogisticsListMode() { return 0; }
    virtual std::vector<std::string> AuthorisedNames() { return {}; }
    // The gang-zone menu's attribute upgrade of an ancient weapon (made once and shown).
    virtual void OpenWeaponPowerAdd() {}
    // The bag's quick actions on an item (a double click): whether their window is up, and opening it
    // with the item's name and count range ("name#@#(1..n)").
    virtual bool QuickActionsOpen() { return false; }
    virtual void OpenQuickActions(const std::string& /*text*/) {}
    // A click on a lantern that holds a wish: the reading window for that lantern.
    virtual void ReadWish(int32_t /*lantern*/) {}
    // An aborted activity closes the auction house when it is open, as its close button does, and
    // marks it closed by the fight: the channel counters wait until the next final result.
    virtual void AbortAuctionHouse() {}
    // The escort agency's checks before a robbery: its state check (2: robbing an escort applies) and
    // whether the role's combat experience reaches the threshold.
    virtual int32_t EscortState() { return 0; }
    virtual bool EscortExperienceReached(int64_t /*threshold*/) { return true; }
    // A battle starts: the bank and the received-objects list close, and the NPC shop closes with its
    // unsent sale marks back on the bag items. A window whose closing fails is logged; the others close.
    virtual void CloseForBattle() {}
};

HostSlot<TradeServices>& TradeServicesSlot();
inline TradeServices& TheTradeServices() { return TradeServicesSlot().Get(); }
