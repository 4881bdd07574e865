// Studying a manual with violet oil: the answer to the oil question, the study check and the request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/global.h"
#include "itemwin/manual_study.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"

namespace {

constexpr uint16_t Manual = 33550, Art = 412;

struct ManualStudy : ::testing::Test {
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    ManualStudyQuestion& ask = TheManualStudyQuestion();
    ScriptedRoleHost host;
    std::vector<int32_t> targets;  // the target of each study sent
    bool studyPasses = true;
    std::vector<bool> oilSeen;     // the oil flag as the study check saw it

    ManualStudy() {
        std::string record = fixtures::ItemRecordBytes(fixtures::MakeItem(Manual, "manual", 30, 1));
        record[174] = static_cast<char>(Art & 0xFF);
        record[175] = static_cast<char>(Art >> 8);
        items->SetRecord(1, record);
        role->Page(3).slots[2] = {Manual, 7, 1, 1, 0, 0};
        role->Page(3).length = 3;
        host.sendUseRequest = [this](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t target) {
            EXPECT_EQ(item, Manual);
            targets.push_back(target);
        };
        TheManualStudyHooks().canStudyManual = [this](uint16_t art) {
            EXPECT_EQ(art, Art);
            oilSeen.push_back(ask.violetOil);
            return studyPasses;
        };
        ask = {Manual, 7, 1, false};
        TheStudiedManual() = {};
    }
    ~ManualStudy() override {
        TheManualStudyHooks() = ManualStudyHooks{};
        TheManualStudyQuestion() = {};
        TheStudiedManual() = {};
    }
};

TEST_F(ManualStudy, AnswersSendTheStudyWithOrWithoutTheOil) {
    StudyWithVioletOilAnswered(true);
    StudyWithVioletOilAnswered(false);  // no: still studied when the full requirements are met
    EXPECT_EQ(targets, (std::vector<int32_t>{VioletOilItem, 0}));
    EXPECT_EQ(oilSeen, (std::vector<bool>{true, true}));  // "no" leaves the flag as it was
    EXPECT_EQ(TheStudiedManual().item, Manual);
    EXPECT_EQ(TheStudiedManual().value, 7);
    EXPECT_EQ(TheStudiedManual().uses, 1);
}

TEST_F(ManualStudy, RefusalsSendNothing) {
    studyPasses = false;
    StudyWithVioletOilAnswered(true);
    EXPECT_EQ(oilSeen, std::vector<bool>{true});
    EXPECT_FALSE(ask.violetOil);  // a failed study with the oil leaves the flag cleared
    // The manual left the bag while the question was open: nothing is sent.
    studyPasses = true;
    role->Page(3).slots[2] = {};
    StudyWithVioletOilAnswered(true);
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(TheStudiedManual().item, 0);
}

}  // namespace
