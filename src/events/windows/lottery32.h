#pragma once
// The small NPC lottery: three numbers from 0 to 31 and a bet of the carried money, refused below 300;
// the bet goes to the server as one short message and the server answers on its own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Editor;

class TQuen_LotteryHandle : public Tzor_Form {
public:
    static constexpr uint32_t LeastMoney = 300;
    TQuen_LotteryHandle();
    ~TQuen_LotteryHandle() override;
    // The NPC service's opening: registered, shown, the focus in the first field.
    static TQuen_LotteryHandle& OpenInstance();

    void OkClick();
    void CancelClick();
    void FirstFieldEnter();
    void SecondFieldEnter();
    void ThirdFieldEnter();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // A field's text as a decimal integer (an optional sign, then digits), or nothing.
    static std::optional<int32_t> ReadNumber(const std::string& text);

    std::array<Tzor_Editor*, 3> fields{};
    std::array<int32_t, 3> numbers{};

private:
    void Focus(size_t field);
    void Release();
    bool closing_ = false;
};
