#pragma once
// What a click, a right click, a hover or a button does on the list window's lists. Line handlers take
// the 1-based line number, hover handlers the 0-based line index. Handlers that keep the list open while a
// shared prompt asks something record the prompt on the list (TDask_Form::PromptOpened), so a refill can
// answer it Cancel before the lines change; each answer gives the modal state back to the list.
//
// Windows and states of other subsystems that these handlers open or ask (the shipyard, the store and
// porter windows, the strong-box window, the advanced-skill state's logistics answers, the special options
// window) are reached through ListActionHooks, wired by app/; an unset hook does nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

class TDask_Form;
class Tzor_Man;
struct ListItemEntry;

// One entry of the strong-box and storage-box lists the server sends with message 188.
struct StoredListEntry {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    uint16_t count = 0;
    std::string name;  // at most 20 bytes
};

// The storage lists and the choice the follow-up windows read. Held for the whole game stage; the
// message-188 handler replaces the lists.
struct StorageLists {
    static constexpr size_t StrongBoxCapacity = 5000;
    static constexpr size_t StorageCapacity = 100;
    static constexpr size_t AuthoriserCapacity = 20;
    std::vector<StoredListEntry> strongBox;
    std::vector<StoredListEntry> storage;
    // The logistics centre: item number, count and name per entry; the players who authorised us.
    std::vector<StoredListEntry> logistics;
    std::vector<std::string> authorisers;
    int32_t chosenLine = 0;
    int32_t amount = 0;
    int32_t chosenAuthoriser = 0;
    // The authoriser whose logistics items are listed.
    int32_t grantorId = 0;
    // --- the bank list of a logistics deposit (188/48), kept apart from an authoriser's items ---
    std::vector<StoredListEntry> logisticsBank;
    // --- the storage box's number of kinds, shown under its list ---
    int32_t storageKinds = 0;
    // Replaces a list, keeping at most its capacity of entries.
    static void Keep(std::vector<StoredListEntry>& list, std::vector<StoredListEntry> entries, size_t capacity);
};
StorageLists& TheStorageLists();

struct ListActionHooks {
    // The shipyard window: its chosen sale entry is still the ship whose equipment is shown; ask for a
    // name for the bought ship; take the modal state back.
    Hook<bool()> shownShipStillForSale{"ListActionHooks.shownShipStillForSale"};
    Hook<void()> askShipName{"ListActionHooks.askShipName"};
    Hook<void()> backToShipyard{"ListActionHooks.backToShipyard"};
    // The store window in a mode (3 medicine, 4 sect donation) with no stock.
    Hook<void(int32_t mode)> openItemStore{"ListActionHooks.openItemStore"};
    Hook<void()> specialOptionsModal{"ListActionHooks.specialOptionsModal"};
    // The death notices the options keep: killed (line 1) and killer (line 2).
    Hook<std::vector<std::string>(int32_t line)> deathNotices{"ListActionHooks.deathNotices"};
    // The inventory window remembers the item a shortcut double click names.
    Hook<void(uint16_t item, uint16_t value, uint8_t uses)> rememberShortcutItem{"ListActionHooks.rememberShortcutItem"};
};
ListActionHooks& TheListActionHooks();

// ---- player names, medicine chest, confirmations ----
void ChatWithListedPlayer(TDask_Form& list, int32_t line);
void ChatWithListedMember(TDask_Form& list, int32_t line);
void MedicineBoxMenu(TDask_Form& list, int32_t line);
void WithdrawOneMedicine(TDask_Form& list, int32_t line);
void AskWithdrawAmount(TDask_Form& list, int32_t line);
void WithdrawMedicineAmount(TDask_Form& list, bool ok, int32_t amount);
void ShowMedicineTip(TDask_Form& list, int32_t index);
void ConfirmTopUpMode(TDask_Form& list, int32_t line);
// The card number and password travel from the list to the confirmation's answer, then are wiped.
// The prize list's line n asks about the n-th prize item, the pet merchant's about its n-th service.
void ConfirmPrize(TDask_Form& list, int32_t line);
void ConfirmPetService(TDask_Form& list, int32_t line);
void SendCardTopUp(std::string& number, std::string& password, bool ok);
// Overwrites and empties the per-line strings.
void WipeListStrings(TDask_Form& list);
// Fills the medicine-chest withdrawal list's lines (one per occupied slot, sorted, pairs once).
void FillMedicineLines(TDask_Form& list);

// ---- sect, ship and automatic connection ----
void ChooseShipTrade(TDask_Form& list, int32_t line);
void BuyShownShip(TDask_Form& list);
void BackToShipyard(TDask_Form& list);
void DrawOnlineMark(TDask_Form& list, int32_t index);
void AskPardon(TDask_Form& list, int32_t line);
void ChooseSectItems(TDask_Form& list, int32_t line);
void TakeOneStoreItem(TDask_Form& list, int32_t line);
void AskStoreItemCount(TDask_Form& list, int32_t line);
void TakeStoreItems(TDask_Form& list, bool ok, int32_t amount);
void ShowLineItemTip(TDask_Form& list, int32_t index);
void AskExpelVote(TDask_Form& list, int32_t line);
void ConfirmPunishments(TDask_Form& list);
void CloseAutoConnectWarning(TDask_Form& list);
void AskExpelApprentice(TDask_Form& list, int32_t line);

// ---- storage ----
void ChooseResourceDestination(TDask_Form& list, int32_t line);
void ChooseBagOfHoldingAction(TDask_Form& list, int32_t line);
void ChooseStrongBoxItem(TDask_Form& list, int32_t line);
void AskStrongBoxAmount(TDask_Form& list, int32_t line);
void AnswerStrongBoxAmount(TDask_Form& list, bool ok, int32_t amount);
void TakeOneStoredItem(TDask_Form& list, int32_t line);
void AskStoredItemAmount(TDask_Form& list, int32_t line);
void AnswerStoredItemAmount(TDask_Form& list, bool ok, int32_t amount);
void ShowStoredItemTip(TDask_Form& list, int32_t index);
void AskLogisticsDeposit(TDask_Form& list, int32_t line);
void AskAuthorisedWithdraw(TDask_Form& list, int32_t line);
void ShowAuthoriserActions(TDask_Form& list, int32_t line);
void ChooseAuthoriserAction(TDask_Form& list, int32_t line);
// Shows the storage list of message 188: the strong box ("请选择欲提领物品") or a storage box of a kind
// 0..2 ("按右键可输入数量"), one line per entry, at most the list's capacity.
void ShowStrongBoxList(TDask_Form& list);
void ShowStorageBoxList(TDask_Form& list, int32_t boxKind);
// "目前已存放" + kinds + "种物品".
std::string StorageKindsText(int32_t kinds);

// ---- small lists ----
void ShowDeathNotices(TDask_Form& list, int32_t line);
void ChooseAntiAddictionQuery(TDask_Form& list, int32_t line);
void ChooseMonthCount(TDask_Form& list, int32_t line);
void ChooseDeletionAnswer(TDask_Form& list, int32_t line);
// A double click on shortcut cell 0..7 asks how many of its item to place on the equipment bar; the
// answer (at most the count the prompt showed) takes that many shortcut entries of the item.
void DoubleClickShortcutCell(int32_t cell);
void AnswerShortcutPlaceCount(uint16_t item, int32_t shown, bool ok, int32_t number);
// The guessing pointer ran out: the own character has guessed the value the message kept, wrongly.
void AnswerWrongGuess(Tzor_Man& own, uint8_t keptValue);

// ---- equipment choice for tools and equipment work ----
// Builds the list of qualifying carried weapons and equipment (bag pages 1..4) for a mode: 1 repair at an
// NPC, 37419 the repair tool, 2 a recipe's material (user value 3 the item, user value 4 the recipe),
// 37407..37414 hole punches, 37415..37417 stone knock-outs, 37512..37515 weapon raising. Any other number
// leaves the window untouched. At most item table A's 500 entries are listed.
void ShowEquipmentChoice(TDask_Form& list, int32_t mode);
// The lists of the exchange tools 37395..37401 (equipment of the tool's upgrade tier), the hole stone
// 37402 (any upgrade tier) and the hole tool 58513 (upgradable weapons with a grade), from bag pages 1
// and 2 in slot order. Any other item leaves the window untouched.
void ShowEquipmentList(TDask_Form& list, uint16_t tool);
// The nibble upgrades 37159..37161: weapons of bag pages 1 and 2 whose nibble of the tool is not 0, kept
// in item table B, with ConfirmTableItem and the tooltip of the hovered row.
void ShowNibbleChoice(TDask_Form& list, uint16_t tool);
bool IsEquipmentCandidate(const TDask_Form& list, uint16_t item, uint16_t value, uint8_t uses);
void RepairChosenItem(TDask_Form& list, int32_t line);
void ComposeWithChosenItem(TDask_Form& list, int32_t line);
void PunchHole(TDask_Form& list, int32_t line);
void KnockOutStone(TDask_Form& list, int32_t line);
void RaiseWeaponLevel(TDask_Form& list, int32_t line);
void ShowRowItemTip(TDask_Form& list, int32_t index);
// The item-use code's equipment lists (item table A, or B for the table-item confirmation, whose user
// value 1 is the tool's item number).
void AddHoleByTool(TDask_Form& list, int32_t line);
void AddHoleWithStone(TDask_Form& list, int32_t line);
void ExchangeEquipment(TDask_Form& list, int32_t line);
void ConfirmTableItem(TDask_Form& list, int32_t line);
// The confirmation's answer: [163][21], the tool, then the entry asked about.
void SendTableItemChoice(int32_t tool, const ListItemEntry& chosen, bool ok);
// Hovers: item table B's tooltip; the hole panel by the hole stone's limit (or the grade), and by the
// socket record.
void ShowTableItemTip(TDask_Form& list, int32_t index);
void DrawHoleInfo(TDask_Form& list, int32_t index);
void DrawSocketHoleInfo(TDask_Form& list, int32_t index);
