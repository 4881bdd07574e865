#pragma once
// The guardian god window and its point window. The two guardian records come whole from message 169
// sub-code 186 (StageEvents::EventRecords); the selected guardian (1 or 2) is the one whose item was
// used. Both windows are single instances, made when opened and freed when closed.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "player/guardians.h"
#include "ui/zor_menu.h"

// One guardian as the 24-byte record holds it.

// The selected guardian's record; false when none is selected or it cannot act.
bool SelectedGuardian(GuardianRecord& out, uint8_t& index);
// The text an effect shows for p points ("55", "1.2%", "0%").
std::string GuardianEffectValue(int32_t effect, int32_t points);
// The item use of a held guardian's item (37185 + kind): refused while that guardian is entrusted,
// else it becomes the selected guardian and its window opens. False when no held guardian has the item.
bool OpenGuardianForItem(uint16_t item);

class TRald_God_Angel : public Tzor_Form {
public:
    static constexpr uint16_t FirstGuardianItem = 37185;
    static constexpr uint16_t FlowerItem = 37185, OfferingA = 44093, OfferingB = 44091;

    TRald_God_Angel();
    ~TRald_God_Angel() override;

    void ShowModal();
    void Close();
    void OfferClick();
    void FlowerClick();
    void FollowClick();
    void DismissClick();
    void PossessClick();
    void CancelPossessClick();
    void PointsClick();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t lifePicture = -1, backgroundPicture = -1;
    int32_t frame = 0;
    uint32_t frameTick = 0;

private:
    void Queue(std::string bytes);
};

class TRald_God_Angel_Point : public Tzor_Form {
public:
    static constexpr int32_t Ceiling = 69;

    TRald_God_Angel_Point();
    ~TRald_God_Angel_Point() override;

    void ShowModal();
    void Close();
    void IncreaseClick(int32_t effect);  // 1..6
    void DecreaseClick(int32_t effect);
    void OkClick();
    void OkConfirmed(bool ok, const std::string& key);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<int32_t, GuardianRecord::Effects> added{};
    int32_t freePoints = 0;
    int32_t backgroundPicture = -1, lifePicture = -1;
};
