#pragma once
// The new-character stage's window: first a full-screen map on which the player picks a starting place,
// then the creation panel: name and nickname, seven attributes raised with free points, one re-roll of the
// base values, two look sets of faces and figures, the birth month and day, and Create, which asks the
// server whether the name is free. The stage controller sends the creation request this window builds
// once the name is free (BuildCreateMessage).
//
// Tzor_AddButton, the attribute plus/minus button, is used by other windows too.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menu.h"
#include "ui/zor_scroll.h"

// Frames of its picture strip: 0 normal, 1 pressed (for two draws), 2 disabled; `pressed` holds the look.
class Tzor_AddButton : public Tzor_Button {
public:
    using Tzor_Button::Tzor_Button;

    // Enabled: pressed look, then OnPress with the id; every press fires, also while the look shows.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void SetUsable(bool on);

    std::function<void(int32_t id)> OnPress;
    int32_t drawCount = 0;
};

class Tzor_NewRoleForm : public Tzor_Form {
public:
    static constexpr int32_t AttributeCount = 7;
    static constexpr int32_t AttributeMaximum = 30;
    static constexpr int16_t DefaultScene = 1305;

    struct MapSpot {
        int32_t x, y, radius;
        const char* highlight;
        int32_t highlightX, highlightY;
        int16_t scene;
    };
    static const std::array<MapSpot, 4> Spots;

    Tzor_NewRoleForm();
    ~Tzor_NewRoleForm() override;

    int32_t GetCursorId() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // In map mode: the click leaves the map, choosing the spot under it (or keeping 1305).
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void ResetAttributes();
    void AddPoint(int32_t i);
    void RemovePoint(int32_t i);
    void RequestReroll();
    void CreateCharacter();
    // The creation payload (the text passed in is replaced); name and nickname are read from the fields.
    void BuildCreateMessage(std::string& text) const;
    // The name check's answer: taken ("此名字已有人使用" was shown) lets Create run again.
    void NameTaken();

    void PreviousFigure();
    void NextFigure();
    void PreviousFace();
    void NextFace();
    void FigureThumbMoved();
    void PlaceFigureThumb();
    void FaceThumbMoved();
    void PlaceFaceThumb();
    void UseFirstLookSet();
    void UseSecondLookSet();
    bool SecondSetShown() const { return face >= 128; }

    // Not empty; bytes of 0x80 or above start two-byte characters; other bytes above 0x20.
    static bool IsValidText(const std::string& text);
    // The character-name rules: forbidden characters, Big5 only, no symbols of a few Big5 rows, none of 17
    // ASCII symbols. A lead byte without its trail fails.
    static bool IsValidName(const std::string& name);
    // The spot under a screen point, or -1.
    static int32_t SpotAt(int32_t x, int32_t y);
    // Month and day numbers below 10 get one leading blank.
    static std::string PaddedNumber(int32_t n);

    int16_t startScene = DefaultScene;
    std::array<int32_t, 5> mapPictures{};  // the map, then the four highlights in spot order
    uint32_t lastAnimationTick = 0;
    uint8_t frameCounter = 0;
    uint8_t pose = 2;
    uint8_t busy = 0;
    int32_t attributeMaximum = AttributeMaximum;
    int32_t freePoints = 0;
    std::array<int32_t, AttributeCount> values{};
    std::array<int32_t, AttributeCount> baseValues{};
    std::array<std::string, AttributeCount> valueTexts;
    std::string freePointsText;
    uint8_t rerollAsked = 0;
    uint8_t mapMode = 1;
    std::array<Tzor_AddButton*, AttributeCount> plusButtons{};
    std::array<Tzor_AddButton*, AttributeCount> minusButtons{};
    Tzor_Button* rerollButton = nullptr;
    Tzor_Button* firstSetButton = nullptr;
    Tzor_Button* secondSetButton = nullptr;
    Tzor_Button* createButton = nullptr;
    Tzor_Editor* nameField = nullptr;
    Tzor_Editor* nicknameField = nullptr;
    Tzor_Button* figureBack = nullptr;
    Tzor_Button* figureForward = nullptr;
    Tzor_ScrollButton* figureThumb = nullptr;
    Tzor_Button* faceBack = nullptr;
    Tzor_Button* faceForward = nullptr;
    Tzor_ScrollButton* faceThumb = nullptr;
    Tzor_Button* monthButton = nullptr;
    Tzor_Button* dayButton = nullptr;
    // The appearance set: face, saved face, figure, saved figure, then the last face and figure of the
    // first and of the second look.
    uint8_t face = 1, savedFace = 128;
    uint8_t figure = 1, savedFigure = 128;
    std::array<uint8_t, 4> lookLast = {4, 8, 132, 134};
    std::array<uint8_t, 2> lookFirst = {1, 128};  // the first number of either look, face and figure alike

private:
    void RebuildTexts();
    void AnimationStep();
    // The chosen figure, animated in its pose, facing the player, drawn straight onto the back surface.
    void DrawFigurePreview();
    void SetArrows();
    int32_t ChosenMonth() const;
    int32_t ChosenDay() const;
};
