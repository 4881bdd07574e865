#pragma once
// The background-music window: seven rows, six fixed pieces and the scene's default. Pressing a row
// plays it at once as a preview; OK asks for confirmation and keeps the choice (CustomMusicOn and
// CustomMusicName, media/b_musicctrl.h); Cancel and the close button go back to the music chosen before.
// One instance at a time, held in its global; the command panel opens it modal.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;

class TB_SetBackMusicForm : public Tzor_Form {
public:
    static constexpr int32_t RowCount = 7;
    static constexpr int32_t DefaultRow = 6;

    TB_SetBackMusicForm();
    ~TB_SetBackMusicForm() override;

    // Makes the instance and registers it, unless one exists.
    static void Open();
    // Focus on the window, then modal.
    static void ShowModal();
    // Ends the modal state, unregisters the window and clears the global; the window itself is freed at
    // the window manager's next queue pass, since Close runs inside its own buttons' and the
    // confirmation's handlers.
    static void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // The first row under the pointer is selected and previewed.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void SelectRow(int32_t row);
    void Confirm();
    void OnConfirmAnswer(bool ok, int32_t row);
    void RestoreAndClose();

    struct Row {
        std::string caption;
        int32_t left = 0, top = 0, width = 150, height = 20;
        bool Holds(int32_t x, int32_t y) const { return x >= left && x < left + width && y >= top && y < top + height; }
    };

    int32_t background = -1;
    int32_t selectedRow = -1;
    std::string title;
    Tzor_Button* closeButton = nullptr;
    std::array<Row, RowCount> rows;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    int32_t pointerX_ = -1, pointerY_ = -1;
};

// The music kind of the scene now (0 without a scene): what row 6 and the default restore play.
int32_t CurrentSceneMusicKind();
