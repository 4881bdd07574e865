#pragma once
// The kit's chooser: a small modal window to pick one entry of a drop-down choice and confirm or cancel.
// Record mode adds five fixed groups and a name field (headquarters layouts). One instance at a time: a
// button answers, then the window ends its modal state and queues its own freeing, so each use starts
// from a fresh window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class TB_ComboBox;
class Tzor_Button;
class Tzor_Editor;
class Tzor_Label;

class TB_ChooseForm : public Tzor_Form {
public:
    using ResultEvent = std::function<void(uint8_t confirmed, int32_t choice)>;

    // Makes and registers the instance when there is none; returns it.
    static TB_ChooseForm& Open();
    // Ends the modal state, queues the instance for freeing and clears the global; safe from the
    // window's own handlers.
    static void CloseInstance();

    TB_ChooseForm();
    ~TB_ChooseForm() override;

    void ShowChoice(std::string_view title, ResultEvent onResult);
    void AddChoice(std::string text);
    void SetupRecordMode(uint8_t mode, std::function<void(int32_t choice)> onChoice);
    void Confirm() { Answer(1); }
    void Cancel() { Answer(0); }

    void Draw() override;

    TB_ComboBox* ChoiceBox = nullptr;
    Tzor_Label* TitleLabel = nullptr;
    Tzor_Button* OkButton = nullptr;
    Tzor_Button* CancelButton = nullptr;
    ResultEvent OnResult;
    int32_t ResultIndex = -1;
    std::function<void(int32_t choice)> OnChoice;
    Tzor_Label* NameBox = nullptr;
    Tzor_Editor* NameEditor = nullptr;
    Tzor_Label* NameCaption = nullptr;

private:
    void Answer(uint8_t confirmed);
    void RecordChosen();
};
