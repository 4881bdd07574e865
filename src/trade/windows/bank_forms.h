#pragma once
// The bank's windows and the dialogue steps of a bank visit: the text list shared with the received
// objects, the withdrawal list, the store window over the bag grid, and the money, remittance, store and
// withdrawal steps that ask the player and send the requests. The visit's data lives in
// features/trade/quen_bank.h; nothing here changes the bag or the money, the server's answers do.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "itemwin/storage_grid.h"
#include "ui/zor_menu.h"

// A text list of 18 lines from its top line; the line under the pointer is red and, after 400 ms, shows
// its item's description.
class TQuen_BankListBox : public Tzor_GrBasic {
public:
    static constexpr int32_t PageLines = 18;
    static constexpr uint32_t TooltipDelayMs = 400;
    using LineHandler = std::function<void(int32_t line)>;
    struct LineItem {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
    };

    explicit TQuen_BankListBox(Tzor_GrBasic* parent, LineHandler onLeft = nullptr);

    void AddLine(const std::string& text) { lines.push_back(text); }
    void Clear();
    void SetFontSize(int32_t size) { fontSize = size < 0 || size > 2 ? 0 : size; }
    void PageUp();
    void PageDown();
    // The line at a screen height, -1 outside every line.
    int32_t LineAt(int32_t x, int32_t y) const;
    int32_t LineCount() const { return static_cast<int32_t>(lines.size()); }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<std::string> lines;
    int32_t topLine = 0, selected = -1, fontSize = 0;
    bool tooltips = true, hovering = false, hoverShown = false;
    uint32_t hoverStart = 0;
    int32_t hoveredLine = -1;
    LineHandler onLeft, onRight;
    std::function<bool(int32_t line, LineItem& out)> itemOf;

private:
    int32_t LineHeight() const { return fontSize == 2 ? 24 : fontSize == 1 ? 19 : 15; }
};

// The withdrawal list of a bank visit.
class TQuen_BankReciveObjForm : public Tzor_Form {
public:
    TQuen_BankReciveObjForm();
    ~TQuen_BankReciveObjForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    TQuen_BankListBox* list = nullptr;

private:
    int32_t background_ = -1;
};

// The store window: the bag grid; a press gathers the item's units and asks the fee. The cells read the
// bag each frame, so units the server took away, or slots that became busy, show empty at once.
class TQuen_BankItemForm : public Tzor_Form {
public:
    TQuen_BankItemForm();
    ~TQuen_BankItemForm() override;
    // A press on a bag slot of a page: single is the left button (one unit), else a quantity is asked.
    void CellClicked(int32_t page, int32_t slot, bool single);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    StorageGrid bag;

private:
    int32_t background_ = -1;
};

namespace bankvisit {
// The NPC services of the bank and what the bank's answers ask of its windows.
void AskDeposit();
void DepositAmountEntered(bool ok, const std::string& text);
// The money withdrawal: the balance the contents gave in the prompt; the answer is read against it.
void AskWithdrawAmount();
void WithdrawAmountEntered(bool ok, const std::string& text);
void AskRemittance();
void PayeeEntered(bool ok, const std::string& text);
void RemitAmountEntered(bool ok, int64_t amount);
void OpenStoreWindow();
// The withdrawal window lists the lines, registered, shown and modal.
void ShowStoredItems(const std::vector<std::string>& lines);
void ClearStoredList();
void HideStoredItems();
void StoreWindowModal();
void QueryStoreFee(uint16_t item, uint16_t value, uint8_t uses);
void WithdrawOne(int32_t line);
void WithdrawCountEntered(bool ok, int64_t count);
// The answer to the fee confirmation: runs of equal uses, each its own store request.
void ConfirmStore(bool ok, int32_t n);
void CloseBank();
// Before each bank request of a visit opened by the portable bank: one use of it.
void PortableUse();
// Each frame a bank window is drawn: the portable bank must still be on page 3.
void CheckPortableBank();
}  // namespace bankvisit
