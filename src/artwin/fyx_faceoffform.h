#pragma once
// The three appearance windows: the own character's face and figure, a child's face and figure, and a
// stall's carpet and keeper look. Each shows two choices with a previous arrow, a next arrow and a drag
// thumb, a live preview and confirm and cancel. Codes of 128 and above are the female set; a character
// never changes sex here, so every step and drag stays inside the range its code started in.
#include <array>
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_ScrollButton;

// The first and last code of the range holding a code.
struct FaceOffRange {
    int32_t first = 1, last = 1;
};

class FaceOffWindow : public Tzor_Form {
public:
    static constexpr int32_t Face = 0, Figure = 1;  // the two choices (carpet and look in the stall window)

    FaceOffWindow(int32_t left, int32_t top);

    // The range holding the code of a choice.
    virtual FaceOffRange RangeOf(int32_t choice, int32_t code) const = 0;
    virtual void Confirm() = 0;
    virtual void Cancel() = 0;

    void Next(int32_t choice);
    void Previous(int32_t choice);
    // The thumb of a choice was dragged to its current place.
    void ThumbMoved(int32_t choice);
    void PlaceThumb(int32_t choice);
    // Both arrows of a choice by the arrow rule.
    void SetArrows(int32_t choice);
    int32_t& Code(int32_t choice) { return choice == Face ? first : second; }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint32_t lastStep = 0;
    uint8_t pose = 2;
    uint8_t frameCounter = 0;
    int32_t first = 1, second = 1;
    std::array<Tzor_Button*, 2> previousArrow{}, nextArrow{};
    std::array<Tzor_ScrollButton*, 2> thumb{};
    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    int32_t background = -1;

protected:
    // The stall window steps by one; the character windows skip figures 5 and 131.
    virtual bool SkipsFigures() const { return true; }
    // Pose rule A (figures 1, 2 and 128 of the character windows) or B.
    virtual bool LongPoses() const { return false; }
    virtual void DrawPreview() = 0;
    void AnimationStep();
    void ShowModal();
    void Step(int32_t choice, int32_t delta);
};

class Tfyx_FaceOffForm : public FaceOffWindow {
public:
    Tfyx_FaceOffForm();
    ~Tfyx_FaceOffForm() override;

    // Made when none is open, registered and opened with the own character's codes.
    static Tfyx_FaceOffForm& OpenInstance(uint8_t face, uint8_t figure, int32_t mode);
    void Open(uint8_t face, uint8_t figure, int32_t mode);

    FaceOffRange RangeOf(int32_t choice, int32_t code) const override;
    void Confirm() override;
    void Cancel() override;
    void Close();

    // The figure code the chooser's code stands for (third-turn figures 9..14 and 135..140 are 20..25 and
    // 146..151) and back for an opening.
    static int32_t MappedFigure(int32_t code, bool thirdTurn);
    static int32_t UnmappedFigure(int32_t code);
    static bool IsMerchantCode(int32_t code);

    int32_t mode = 0;
    // Range ends chosen at creation: low and high last codes of the face and of the figure.
    uint8_t lowLastFace = 4, lowLastFigure = 8, highLastFace = 132, highLastFigure = 134;

protected:
    bool LongPoses() const override;
    void DrawPreview() override;
    bool ThirdTurn() const;
    bool MerchantFigure() const;
};

class TRald_FaceOffForm : public FaceOffWindow {
public:
    TRald_FaceOffForm();
    ~TRald_FaceOffForm() override;
    static TRald_FaceOffForm& OpenInstance(uint8_t face, uint8_t figure, int32_t mode);
    void Open(uint8_t face, uint8_t figure, int32_t mode);

    FaceOffRange RangeOf(int32_t choice, int32_t code) const override;
    void Confirm() override;
    void Cancel() override;

    int32_t mode = 2;

protected:
    bool LongPoses() const override;
    void DrawPreview() override;
};

class TRald_FaceOffForm2 : public FaceOffWindow {
public:
    TRald_FaceOffForm2();
    ~TRald_FaceOffForm2() override;
    static TRald_FaceOffForm2& OpenInstance();
    void Open(uint8_t carpet, uint8_t look);

    FaceOffRange RangeOf(int32_t choice, int32_t code) const override;
    void Confirm() override;
    void Cancel() override;
    // The keeper's figure for a look: 1..8 are 11..18, 9..16 are 138..145.
    static int32_t KeeperFigure(int32_t look);

    std::array<int32_t, 10> carpets{};

protected:
    bool SkipsFigures() const override { return false; }
    void DrawPreview() override;
};
