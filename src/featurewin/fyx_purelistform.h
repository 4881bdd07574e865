#pragma once
// The jailer's prisoner list: who sits in the jail and until when. The NPC service that opens it sets
// the list mode (0 rescue, 2 view, 3 the escape check) and the jail it asked for; in the rescue list a
// press on a name asks whether to pay 100,000 for the prisoner's release. Made once, hidden when closed.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class Tzor_ScrollButton;

struct PrisonEntry {
    int32_t id = 0;
    std::string name;  // GBK, at most 16 bytes
    int32_t timeValue = 0;  // the release time in ke
};

class Tfyx_PureListForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 260, Height = 300;

    Tfyx_PureListForm();
    ~Tfyx_PureListForm() override;
    // Fills the name and release-time columns from the entries, keeps the first row and the selection
    // inside the list, and shows it modally in the mode.
    void ShowList(uint8_t aMode);
    // The close button hides it (queued), ending its modal state.
    void Close();

    void ScrollUp();
    void ScrollDown();
    void PlaceThumb();
    void ThumbMoved();
    // The row under a screen point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    // The rescue question's answer for the prisoner it named.
    void RescueAnswer(bool ok, int32_t prisonerId, const std::string& name);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::string title;  // GBK
    std::vector<PrisonEntry> entries;
    std::vector<std::string> nameColumn, timeColumn;
    uint8_t mode = 0;
    int32_t prisonNumber = 0;  // the jail map of the list shown
    std::string chosenName;  // GBK: the prisoner of the last rescue request
    int32_t scrollOffset = 0;
    int32_t visibleRows = 0;
    int32_t selected = -1;
    // The own character's id, for the view list's highlight (0: none).
    int32_t ownId = 0;
    Tzor_ScrollButton* thumb = nullptr;
    int32_t background = -1, track = -1;
};
