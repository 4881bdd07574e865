#pragma once
// The furniture stock window: of every furniture kind the house holds, the total and what is not placed,
// a page of ten at a time. The server sends the entries (187/4); the window only shows them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

struct KCategoryRow;
class TVosk_ListBox6;

struct HomeStockEntry {
    int32_t kind = 0;  // 0 free
    int32_t total = 0, used = 0;
};

class TRALD_HomeStoreForm : public Tzor_Form {
public:
    static constexpr int32_t Left = 67, Top = 68, Width = 590, Height = 340, Entries = 77;

    TRALD_HomeStoreForm();
    ~TRALD_HomeStoreForm() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    void ClearEntries();
    // Into the first free entry (total = count, used = 0); dropped when all 77 are taken.
    void AddStockEntry(int32_t kind, int32_t count);
    // One line for each entry whose kind is the first kind of a house category: the category's name
    // padded to 20 bytes, the total to 14 and what is left to 14.
    void FillStockList(const std::vector<KCategoryRow>& categories);
    void PageUp();
    void PageDown();
    void Close();

    std::array<HomeStockEntry, Entries> entries{};
    int32_t page = 0;
    TVosk_ListBox6* stockList = nullptr;

private:
    int32_t background_ = -1;
};
