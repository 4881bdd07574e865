#pragma once
// What the two character panels (the merchant's and everyone else's) have in common: the frame with its
// page arrows and close button, the name under the portrait, and the labels of the identity and vitals
// page and of the condition and attributes at the top of the next page. Each label joins the group of
// its page, so that turning a page shows and hides the page's labels together.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "artwin/char_portrait.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_CloseButton;
class Tzor_FixedLabel;

class InfoPanelForm : public Tzor_Form {
public:
    static constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF;

    virtual void PrevPage() = 0;
    virtual void NextPage() = 0;
    void OnCloseClick();
    void Update(Tzor_MenuHandler& manager) override;

    CharPortrait portrait;
    Tzor_Button* prevButton = nullptr;
    Tzor_Button* nextButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    Tzor_FixedLabel* nameLabel = nullptr;

    // Every label of a page, captions and values, shown and hidden together.
    std::vector<std::vector<Tzor_FixedLabel*>> groups;

    // Page 0.
    Tzor_FixedLabel *sex = nullptr, *birthday = nullptr, *nickname = nullptr;
    std::array<Tzor_FixedLabel*, 5> vitals{};  // essence, breath, spirit, inner force, load
    // Page 1.
    Tzor_FixedLabel *satiety = nullptr, *water = nullptr, *money = nullptr, *fame = nullptr;
    std::array<Tzor_FixedLabel*, 7> baseAttributes{};  // codes 30..36

protected:
    // The frame and its buttons; the labels come with BuildSharedLabels, once the panel's own buttons
    // are made.
    explicit InfoPanelForm(int32_t pages);

    Tzor_FixedLabel* Label(int32_t group, int32_t x, int32_t y, int32_t w, uint16_t colour, const std::string& text,
                           uint8_t align = 0);
    Tzor_FixedLabel* Caption(int32_t group, int32_t x, int32_t y, int32_t w, const std::string& text);
    Tzor_FixedLabel* Value(int32_t group, int32_t x, int32_t y, int32_t w, uint8_t align = 0);
    // The name, page 0, and page 1 down to the fame; each panel goes on from there.
    void BuildSharedLabels();
};
