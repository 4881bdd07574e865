#pragma once
// The new ship window of the shipyard: the player picks the kind of a new ship (kinds 1..6), sees what it
// costs (money, three materials, fishing and craftsman levels) and what it gives (durability, passengers),
// the client checks his means, asks for the ship's name and sends the order (156/1). The server decides;
// the checks only spare a request it would refuse.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_Button;

// What the shipyard windows need of the layers above them; app/ wires them.
struct ShipyardWindowHooks {
    // A typed name may be used (command-panel text test, not "系统", name rules, no banned word).
    Hook<bool(const std::string& text)> acceptableName{"ShipyardWindowHooks.acceptableName"};
};
ShipyardWindowHooks& TheShipyardWindowHooks();

class TDask_DoNewBoat : public Tzor_Form {
public:
    static constexpr int32_t KindCount = 6;

    // One row of the cost table, with the material names looked up.
    struct Requirement {
        uint16_t money = 0;  // units of 10,000
        std::array<uint16_t, 3> material{};
        std::array<std::string, 3> materialName;
        std::array<uint8_t, 3> count{};
        uint8_t fishing = 0, craftsman = 0, durability = 0, passengers = 0;
    };

    // Window at (180, 100), 489 x 331; the requirement rows are filled at once.
    explicit TDask_DoNewBoat(int32_t mode = 1);
    ~TDask_DoNewBoat() override;

    // Mode 1 fills the kind names; the window takes the focus and goes modal.
    void Open(int32_t mode = 1);
    void Close();
    void LoadRequirements();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The checks of the hovered kind in order; the first failure is the only notice. True when all pass.
    bool CheckRequirements();
    // The name prompt's answer.
    void ShipNameEntered(bool ok, const std::string& text);

    // Row i (0..5) of the kind list on the screen; empty before the names are filled.
    UiRect RowRect(int32_t i) const;
    // The last row under a screen point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;

    int32_t chosenKind = -1;
    int8_t hoveredKind = -1;
    std::array<std::string, KindCount> kindNames;
    std::array<int32_t, KindCount> nameOffsets{};
    bool namesFilled = false;
    std::array<Requirement, KindCount> requirements;
    Tzor_Button* closeButton = nullptr;
    int32_t shipStrip = -1;  // "seaf36", one 170 x 105 frame per kind

private:
    bool closed_ = false;
};
