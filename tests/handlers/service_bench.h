/*
 * Sets up a world in which a handler test can pass in a message body and read back what came of
 * it: the packets queued for sending, the notices shown and the prompts of the two shared forms.
 * SetUp lays the extra item records over the item bench, registers both forms with a menu handler,
 * hides them and starts the notice capture. TakeSent empties the outgoing queue, so each call
 * returns what was sent since the last one, and SetUp ends with it to drop its own traffic.
 * Derived fixtures must call both SetUp and TearDown of this one.
 */
#pragma once
// A bench for the shop, bank, auction and result-notice messages: the item bench with the goods these
// services trade in, the notices captured as UTF-8, the shared dialogs, and helpers to build bodies.
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/hook.h"
#include "items_fixture.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace svcbench {

constexpr uint16_t Sword = 11001;    // page 1, uses up to 100
constexpr uint16_t Herb = 45001;     // page 3
constexpr uint16_t Ticket = 40322;   // page 3: the lottery ticket
constexpr uint16_t Materials = 58099;  // page 3: the material bag
constexpr uint16_t BeltBag = 40943;  // page 3

struct ServiceBench : itemstest::ItemBench {
    uitest::RecordingPainter painter;
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    std::unique_ptr<Made<Tzor_TextInputForm>> input;
    std::unique_ptr<Made<Tzor_OKCancelForm>> ask;
    std::unique_ptr<CapturedNotices> notes;

    void SetUp() override {
        ItemBench::SetUp();
        // Rows 40 to 44 take the five extra records in list order, so Ticket lands in row 40 and
        // 10001 in row 44.
        int32_t row = 40;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{
                 {Ticket, 30}, {Materials, 38}, {BeltBag, 30}, {9000, 30}, {10001, 30}})
            (*items)->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), kind, 100, 1)));
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        input = std::make_unique<Made<Tzor_TextInputForm>>();
        ask = std::make_unique<Made<Tzor_OKCancelForm>>();
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&**input), static_cast<Tzor_Form*>(&**ask)}) {
            (*manager)->AddForm(f);
            // Hidden from the start, so a form found visible later was opened by the code under
            // test.
            f->SetVisible(false);
        }
        notes = std::make_unique<CapturedNotices>(CapturedNotices::Keep::Utf8);
        TakeSent();
    }
    void TearDown() override {
        // Taken down in reverse order of creation: the forms go before the manager they were added
        // to.
        notes.reset();
        ask.reset();
        input.reset();
        manager.reset();
        HookSlot::ResetAll();
        ItemBench::TearDown();
    }

    Tzor_OKCancelForm& Ask() { return the<Tzor_OKCancelForm>(); }
    Tzor_TextInputForm& Input() { return the<Tzor_TextInputForm>(); }
    std::vector<std::string> TakeSent() { return Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(); }
    void Fill(uint16_t item, int32_t n, uint8_t state = 0, uint16_t value = 0, uint8_t uses = 100) {
        for (int32_t k = 0; k < n; ++k) role().AddItem(item, value, state, uses);
    }
    void NamePlayer(int32_t id, const std::string& name) {
        auto& players = the<Tzor_PlayerManager>();
        // AddPlayer's result, not the id itself, is what GetPlayer is given.
        players.GetPlayer(players.AddPlayer(id))->name = name;
    }
    // Each notice is followed by a bar, so two notices a and b read "a|b|" and none gives an empty
    // string.
    std::string NoticesText() const {
        std::string all;
        for (const std::string& t : notes->texts) all += t + "|";
        return all;
    }
};

inline std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
inline std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }

}  // namespace svcbench
