#pragma once
// What the lists and questions that using an item opens do with the answer: binding books, doubling,
// the owl, the place-memory scroll, finding a person, feeding, restore dolls, manuals, the ancient
// weapon, the special-weapon list, the advanced-skill lists and the guardians. The item-use code fills
// the lists and keeps the used item (TheUsedItem); line handlers
// take the 1-based line, hovers the 0-based row. Lines whose item the opener stored in the short user
// values read user word n - 1 for line n.
#include <cstdint>
#include <string>
#include <vector>

class TDask_Form;

// The item whose use opened a list or a question, kept while it is open: several requests repeat it.
// The command panel's shortcuts and the bag's item use set it.
struct UsedItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};
UsedItem& TheUsedItem();

// The manual (kind 1) and treasure book (kind 2) binding lists in line order; empty for another kind.
const std::vector<uint16_t>& BindableBooks(int32_t kind);

// The lists using an item opens; each installs its line handler below.
// Binding (48024, 48028): manuals or treasure books, then ChooseBookKind.
void ShowBindingChoice(TDask_Form& list);
// Restoring (58522): the third-page books that can be taken apart, in slot order.
void ShowRestoreChoice(TDask_Form& list);
// Doubling (58535): the distinct fourth-page items of kind 34, at most 200.
void ShowDoublingChoice(TDask_Form& list);
// The resource owl (58384): three resources to send it out for and the call back.
void ShowOwlChoice(TDask_Form& list);
// Treasure book merging (58520): the treasure books, with twenty manuals on the third page, then
// CombineTreasureBook.
void ShowTreasureMergeChoice(TDask_Form& list);
// The special-weapon list (37300): the first page's weapons of special class 2, kept in the second half
// of item table B, with the item tooltip of the hovered row.
void ShowSpecialWeaponChoice(TDask_Form& list);

void ChooseBookKind(TDask_Form& list, int32_t line);
void CheckAndBindBook(TDask_Form& list, int32_t line);
void CombineTreasureBook(TDask_Form& list, int32_t line);
void RestoreBook(TDask_Form& list, int32_t line);
void ConfirmDoubling(TDask_Form& list, int32_t line);
void SendDoubling(uint16_t item, bool ok);
void SendOwlCommand(TDask_Form& list, int32_t line);
void ChooseQianKunAction(TDask_Form& list, int32_t line);
void AnswerFindPerson(bool ok, const std::string& name);
// Feeding the holy beast (40788..40797): asks how many of the used item, then AnswerFeedAmount.
void AskFeedAmount();
// The number answer of the feeding prompt for the used item.
void AnswerFeedAmount(bool ok, int32_t amount);
// The feeding prompt's largest number: the matching items held, at most 250.
int32_t FeedableCount();
void AnswerShortcutRestoreDoll(bool ok, int32_t entry);
void ChooseAncientWeaponAttribute(TDask_Form& list, int32_t line);
void ChooseSpecialWeapon(TDask_Form& list, int32_t line);
void MemoHoveredRow(TDask_Form& list, int32_t row);
// The guardian lists: line n is a filled guardian slot (per-line value 1 its slot number).
void ShowGuardianDevotionChoice(TDask_Form& list);
void ShowGuardianLevelChoice(TDask_Form& list);
void PrayToGuardian(TDask_Form& list, int32_t line);
void RaiseGuardian(TDask_Form& list, int32_t line);
