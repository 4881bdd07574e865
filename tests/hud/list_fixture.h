#pragma once
// The list window's bench: the account bench (manual clock, recording painter, window manager, transport
// over a fake link with the builder) plus the list window, the shared confirmation and input dialogs, the
// message window for notices, the item table, the player directory and the own character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../account/account_fixture.h"
#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/global.h"
#include "hud/zor_noteform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_man.h"

namespace listtest {

// A 566-byte item record with a name, a weight and a uses maximum.
inline std::string ItemRecord(uint16_t number, const std::string& name, uint8_t weight, uint8_t usesMax,
                              uint8_t storageClass = 0) {
    std::string r(ItemRecordSize, '\0');
    r[itemrec::Number] = static_cast<char>(number & 0xFF);
    r[itemrec::Number + 1] = static_cast<char>(number >> 8);
    r[itemrec::Name] = static_cast<char>(name.size());
    r.replace(itemrec::Name + 1, name.size(), name);
    r[itemrec::Weight] = static_cast<char>(weight);
    r[itemrec::UsesMax] = static_cast<char>(usesMax);
    r[itemrec::Class] = static_cast<char>(storageClass);
    return r;
}

class ListBench : public accounttest::AccountBench {
protected:
    ListBench() {
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*list), static_cast<Tzor_Form*>(&*ask),
                             static_cast<Tzor_Form*>(&*input)}) {
            manager->AddForm(f);
            f->SetVisible(false);
        }
        // Items 1001.. named in ASCII so lines read plainly.
        table->SetRecord(1, ItemRecord(HerbItem, "Herb", 1, 5));
        table->SetRecord(2, ItemRecord(PillItem, "Pill", 2, 0));
        table->SetRecord(3, ItemRecord(SwordItem, "Sword", 40, 9, 9));
        table->BuildIndex();
    }
    ~ListBench() override {
        TheListWindowHooks() = ListWindowHooks{};
        TheListFillSources() = ListFillSources{};
        TheListActionHooks() = ListActionHooks{};
        TheStorageLists() = StorageLists{};
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*list), static_cast<Tzor_Form*>(&*ask),
                             static_cast<Tzor_Form*>(&*input)})
            manager->RemoveForm(f);
    }

    static constexpr uint16_t HerbItem = 1001, PillItem = 1002, SwordItem = 1003;

    void AddPlayer(int32_t id, const std::string& name) {
        const int32_t at = players->AddPlayer(id);
        players->GetPlayer(at)->SetName(name);
    }
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (const auto& n : notes->notices) out.push_back(n.text);
        return out;
    }
    // A left or right press at the screen point, delivered as the window manager delivers it.
    void Click(int32_t x, int32_t y) { list->MouseDown(LeftButton, x, y); }
    void RightClick(int32_t x, int32_t y) { list->RightMouseDown(RightButton, x, y); }
    // The middle of a line (0-based) as the window lays it out now.
    UiPoint LineMiddle(int32_t index) const {
        const UiRect r = list->LineRect(index);
        return {r.left + 2, r.top + 4};
    }
    void ClickLine(int32_t index) {
        const UiPoint p = LineMiddle(index);
        Click(p.x, p.y);
    }
    void RightClickLine(int32_t index) {
        const UiPoint p = LineMiddle(index);
        RightClick(p.x, p.y);
    }

    Made<Tzor_ItemTable> table;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_Role> role;
    Made<Tzor_NoteForm> notes;
    Made<TDask_Form> list;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_TextInputForm> input;
};

}  // namespace listtest
