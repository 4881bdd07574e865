// The login window and the first-login password window: the checks and their
// byte boundaries, the first and later attempts, the refusal boxes and their callbacks, masking and the
// wiping of typed passwords, the error pictures and message 88.
#include <gtest/gtest.h>

#include "account/account_fixture.h"
#include "account/zor_loginform.h"
#include "app/handler_host.h"
#include "base/gbk.h"
#include "handlers/account.h"
#include "support/handler_host_double.h"
#include "ui/zor_cursor.h"

namespace {

using accounttest::B;

// Owns one login window for each test, registered both with the object registry and with the form
// manager.
class LoginWindow : public accounttest::AccountBench {
protected:
    LoginWindow() {
        // Emptied before the window is built, so its construction cannot pick up a launcher
        // password.
        launcherPassword = "";
        login = new Tzor_LoginForm;
        adopt<Tzor_LoginForm>(login);
        manager->AddForm(login);
        manager->SetFormVisible(login, true);
    }
    ~LoginWindow() override {
        // Taken out of the manager before it is destroyed, so the manager is not left with a
        // pointer to a deleted form.
        manager->RemoveForm(login);
        destroy<Tzor_LoginForm>();
    }
    // Sets both fields on each call, because an accepted login or a closed refusal box has wiped
    // the password, and calls Login directly without a button or key.
    void Try(const std::string& account, const std::string& password) {
        login->accountField->SetText(account);
        login->passwordField->SetText(password);
        login->Login();
    }
    Tzor_LoginForm* login = nullptr;
};

TEST_F(LoginWindow, IsLaidOutAsTheLoginStageShowsIt) {
    // Rectangles are left, top, right, bottom. The window is 591 by 284 on the screen; the fields
    // and buttons below are placed relative to its corner.
    EXPECT_EQ(login->GetBoundsRect(), (UiRect{105, 170, 105 + 591, 170 + 284}));
    EXPECT_EQ(login->accountField->GetBoundsRect(), (UiRect{274, 92, 404, 118}));
    EXPECT_EQ(login->passwordField->GetBoundsRect(), (UiRect{274, 152, 404, 178}));
    EXPECT_EQ(login->okButton->GetBoundsRect(), (UiRect{159, 215, 207, 235}));
    EXPECT_EQ(login->resetButton->GetBoundsRect(), (UiRect{285, 215, 333, 235}));
    EXPECT_EQ(login->exitButton->GetBoundsRect(), (UiRect{409, 215, 457, 235}));
    // The two fields have different types, and the braced list needs one common pointer type,
    // hence the cast.
    for (Tzor_Editor* f : {login->accountField, static_cast<Tzor_Editor*>(login->passwordField)}) {
        EXPECT_EQ(f->maxLength, 10);
        EXPECT_EQ(f->fontSize, 2);
        EXPECT_EQ(f->fontColor, 0xFFE0);
        EXPECT_EQ(f->caretPicture, painter.Pic("crt007"));
    }
    EXPECT_EQ(login->accountField->Text(), "player01");
    // Created: the remembered-login file is only touched.
    EXPECT_EQ(calls, (std::vector<std::string>{"login file 1"}));
}

TEST_F(LoginWindow, FourByteAccountAndFiveBytePasswordPassUpperCased) {
    Try("abcd", "pass1");
    EXPECT_EQ(login->attempts, 1);
    EXPECT_EQ(login->busy, 1);
    // The list starts with the entry made at construction. The connection gets both texts in upper
    // case although they were typed in lower case, and the login file is written after the link is
    // resumed.
    EXPECT_EQ(calls, (std::vector<std::string>{"login file 1", "gateway 10.1.2.3.4.5.6.7.8.9:6666", "connect ABCD PASS1",
                                               "resume 10.1.2.3.4.5.6.", "login file 2"}));
    EXPECT_FALSE(Box().visible);
    // The password is handed on and the window keeps no copy.
    EXPECT_TRUE(login->passwordField->Text().empty());
    EXPECT_TRUE(login->passwordField->masked.empty());
}

TEST_F(LoginWindow, ThreeByteAccountOrFourBytePasswordIsTooSimple) {
    // Each pair breaks one limit and meets the other: 3 bytes with a good password, then a good
    // account with 4 bytes.
    for (auto [account, password] : {std::pair{"abc", "pass1"}, std::pair{"abcd", "pass"}}) {
        // Drops the entry left by construction, so that an empty list means the refused attempt
        // did nothing outside the window.
        calls.clear();
        Try(account, password);
        EXPECT_EQ(Box().caption, "账号或密码太简单,请重新输入"_gbk);
        EXPECT_EQ(manager->modalWindow, &Box());
        EXPECT_EQ(login->attempts, 0);
        EXPECT_TRUE(calls.empty());
        // Closing the box is what runs the callback; the checks after it would fail while the box
        // is still open.
        Box().Close();
        // The box's callback: unlocked, the password wiped, the focus on the account.
        EXPECT_EQ(login->busy, 0);
        EXPECT_TRUE(login->passwordField->Text().empty());
        EXPECT_EQ(manager->focus, login->accountField);
    }
}

TEST_F(LoginWindow, EmptyFieldsAreReportedAccountFirst) {
    // Both fields are empty, but one box reports just the account. The password is named once the
    // account is filled.
    Try("", "");
    EXPECT_EQ(Box().caption, "账号未填写"_gbk);
    Box().Close();
    Try("abcd", "");
    EXPECT_EQ(Box().caption, "密码未填写"_gbk);
    Box().Close();
    EXPECT_EQ(login->attempts, 0);
}

TEST_F(LoginWindow, OkTwiceStartsOneAttemptAndTheFirstAcceptedOneConnects) {
    Try("ab", "pass1");  // refused, does not count
    Box().Close();
    Try("abcd", "pass1");
    // The accepted attempt has wiped the field. Without this text the second call could be stopped
    // by the empty password instead of by the busy flag.
    login->passwordField->SetText("pass1");
    login->Login();  // busy: ignored
    EXPECT_EQ(login->attempts, 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "connect ABCD PASS1"), 1);
    // The stage controller's refusal unlocks the window; the next attempt logs in again on the link.
    login->ResetAndUnlock();
    Try("abcd", "pass2");
    EXPECT_EQ(login->attempts, 2);
    // Two more calls follow the login, as they did after the first connection, so the login itself
    // is third from the end.
    EXPECT_EQ(calls[calls.size() - 3], "again ABCD PASS2");
}

TEST_F(LoginWindow, ResetBringsBackTheLauncherAccountOnlyAfterResultTwo) {
    login->accountField->SetText("other");
    login->passwordField->SetText("secret");
    // Reset wipes the password both times; the account is replaced only in the second round, when
    // lastResult is 2.
    login->Reset();
    EXPECT_EQ(login->accountField->Text(), "other");
    EXPECT_TRUE(login->passwordField->Text().empty());
    login->lastResult = 2;
    login->Reset();
    EXPECT_EQ(login->accountField->Text(), "player01");
}

TEST_F(LoginWindow, PasswordIsDrawnMaskedAndWipedWhenTheWindowHides) {
    login->passwordField->SetText("secret");
    Frame(0, 0);
    EXPECT_TRUE(painter.TextsOf("secret").empty());
    // One star for each of the six characters, drawn as a single text.
    EXPECT_EQ(painter.TextsOf("******").size(), 1u);
    manager->SetFormVisible(login, false);
    EXPECT_TRUE(login->passwordField->Text().empty());
}

TEST_F(LoginWindow, ExitClosesTheGameAfterThePressedFrame) {
    login->exitButton->MouseDown(0, 0, 0);
    // Pressing the button must not close the game yet; the call is expected once Settle has let
    // the pressed frame pass.
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "close game") == calls.end());
    Settle();
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "close game") != calls.end());
    EXPECT_FALSE(login->visible);
}

TEST_F(LoginWindow, EnterInThePasswordFieldLogsInAndTabMovesBetweenTheFields) {
    manager->SetFocus(login->accountField);
    uint16_t tab = 9, enter = 13;
    // Enter in the account field moves on like Tab and does not log in, so no attempt is counted
    // before the Enter in the password field.
    login->accountField->KeyDown(enter, 0);
    EXPECT_EQ(manager->focus, login->passwordField);
    login->passwordField->KeyDown(tab, 0);
    EXPECT_EQ(manager->focus, login->accountField);
    // The account still holds the launcher's "player01", so a password is enough for a valid
    // attempt.
    login->passwordField->SetText("pass1");
    login->passwordField->KeyDown(enter, 0);
    EXPECT_EQ(login->attempts, 1);
}

// The stage controller's refusal codes reach the login window through the handler hooks: each code's box
// and its callback.
class LoginRefusals : public LoginWindow {
protected:
    // Replaces the hooks that would leave the test: quitting and the server's ending become
    // entries in calls, and connecting does nothing. The message hook opens the real box, so its
    // text and callback can be checked.
    LoginRefusals() {
        host.quitGame = [this] { calls.push_back("quit game"); };
        host.setConnecting = [](bool) {};
        host.setEndedByServer = [this] { calls.push_back("ended by server"); };
        host.showMessageThen = [](const std::string& text, std::function<void()> then) {
            the<Tzor_MessageForm>().ShowMessageThen(text, std::move(then));
        };
    }
    // The client's host reaches the login windows; the test watches the stage's part.
    ClientHandlerHost client{nullptr};
    // Declared after client because it is built from it, and members are initialised in the order
    // of their declaration.
    HandlerHostDouble host{client};
};

TEST_F(LoginRefusals, EachLoginBoxCodeShowsItsTextAndItsOkUnlocksTheWindow) {
    // The texts are UTF-8 here and are converted to GBK for the comparison, since the box holds
    // GBK.
    const std::vector<std::pair<int, const char*>> codes = {
        {1, "账号登录错误"}, {2, "用户名不存在"}, {3, "账号或密码太简单,请重新输入"}, {8, "密码错误"},
        {15, "帐号已有人使用"}, {16, "账号封停,不能登录"}, {17, "同一ip登陆帐号数超过阀值"}, {30, "连接不到服务器"}};
    for (auto [code, text] : codes) {
        // Each round logs in again, which works only if closing the previous box has unlocked the
        // window.
        Try("abcd", "pass1");
        ASSERT_EQ(login->busy, 1);
        HandleLoginReply(B({0, code}));
        EXPECT_EQ(login->lastResult, code);
        EXPECT_EQ(Box().caption, platform::Utf8ToGbk(text)) << code;
        // The reply alone does not unlock: the window stays busy while the box is open, and its
        // closing sets busy to 0.
        EXPECT_EQ(login->busy, 1);
        Box().Close();
        EXPECT_EQ(login->busy, 0) << code;
        EXPECT_EQ(manager->focus, login->accountField);
        // Result 2 (no such account) restores the launcher's account.
        EXPECT_EQ(login->accountField->Text(), code == 2 ? "player01" : "abcd");
    }
}

TEST_F(LoginRefusals, QuitCodesEndTheGameWhenTheirBoxCloses) {
    for (auto [code, text] : {std::pair{11, "帐号密码错误"}, std::pair{20, "客户端版本与服务器版本不匹配！"},
                              std::pair{25, "连接不到服务器"}}) {
        calls.clear();
        HandleLoginReply(B({0, code}));
        EXPECT_EQ(Box().caption, platform::Utf8ToGbk(text));
        // The ending is reported as soon as the reply arrives, while the game quits only after the
        // player has closed the box.
        EXPECT_EQ(calls, (std::vector<std::string>{"ended by server"}));
        Box().Close();
        EXPECT_EQ(calls.back(), "quit game");
    }
}

TEST_F(LoginRefusals, SecondPasswordMarkerHidesTheLoginWindowAndFocusesTheFirstField) {
    // Adopted before the call below, so that the host can find the window through the registry.
    auto* codes = new Tzor_DarkCodeForm;
    adopt<Tzor_DarkCodeForm>(codes);
    manager->AddForm(codes);
    client.ShowSecondPasswordWindow();
    EXPECT_FALSE(login->visible);
    EXPECT_TRUE(codes->visible);
    EXPECT_EQ(manager->focus, codes->fields[0]);
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this cleanup and the
    // window does not stay registered.
    manager->RemoveForm(codes);
    destroy<Tzor_DarkCodeForm>();
}

// ---- the first-login password window ----

class FirstLoginWindow : public accounttest::AccountBench {
protected:
    FirstLoginWindow() {
        codes = new Tzor_DarkCodeForm;
        adopt<Tzor_DarkCodeForm>(codes);
        manager->AddForm(codes);
        // The focus is set by hand, since this fixture does not go through the host call that
        // shows the window and focuses its first field.
        manager->SetFocus(codes->fields[0]);
    }
    ~FirstLoginWindow() override {
        manager->RemoveForm(codes);
        destroy<Tzor_DarkCodeForm>();
    }
    // The first two fields are the new password and its repetition, the last two the second
    // password and its repetition.
    void Fill(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        codes->fields[0]->SetText(a);
        codes->fields[1]->SetText(b);
        codes->fields[2]->SetText(c);
        codes->fields[3]->SetText(d);
    }
    // FirstError returns null when nothing is wrong; it becomes an empty string, since a
    // std::string must not be made from null.
    std::string ErrorOf(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        const char* e = Tzor_DarkCodeForm::FirstError(a, b, c, d);
        return e ? e : "";
    }
    Tzor_DarkCodeForm* codes = nullptr;
};

TEST_F(FirstLoginWindow, SixAndTenBytesPassFiveAndElevenShowTheRangePicture) {
    EXPECT_EQ(ErrorOf("ABCDEF", "ABCDEF", "123456", "123456"), "");
    EXPECT_EQ(ErrorOf("ABCDEFGHIJ", "ABCDEFGHIJ", "1234567890", "1234567890"), "");
    // The prefix tells the pair: "psscope" is for the new password, "dpsscope" for the second one.
    EXPECT_EQ(ErrorOf("ABCDE", "ABCDE", "123456", "123456"), "psscope");
    EXPECT_EQ(ErrorOf("ABCDEFGHIJK", "ABCDEFGHIJK", "123456", "123456"), "psscope");
    EXPECT_EQ(ErrorOf("ABCDEF", "ABCDEF", "12345", "12345"), "dpsscope");
    EXPECT_EQ(ErrorOf("ABCDEF", "ABCDEF", "12345678901", "12345678901"), "dpsscope");
    // A blank inside, even at a good length; Chinese characters pass and count bytes.
    EXPECT_EQ(ErrorOf("ABC DEF", "ABC DEF", "123456", "123456"), "psscope");
    EXPECT_EQ(ErrorOf("ABCDEF", "ABCDEF", "123 456", "123 456"), "dpsscope");
    // Two characters of 2 bytes and two of 1 byte make 6, which just reaches the minimum.
    EXPECT_EQ(ErrorOf("中文AB"_gbk, "中文AB"_gbk, "123456", "123456"), "");
    EXPECT_EQ(ErrorOf("中文"_gbk, "中文"_gbk, "123456", "123456"), "psscope");  // 4 bytes
    // Both pairs differ: only the new-password picture.
    EXPECT_EQ(ErrorOf("ABCDEF", "ABCDEG", "123456", "123457"), "pserr");
    EXPECT_EQ(ErrorOf("ABCDEF", "ABCDEF", "123456", "123457"), "dpserr");
    // The same 0x20 is refused when it stands alone as a blank. This text has 2 bytes and still
    // passes, so the length limit is checked in FirstError and not here.
    EXPECT_TRUE(Tzor_DarkCodeForm::IsValidPassword("\xB0\x20"));  // a lead byte takes any trail
    EXPECT_FALSE(Tzor_DarkCodeForm::IsValidPassword(""));
    EXPECT_FALSE(Tzor_DarkCodeForm::IsValidPassword("AB\x1F"));
}

TEST_F(FirstLoginWindow, AnErrorPictureShowsTwoSecondsAloneAndNothingIsSent) {
    // The pairs have good lengths and the first differs in its last letter, so the mismatch
    // picture is the one to expect.
    Fill("abcdef", "abcdeg", "123456", "123456");
    codes->Confirm();
    EXPECT_EQ(codes->errorShown, 1);
    EXPECT_EQ(codes->errorPicture, ScriptPicture("pserr"));
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(codes->fields[0]->Text(), "abcdef");  // the fields keep their texts
    painter.Clear();
    Frame(150, 300);
    ASSERT_EQ(painter.pics.size(), 1u);  // the error picture only: no background, no fields, no button
    EXPECT_EQ(painter.pics[0].pic, ScriptPicture("pserr"));
    EXPECT_EQ(painter.pics[0].x, 100 + 95);
    EXPECT_EQ(painter.pics[0].y, 5 + 239);
    EXPECT_TRUE(painter.texts.empty());
    // One millisecond more than the two seconds the picture stays.
    Advance(2001);
    painter.Clear();
    Frame(150, 300);
    EXPECT_EQ(codes->errorShown, 0);
    // The background is the first picture again, so the window draws normally once the error has
    // ended.
    EXPECT_EQ(painter.pics[0].pic, ScriptPicture("xchgps"));
    EXPECT_FALSE(painter.texts.empty());
}

TEST_F(FirstLoginWindow, BothPairsAgreeingSendsMessage88OnceAndWipesTheFields) {
    Fill("newpass1", "newpass1", "second1", "second1");
    codes->Confirm();
    EXPECT_EQ(codes->sent, 1);
    // The client keeps both passwords in upper case, but the message below sends them as typed.
    EXPECT_EQ(calls, (std::vector<std::string>{"password NEWPASS1", "second password SECOND1"}));
    // Each text follows its length as a word, low byte first: 8, 0 for "newpass1" and 7, 0 for
    // "second1".
    EXPECT_EQ(Last(), B({88, 8, 0}) + "newpass1" + B({7, 0}) + "second1");
    for (auto* f : codes->fields) EXPECT_TRUE(f->Text().empty());
    // Filled again because sending wiped the fields; with empty fields the second Confirm would
    // stop at the length check and prove nothing about sending once.
    Fill("newpass1", "newpass1", "second1", "second1");
    codes->Confirm();
    EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(FirstLoginWindow, EnterAndTabWalkTheFourFields) {
    uint16_t enter = 13, tab = 9;
    codes->fields[0]->KeyDown(enter, 0);
    EXPECT_EQ(manager->focus, codes->fields[1]);
    codes->fields[1]->KeyDown(tab, 0);
    EXPECT_EQ(manager->focus, codes->fields[2]);
    codes->fields[2]->KeyDown(enter, 0);
    EXPECT_EQ(manager->focus, codes->fields[3]);
    // Tab in the last field returns to the first. Enter there confirms instead, as the end of the
    // test shows.
    codes->fields[3]->KeyDown(tab, 0);
    EXPECT_EQ(manager->focus, codes->fields[0]);
    Fill("newpass1", "newpass1", "second1", "second1");
    codes->fields[3]->KeyDown(enter, 0);
    EXPECT_EQ(codes->sent, 1);
}

}  // namespace

#include <set>

#include "support/ui_art.h"

namespace {

// One set takes the names of both collections, so a name used once in each is found as well.
// insert reports false in its second value for a name already present.
TEST(LoginArtwork, EveryPictureNameOfTheMenuArchiveIsUnique) {
    std::set<std::string> names;
    for (const auto& e : fixtures::StandardUiPictures()) EXPECT_TRUE(names.insert(e.name).second) << e.name;
    for (const auto& [name, canvas] : fixtures::LoginStagePictures()) EXPECT_TRUE(names.insert(name).second) << name;
    // These names must be present in one collection or the other; the test does not ask which.
    for (const char* n : {"log010", "log010s", "xchgps", "pserr", "dpsscops", "frm016s", "new004s", "map006s", "home18"})
        EXPECT_TRUE(names.count(n)) << n;
}

}  // namespace
