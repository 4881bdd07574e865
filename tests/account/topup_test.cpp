// The top-up windows: card lengths, the refresh shared by the stored-value and QR windows, the payment
// links by server band, the QR picture stream (read back by an independent decoder), the sellers' pages
// and the expired account's card routing.
#include <gtest/gtest.h>

#include <zbar.h>

#include "account/account_fixture.h"
#include "account/dask_form.h"
#include "account/topup_expired.h"
#include "account/topup_forms.h"
#include "account/topup_qr.h"
#include "base/gbk.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/form_instance.h"

namespace {

using accounttest::B;

// Settings, hooks and stopwatches are global, so each test starts and ends with fresh ones. The
// hooks stand in for the browser and the batch top-up, and what the windows do can then be read
// from pages, notes and the send queue.
class TopUpBench : public accounttest::AccountBench {
protected:
    TopUpBench() {
        // The refresh limit measures time since the last query. Without a restart a test could be
        // held back by the one before it.
        topup::RestartStopwatches();
        TheTopUpHooks() = TopUpHooks{};
        // Records the address and reports success, so no browser is started.
        TheTopUpHooks().openPage = [this](const std::string& url) {
            pages.push_back(url);
            return true;
        };
        // Reads the flag at the time of the call, so a test can change batchBusy while a window is
        // already open.
        TheTopUpHooks().batchTopUpBusy = [this] { return batchBusy; };
        TheTopUpSettings() = TopUpSettings{};
    }
    // Frees the windows a test left open: those already closed are no longer found, and
    // ProcessQueues frees the ones waiting in the queue. The hooks are replaced last because they
    // hold this fixture's address.
    ~TopUpBench() override {
        for (Tzor_Form* w : std::initializer_list<Tzor_Form*>{
                 find<Tzor_UsePointCardForm>(), find<Tzor_MonthCardForm>(), find<Tzor_SelectRechargeForm>(),
                 find<Tzor_PhoneRechargeForm>(), find<Tzor_SaveMonthCardForm>(), find<Tzor_ShoesOrDrug>(),
                 find<Tzor_MonthCardForm2>()})
            if (w) {
                manager->RemoveForm(w);
                delete w;
            }
        manager->ProcessQueues();
        TheTopUpHooks() = TopUpHooks{};
        TheExpiredCardHooks() = ExpiredCardHooks{};
        TheTopUpSettings() = TopUpSettings{};
    }
    // Counts whole messages that match byte for byte. A request with an extra or missing byte
    // counts as not sent.
    size_t Count(const std::string& message) const {
        size_t n = 0;
        for (const std::string& m : Queued()) n += m == message;
        return n;
    }

    // Members are destroyed after the destructor's body, so the role still exists while the
    // windows are being deleted there.
    Made<Tzor_Role> role;
    CapturedNotices notes;
    std::vector<std::string> pages;
    bool batchBusy = false;
};

const std::string& CardError() { return "卡片资料错误，请重新输入"_gbk; }

// ---- cards ----

TEST_F(TopUpBench, CardsOfTenToTwentyBytesAreSentAndOthersRefusedAndTheFieldsAreWipedEitherWay) {
    // Each field is tried just inside and just outside its limits of 10 and 20 while the other one
    // is valid, so a refusal can be traced to one field.
    struct Case {
        size_t number, password;
        bool sent;
    } cases[] = {{9, 10, false}, {10, 10, true}, {20, 20, true}, {21, 10, false}, {10, 9, false}, {10, 21, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.password));
        const std::string number(c.number, '1'), password(c.password, 'p');
        // The box keeps its caption from the previous refusal. Cleared first, an empty caption
        // afterwards proves that no new message came up.
        Box().caption.clear();
        auto& point = FormInstance<Tzor_UsePointCardForm>();
        point.Open();
        point.cardField->SetText(number);
        point.passwordField->SetText(password);
        point.UseCard();
        EXPECT_TRUE(point.cardField->Text().empty() && point.passwordField->Text().empty());
        // Each text is preceded by its length in two bytes, low byte first, and a zero byte ends
        // the message. A card of 10 and 10 gives 1 + 2 + 10 + 2 + 10 + 1 = 26 bytes.
        const std::string pointRequest = B({120, int(c.number), 0}) + number + B({int(c.password), 0}) + password + B({0});
        EXPECT_EQ(Count(pointRequest), c.sent ? 1u : 0u);
        // A sent card frees the window; a refused one keeps it with the box up.
        EXPECT_EQ(find<Tzor_UsePointCardForm>() == nullptr, c.sent);
        EXPECT_EQ(Box().caption, c.sent ? "" : CardError());
        manager->ProcessQueues();

        Box().caption.clear();
        auto& stored = FormInstance<Tzor_MonthCardForm>();
        stored.cardField->SetText(number);
        stored.passwordField->SetText(password);
        stored.UseCard();
        EXPECT_TRUE(stored.cardField->Text().empty() && stored.passwordField->Text().empty());
        // The same layout as the point card's request, with the two bytes 193 and 8 in place of
        // the single 120.
        const std::string storedRequest = B({193, 8, int(c.number), 0}) + number + B({int(c.password), 0}) + password + B({0});
        EXPECT_EQ(Count(storedRequest), c.sent ? 1u : 0u);
        EXPECT_EQ(Box().caption, c.sent ? "" : CardError());
        // A refused card left its window open. It is removed here so that the next case starts
        // with a new one.
        if (auto* w = find<Tzor_UsePointCardForm>()) {
            manager->RemoveForm(w);
            delete w;
        }
    }
}

TEST_F(TopUpBench, ThePointCardWaitsForABusyBatchTopUpAndCancelForgetsTheTypedCard) {
    auto& point = FormInstance<Tzor_UsePointCardForm>();
    point.Open();
    EXPECT_EQ(manager->modalWindow, &point);
    EXPECT_EQ(manager->focus, point.cardField);
    point.cardField->SetText("1234567890");
    point.passwordField->SetText("abcdefghij");
    // The card is valid at 10 and 10 bytes, so the busy batch top-up is the one reason left for
    // nothing being sent.
    batchBusy = true;
    point.UseCard();
    EXPECT_EQ(Box().caption, "内挂正在进行充值操作"_gbk);
    EXPECT_TRUE(Queued().empty());
    point.cancelButton->MouseDown(0, 0, 0);
    EXPECT_TRUE(point.passwordField->Text().empty());
    // The wipe is visible directly after the press, but hiding the window and giving up the modal
    // state are checked once the frame has ended.
    Settle();
    EXPECT_FALSE(point.visible);
    EXPECT_NE(manager->modalWindow, &point);
}

// ---- refresh ----

TEST_F(TopUpBench, RefreshIsSharedByBothWindowsOncePerFiveSecondsAndEachNewWindowsFirstGoesThrough) {
    const std::string query = B({193, 5});
    auto& stored = FormInstance<Tzor_MonthCardForm>();
    stored.Refresh();
    EXPECT_EQ(Count(query), 1u);
    stored.Refresh();
    EXPECT_EQ(Count(query), 1u) << "a second press within 5 s";
    EXPECT_EQ(notes.texts, std::vector<std::string>{"还未到刷新时间"_gbk});
    // The QR window's first refresh goes through whatever the shared stopwatch says; its second is held.
    auto& qr = FormInstance<Tzor_PhoneRechargeForm>();
    qr.Refresh();
    // Two queries at the same moment: a new window's first refresh skips the time check, although
    // the stored-value window has just sent one.
    EXPECT_EQ(Count(query), 2u);
    // One millisecond short of the limit both windows are held. The next millisecond lets the
    // refresh through, so 5000 itself is enough, and the presses refused at 4999 did not start the
    // wait again.
    Advance(4999);
    qr.Refresh();
    stored.Refresh();
    EXPECT_EQ(Count(query), 2u);
    Advance(1);
    qr.Refresh();
    EXPECT_EQ(Count(query), 3u);
}

// ---- stored-value window: options and pages ----

TEST_F(TopUpBench, OptionsNeedTheirSwitchAndASetPageAndOpenInTheSystemBrowser) {
    TopUpSettings& s = TheTopUpSettings();
    // Option n takes the page at index n - 1. The second is left empty to show that a switch
    // without a page counts as not open, and the fourth already has a query, so the game id must
    // be joined to it with "&".
    s.pages = {"https://atm.example/buy", "", "https://atm.example/q", "https://card.example/agree?x=1", "https://abroad.example"};
    s.gameId = "ql 1";
    auto& w = FormInstance<Tzor_MonthCardForm>();
    w.FocusFirstOption();
    ASSERT_TRUE(w.visible);
    const std::string atmClosed = "ATM 充值功能暂时未开放"_gbk, cardClosed = "Mycard 充值功能暂时未开放"_gbk;
    // The switches are bits: 48 is 16 and 32 together, which is what option 4 needs to get through
    // both checks.
    struct Case {
        uint16_t switches;
        int32_t option;
        std::string page, notice;
    } cases[] = {
        {0, 1, "", atmClosed},
        {16, 1, "https://atm.example/buy", ""},
        {16, 2, "", atmClosed},  // no page set: not open
        {16, 4, "", cardClosed},  // a card option needs switch 32 for its click
        {32, 4, "", atmClosed},   // and the ATM switch for the page itself
        {48, 4, "https://card.example/agree?x=1&gameid=ql%201", ""},
        {48, 5, "https://abroad.example", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        role->qrTopUp = c.switches;
        pages.clear();
        notes.texts.clear();
        // The pointer on the option's text, as the frame's pass finds it, then the press.
        const UiRect r = w.optionRects[size_t(c.option - 1)];
        // The frame comes before the press because it is what sets hoveredOption for the pointer's
        // position. Options count from 1 and their rectangles from 0, hence the - 1.
        Frame(r.left + 3, r.top + 3);
        EXPECT_EQ(w.hoveredOption, c.option - 1);
        w.MouseDown(0, r.left + 3, r.top + 3);
        // Comparing complete lists also shows that a refused option opens no page and that an
        // opened one gives no notice.
        EXPECT_EQ(pages, c.page.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.page});
        EXPECT_EQ(notes.texts, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    }
    // The fourth option's area is 32 high, twice the 16 of the first.
    EXPECT_EQ(w.optionRects[3].bottom - w.optionRects[3].top, 32);
    EXPECT_EQ(w.optionRects[0], (UiRect{115 + 170, 76 + 76, 115 + 350, 76 + 92}));
}

// ---- choice and openers ----

TEST_F(TopUpBench, TheChoiceOpensTheQrWindowOnlyWithItsSwitchAndALink) {
    // The manager builds its links as the character data make it: first with no payment site set.
    Made<TQRcodeManager> links;
    TopUpSettings site;
    links->BuildLinks(true, "a", "", 150, site);
    auto& choice = FormInstance<Tzor_SelectRechargeForm>();
    choice.Open();
    // Switch 4 opens the WeChat road and leaves the Alipay one closed, so the two buttons can fail
    // for different reasons: the first for its switch, the second for its missing link.
    role->qrTopUp = 4;
    choice.alipayButton->MouseDown(0, 0, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"支付宝充值功能暂时未开放"_gbk});
    EXPECT_EQ(find<Tzor_PhoneRechargeForm>(), nullptr);
    choice.weChatButton->MouseDown(0, 0, 0);
    EXPECT_EQ(notes.texts.back(), "微信充值功能暂时未开放"_gbk) << "no payment site set";
    site.paySite = "https://pay.example";
    // The choice looks at the links when a button is pressed, so rebuilding them now is enough for
    // the next press to succeed.
    links->BuildLinks(true, "a", "", 150, site);
    Settle();  // the pressed frame ends and the choice hides: the player opens it again
    choice.Open();
    choice.weChatButton->MouseDown(0, 0, 0);
    auto* qr = find<Tzor_PhoneRechargeForm>();
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->kind, 4);
    EXPECT_EQ(manager->modalWindow, qr);
    // The close button frees it through the queue and clears its global at once.
    qr->closeButton->MouseDown(0, 0, 0);
    // The object still exists at this point, since it is freed by ProcessQueues further down. Its
    // global is cleared earlier so that a new window can be asked for in the meantime.
    EXPECT_EQ(find<Tzor_PhoneRechargeForm>(), nullptr);
    EXPECT_NE(manager->modalWindow, qr);
    manager->ProcessQueues();
    EXPECT_FALSE(manager->IsRegistered(qr));
}

TEST_F(TopUpBench, TheTopUpCommandPicksTheWindowByServerBand) {
    // 300 and 401 lie just outside the band from 301 to 400 and lead to the choice. Inside the
    // band the stored-value window opens with switch 8, and without a switch there is a notice
    // instead.
    struct Case {
        uint32_t server;
        uint16_t switches;
        bool choice, stored;
    } cases[] = {{300, 0, true, false}, {301, 8, false, true}, {400, 0, false, false}, {401, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        role->stageLevelValue = c.server;
        role->qrTopUp = c.switches;
        notes.texts.clear();
        RunTopUpCommand();
        auto* choice = find<Tzor_SelectRechargeForm>();
        auto* stored = find<Tzor_MonthCardForm>();
        // A window may exist and yet be hidden, so being found is not enough to count as opened.
        EXPECT_EQ(choice && choice->visible, c.choice);
        EXPECT_EQ(stored && stored->visible, c.stored);
        EXPECT_EQ(!notes.texts.empty(), !c.choice && !c.stored);
        for (Tzor_Form* w : std::initializer_list<Tzor_Form*>{choice, stored})
            if (w) {
                // Gives up the modal state and the registration before deleting, so the next case
                // finds neither the window nor a pointer to it.
                manager->SetModal(false, w);
                manager->RemoveForm(w);
                delete w;
            }
    }
}

// ---- links and pictures ----

TEST(TopUpLinks, BandsChooseThePathAndTheAccountIsEscaped) {
    TopUpSettings s;
    s.paySite = "https://pay.example";
    s.band1Path = "/One";
    s.band3Path = "/Three";
    struct Case {
        int32_t server;
        std::string alipay;
    } cases[] = {
        {150, "https://pay.example/Pay/index/index/gsid/150/user/ab"},
        {0, "https://pay.example/Pay/index/index/gsid/0/user/ab"},
        {-3, "https://pay.example/Pay/index/index/gsid/-3/user/ab"},
        {100, "https://pay.example/One/index/index/gsid/100/user/ab"},
        {201, "https://pay.example/Three/index/index/gsid/201/user/ab"},
        {301, ""},
        {400, ""},
        {401, "https://pay.example/Pay/index/index/gsid/401/user/ab"},
    };
    for (const Case& c : cases) {
        TQRcodeManager qr;
        // The result is true for the servers without links as well: it tells whether links may be
        // built at this stage, not whether there are any. The account "AB" comes out in lower
        // case.
        EXPECT_TRUE(qr.BuildLinks(true, "AB", "", c.server, s));
        EXPECT_EQ(qr.aliLink, c.alipay) << c.server;
        if (!c.alipay.empty()) {
            EXPECT_EQ(qr.weChatLink, "https://pay.example" + c.alipay.substr(19, c.alipay.find("/index") - 19) +
                                         "/Index/windex/gsid/" + std::to_string(c.server) + "/user/ab");
        }
    }
    TQRcodeManager qr;
    EXPECT_FALSE(qr.BuildLinks(false, "ab", "", 150, s)) << "outside the game stage";
    EXPECT_TRUE(qr.aliLink.empty());
    // Whatever the account holds stays inside its path segment.
    qr.BuildLinks(true, "a/../b?c#d%", "", 150, s);
    // The slash, question mark, hash and percent sign are escaped, so an account cannot add a path
    // step, a query or a fragment. The dots stay as they are, harmless without a slash beside
    // them.
    EXPECT_EQ(qr.aliLink, "https://pay.example/Pay/index/index/gsid/150/user/a%2F..%2Fb%3Fc%23d%25");
    qr.BuildLinks(true, "中"_gbk, "", 150, s);
    // The account arrives in GBK, where this character has two bytes. The three escaped bytes show
    // that it was converted before escaping.
    EXPECT_EQ(qr.weChatLink, "https://pay.example/Pay/Index/windex/gsid/150/user/%E4%B8%AD") << "escaped as UTF-8";
    // Server 100 needs the first band's path. Without it there is no falling back to "/Pay", and
    // the links of the previous call are emptied instead of being kept.
    s.band1Path.clear();
    qr.BuildLinks(true, "ab", "", 100, s);
    EXPECT_TRUE(qr.aliLink.empty() && qr.weChatLink.empty()) << "a band without its path";
    // No payment site: no links, so the QR roads say they are not open.
    qr.BuildLinks(true, "ab", "", 150, TopUpSettings{});
    EXPECT_TRUE(qr.aliLink.empty() && qr.weChatLink.empty());
}

struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint16_t> pixels;
    // Pixels are stored row by row from the top. The coordinates are not checked, so callers must
    // stay within width and height.
    uint16_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Reads the stream back: width, height and byte count as 32-bit numbers with the low byte first,
// then two bytes a pixel. The count must equal width * height * 2 and the whole stream must be 12
// bytes longer. Less than a header gives an empty picture.
Picture ReadStream(const std::string& s) {
    Picture p;
    if (s.size() < 12) return p;
    auto i32 = [&s](size_t at) {
        // The top byte is made unsigned before the shift by 24, because a value of 128 or more
        // would not fit a signed int.
        return int32_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8 | uint8_t(s[at + 2]) << 16 | uint32_t(uint8_t(s[at + 3])) << 24);
    };
    p.width = i32(0);
    p.height = i32(4);
    EXPECT_EQ(i32(8), p.width * p.height * 2);
    EXPECT_EQ(s.size(), 12u + size_t(p.width) * size_t(p.height) * 2);
    for (size_t at = 12; at + 1 < s.size(); at += 2) p.pixels.push_back(uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8));
    return p;
}

// What an independent reader makes of the picture: zbar on a grey image of it.
std::string Decode(const Picture& p) {
    std::vector<uint8_t> grey(p.pixels.size());
    // Pure white and pure black map to the ends of the scale. Another colour becomes middle grey,
    // so it is taken for neither of them.
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = p.pixels[i] == 0xFFFF ? 255 : p.pixels[i] == 0 ? 0 : 128;
    zbar::ImageScanner scanner;
    // The first call switches off every kind of code and the second switches QR back on. In the
    // opposite order nothing would be left to scan for.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // The image refers to the bytes of grey and does not copy them, so that vector has to live
    // until the scan and the reading are done.
    zbar::Image image(unsigned(p.width), unsigned(p.height), "Y800", grey.data(), grey.size());
    // The scan returns the number of symbols found, 0 for none and a negative number on failure.
    // Both of the latter give an empty string, which matches no link.
    if (scanner.scan(image) <= 0) return {};
    return image.symbol_begin()->get_data();
}

TEST(TopUpPictures, ModuleZeroCoversPixelsEightToElevenAndAThirtyThreeModuleSymbolIs148Wide) {
    const auto symbol = platform::EncodeQr("https://pay.example/Pay/index/index/gsid/150/user/player0001", 0, false);
    ASSERT_TRUE(symbol);
    const Picture p = ReadStream(QrPictureStream(*symbol, 2, 4));
    // The margin is 2 modules on each side and a module is 4 pixels wide. Module 0 therefore
    // starts at pixel 2 * 4 = 8, and a symbol of 33 modules gives (33 + 4) * 4 = 148.
    ASSERT_EQ(p.width, (symbol->width + 4) * 4);
    EXPECT_EQ(p.height, p.width);
    for (int y = 8; y <= 11; ++y)
        for (int x = 8; x <= 11; ++x) EXPECT_EQ(p.At(x, y), 0x0000) << x << "," << y;
    EXPECT_EQ(p.At(7, 8), 0xFFFF);
    EXPECT_EQ(p.At(8, 7), 0xFFFF);
    EXPECT_EQ(p.At(12, 12), 0xFFFF) << "module (1, 1) of the finder is light";
    platform::QrSymbol v4;
    v4.width = 33;
    // Only the size matters here, so the modules are left light and no real code is encoded.
    v4.modules.assign(33 * 33, 0);
    EXPECT_EQ(ReadStream(QrPictureStream(v4, 2, 4)).width, 148);
    EXPECT_FALSE(platform::EncodeQr("", 0, false));
    EXPECT_FALSE(platform::EncodeQr(std::string(8000, 'x'), 0, false)) << "beyond version 40";
}

TEST(TopUpPictures, AnIndependentDecoderReadsEachKindsPictureBackToItsLink) {
    TopUpSettings s;
    s.paySite = "https://pay.example";
    TQRcodeManager qr;
    ASSERT_TRUE(qr.BuildLinks(true, "Player0001", "", 150, s));
    qr.aliLink.insert(10, "\r\n");  // a line break inside a link is dropped before encoding
    // The steps have a fixed order: build the links, make the pictures, then convert them.
    // Converting first has nothing to work on and must report failure.
    EXPECT_FALSE(qr.ConvertPictures(7, 8)) << "nothing encoded yet";
    ASSERT_TRUE(qr.MakePictures(true));
    ASSERT_TRUE(qr.ConvertPictures(7, 8));
    // PictureOf goes by the window's kind, 2 for Alipay and 4 for WeChat, while Stream numbers the
    // same two pictures 1 and 2.
    EXPECT_EQ(qr.PictureOf(2), 7);
    EXPECT_EQ(qr.PictureOf(4), 8);
    EXPECT_EQ(Decode(ReadStream(qr.Stream(1))), "https://pay.example/Pay/index/index/gsid/150/user/player0001");
    EXPECT_EQ(Decode(ReadStream(qr.Stream(2))), "https://pay.example/Pay/Index/windex/gsid/150/user/player0001");
    EXPECT_EQ(qr.aliWidth, ReadStream(qr.Stream(1)).width);
    // One link that cannot be encoded leaves both pictures as they were.
    TQRcodeManager none;
    // Server 350 lies in the band without links, and an empty text cannot be encoded. The
    // conversion then fails and the picture stays at its initial 0.
    none.BuildLinks(true, "x", "", 350, s);
    none.MakePictures(true);
    EXPECT_FALSE(none.ConvertPictures(7, 8));
    EXPECT_EQ(none.PictureOf(2), 0);
}

// ---- the expired account's cards ----

TEST(ExpiredCards, ThePrefixAndNumberChooseTheRoute) {
    using K = CardRoute::Kind;
    // The rows sit on the edges of the number ranges: GD up to 253100 goes to the mode choice, GH
    // from 426200 to 475595 to the bonus, and the neighbours outside go direct. Spaces in the
    // number are dropped and it is filled with zeros to eight digits. The letters of GF become
    // capitals, while "td" keeps its case.
    struct Case {
        std::string number, password;
        K kind;
        int sub;
        std::string card;
    } cases[] = {
        {"gf12", "pw", K::ModeChoice, 135, "GF00000012"},
        {"GD253100", "pw", K::ModeChoice, 134, "GD00253100"},
        {"GD253101", "pw", K::Direct, 0, ""},
        {"gh426199", "pw", K::Direct, 0, ""},
        {"GH426200", "pw", K::Bonus, 0, ""},
        {"GH475595", "pw", K::Bonus, 0, ""},
        {"GH475596", "pw", K::Direct, 0, ""},
        {"td 77", "pw", K::OtherAccount, 0, "td00000077"},
        {"JF1", "pw", K::OtherAccount, 0, "JF00000001"},
        {"GF12345678", "12345678901", K::Direct, 0, ""},  // an 11-byte password
        {"GFx1", "pw", K::Direct, 0, ""},                  // not a number
        {"ZZ12", "pw", K::Direct, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const CardRoute r = RouteCard(c.number, c.password);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.listSubKind, c.sub);
        EXPECT_EQ(r.card, c.card);
        // Both texts are brought to ten bytes whatever the route: short ones are filled with
        // spaces, and the password of 11 bytes loses its last one.
        EXPECT_EQ(r.number10.size(), 10u);
        EXPECT_EQ(r.password10.size(), 10u);
    }
    EXPECT_EQ(RouteCard("gf12", "pw").password10, "pw        ");
}

class ExpiredCardBench : public TopUpBench {
protected:
    // The list and the question box are registered but hidden, so the card windows can find and
    // show them during a test.
    ExpiredCardBench() {
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*list), static_cast<Tzor_Form*>(&*ask)}) {
            manager->AddForm(f);
            f->SetVisible(false);
        }
        TheExpiredCardHooks().clearWaiting = [this] { ++waitingCleared; };
    }
    // The road is ended first so that nothing reacts to a closing list any more. The two forms are
    // members and are destroyed after this body, so the manager has to let go of them here.
    ~ExpiredCardBench() override {
        EndExpiredCardRoad();
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*list), static_cast<Tzor_Form*>(&*ask)}) manager->RemoveForm(f);
    }
    // Returns a reference to the window itself. Confirm may free that window, depending on the
    // route, so a test may use the reference afterwards only where the route keeps it.
    Tzor_SaveMonthCardForm& Typed(const std::string& number, const std::string& password) {
        OpenSavedCardWindow();
        auto& w = the<Tzor_SaveMonthCardForm>();
        w.cardField->SetText(number);
        w.passwordField->SetText(password);
        return w;
    }
    Made<TDask_Form> list;
    Made<Tzor_OKCancelForm> ask;
    int waitingCleared = 0;
};

TEST_F(ExpiredCardBench, ACardForTheModeChoiceFillsTheListAndTheWindowGoes) {
    Typed("gf12", "pw").Confirm();
    EXPECT_EQ(waitingCleared, 1);
    EXPECT_TRUE(list->visible || manager->IsRegistered(&*list));
    EXPECT_EQ(list->LineString(1), "GF00000012");
    EXPECT_EQ(list->LineString(2), "pw        ");
    EXPECT_EQ(find<Tzor_SaveMonthCardForm>(), nullptr);
    EXPECT_TRUE(Queued().empty());
    // The list's answer cannot carry the card: once it closes, the card window is back.
    list->Close();
    EXPECT_TRUE(list->lineStrings.empty()) << "the card left the list";
    ASSERT_NE(find<Tzor_SaveMonthCardForm>(), nullptr);
    EXPECT_TRUE(find<Tzor_SaveMonthCardForm>()->visible);
    // After the login stage, a list closing brings nothing back.
    FormInstance<Tzor_SaveMonthCardForm>().Confirm();  // an empty card: the direct road, window kept
    Typed("gd1", "pw").Confirm();
    EXPECT_EQ(list->LineString(1), "GD00000001");
    // From here the list's closing no longer leads back to the card window, although a card was
    // handed over just before.
    EndExpiredCardRoad();
    list->Close();
    EXPECT_EQ(find<Tzor_SaveMonthCardForm>(), nullptr);
}

TEST_F(ExpiredCardBench, ARouteWithNoRequestSaysSoSetsNoWaitAndLeavesTheCardWindowToThePlayer) {
    auto& w = Typed("GD253101", "secretpw");
    w.Confirm();
    EXPECT_EQ(Box().caption, "此储值方式暂不开放"_gbk);
    EXPECT_TRUE(Queued().empty());
    // The same object is still there, so the reference w stays usable for the checks and the
    // cancel that follow.
    EXPECT_EQ(find<Tzor_SaveMonthCardForm>(), &w);
    EXPECT_TRUE(w.cardField->Text().empty() && w.passwordField->Text().empty());
    // Cancel ends the game.
    w.Cancel();
    EXPECT_EQ(calls.back(), "quit game");
}

TEST_F(ExpiredCardBench, ABonusCardOffersTwoItemsWhoseRowsAreAsWideAsTheirBytes) {
    Typed("GH426200", "pw").Confirm();
    auto* bonus = find<Tzor_ShoesOrDrug>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->kind, 2);
    // The bonus window gets the number as typed, filled with two spaces to ten bytes, and not the
    // form filled with zeros that the other windows receive.
    EXPECT_EQ(bonus->cardNumber, "GH426200  ");
    EXPECT_EQ(manager->modalWindow, bonus);
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(bonus->RowRect(r).Width(), 82);
    const UiRect row2 = bonus->RowRect(2);
    // The frame puts the pointer on the second row before the press, in the same order as a
    // player's mouse would.
    Frame(row2.left + 1, row2.top + 1);
    bonus->MouseDown(0, row2.left + 1, row2.top + 1);
    EXPECT_EQ(bonus->selectedRow, 2);
    // Cancel forgets the card and brings the card window back.
    bonus->Cancel();
    // The window is still read after its Cancel, which works because it is freed later through the
    // queue. The wipe itself must not wait for that.
    EXPECT_TRUE(bonus->cardNumber.empty() && bonus->cardPassword.empty());
    ASSERT_NE(find<Tzor_SaveMonthCardForm>(), nullptr);
    EXPECT_TRUE(find<Tzor_SaveMonthCardForm>()->visible);
}

TEST_F(ExpiredCardBench, AnotherAccountsCardIsHandedOverAndForgottenOnEitherButton) {
    Typed("TE5", "pw").Confirm();
    auto* other = find<Tzor_MonthCardForm2>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->cardNumber, "TE00000005");
    EXPECT_EQ(other->cardPassword, "pw        ");
    EXPECT_EQ(other->accountField->maxLength, 10);
    other->accountField->SetText("friend");
    other->passwordField->SetText("theirpw");
    other->Confirm();
    // The handed-over card and the typed password are gone directly after Confirm, while the
    // object can still be read.
    EXPECT_TRUE(other->cardNumber.empty() && other->passwordField->Text().empty());
    EXPECT_EQ(find<Tzor_MonthCardForm2>(), nullptr);
    EXPECT_EQ(Box().caption, "此储值方式暂不开放"_gbk);
    EXPECT_TRUE(Queued().empty());
    // Here the message box stands between the two windows: the card window is back once the box is
    // closed.
    Box().Close();
    ASSERT_NE(find<Tzor_SaveMonthCardForm>(), nullptr) << "the card window is back for another card";
    EXPECT_TRUE(find<Tzor_SaveMonthCardForm>()->visible);
}

}  // namespace
