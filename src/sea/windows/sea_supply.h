#pragma once
// The supply window: how much food, how many sailors and how many shells of each kind a ship carries.
// Four kinds: 1 before sailing (the own ship in port), 2 at the shipyard (a ship lying there), 3 aid (from
// the own ship to another ship, eight rows), 4 at sea (the own ship, from what it carries). Overloads are
// clamped with a notice; money and crew are checked before the request, and the server decides.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class TDask_Editor;
class Tzor_AddButton;
class Tzor_Button;

class TDask_SeaSupply : public Tzor_Form {
public:
    static constexpr int32_t MaxRows = 8;
    // Price of one unit of rows 1..7.
    static constexpr std::array<uint16_t, 8> SupplyUnitPrices{0, 10, 500, 200, 400, 600, 700, 800};
    // Fewest sailors a ship of kind 1..8 sets out with.
    static constexpr std::array<uint8_t, 9> MinimumCrewTable{0, 10, 20, 50, 70, 140, 180, 20, 10};

    // What the window reads of the own ship (the ship control window's model).
    struct OwnShip {
        uint8_t kind = 0;
        std::array<int32_t, MaxRows + 1> stock{};  // rows 1..8
        int32_t foodCapacity = 0, sailorCapacity = 0, ammunitionRoom = 0;
    };

    // The window's opener: the payload is read first (a row outside 1..8 or a record cut short throws a
    // range error and changes nothing); then an open supply window is closed and a new one of the kind
    // made, registered and opened with it.
    static TDask_SeaSupply& OpenWindow(uint8_t kind, std::string_view payload);

    explicit TDask_SeaSupply(uint8_t kind);
    ~TDask_SeaSupply() override;

    // Fills the rows from the payload of its kind; takes the focus and goes modal. Malformed: range error.
    void Open(std::string_view payload);
    // Pending ship value 0, modal state ended, queued for freeing, global cleared.
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    void Increase(int32_t row);
    void Decrease(int32_t row);
    void ValidateRow(int32_t row);
    void Reset();
    void Confirm();
    void ConfirmNoSupply(bool ok);
    void Finish();

    // The row's editor value (an empty text reads 0).
    int32_t ValueOf(int32_t row) const;
    void SetValue(int32_t row, int32_t value);
    // The own ship's facts now (all zero without a ship control window).
    static OwnShip ReadOwnShip();

    uint8_t kind = 0;
    uint8_t rowCount = 7;
    // The row whose editor was clicked last, 0 for none (the editors' tags are the rows 1..8).
    int32_t editingRow = 0;
    int32_t ammunitionRoom = 0;
    int32_t lastOverloadRow = 0;
    std::array<int32_t, MaxRows + 1> onBoard{};     // kinds 1, 2, 4: what the ship carries; the floor
    std::array<int32_t, MaxRows + 1> limit{};       // kinds 2 and 3: the server's capacity
    std::array<int32_t, MaxRows + 1> theirs{};      // kind 3: what the receiving ship carries
    std::array<int32_t, MaxRows + 1> ownAmount{};   // kind 3: what the own ship keeps after the aid
    std::array<TDask_Editor*, MaxRows + 1> editors{};
    std::array<Tzor_AddButton*, MaxRows + 1> plus{}, minus{};
    Tzor_Button* okButton = nullptr;
    Tzor_Button* resetButton = nullptr;
    Tzor_Button* closeButton = nullptr;
    OwnShip own;

private:
    bool IsShellRow(int32_t row) const { return row >= 3 && row <= 7; }
    // The room the other shell rows leave (rows 3..7, or 3..8 in the aid window).
    int32_t ShellRoomLeft(int32_t row, int32_t total) const;
    void Overload(int32_t row, const std::string& text);
    bool closed_ = false;
};
