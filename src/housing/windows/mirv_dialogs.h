#pragma once
// The two small housing dialogs every house and house stall command shares: the confirmation dialog and
// the input dialog. Each is mode-driven: the caller stores the mode (Tmirv_homeHandle::confirmMode or
// inputMode) and the values that mode reads in the housing controller, then opens the dialog, which shows
// the mode's texts, runs its client checks on OK and sends the mode's request. The checks are only a
// courtesy to the player; the server decides.
//
// Confirmation modes (confirmMode) and what they read from the controller:
//   0 buy plot          clickedPlotIndex, clickedPlotMap, clickedPlotNo, ownPlots
//   2 pay loan          loanPeriodsLeft, loanInstalment
//   3 confirm purchase  purchaseName, purchaseCount, purchaseTotal, purchaseSlot; also closes the stall
//   4 cancel purchase   purchaseName, purchaseSlot
//   5 take back         saleName, selectedSalesItem (the slot), saleItemNumber
// Input modes (inputMode):
//   0 tenant name  -> rentTenantId, then mode 3 rent price -> rentPrice
//   2 names to authorise or withdraw (menuKind 0, 1 or 3 with permitMode, furnitureSlot)
//   4 signboard text (signboardKind)
//   5 stall price (salesStallCount, saleItemNumber, saleItemValue, saleItemUses)
//   6 usage price (furnitureCategory; furnitureSlot is cleared after)
//   7 buyer name   -> buyerId, then mode 8 sale price -> salePrice (clickedPlotMap, clickedPlotNo)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;
class Tmirv_homeHandle;

namespace housedlg {

// The value of a price or amount typed by the player: digits only, not empty, at most 2^31 - 1.
// Anything else (a sign, a space, "12a", 16 digits) is nullopt: the player sees "请输入正确数字".
std::optional<int32_t> ParseAmount(std::string_view text);
// The names of a comma-separated list, the part after the last comma included (empty parts stay, as
// names of length 0). nullopt when a part is longer than a length byte can say.
std::optional<std::vector<std::string>> SplitNames(std::string_view text);
// The body of a furniture-rights request: sub-code (11 authorise, 12 withdraw), the furniture slot, then
// each name behind its length byte. nullopt when the names do not fit.
std::optional<std::string> FurnitureNamesBody(uint8_t permitMode, uint8_t slot, std::string_view text);
// The signboard request's body: kind + 1 and the text, or the single byte 0 for "no signboard" (kind 6).
std::string SignboardBody(uint8_t kind, std::string_view text);
// The longest signboard text in bytes.
inline constexpr size_t SignboardBytes = 16;
// The highest price of one sales stall item.
inline constexpr int32_t StallPriceLimit = 6000000;

}  // namespace housedlg

class Tmirv_OkCancelForm : public Tzor_Form {
public:
    // Lays itself out for the controller's confirmMode at this moment (mode 0 has its own background).
    Tmirv_OkCancelForm();
    ~Tmirv_OkCancelForm() override;
    // Made and registered when absent, then shown modally.
    static Tmirv_OkCancelForm& Open();
    void Show();
    void Close();
    // The OK action of the current mode.
    void Confirm();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t madeInMode = 0;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
};

class Tmirv_InPutForm : public Tzor_Form {
public:
    Tmirv_InPutForm();
    ~Tmirv_InPutForm() override;
    // Made and registered when absent, then shown modally with the editor focused.
    static Tmirv_InPutForm& Open();
    void Show();
    void Close();
    // The Cancel action (the signboard mode sends the bare signboard on an empty editor), then close.
    void Cancel();
    // The OK and Enter action of the current mode.
    void Confirm();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Editor* editor = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
};
