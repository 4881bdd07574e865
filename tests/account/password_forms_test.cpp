// The account-action confirmation and the password change, the real-name registration with identity
// numbers checked against an independent MOD 11-2 routine, and the game calendar, direction and menu
// field helpers.
#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "account/account_fixture.h"
#include "world/game_calendar.h"
#include "account/dask_form.h"
#include "account/zor_password.h"
#include "account/zor_realname.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/identity.h"
#include "hud/zor_noteform.h"
#include "platform/clock.h"

namespace {

using accounttest::B;

// ---- the account-action confirmation ----

class AccountAction : public accounttest::AccountBench {
protected:
    ~AccountAction() override {
        // Confirming already gets rid of the form, so it is looked up again here and not assumed
        // to exist.
        if (auto* w = find<Tzor_DeleteRoleForm>()) {
            manager->RemoveForm(w);
            destroy<Tzor_DeleteRoleForm>();
        }
        manager->ProcessQueues();
        // The hooks are static and may hold references to a test's local variables, so they must
        // be cleared before the next test.
        Tzor_DeleteRoleForm::forgetSkillsSource = nullptr;
        Tzor_DeleteRoleForm::forgetSkillsDone = nullptr;
    }
    // Runs one whole confirmation and returns the last message queued. The typed passwords must be
    // overwritten with filler by the time Confirm returns. Those checks come before ProcessQueues,
    // because w must not be touched once the queues have run.
    std::string Confirmed(int32_t action, const std::string& pw, const std::string& spw) {
        auto& w = OpenDeleteRoleForm(action);
        w.passwordField->SetText(pw);
        w.secondPasswordField->SetText(spw);
        w.Confirm();
        EXPECT_EQ(w.passwordField->Text(), Tzor_DeleteRoleForm::PasswordFiller);
        EXPECT_EQ(w.secondPasswordField->Text(), Tzor_DeleteRoleForm::SecondPasswordFiller);
        EXPECT_EQ(find<Tzor_DeleteRoleForm>(), nullptr);
        manager->ProcessQueues();
        return Last();
    }
};

TEST_F(AccountAction, ActionOneUsesTheLowerLayoutAndTheOthersTheUpperOne) {
    auto& w = OpenDeleteRoleForm(1);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(manager->focus, w.passwordField);
    EXPECT_EQ(w.passwordField->top, 105);
    EXPECT_EQ(w.secondPasswordField->top, 159);
    EXPECT_EQ(w.okButton->top, 196);
    EXPECT_EQ(w.prompt, "！！！删除角色将丧失所有资料(含物流中心物品)"_gbk);
    // Opening with another action lays out the same window anew, so w stays valid and shows the
    // new positions and prompt.
    OpenDeleteRoleForm(5);
    EXPECT_EQ(w.passwordField->top, 80);
    EXPECT_EQ(w.secondPasswordField->top, 134);
    EXPECT_EQ(w.cancelButton->top, 186);
    EXPECT_EQ(w.prompt, "输入密暗码按确定即执行叛师"_gbk);
    EXPECT_EQ(w.passwordField->picture, painter.Pic("yes003"));
    EXPECT_EQ(w.passwordField->maxLength, 10);
    // Cancel hides it, wipes the fields and keeps it for the next opening.
    w.passwordField->SetText("typed");
    w.cancelButton->MouseDown(0, 0, 0);
    Settle();
    EXPECT_FALSE(w.visible);
    EXPECT_TRUE(w.passwordField->Text().empty());
    // Cancelling, unlike confirming, keeps the object: the next opening returns the same address.
    EXPECT_EQ(&OpenDeleteRoleForm(2), &w);
}

TEST_F(AccountAction, EachActionSendsItsRequestWithBothPasswordsUpperCased) {
    // Only the first password has a length byte here: 2, then PW, then SPW straight after it.
    EXPECT_EQ(Confirmed(1, "pw", "spw"), B({51, 1, 2}) + "PWSPW");
    const std::string leave = Confirmed(2, "pw", "spw");
    // One type byte, four bytes whose values are not checked, then 1 + 2 and 1 + 3 bytes for the
    // passwords, 12 in all. The tail compared below therefore starts at offset 5.
    ASSERT_EQ(leave.size(), 1u + 4 + 3 + 4);
    EXPECT_EQ(leave[0], char(103));
    EXPECT_EQ(leave.substr(5), B({2}) + "PW" + B({3}) + "SPW");
    EXPECT_EQ(Confirmed(9, "pw", "spw").substr(5), B({2}) + "PW" + B({3}) + "SPW");
    EXPECT_EQ(Confirmed(4, "a", "b"), B({152, 13, 1}) + "A" + B({1}) + "B");
    EXPECT_EQ(Confirmed(5, "a", "b"), B({153, 19, 1}) + "A" + B({1}) + "B");
    EXPECT_EQ(Confirmed(6, "a", "b"), B({163, 16, 1}) + "A" + B({1}) + "B");
    EXPECT_EQ(Confirmed(7, "a", "b"), B({164, 5, 1}) + "AB");  // no length byte before the second password
    // The move request carries the address the server list kept, once.
    Made<TDask_Form> list;
    list->serverMoveAddress = "10.0.0.9";
    // The address follows the second password with no length byte of its own.
    EXPECT_EQ(Confirmed(8, "a", "b"), B({49, 73, 1}) + "A" + B({1}) + "B" + "10.0.0.9");
    EXPECT_EQ(Confirmed(8, "a", "b"), B({49, 73, 1}) + "A" + B({1}) + "B");
    // Empty texts are sent as they are.
    EXPECT_EQ(Confirmed(1, "", ""), B({51, 1, 0}));
}

TEST_F(AccountAction, ForgettingLifeSkillsSendsTheSkillsThenOneStallCommandPerEntry) {
    int done = 0;
    Tzor_DeleteRoleForm::forgetSkillsSource = [] {
        return Tzor_DeleteRoleForm::ForgetSkills{3, "K1", {"e1", "e2"}};
    };
    Tzor_DeleteRoleForm::forgetSkillsDone = [&] { ++done; };
    // The returned text is ignored, as it is only the last of several messages; the whole queue is
    // examined below.
    Confirmed(3, "p", "s");
    const auto q = Queued();
    // Stops the test here if the count is wrong, since the lines below index the queue.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0], B({106, 3, 1}) + "P" + B({1}) + "S" + "K1");
    EXPECT_EQ(q[1], B({160, 5, 1}) + "P" + B({1}) + "S" + "e1");
    EXPECT_EQ(q[2], B({160, 5, 1}) + "P" + B({1}) + "S" + "e2");
    // The done hook runs once for the whole confirmation, not once per entry.
    EXPECT_EQ(done, 1);
}

// ---- the password change ----

class PasswordChange : public accounttest::AccountBench {
protected:
    PasswordChange() {
        // Refusals are posted to this form as notices, so it must exist before a test confirms
        // anything.
        notes = &make<Tzor_NoteForm>();
    }
    ~PasswordChange() override {
        if (auto* w = find<Tzor_ChgPasswdForm>()) {
            manager->RemoveForm(w);
            destroy<Tzor_ChgPasswdForm>();
        }
        // The queues are run before the note form goes, so whatever they still hold is handled
        // while it exists.
        manager->ProcessQueues();
        destroy<Tzor_NoteForm>();
    }
    // The order is old password, new password, new password repeated, second password.
    void Fill(Tzor_ChgPasswdForm& w, const std::string& a, const std::string& b, const std::string& c,
              const std::string& d) {
        w.fields[0]->SetText(a);
        w.fields[1]->SetText(b);
        w.fields[2]->SetText(c);
        w.fields[3]->SetText(d);
    }
    Tzor_NoteForm* notes = nullptr;
};

TEST_F(PasswordChange, SendsMessage20WithTheAccountTheOldAndTheNewPassword) {
    auto& w = OpenChgPasswdForm();
    EXPECT_EQ(manager->focus, w.fields[0]);
    // The fields stand 54 apart from 32 down, so the fourth is at 194.
    EXPECT_EQ(w.fields[3]->top, 32 + 54 * 3);
    Fill(w, "old pass", "newpass", "newpass", "second");
    w.Confirm();
    // The fields: account, old password, new password; blanks removed, lower case.
    EXPECT_EQ(Last(), B({20, 8, 0}) + "player01" + B({7, 0}) + "oldpass" + B({7, 0}) + "newpass");
    EXPECT_EQ(find<Tzor_ChgPasswdForm>(), nullptr);
    for (auto* f : w.fields) EXPECT_TRUE(f->Text().empty());
}

TEST_F(PasswordChange, RefusesChineseAndMismatchedNewPasswordsAndEmptyOnesPass) {
    auto& w = OpenChgPasswdForm();
    // The two new passwords are equal, so only the test for Chinese characters can refuse them.
    Fill(w, "old", "新密码"_gbk, "新密码"_gbk, "s");
    w.Confirm();
    ASSERT_EQ(notes->notices.size(), 1u);
    EXPECT_EQ(notes->notices[0].text, "密码请用英文字母或数字"_gbk);
    EXPECT_TRUE(Queued().empty());
    // A refusal wipes just the two new passwords; the old one stays for the next try.
    EXPECT_TRUE(w.fields[1]->Text().empty());
    EXPECT_TRUE(w.fields[2]->Text().empty());
    EXPECT_EQ(w.fields[0]->Text(), "old");
    Fill(w, "old", "abc", "abd", "s");
    w.Confirm();
    EXPECT_EQ(notes->notices.back().text, "新密码输入错误"_gbk);
    EXPECT_TRUE(Queued().empty());
    // Two empty texts match and hold no Chinese character, so the request goes out with a new
    // password of length 0.
    Fill(w, "old", "", "", "s");
    w.Confirm();
    EXPECT_EQ(Last(), B({20, 8, 0}) + "player01" + B({3, 0}) + "old" + B({0, 0}));
}

// ---- the real-name registration ----

// The check character of GB 11643 by ISO 7064 MOD 11-2, written apart from the client's own routine: the
// weight of place i (1-based from the right, the check character at place 1) is 2^(i-1) mod 11.
char Mod112(const std::string& first17) {
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        // Index 0 is place 18 and index 16 is place 2, since place 1 belongs to the check
        // character itself.
        const int place = 18 - i;
        int weight = 1;
        // Doubles place - 1 times, reducing each time so the number stays small: place 2 gives 2,
        // and place 18 gives 2^17 mod 11 = 7.
        for (int k = 1; k < place; ++k) weight = weight * 2 % 11;
        sum += (first17[static_cast<size_t>(i)] - '0') * weight;
    }
    // The check value brings the total to 1 modulo 11. For 11010519491231002 the sum is 167, which
    // leaves 2, and (12 - 2) % 11 = 10 is written as X. A remainder of 1 gives 0, and the outer
    // modulo turns the 12 of remainder 0 into 1.
    const int check = (12 - sum % 11) % 11;
    return check == 10 ? 'X' : static_cast<char>('0' + check);
}

std::string WithCheck(const std::string& first17) { return first17 + Mod112(first17); }

// yyyymmdd of today shifted by years and days, by the same local clock the check reads.
std::string BornDaysAgo(int years, int days) {
    const platform::LocalDateTime now = platform::LocalNow();
    std::tm t{};
    // std::tm counts years from 1900 and months from 0.
    t.tm_year = now.year - 1900 - years;
    t.tm_mon = now.month - 1;
    // May become 0 or less: on the first of a month, one day back gives day 0, which mktime turns
    // into the last day of the month before.
    t.tm_mday = now.day - days;
    // Noon keeps a daylight saving shift of an hour from moving the date.
    t.tm_hour = 12;
    // Called for its side effect: it writes the corrected year, month and day back into t, and
    // these are printed below.
    std::mktime(&t);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

TEST(IdentityNumber, KnownVectorsAgreeWithTheIndependentCheck) {
    // Published examples and numbers built here; the client's check character must equal MOD 11-2's.
    for (const std::string n : {"11010519491231002", "44052418800101001", "11010519900307123", "32010619850101181",
                                "51012219700415123", "37010219811231000", "11010520000229000"}) {
        EXPECT_EQ(IdCheckCharacter(n), Mod112(n)) << n;
        EXPECT_EQ(CheckIdentityNumber(WithCheck(n)), 0) << n;
    }
    EXPECT_EQ(WithCheck("11010519491231002"), "11010519491231002X");
    EXPECT_EQ(WithCheck("44052418800101001"), "440524188001010014");
    // Every check character from 0 to X occurs over a run of sequence numbers, each agreeing.
    std::set<char> seen;
    for (int seq = 0; seq < 200; ++seq) {
        // Thirteen fixed digits, three of the sequence number and one more make 17, which with the
        // terminator fills the buffer exactly.
        char head[18];
        std::snprintf(head, sizeof head, "3101011995061%03d%d", seq, seq % 10);
        const std::string n(head, 17);
        EXPECT_EQ(IdCheckCharacter(n), Mod112(n));
        seen.insert(Mod112(n));
    }
    // Eleven different characters means all of 0 to 9 and X turned up.
    EXPECT_EQ(seen.size(), 11u);
    // A wrong check character, a lower-case x, the length, the century, month and days.
    std::string bad = WithCheck("11010519900307123");
    // Picks a digit that differs from the right one whatever that is, so the number is sure to be
    // wrong.
    bad[17] = bad[17] == '1' ? '2' : '1';
    EXPECT_EQ(CheckIdentityNumber(bad), 7);
    std::string lower = WithCheck("11010519491231002");
    lower[17] = 'x';
    EXPECT_EQ(CheckIdentityNumber(lower), 0);
    EXPECT_EQ(CheckIdentityNumber("11010519491231002"), 1);
    // From here on the check character is computed for the faulty digits, so only the date can
    // fail. The codes tell the faults apart: 2 for the year 2100, 3 for month 13, 4 for day 32, 5
    // for 31 April and 6 for 29 February in 1990, which is not a leap year.
    EXPECT_EQ(CheckIdentityNumber(WithCheck("11010521000101002")), 2);
    EXPECT_EQ(CheckIdentityNumber(WithCheck("11010519901301002")), 3);
    EXPECT_EQ(CheckIdentityNumber(WithCheck("11010519900132002")), 4);
    EXPECT_EQ(CheckIdentityNumber(WithCheck("11010519900431002")), 5);
    EXPECT_EQ(CheckIdentityNumber(WithCheck("11010519900229002")), 6);
}

TEST(IdentityNumber, TheEighteenthBirthdayStillCountsAsUnderAge) {
    // Born exactly 18 years ago today gives code 8, while one day earlier passes with 0.
    const std::string today18 = WithCheck("110105" + BornDaysAgo(18, 0) + "123");
    const std::string dayBefore = WithCheck("110105" + BornDaysAgo(18, 1) + "123");
    EXPECT_EQ(CheckIdentityNumber(today18), 8);
    EXPECT_EQ(CheckIdentityNumber(dayBefore), 0);
}

class RealName : public accounttest::AccountBench {
protected:
    RealName() {
        ShowRealNameWindow();
        card = &the<Tzor_MonthCardForm3>();
    }
    ~RealName() override {
        // A test may have closed the window itself, in which case card no longer points at
        // anything and must not be used. Otherwise the modal state is dropped before the form is
        // removed and destroyed.
        if (find<Tzor_MonthCardForm3>()) {
            manager->SetModal(false, nullptr);
            manager->RemoveForm(card);
            destroy<Tzor_MonthCardForm3>();
        }
        manager->ProcessQueues();
    }
    void Submit(const std::string& name, const std::string& number) {
        card->nameField->SetText(name);
        card->numberField->SetText(number);
        card->Submit();
    }
    Tzor_MonthCardForm3* card = nullptr;
};

TEST_F(RealName, OpensModallyWithTheNumberMasked) {
    EXPECT_TRUE(card->visible);
    EXPECT_EQ(manager->modalWindow, card);
    EXPECT_EQ(manager->focus, card->nameField);
    card->numberField->SetText("110105194912310021");
    painter.Clear();
    Frame(0, 0);
    EXPECT_TRUE(painter.TextsOf("110105194912310021").empty());
    // One asterisk is drawn for each of the 18 characters, while the field keeps the real text.
    EXPECT_EQ(painter.TextsOf(std::string(18, '*')).size(), 1u);
}

TEST_F(RealName, LengthsAreCheckedBeforeTheNumber) {
    const std::string& malformed = "您所提供的认证资讯不规范"_gbk;
    // The number is valid, so the name alone fails: one GBK character and one letter make 3 bytes,
    // where the accepted two characters make 4.
    Submit("张"_gbk + "a", WithCheck("11010519491231002"));  // 3 bytes
    EXPECT_EQ(Box().caption, malformed);
    EXPECT_TRUE(card->numberField->Text().empty());
    Box().Close();  // the callback opens the window again
    EXPECT_EQ(manager->modalWindow, card);
    // Dropping the first digit leaves 17 characters, and the next case appends one to make 19, so
    // the required 18 is tried from both sides.
    Submit("张三"_gbk, WithCheck("11010519491231002").substr(1));  // 17 characters
    EXPECT_EQ(Box().caption, malformed);
    Box().Close();
    Submit("张三"_gbk, WithCheck("11010519491231002") + "1");  // 19
    EXPECT_EQ(Box().caption, malformed);
    Box().Close();
    std::string wrong = WithCheck("11010519491231002");
    // The right check character is X, so a 3 gives a number of proper length that fails only the
    // check, with the same message as a wrong length.
    wrong[17] = '3';
    Submit("张三"_gbk, wrong);
    EXPECT_EQ(Box().caption, malformed);
    Box().Close();
    // Has 18 characters, so it gets past the length test and must be refused for its content.
    Submit("张三"_gbk, "1101051949123100AB");  // letters among the digits: refused, nothing sent
    EXPECT_EQ(Box().caption, malformed);
    Box().Close();
    EXPECT_TRUE(Queued().empty());
}

TEST_F(RealName, AMinorEndsTheGameAndAnAdultIsRegistered) {
    Submit("张三"_gbk, WithCheck("110105" + BornDaysAgo(18, 0) + "123"));
    EXPECT_EQ(Box().caption, "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"_gbk);
    // Closing the box is what ends the game, through its callback; nothing has been sent by then.
    Box().Close();
    EXPECT_EQ(calls.back(), "quit game");
    EXPECT_TRUE(Queued().empty());
    // Opens the window again for the adult's case; card is still used below, so this is the same
    // object.
    ShowRealNameWindow();
    std::string number = WithCheck("11010519491231002");
    number[17] = 'x';  // lower case: upper-cased before the check, sent lower case
    Submit("张 三"_gbk, number);
    // The blank is removed from the name, so its length is 4 and not 5. Both lengths take two
    // bytes, low byte first.
    EXPECT_EQ(Last(), B({1, 1, 4, 0}) + "张三"_gbk + B({18, 0}) + "11010519491231002x");
    EXPECT_TRUE(card->nameField->Text().empty());
    CloseRealNameWindow();
    EXPECT_EQ(find<Tzor_MonthCardForm3>(), nullptr);
    EXPECT_FALSE(manager->modal);
}

// ---- the game calendar ----

TEST(GameCalendar, TextsOfTheCalendarEdges) {
    EXPECT_EQ(GameTimeText(0), "青岚1年1月1日子时0刻"_gbk);
    // A day has 12 double hours of 8 parts, so 96; a month of 30 days has 2880 and a year of 12
    // months 34560. This is therefore the last part of year 1.
    EXPECT_EQ(GameTimeText(34559), "青岚1年12月30日亥时7刻"_gbk);
    EXPECT_EQ(GameTimeText(34560), "青岚2年1月1日子时0刻"_gbk);
    // One month, two days, six double hours and five parts after the start. Months and days count
    // from 1, while the parts count from 0.
    EXPECT_EQ(GameTimeText(2880 + 96 * 2 + 8 * 6 + 5), "青岚1年2月3日午时5刻"_gbk);
    // 256 years of 34560 parts make 8,847,360, so this is the last value accepted and the next one
    // throws. The first 7 bytes are two GBK characters and three digits.
    EXPECT_EQ(GameTimeText(8'847'359).substr(0, 7), "青岚256"_gbk.substr(0, 7));
    EXPECT_THROW(GameTimeText(8'847'360), RangeError);
}

TEST(GameCalendar, DirectionsOfTheEightSectors) {
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Y grows downwards, so direction 0 is up and the numbers run counterclockwise: 2 is left, 4
    // down and 6 right.
    const int dx[] = {0, -10, -10, -10, 0, 10, 10, 10};
    const int dy[] = {-10, -10, 0, 10, 10, 10, 0, -10};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DirectionTowards(100, 100, 100 + dx[i], 100 + dy[i]), expected[i]) << i;
    // With no distance between the points there is no angle, and the result is 4, the same as
    // straight down.
    EXPECT_EQ(DirectionTowards(100, 100, 100, 100), 4);
    // Sectors meet halfway between an axis and a diagonal, at 22.5 degrees, whose tangent is about
    // 0.4142. Over 1000 pixels the border lies between 414 and 415; the last two cases try the
    // same border from the vertical axis.
    EXPECT_EQ(DirectionTowards(0, 0, 1000, 414), 6);
    EXPECT_EQ(DirectionTowards(0, 0, 1000, 415), 5);
    EXPECT_EQ(DirectionTowards(0, 0, 414, 1000), 4);
    EXPECT_EQ(DirectionTowards(0, 0, 415, 1000), 5);
}

TEST(GameCalendar, MenuFieldsPackLowByteFirst) {
    // The two's complement of -2 is 0xFFFFFFFE, so the byte FE comes first.
    EXPECT_EQ(MenuPackInt32(-2), B({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ShichenNames()[6], "午"_gbk);
}

}  // namespace
