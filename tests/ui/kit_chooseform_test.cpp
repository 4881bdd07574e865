// The kit's chooser: the title's place, answers by text match, record mode, and freeing through the
// window manager's queue.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "text/gbbig5.h"
#include "ui/kit_chooseform.h"
#include "ui/kit_image.h"
#include "ui/kit_selectform.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"

namespace {

// Opens the chooser, answers it and checks both the report and what stays registered with the
// window manager. Open returns the one existing form if there is one, ShowChoice sets the title
// and the answer callback, and choices are added after that. Confirm closes the form, which drops
// out of the lookup at once but is freed only when the manager processes its queues.
class KitChooser : public uitest::UiBench {
protected:
    void TearDown() override {
        if (find<TB_ChooseForm>()) TB_ChooseForm::CloseInstance();
        // Closing only queues the form, so this pass must run before the bench is torn down.
        manager->ProcessQueues();
        UiBench::TearDown();
    }
};

TEST_F(KitChooser, AnswersWithTheIndexOfTheTypedTextAndFreesItselfThroughTheQueue) {
    const int32_t before = manager->WindowCount();
    TB_ChooseForm& form = TB_ChooseForm::Open();
    EXPECT_EQ(&TB_ChooseForm::Open(), &form);
    std::vector<std::pair<int, int>> results;
    form.ShowChoice("奖品选择"_gbk, [&](uint8_t ok, int32_t i) { results.emplace_back(ok, i); });
    // The title is four GBK characters, 8 bytes, so 96 is 12 pixels a byte.
    EXPECT_EQ(form.TitleLabel->width, 96);
    EXPECT_EQ(form.TitleLabel->left, 79);
    EXPECT_EQ(manager->modalWindow, &form);
    form.AddChoice("one");
    form.AddChoice("two");
    // The answer is found by text: "two" equals the second choice, so the report is 1 with index
    // 1.
    form.ChoiceBox->SetText("two");
    form.Confirm();
    EXPECT_EQ(find<TB_ChooseForm>(), nullptr);
    EXPECT_FALSE(manager->modal);
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, 1}}));
    // Still registered until the queue pass frees it with its list.
    manager->ProcessQueues();
    EXPECT_EQ(manager->WindowCount(), before);

    TB_ChooseForm& next = TB_ChooseForm::Open();
    next.ShowChoice("", [&](uint8_t ok, int32_t i) { results.emplace_back(ok, i); });
    next.ChoiceBox->SetText("three");
    next.Cancel();
    EXPECT_EQ(results.back(), (std::pair<int, int>{0, -1}));
}

TEST_F(KitChooser, RecordModeStartsOnTheFirstGroup) {
    TB_ChooseForm& form = TB_ChooseForm::Open();
    form.ShowChoice("x", nullptr);
    std::vector<int> chosen;
    form.SetupRecordMode(1, [&](int32_t i) { chosen.push_back(i); });
    // The first group is reported during the setup itself, before any input.
    EXPECT_EQ(chosen, std::vector<int>{0});
    EXPECT_EQ(form.ChoiceBox->List->Count(), 5);
    EXPECT_EQ(form.ChoiceBox->List->Items.at(0), GbToBig5("第1組"_gbk));
    // The list holds Big5 bytes and the box converts them back to GBK. The round trip turns 組 into
    // its simplified form, so the original literal would not match.
    EXPECT_EQ(form.ChoiceBox->GetText(), Big5ToGb(GbToBig5("第1組"_gbk)));
    EXPECT_TRUE(form.NameEditor->visible);
    EXPECT_EQ(form.ChoiceBox->List->left, 350);
    EXPECT_EQ(form.ChoiceBox->List->top, 230);
    EXPECT_EQ(form.OkButton->top, 179);
    EXPECT_EQ(form.TitleLabel->top, 35);
    EXPECT_FALSE(form.ChoiceBox->List->Thumb->OnClick);
}

}  // namespace
