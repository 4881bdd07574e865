// The shared text input dialogs: asks and answers of the plain dialog, its password editor,
// the suggestion dialog with its drop-down and place categories, the picker dialog, the digits editor,
// and the organisation commands' requests.
#include <gtest/gtest.h>

#include "account/account_fixture.h"
#include "account/friend_picker_file.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "support/captured_notices.h"
#include "support/font_writer.h"
#include "world/zor_directory.h"

namespace {

using accounttest::B;

// The fixture keeps one hidden dialog registered with the manager for the whole test. Asking shows
// it and answering hides it, so a test can put several questions to the same object and collect
// the answers in order.
class TextInput : public accounttest::AccountBench {
protected:
    TextInput() {
        input = &make<Tzor_TextInputForm>();
        input->SetVisible(false);
        manager->AddForm(input);
    }
    // The manager holds a pointer to the dialog, so the form is taken out before it is destroyed.
    // The sources are global and outlive the test, hence the reset to an empty set.
    ~TextInput() override {
        manager->RemoveForm(input);
        destroy<Tzor_TextInputForm>();
        TheTextInputSources() = TextInputSources{};
    }
    Tzor_TextInputForm* input = nullptr;
    std::vector<std::string> answers;
    // Joins the flag and the value into one string, so that comparing the whole vector checks the
    // number and order of the answers as well as their content.
    void Record(bool ok, const std::string& what) { answers.push_back((ok ? "ok " : "cancel ") + what); }
};

TEST_F(TextInput, AskNumberIsRightAlignedDigitsOnlyAndAnswersTheNumberOrMinusOne) {
    input->AskNumber("数量"_gbk, 0, [this](bool ok, int32_t n) { Record(ok, std::to_string(n)); });
    EXPECT_TRUE(input->visible);
    EXPECT_FALSE(input->passwordEditor->visible);
    EXPECT_EQ(manager->focus, input->editor);
    EXPECT_EQ(manager->modalWindow, input);
    EXPECT_EQ(input->editor->alignment, 2);
    EXPECT_EQ(input->editor->numericOnly, 1);
    // A maximum of 0 stands for no upper limit, which is why 123456789 passes unchanged further
    // down.
    EXPECT_EQ(input->editor->numericMax, 0);
    EXPECT_EQ(input->captionX, 18 + 4 * 16);
    EXPECT_EQ(input->captionY, 24);
    input->OK();  // empty: -1
    input->AskNumber("n", 0, [this](bool ok, int32_t n) { Record(ok, std::to_string(n)); });
    input->editor->SetText("123456789");
    input->OK();  // maximum 0: no clamp
    input->AskNumber("n", 0, [this](bool ok, int32_t n) { Record(ok, std::to_string(n)); });
    input->editor->SetText("77");
    input->Cancel();
    // An empty OK and a cancel both answer -1, and the typed 77 is dropped on cancel. A caller can
    // tell the two apart by the flag alone.
    EXPECT_EQ(answers, (std::vector<std::string>{"ok -1", "ok 123456789", "cancel -1"}));
    EXPECT_FALSE(manager->modal);
}

TEST_F(TextInput, ExactlyOneCallbackOfTheModeIsActiveAfterEachAsk) {
    std::vector<std::string> seen;
    input->AskTextTagged(42, "t", [&](bool ok, const std::string& t, int32_t tag) {
        seen.push_back("tagged " + t + " " + std::to_string(tag) + (ok ? " ok" : " cancel"));
    });
    // An ask has to empty the callback of the other mode. One left over from an earlier question
    // would otherwise be answered along with the new one.
    EXPECT_FALSE(input->textCallback);
    input->editor->SetText("hello");
    input->OK();
    input->AskText("t", [&](bool ok, const std::string& t) { seen.push_back("plain " + t + (ok ? " ok" : "")); });
    EXPECT_FALSE(input->taggedTextCallback);
    input->editor->SetText("world");
    input->OK();
    // Cancel never calls the tagged callback.
    input->AskTextTagged(5, "t", [&](bool, const std::string&, int32_t) { seen.push_back("tagged cancel"); });
    input->Cancel();
    // Three questions were asked but two answers are expected: the cancelled tagged one must leave
    // no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"tagged hello 42 ok", "plain world ok"}));
    // A tagged number ask clamps and carries its tag.
    int32_t got = 0, gotTag = 0;
    input->AskNumberTagged(9, "n", 10, 20, [&](bool, int32_t n, int32_t tag) {
        got = n;
        gotTag = tag;
    });
    EXPECT_EQ(input->editor->numericMin, 10);
    EXPECT_EQ(input->editor->numericMax, 20);
    EXPECT_EQ(input->editor->alignment, 0);
    input->editor->SetText("15");
    input->OK();
    // 15 lies within 10 to 20 and so comes back as typed, together with tag 9 that was given
    // before the prompt.
    EXPECT_EQ(got, 15);
    EXPECT_EQ(gotTag, 9);
}

TEST_F(TextInput, ThePasswordEditorAnswersMaskedAndKeepsNoCopy) {
    std::string answer;
    input->AskText("欲解散组织请输入密码"_gbk, [&](bool ok, const std::string& t) {
        if (ok) answer = t;
    });
    // Swaps the visible editor for the masked one after the question is up. From here OK takes its
    // answer from passwordEditor, and the callback stays the one given to AskText.
    input->UsePasswordEditor();
    EXPECT_FALSE(input->editor->visible);
    EXPECT_TRUE(input->passwordEditor->visible);
    EXPECT_EQ(input->passwordEditor->maxLength, 10);
    input->passwordEditor->SetText("hidden1");
    // Drops what was painted earlier, so the two checks below see this frame alone. The seven
    // letters of "hidden1" must appear as seven asterisks, drawn once.
    painter.Clear();
    Frame(0, 0);
    EXPECT_TRUE(painter.TextsOf("hidden1").empty());
    EXPECT_EQ(painter.TextsOf("*******").size(), 1u);
    uint16_t enter = 13;
    input->passwordEditor->KeyDown(enter, 0);  // Enter presses OK
    EXPECT_EQ(answer, "hidden1");
    // The callback has its copy by now, so the editor can be emptied without losing the answer.
    EXPECT_TRUE(input->passwordEditor->Text().empty());
    // Cancel and hiding wipe it too.
    input->AskText("p", nullptr);
    // The question before this has no callback, so the cancel below must also cope with an empty
    // one.
    input->UsePasswordEditor();
    input->passwordEditor->SetText("hidden2");
    input->Cancel();
    EXPECT_TRUE(input->passwordEditor->Text().empty());
    sender->SendDissolveOrganisation(answer);
    // The request is the two bytes 79 and 2 followed directly by the password, with neither a
    // length nor a terminator.
    EXPECT_EQ(Last(), B({79, 2}) + "hidden1");
}

TEST_F(TextInput, DissolvingAsksThePasswordMaskedAndSendsIt) {
    // No dialog is passed in: the command has to find the registered instance itself, which is the
    // one the fixture made.
    AskDissolveOrganisation();
    EXPECT_EQ(input->prompt, "欲解散组织请输入密码"_gbk);
    EXPECT_TRUE(input->passwordEditor->visible);
    EXPECT_FALSE(input->editor->visible);
    input->passwordEditor->SetText("orgpass");
    input->OK();
    EXPECT_EQ(Last(), B({79, 2}) + "orgpass");
    // Answering puts the plain editor back. Without that the next ordinary question would come up
    // masked.
    EXPECT_TRUE(input->editor->visible);
    EXPECT_FALSE(input->passwordEditor->visible);
    EXPECT_TRUE(input->passwordEditor->Text().empty());
}

TEST_F(TextInput, AnotherModalWindowCancelsTheQuestion) {
    input->AskText("t", [this](bool ok, const std::string& t) { Record(ok, t); });
    Tzor_Form* other = ShownWindow(0, 0, 10, 10);
    manager->SetModal(true, other);
    // The cancel answer arrives inside SetModal, before any queue has run, whereas the dialog is
    // checked for being hidden after ProcessQueues.
    EXPECT_EQ(answers, (std::vector<std::string>{"cancel "}));
    manager->ProcessQueues();
    EXPECT_FALSE(input->visible);
    manager->SetModal(false, nullptr);
}

class Suggestions : public accounttest::AccountBench {
protected:
    // The dialog frees itself once answered, so it is made with new and handed over as the global
    // instance instead of being held by the fixture.
    TDask_TextInputForm* Make(uint8_t source) {
        auto* d = new TDask_TextInputForm(source);
        adopt<TDask_TextInputForm>(d);
        manager->AddForm(d);
        return d;
    }
    // A dialog still found here was left unanswered by its test, as in the scrolling test. It
    // gives up the modal state and its registration before the delete. ProcessQueues then frees
    // whatever an answered dialog had queued.
    ~Suggestions() override {
        if (auto* d = find<TDask_TextInputForm>()) {
            manager->SetModal(false, nullptr);
            manager->RemoveForm(d);
            delete d;
        }
        manager->ProcessQueues();
        TheTextInputSources() = TextInputSources{};
    }
};

TEST_F(Suggestions, ClickingACategoryShowsItsNamesAndPutsTheFirstIntoTheEditor) {
    auto* d = Make(5);
    std::string answer;
    d->AskText("地点"_gbk, [&](bool ok, const std::string& t) { answer = ok ? t : "cancelled"; });
    EXPECT_EQ(d->suggestions.size(), 22u);  // category 0 at creation
    d->MouseDown(0, 370 + 3, 226 + 5);  // "门派"
    EXPECT_EQ(d->category, 1);
    EXPECT_EQ(d->suggestions.size(), 21u);
    EXPECT_EQ(d->editor->Text(), "少林"_gbk);
    EXPECT_EQ(d->dropDown->offset, 0);
    EXPECT_EQ(d->dropDown->count, 21);
    // Eight of the 21 names fit at once, and the rest are reached by scrolling.
    EXPECT_EQ(d->dropDown->rowsShown, 8);
    EXPECT_EQ(manager->activePopup, d->dropDown);
    EXPECT_EQ(d->dropDown->left, 300 + 51);
    EXPECT_EQ(d->dropDown->top, 170 + 153);
    // A row of the drop-down picks its name.
    manager->ProcessQueues();
    // The rows start 22 pixels below the top and are 20 high. The press at 22 + 40 + 3 = 65 gives
    // (65 - 22) / 20 = 2, the third row.
    d->dropDown->MouseDown(0, d->dropDown->left + 10, d->dropDown->top + 22 + 20 * 2 + 3);
    EXPECT_EQ(d->editor->Text(), "峨嵋"_gbk);
    d->OKClick();
    EXPECT_EQ(answer, "峨嵋"_gbk);
    // The global instance, the registration and the modal state are gone as soon as OKClick
    // returns, with no queue run in between.
    EXPECT_EQ(find<TDask_TextInputForm>(), nullptr);
    EXPECT_FALSE(manager->IsRegistered(d));
    EXPECT_FALSE(manager->modal);
}

TEST_F(Suggestions, TheDropDownScrollsOnlyWhenThereAreMoreThanEightRows) {
    // Set before Make, because the dialog reads its names while it is being built: the count is 20
    // with no question asked yet.
    TheTextInputSources().friendNames = [] {
        std::vector<std::string> names;
        for (int i = 0; i < 20; ++i) names.push_back("friend" + std::to_string(i));
        return names;
    };
    auto* d = Make(2);
    TDask_TextInputPop& pop = *d->dropDown;
    EXPECT_EQ(pop.count, 20);
    // Twenty steps overshoot on purpose. The offset has to stop at 20 names - 8 rows = 12.
    for (int i = 0; i < 20; ++i) pop.ScrollDown();
    EXPECT_EQ(pop.offset, 12);
    EXPECT_EQ(pop.thumb->top, TDask_TextInputPop::ThumbBottom);
    // Moves the thumb as a drag would. 74 pixels below its top position of 20 is half way, so the
    // offset becomes 6 of 12.
    pop.thumb->top = 20 + 74;
    pop.ThumbMoved();
    EXPECT_EQ(pop.offset, 6);
    for (int i = 0; i < 20; ++i) pop.ScrollUp();
    EXPECT_EQ(pop.offset, 0);
    // With five names the list shrinks to five rows and has nothing to scroll, so a further step
    // leaves the offset at 0 and the thumb at its top position.
    pop.SetItemCount(5);
    EXPECT_EQ(pop.rowsShown, 5);
    pop.ScrollDown();
    EXPECT_EQ(pop.offset, 0);
    EXPECT_EQ(pop.thumb->top, 20);
}

TEST_F(Suggestions, CancelAnswersEmptyAndFreesTheDialogWithItsDropDown) {
    auto* d = Make(0);
    // Both variables start with the opposite of the expected answer, so a callback that is not
    // called fails the test.
    bool ok = true;
    std::string text = "x";
    d->AskText("p", [&](bool o, const std::string& t) {
        ok = o;
        text = t;
    });
    d->cancelButton->MouseDown(0, 0, 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "");
    // The dialog and its drop-down wait in the queue instead of being deleted at once, because the
    // click is still running inside a button that belongs to the dialog.
    EXPECT_EQ(manager->FreeQueue().size(), 2u);
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_TextInputForm>(), nullptr);
}

class Picker : public accounttest::AccountBench {
protected:
    Picker() {
        dialog = &make<Tfyx_TextInputForm>();
        dialog->SetVisible(false);
        manager->AddForm(dialog);
    }
    // The organisation manager is destroyed here for each test, including those that did not make
    // one.
    ~Picker() override {
        manager->RemoveForm(dialog);
        destroy<Tfyx_TextInputForm>();
        destroy<Tzor_OrgManager>();
    }
    Tfyx_TextInputForm* dialog = nullptr;
};

TEST_F(Picker, OrganisationModeListsTheOrganisationsAndAPickFillsTheEditor) {
    auto& orgs = make<Tzor_OrgManager>();
    // The middle entry keeps an empty name and must be left out of the list, so three entries give
    // two lines.
    orgs.orgs.resize(3);
    orgs.orgs[0].name = "青龙会"_gbk;
    orgs.orgs[2].name = "白虎堂"_gbk;
    std::string answer;
    dialog->AskText("请输入欲合并组织的名称(可点选下拉按钮看组织清单)"_gbk, 2, [&](bool ok, const std::string& t) {
        if (ok) answer = t;
    });
    EXPECT_TRUE(dialog->pickerButton->visible);
    EXPECT_EQ(dialog->editor->left, 12);
    dialog->PickerClick();
    ASSERT_NE(dialog->picker, nullptr);
    EXPECT_EQ(dialog->picker->lines, (std::vector<std::string>{"青龙会"_gbk, "白虎堂"_gbk}));
    EXPECT_EQ(dialog->picker->left, 300 + 200);
    EXPECT_EQ(dialog->picker->top, 200 - 100);
    dialog->Pick("白虎堂"_gbk);
    EXPECT_EQ(dialog->pickerOpen, 0);
    dialog->OKClick();
    EXPECT_EQ(answer, "白虎堂"_gbk);
    // The pick is wiped with the answer, so it cannot leak into the next question.
    EXPECT_TRUE(dialog->pickedName.empty());
    sender->SendOrgMergeCommand(4, answer, 0);
    EXPECT_EQ(Last(), B({79, 4}) + "白虎堂"_gbk);
    // The merge command refuses the own organisation's name and sends another one.
    orgs.orgs[0].id = 12;
    CapturedNotices notices;
    // The send above has already queued a message, so the checks below compare with this count and
    // not with zero.
    const size_t sent = Queued().size();
    // 12 is the id just given to the first entry, which makes "青龙会" the own organisation. The
    // refusal therefore depends on looking up the name that belongs to the id.
    AskMergeOrganisation(12);
    dialog->editor->SetText("青龙会"_gbk);
    dialog->OKClick();
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"你耍我呀,自己的组织怎么合并?!"_gbk}));
    EXPECT_EQ(Queued().size(), sent);
    AskMergeOrganisation(12);
    dialog->editor->SetText("白虎堂"_gbk);
    dialog->OKClick();
    EXPECT_EQ(Queued().size(), sent + 1);
    TheTextInputSources() = TextInputSources{};
    // Mode 1: no picker, the editor further right.
    dialog->AskText("p", 1, nullptr);
    EXPECT_FALSE(dialog->pickerButton->visible);
    EXPECT_EQ(dialog->editor->left, 20);
    dialog->CancelClick();
}

TEST_F(Picker, FriendModeListsTheFriendFileWithTheOnlineMark) {
    fixtures::TempDataRoot root;
    Made<Tzor_PlayerManager> players;
    players->GetPlayer(players->AddPlayer(4000))->SetName("online");
    players->GetPlayer(players->AddPlayer(300))->SetName("keeper");  // ids up to 300 are not listed
    TheTextInputSources().ownCharacterId = [] { return 5000; };
    // Builds one record of fixed size filled with zeros: the length in byte 3, the name from byte
    // 4. Since the length is passed separately, a record can carry one the reader must refuse. The
    // replace swaps equal numbers of bytes, so the record size does not change.
    auto record = [](const std::string& name, uint8_t length) {
        std::string r(FriendRecordBytes, '\0');
        r[3] = static_cast<char>(length);
        r.replace(4, name.size(), name);
        return r;
    };
    // Four records counted, a fifth cut short: the record of length 17 names nobody.
    root.Write("prlfile\\xan00000005000.frd", B({4, 0}) + record("online", 6) + record("away", 4) +
                                                   record("keeper", 6) + record(std::string(17, 'x'), 17) +
                                                   record("cut", 3).substr(0, 20));
    dialog->AskText("p", 0, nullptr);
    dialog->PickerClick();
    ASSERT_NE(dialog->picker, nullptr);
    // Of the counted records "keeper" drops out because the player of that name has id 300, and
    // the 17-byte name because of its length. "cut" lies beyond the count of 4.
    EXPECT_EQ(dialog->picker->lines, (std::vector<std::string>{"online", "away"}));
    // The second column runs parallel to the names. "online" gets its mark because a player of
    // that name is present; "away" has none and gets an empty string.
    EXPECT_EQ(dialog->picker->secondColumn, (std::vector<std::string>{"[上线中]"_gbk, ""}));
    dialog->CancelClick();

    // Without the .frd file the older text file lists one friend a line.
    std::filesystem::remove(root.Write("prlfile\\xan00000005000.frd", ""));
    // Covers trimming, blank lines, both kinds of line end, a name of 17 bytes that is skipped,
    // and a last line without a line break that still counts.
    root.Write("prlfile\\xan00000005000.txt", "  away \r\n\r\n   \n" + std::string(17, 'y') + "\nonline");
    dialog->AskText("p", 0, nullptr);
    dialog->PickerClick();
    EXPECT_EQ(dialog->picker->lines, (std::vector<std::string>{"away", "online"}));
    dialog->CancelClick();
    TheTextInputSources() = TextInputSources{};
}

// The friend picker is the list pop-up on "add007" with 16 rows: friends past the sixteenth are reached
// by scrolling, a press on a row writes the editor and hides the list, and a new question starts the
// list from the top.
TEST_F(Picker, FriendsPastTheSixteenthRowAreReachedByScrolling) {
    fixtures::TempDataRoot root;
    TheTextInputSources().ownCharacterId = [] { return 5000; };
    std::string lines;
    for (int i = 1; i <= 20; ++i) lines += "f" + std::to_string(i) + "\n";
    root.Write("prlfile\\xan00000005000.txt", lines);
    dialog->AskText("p", 0, nullptr);
    dialog->PickerClick();
    // The reference is used again after the dialog was cancelled and asked anew, so the picker has
    // to be the same object across questions.
    Tfyx_AirLightList& picker = *dialog->picker;
    ASSERT_EQ(picker.lines.size(), 20u);
    EXPECT_EQ(picker.rowsShown, 16);
    EXPECT_EQ(picker.mode, Tfyx_AirLightList::FriendPicker);
    EXPECT_EQ(picker.width, 254);
    picker.downButton->MouseDown(0, 0, 0);
    for (int i = 0; i < 10; ++i) picker.ScrollDown();
    EXPECT_EQ(picker.firstShown, 4);  // 20 lines, 16 rows
    EXPECT_EQ(picker.thumb->top, 266);
    const int32_t lastRowTop = picker.top + 15 + 17 * 15;
    picker.MouseDown(0, picker.left + 20, lastRowTop + 4);
    EXPECT_EQ(dialog->editor->Text(), "f20");
    EXPECT_EQ(dialog->pickerOpen, 0);
    picker.MouseDown(0, picker.left + 20, lastRowTop + 17 + 4);  // below the last row: nothing
    EXPECT_EQ(picker.selected, 19);
    dialog->CancelClick();
    dialog->AskText("p", 0, nullptr);
    EXPECT_EQ(picker.firstShown, 0);
    dialog->CancelClick();
    TheTextInputSources() = TextInputSources{};
}

TEST(DaskEditor, KeepsOnlyDigitsAndItsValue) {
    uitest::RecordingPainter painter;
    TDask_Editor e;
    // Letters and the space are dropped one by one as they arrive, leaving "123". The cast keeps
    // the character code from being negative.
    for (char c : std::string("1a2 3")) e.InsertChar(static_cast<uint8_t>(c));
    EXPECT_EQ(e.Text(), "123");
    EXPECT_EQ(e.value, 123);
    uint16_t back = 8;
    e.KeyDown(back, 0);
    EXPECT_EQ(e.value, 12);
    e.Clear();
    uint16_t end = 35;
    // A key pressed in an empty editor must read the text as 0 and not keep the earlier 12.
    e.KeyDown(end, 0);
    EXPECT_EQ(e.value, 0);
    // The sea-supply window's field check when another field was current.
    int32_t current = 4;
    std::vector<int32_t> checked;
    // The hook returns a pointer, so the editor can both read the current field and write its own
    // id there. The first press finds 4, has it checked and stores 7. The second finds its own id
    // and checks nothing.
    TDask_Editor::seaSupplyCurrentField = [&] { return &current; };
    TDask_Editor::seaSupplyCheckField = [&](int32_t f) { checked.push_back(f); };
    e.id = 7;
    e.MouseDown(0, 0, 0);
    e.MouseDown(0, 0, 0);
    EXPECT_EQ(current, 7);
    EXPECT_EQ(checked, (std::vector<int32_t>{4}));
    // The hooks are static and refer to locals of this test, so they must be emptied before those
    // go out of scope.
    TDask_Editor::seaSupplyCurrentField = nullptr;
    TDask_Editor::seaSupplyCheckField = nullptr;
}

}  // namespace
