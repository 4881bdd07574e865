/*
 * Runs the agreement page as a modal loop: ShowModal hands queued events to HandleInput, redraws
 * the whole page and repeats until a click, a key or closing the window sets modalResult.
 * LoadAgreement fills memoLines beforehand, and topLine picks the first line drawn. HandleInput
 * and Draw each work out the button position from the same constants, so the two must change
 * together or clicks miss the drawn buttons.
 */
#include "shell/contract.h"

#include <algorithm>
#include <memory>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "base/texthelpers.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "shell/startup_files.h"

// One value shared by all windows; unless it is set before ShowModal, a headless run counts as a
// refusal.
TForm2::ModalResult TForm2::HeadlessAnswer = TForm2::ModalResult::Cancel;

namespace {
constexpr uint16_t PageColour = 0xFFFF;
constexpr uint16_t PanelColour = 0xC618;
constexpr uint16_t ButtonColour = 0x8410;
constexpr uint16_t TextColour = 0x0001;  // near black: 0 is the colour key

// Clips to the picture before writing. A rectangle wholly off the left edge gives x1 < x0 (x =
// -50, w = 20: x0 = 0, x1 = -30), and the std::max in the fill turns that into an empty range
// instead of a reversed one.
void FillRect(Tzor_PlainPic& pic, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c) {
    const int32_t x0 = std::max(0, x), y0 = std::max(0, y);
    const int32_t x1 = std::min(pic.Width, x + w), y1 = std::min(pic.Height, y + h);
    for (int32_t r = y0; r < y1; ++r) std::fill(pic.Row(r) + x0, pic.Row(r) + std::max(x0, x1), c);
}
}  // namespace

TForm2::TForm2() {
    button1Caption = "同意"_gbk;
    button2Caption = "不同意"_gbk;
    PlaceButtons();
}

void TForm2::PlaceButtons() {
    // Multiplied before dividing, so little is lost to integer division: width 800 gives 270 and
    // 464. The results are stored, so a changed width needs another call.
    button1Left = width * 27 / 80;
    button2Left = width * 29 / 50;
}

bool TForm2::LoadAgreement(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes)) throw InOutError("cannot read " + file.string());
    const uint8_t key = TheSharedKeys().agreementKey;
    for (std::string_view line : SplitTextLines(bytes)) memoLines.push_back(UnscrambleAgreementLine(line, key));
    // A final line end does not start another line.
    if (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r') && !memoLines.empty() &&
        memoLines.back().empty())
        memoLines.pop_back();
    return true;
}

void TForm2::HandleInput(const platform::InputEvent& e) {
    using Kind = platform::InputEvent::Kind;
    // The last top line that still fills the page, or 0 when the text fits. At height 600
    // VisibleLines is (600 - 89 - 8) / 18 = 27, so 100 lines stop at 73.
    const int32_t maxTop = std::max<int32_t>(0, int32_t(memoLines.size()) - VisibleLines());
    const int32_t panelTop = height - PanelHeight;
    const int32_t buttonTop = panelTop + (PanelHeight - ButtonHeight) / 2;
    auto inside = [&](int32_t left) {
        return e.x >= left && e.x < left + ButtonWidth && e.y >= buttonTop && e.y < buttonTop + ButtonHeight;
    };
    switch (e.kind) {
        case Kind::Quit: Button2Click(); break;
        case Kind::MouseUp:
            if (e.button != platform::MouseButton::Left) break;
            if (inside(button1Left)) Button1Click();
            else if (inside(button2Left)) Button2Click();
            break;
        case Kind::KeyDown:
            if (e.key == platform::VkEscape) Button2Click();
            else if (e.key == platform::VkDown) topLine = std::min(maxTop, topLine + 1);
            else if (e.key == platform::VkUp) topLine = std::max(0, topLine - 1);
            else if (e.key == platform::VkNext) topLine = std::min(maxTop, topLine + VisibleLines());
            else if (e.key == platform::VkPrior) topLine = std::max(0, topLine - VisibleLines());
            break;
        default: break;
    }
}

void TForm2::Draw(Tzor_PlainPic& target) const {
    FillRect(target, 0, 0, width, height, PageColour);
    const int32_t panelTop = height - PanelHeight;
    FillRect(target, 0, panelTop, width, PanelHeight, PanelColour);
    const int32_t buttonTop = panelTop + (PanelHeight - ButtonHeight) / 2;
    FillRect(target, button1Left, buttonTop, ButtonWidth, ButtonHeight, ButtonColour);
    FillRect(target, button2Left, buttonTop, ButtonWidth, ButtonHeight, ButtonColour);
    Tzor_Chinese* text = find<Tzor_Chinese>();
    if (!text) return;
    try {
        // At height 600 the panel starts at 511 and 28 rows fit, one more than VisibleLines
        // counts, so a page step repeats one row.
        int32_t y = 4;
        for (size_t i = size_t(topLine); i < memoLines.size() && y + LineHeight <= panelTop; ++i, y += LineHeight)
            text->DrawTextToPic(6, y, 0, TextColour, 0, width - 12, LineHeight, memoLines[i], target, true);
        text->DrawTextToPic(button1Left + 29, buttonTop + 6, 0, 0xFFFF, 0, ButtonWidth, 16, button1Caption, target, true);
        text->DrawTextToPic(button2Left + 21, buttonTop + 6, 0, 0xFFFF, 0, ButtonWidth, 16, button2Caption, target, true);
    } catch (const ClientError&) {
        // Without glyphs the page still shows its buttons.
    }
}

TForm2::ModalResult TForm2::ShowModal(platform::Display& display) {
    // Without this reset the result of an earlier run would end the loop before the first frame.
    modalResult = ModalResult::None;
    if (display.Headless()) {
        modalResult = HeadlessAnswer;
        return modalResult;
    }
    display.SetTitle(caption);
    Tzor_PlainPic page(width, height);
    while (modalResult == ModalResult::None) {
        platform::InputEvent e;
        while (modalResult == ModalResult::None && display.PollEvent(e)) HandleInput(e);
        Draw(page);
        display.Present(page.Pixels, page.Pitch, page.Width, page.Height);
        platform::SleepMs(20);
    }
    return modalResult;
}
