#pragma once
// The headquarters layout editor's windows: the toolbar TVosk_ZoneWorkForm (categories with their stock,
// finish, undo or saving a design, delete, move or loading a design, the blocked-cell view, close) and the
// building stock window TVosk_ZoneStoreForm.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "housing/hq_designs.h"
#include "housing/hq_editor.h"
#include "ui/zor_menu.h"

class TVosk_KDraw;
class TVosk_ListBox5;
class TVosk_ListBox6;
class Tzor_Button;
class TB_ChooseForm;

class TVosk_ZoneWorkForm : public Tzor_Form {
public:
    // Makes and registers the toolbar when absent (reading the designs file) and returns it.
    static TVosk_ZoneWorkForm& Open(TVosk_KDraw& draw);
    explicit TVosk_ZoneWorkForm(TVosk_KDraw& draw);
    ~TVosk_ZoneWorkForm() override;

    // Lays the toolbar out for the place: the outer grounds have no page buttons and save and load designs
    // where the other places undo and move.
    void LayOutForPlace();
    // The category list from the place's table: names padded to 12 and the stock (or the design balance).
    void RefreshList();
    // Sends the working layout (147/5) and leaves the editor.
    void Finish();
    // Leaves the editor without sending it (147/7); the layout shown before is restored.
    void Close();
    void Undo();
    void StartDelete();
    void StartMove();
    void ToggleOverlay();
    void SaveDesign();
    void LoadDesign();
    bool ChooserOpen() const;

    // The chooser's steps (public for the tests that drive them without a chooser window).
    void ChooseDesignSlot(int32_t slot, bool saving);
    void SaveChosenDesign(const std::string& enteredName);
    void LoadChosenDesign();
    void CancelDesign();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    HqLayoutEditor editor;
    HqDesignStore designs;
    TVosk_ListBox5* list = nullptr;
    Tzor_Button *finishButton = nullptr, *undoButton = nullptr, *deleteButton = nullptr, *moveButton = nullptr;
    Tzor_Button *overlayButton = nullptr, *closeButton = nullptr, *pageUp = nullptr, *pageDown = nullptr;
    int32_t pickState = 2;  // the list hands its chosen row over while this is below 2
    std::string chosenName;  // the slot name shown by the load chooser (display text)
    int32_t chosenNameLeft = 0;
    int32_t background = -1;

private:
    TVosk_KDraw& draw_;
    bool outer_ = false;
    void Leave();
};

struct HqStockEntry {
    int32_t kind = 0, total = 0, used = 0;
};

class TVosk_ZoneStoreForm : public Tzor_Form {
public:
    static constexpr size_t EntryLimit = 71;
    static TVosk_ZoneStoreForm& Open(TVosk_KDraw& draw);
    explicit TVosk_ZoneStoreForm(TVosk_KDraw& draw);
    ~TVosk_ZoneStoreForm() override;
    // Takes the first free entry; with all 71 taken the entry is dropped.
    void AddStockEntry(int32_t kind, int32_t total, int32_t used);
    // The list lines: name padded to 20, total and what is left padded to 14; unnamed kinds left out.
    void FillStockList();
    // The category name of a kind: the outer table's first kinds, then the courtyard's, then the hall's.
    std::string NameOfKind(int32_t kind) const;
    void Close();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::vector<HqStockEntry> entries;
    TVosk_ListBox6* list = nullptr;
    int32_t page = 0;
    int32_t background = -1;

private:
    TVosk_KDraw& draw_;
};
