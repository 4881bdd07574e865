#pragma once
// The three-reel slot machine: nine seasonal event variants and the variant a token item defines. The
// lever sends the variant's request; the server answers with the prize item, the reels spin and stop on
// it (three equal symbols) or on three different symbols for a miss, and the prize is announced.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "events/reel_variants.h"
#include "ui/zor_menu.h"

class Tzor_CloseButton;
class Tzor_PlainPic;

class TDask_Laba : public Tzor_Form {
public:
    static constexpr int32_t Width = 622;
    static constexpr int32_t LeverWidth = 49;
    static constexpr uint32_t LeverStepMs = 150;

    TDask_Laba();
    ~TDask_Laba() override;

    // ---- the variant ----
    // 1..9: that event variant with its ticket; any other value is a token item (variant 10). Focused
    // and modal.
    void ShowVariant(int32_t value);
    void LoadVariant(uint16_t value);
    std::array<uint16_t, ReelSymbolCount> GetSymbolItems();
    void LoadSymbols();
    bool IsConsolationPrize(uint16_t item) const;
    void SetPendingBonus(uint16_t item) { pendingBonus = item; }
    void SetBonusCount(uint16_t item) { SetPendingBonus(item); }
    void Rearm();

    // ---- the reels ----
    void ResetReels();
    // The server's prize: the reels spin onto it. A prize no strip can show spins nothing.
    void StartSpin(uint16_t prize);
    // Strip place + 1 of the item on the reel, or 255 when no place holds it.
    uint8_t FindStopStep(int32_t reel, uint16_t item);
    void StepReels(uint32_t now);
    // Announces a bonus prize never spun or a result not yet announced, then closes; sends nothing.
    void Close();

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // The symbol whose hover box holds the screen point, or -1.
    int32_t SymbolAt(int32_t x, int32_t y) const;
    UiRect LeverBox() const { return {left + 626, top + 30, left + 670, top + 70}; }
    // The lever strip's frame drawn now.
    int32_t LeverFrame() const;

    uint8_t variant = 0;
    uint16_t ticket = 0;
    std::string title;
    std::array<uint16_t, ReelSymbolCount> symbolItems{};
    std::array<uint8_t, ReelSymbolCount> symbolUses{};
    std::array<std::string, ReelSymbolCount> symbolNames;
    uint16_t missSymbol = 0;
    uint16_t pendingBonus = 0;
    uint16_t lastPrize = 0;
    uint16_t shownSymbol = 0;  // variant 5: the symbol item standing for this spin's prize
    bool bonusSet = false;     // variant 4 after a pending bonus re-armed it

    bool spinning = false, idle = true, announced = false, leverDone = false;
    uint8_t leverStep = 0, leverReturn = 4;
    uint32_t leverLastStep = 0;
    int32_t lastHovered = -1;
    std::string status;
    std::string prizeName;
    std::array<Reel, 3> reels{};
    Tzor_CloseButton* closeButton = nullptr;

private:
    void StepLever(uint32_t now);
    void DrawReels();
    void LeverClick();
    void UseTicket();
    void ReloadPictures(bool night);
    std::array<std::unique_ptr<Tzor_PlainPic>, ReelSymbolCount> pictures_;
    std::array<bool, ReelSymbolCount> pictureLoaded_{};
    int32_t background_ = -1, leverStrip_ = -1;
    bool closing_ = false;
};
