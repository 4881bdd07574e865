#pragma once
// TForm2, the user agreement window: a read-only text that scrolls and the two buttons "同意" and
// "不同意", drawn as a page of the main view and run modally until a button (or a close) ends it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class Display;
struct InputEvent;
}  // namespace platform
class Tzor_PlainPic;

class TForm2 {
public:
    enum class ModalResult { None, Ok, Cancel };
    static constexpr int32_t PanelHeight = 89;
    static constexpr int32_t LineHeight = 18;

    TForm2();

    std::string caption = "XanOnLine Contract";
    std::string button1Caption;  // GBK
    std::string button2Caption;
    int32_t width = 800, height = 600;
    int32_t button1Left = 0, button2Left = 0;
    static constexpr int32_t ButtonWidth = 90, ButtonHeight = 28;
    std::vector<std::string> memoLines;  // GBK, display form
    int32_t topLine = 0;
    ModalResult modalResult = ModalResult::None;

    // Appends the unscrambled lines of the file to the memo; a missing file changes nothing. Both
    // return true; a file that exists but cannot be read raises InOutError.
    bool LoadAgreement(const std::filesystem::path& file);
    void Button1Click() { modalResult = ModalResult::Ok; }
    void Button2Click() { modalResult = ModalResult::Cancel; }
    // Places the buttons at 27/80 and 29/50 of the panel's width, as the opener does.
    void PlaceButtons();
    // One event: buttons, wheel-free scrolling by keys (Up, Down, PageUp, PageDown), Escape and closing
    // the window answer Cancel.
    void HandleInput(const platform::InputEvent& event);
    int32_t VisibleLines() const { return (height - PanelHeight - 8) / LineHeight; }
    // The page: the memo's visible lines, the panel and its two buttons.
    void Draw(Tzor_PlainPic& target) const;
    // Shows the page until a result comes. A headless view has nobody to press a button: it answers
    // HeadlessAnswer at once.
    ModalResult ShowModal(platform::Display& display);
    static ModalResult HeadlessAnswer;
};
