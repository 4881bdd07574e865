#pragma once
// The stunt-point window (绝技): the five resistance stunts with their points, the points left, the
// portrait, and an add button per stunt whose press asks in the confirmation window first.
#include <array>
#include <cstdint>
#include <string>

#include "artwin/char_portrait.h"
#include "ui/zor_menu.h"

class Tzor_AddButton;
class Tzor_CloseButton;
class Tzor_FixedLabel;
class Tzor_Role;

class Trald_ExchangePoint : public Tzor_Form {
public:
    static constexpr int32_t Stunts = 5;
    static constexpr uint8_t StuntCap = 80;
    static constexpr uint16_t LearningPointsNeeded = 16300;

    Trald_ExchangePoint();
    ~Trald_ExchangePoint() override;

    // "抗流血" .. "抗一般毒" for stunts 1..5; empty for any other number.
    static const std::string& StuntName(int32_t stunt);
    // Whether the five points leave room: a sum above 249 after the third rebirth, or above 209 before.
    static bool HasPointsLeft(const Tzor_Role& role);
    // The NPC service's opener: refuses with "无剩余绝技点数" when no point is left, else makes and
    // registers the window when none exists.
    static void OpenFromService();

    void AddStuntPoint(int32_t stunt);
    // Takes the focus and the modal state while no confirmation window exists.
    void KeepModal();
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    CharPortrait portrait;
    Tzor_CloseButton* closeButton = nullptr;
    std::array<Tzor_AddButton*, 6> addButtons{};  // entries 1..5
    Tzor_FixedLabel* nameLabel = nullptr;
};
