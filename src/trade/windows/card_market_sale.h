#pragma once
// The card sale entry: a stored-value card's number and password, and the price asked for it in items,
// money or both. The password is typed masked; nothing that carries it is kept after the sale goes out,
// except the last sale while the test flag is on, which a test button sends again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;

// What a filled-in sale sends, or the refusal and the editor to go back to.
struct CardSaleCheck {
    std::string notice;  // GBK; empty for none
    int32_t editor = -1;  // the editor to focus, -1 for none
    bool clearEditor = false;
    std::string shownNumber;  // the card number as rewritten ("%.8d" after two characters), when it was
    std::string message;      // the request, empty when nothing goes out
};

// The checks of a sale in their order; the item lookups go through the item table.
CardSaleCheck CheckCardSale(const std::string& number, const std::string& password, const std::string& itemName,
                            const std::string& count, const std::string& money, int32_t ownId);

class Trald_InputPriceForm : public Tzor_Form {
public:
    enum Editor { CardNumber, CardPassword, ItemName, ItemCount, Money };
    Trald_InputPriceForm();
    ~Trald_InputPriceForm() override;

    // Checks the entry and sends the sale (remembered for the replay button while the test flag is on).
    void SubmitSale();
    // The replay button: the last sale sent goes out again, only while the test flag is on.
    void ResendLastSale();
    void CloseSale();
    // Focuses editor 0..4 and makes the window modal.
    void FocusEditor(int32_t index);
    static bool IsAllDigits(const std::string& text);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<Tzor_Editor*, 5> editors{};
    Tzor_GrBasic* okButton = nullptr;
    // Shown only while the test flag is on.
    Tzor_Button* replayButton = nullptr;

private:
    int32_t background_ = -1;
};
