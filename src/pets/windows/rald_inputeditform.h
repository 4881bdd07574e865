#pragma once
// Moves money between the player and the current pet. Both sides' limits are checked here before the
// one request goes out; the server's answer sets both amounts.
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_Editor;

class Trald_InputEditForm : public Tzor_Form {
public:
    static constexpr int64_t PlayerLimit = 6'000'000;
    static constexpr int64_t PetLimit = 1'000'000;
    static constexpr int32_t MaxDigits = 7;
    static constexpr int32_t WithdrawX = 330, StoreX = 420;

    Trald_InputEditForm();
    ~Trald_InputEditForm() override;

    // The pet pack window's money icon: makes and registers the one window when absent, then focuses it.
    static Trald_InputEditForm& OpenInstance();

    void FocusEditor();
    void Close();
    void Confirm();
    static bool IsDigits(const std::string& text);
    // The most money the player may hold after a withdrawal.
    static int64_t PlayerMoneyLimit();
    static int64_t PlayerMoneyLimitFor(int32_t figure, int32_t commerceLevel);
    bool Withdrawing() const { return withdraw && !store; }
    bool Storing() const { return !withdraw && store; }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Editor* editor = nullptr;
    int32_t background = -1, plainMarker = -1, chosenMarker = -1;
    int32_t plainX = WithdrawX, chosenX = StoreX;
    // The direction; store at every opening.
    bool withdraw = false, store = true;

private:
    void Refuse(const std::string& text);
};
