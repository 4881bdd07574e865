#pragma once
// The quiz contest's three windows: the contest question (filled by the event messages from the event
// lobby's quiz board), the score query opened from the command panel, and the points exchange it leads
// to. Their requests are "1"-class messages: the type byte 0x31, a sub-code and its fields.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;

// One prize of the points exchange: its cost in points and up to six items (0 = empty).
struct QuizPrize {
    uint16_t cost;
    std::array<uint16_t, 6> items;
};
inline constexpr int32_t QuizPrizeCount = 15;

class Trald_StitchQA : public Tzor_Form {
public:
    static constexpr uint8_t NoRow = 10;

    Trald_StitchQA();
    ~Trald_StitchQA() override;
    // Made and registered when absent, then shown (each question and the end summary show it).
    static Trald_StitchQA& ShowQuestion();

    void AnswerClick();
    void NotOverClick();
    void QuitClick();
    void Close();
    void HoldFocus();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* answerButton = nullptr;
    Tzor_Button* notOverButton = nullptr;
    Tzor_Button* closeButton = nullptr;
    uint8_t selectedRow = NoRow;  // kept from one question to the next
    int32_t markerOn = -1, markerOff = -1;
    bool pointerOnClose = false;  // the pointer lay on the give-up warning's area at the last frame
};

class Trald_Inquire_QA : public Tzor_Form {
public:
    // Asks the server for the score at once.
    Trald_Inquire_QA();
    ~Trald_Inquire_QA() override;
    // Command 8021: made, registered and focused when absent.
    static void Open();
    void Close();
    void HoldFocus();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* closeButton = nullptr;
    uint8_t mode = 0;  // 0 menu, 1 score shown
};

class Trald_QA_Exchange : public Tzor_Form {
public:
    Trald_QA_Exchange();
    ~Trald_QA_Exchange() override;
    void SetPoints(int32_t answered, int32_t aPoints);
    void ExchangeClick();
    void Close();
    void ShowPrizeItem(int32_t line);
    // Non-empty and only the digits 0..9.
    static bool IsDigits(const std::string& text);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* closeButton = nullptr;
    Tzor_Button* exchangeButton = nullptr;
    Tzor_Editor* countEditor = nullptr;
    int32_t answeredCount = 0;
    int32_t points = 0;
    int32_t total = 0;
    uint8_t selectedPrize = 0;
    uint16_t count = 0;
    int32_t background = -1, prizeMark = -1, selectedMark = -1, plusPic = -1, minusPic = -1, labelPic = -1;
};
