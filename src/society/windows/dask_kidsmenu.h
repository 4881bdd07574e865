#pragma once
// The own child's command menu: twelve commands in two columns that open a page of the child window, a
// shared list, a prompt, or send a child command at once. A click on the own child opens it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_CloseButton;

struct KidsMenuHooks {
    // Whether a typed name may be used (the stage's name test).
    Hook<bool(const std::string& text)> acceptableName{"KidsMenuHooks.acceptableName"};
};
KidsMenuHooks& TheKidsMenuHooks();

class TDask_KidsMenu : public Tzor_Form {
public:
    static constexpr int32_t Commands = 12;
    static constexpr int32_t NannyReach = 150;

    TDask_KidsMenu();
    ~TDask_KidsMenu() override;

    // The click on a child of the map: opens the menu for the own child when no window is modal and no
    // menu is open.
    static void ChildClicked(int32_t childId);
    void Show();
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The command 1..12 under a screen point, 0 for none.
    int32_t CommandAt(int32_t x, int32_t y) const;
    void RunCommand(int32_t command);
    void NameEntered(bool ok, const std::string& text);
    static void NannyPicked();

    Tzor_CloseButton* closeButton = nullptr;
    int32_t background = -1, titleBar = -1, buttonPicture = -1;
    std::vector<std::string> labels;
};

// Distance in whole pixels between two map points.
int32_t KidsMenuDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by);
