#pragma once
// The sect help pages: a tree of pages read from dat\Simulate.dat, each with a text, up to five numbered
// items that lead to another page or end the tour, and an example shown in a pop-up. Ending the tour
// shows the chosen item's text in a message box whose OK carries on with the command that asked for help.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"
#include "ui/zor_popform.h"

class Tzor_Button;

struct SimulateRecord {
    static constexpr size_t Bytes = 1799;
    std::string page;
    std::array<std::string, 5> items;
    std::array<uint8_t, 5> links{};
    std::string example;
};
// The records of the file: a signed count, then 1799-byte records. A negative count reads none; a count
// beyond the bytes reads the whole records there are.
std::vector<SimulateRecord> ReadSimulateRecords(std::string_view file);

struct SimulateLayout {
    std::array<bool, 5> shown{};
    std::array<uint16_t, 5> tops{};
    std::array<uint8_t, 5> lines{};
};
// Item 1 at 30 + 20 * (ceil(P / 54) + 1); each shown item takes ceil(length / 54) lines; an item after
// an empty one starts below the last shown item.
SimulateLayout LayOutSimulatePage(const SimulateRecord& record);

struct SimulateExample {
    std::array<std::string, 4> fields;
    std::array<uint8_t, 4> tops{};
};
// Fields 1..3 end at the next "@", field 4 is the rest (all of it when no "@" is left); each value after
// its 6-byte label takes ceil((length - 6) / 22) lines of 20 pixels from top 15.
SimulateExample ParseSimulateExample(std::string_view text);

// The tour through the pages: the current record and the history of the forward steps.
class SimulateTour {
public:
    explicit SimulateTour(std::vector<SimulateRecord> records) : records_(std::move(records)) {}
    bool Empty() const { return records_.empty(); }
    const SimulateRecord& Current() const { return records_[static_cast<size_t>(current_)]; }
    int32_t CurrentIndex() const { return current_; }
    const std::vector<int32_t>& History() const { return history_; }
    // Item i (1..5) chosen: a link 2..255 to an existing record goes there; a leaf (link 0) gives its
    // text; link 1 and a link past the last record do nothing.
    std::optional<std::string> Choose(int32_t item);
    void Back();

private:
    std::vector<SimulateRecord> records_;
    int32_t current_ = 0;
    std::vector<int32_t> history_{0};
};

class TDask_SimulatePop : public Tzor_PopForm {
public:
    TDask_SimulatePop();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t, int32_t, int32_t) override {}
};

class TDask_Simulate : public Tzor_Form {
public:
    TDask_Simulate();
    ~TDask_Simulate() override;
    // The command panel's road for help topic 1, 2 or 3: a missing or empty help file gives a notice and
    // no window.
    static void OpenTopic(int32_t topic);
    // The same window without recording a topic: the guide window's road, whose message box carries on
    // with whatever topic the command panel recorded last.
    static void OpenPages();
    // Reads the file and lays out record 0; false (with the notice) when the file holds no record.
    bool Open();
    void LayOutPage();
    void Close();
    // The item (1..5) under a point relative to the window, 0 none.
    int32_t ItemAt(int32_t x, int32_t y) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void DrawTraineeNote();

    int32_t buttonPicture = -1;
    SimulateTour tour{{}};
    SimulateLayout layout;
    TDask_SimulatePop* pop = nullptr;
    SimulateExample example;
};

class TDask_MessageForm : public Tzor_Form {
public:
    TDask_MessageForm();
    ~TDask_MessageForm() override;
    void ShowText(const std::string& text);
    // Closes the box and carries on with the help topic recorded last.
    void Close();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    std::string text;
};

// The help topic the command panel recorded last (1 apprentice, 2 master, 3 the sect window).
int32_t& SimulateHelpTopic();
void ContinueAfterHelp();
