/*
 * Dispatches the colour-ball card messages by their first byte to one handler each. The handlers
 * read the fields after that byte and pass them to the gift or trade window, or show a notice. A
 * trade runs from the request (15) or its answer (16), through offers, money and confirmations, to
 * the end (19). ColourBallTradeMode is the shared state that decides which window receives card
 * data.
 */
#include "events/handlers/colour_ball_messages.h"

#include <string_view>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/windows/colour_ball_gift.h"
#include "events/windows/colour_ball_trade.h"
#include "net/msgsender.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

const Tzor_Man* CbOnScene(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    // Null both when there is no man manager and when the id isn't on the scene, so callers need
    // one test.
    return men ? men->FindMan(id) : nullptr;
}

std::string_view CbTail(const std::string& body) {
    // A body with nothing after its sub-code gives an empty view instead of a substr past the end.
    // The view points into the body and must not outlive it.
    return body.size() > 1 ? std::string_view(body).substr(1) : std::string_view();
}

// 11, word entries: the card data for the window the trade mode names.
void CbCardData(const std::string& body) {
    const std::string_view entries = CbTail(body);
    if (ColourBallTradeMode() == 1) {
        TB_ChangeWordForm& w = TB_ChangeWordForm::Open();
        w.FillOwnCounts(entries);
        w.ShowForm();
        return;
    }
    TB_ChangeGiftForm& w = TB_ChangeGiftForm::Open();
    w.FillCounts(entries);
    w.ShowForm();
}

// 12, result and the won word.
void CbTopUp(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.Require();
    if (result == 2) return notices::Notice("彩球卡储值失败"_gbk);
    // Only a successful top-up goes on to read the word byte, so other results need not carry one.
    if (result != 1) return;
    const uint8_t word = in.U8();
    in.Require();
    TB_ChangeGiftForm& gifts = TB_ChangeGiftForm::Open();
    // Words 1 to 17 become indexes 0 to 16. Word 18 opens the window for choosing a word instead,
    // and other values add nothing.
    if (word >= 1 && word <= 17) gifts.AddWonWord(word - 1);
    else if (word == 18) TB_ChooseWordForm::Open();
}

void CbGiftResult(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) notices::Notice("兑奖成功"_gbk);
    else if (result == 2) notices::Notice("兑奖失败"_gbk);
}

// 15, the asker's id: asked only while the asker stands on the scene, under the name shown there.
void CbTradeAsked(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t asker = in.I32();
    in.Require();
    const Tzor_Man* man = CbOnScene(asker);
    if (!man) return;
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // The asker's id is handed over with the question, since the answer is given after this
    // handler has returned.
    ask->AskWithId(asker, man->GetName() + "想与你换彩球卡，是否同意？"_gbk,
                   Tzor_Role::AnswerColourBallTrade);
}

// 16, id and answer to the own request.
void CbTradeAnswered(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = in.I32();
    const uint8_t answer = in.U8();
    in.Require();
    if (!CbOnScene(id)) return;
    if (answer == 1) {
        // The mode is set before the request is sent, so that card data handled from then on goes
        // to the trade window.
        ColourBallTradeMode() = 1;
        TB_ChangeWordForm::Open().SetPartner(id);
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendColourBallRequest();
    } else if (answer == 2) {
        notices::Notice("拒绝与你换彩球卡"_gbk);
    }
}

// Opens the trade window if need be and shows it only when hidden, so an offer or money arriving
// during a trade doesn't run ShowForm again.
TB_ChangeWordForm& CbShownTrade() {
    TB_ChangeWordForm& w = TB_ChangeWordForm::Open();
    if (!w.visible) w.ShowForm();
    return w;
}

// 17, the partner's whole offer.
void CbPartnerOffer(const std::string& body) {
    const auto entries = ReadWordEntries(CbTail(body));
    TB_ChangeWordForm& w = CbShownTrade();
    // The message replaces the partner's earlier offer, so words no longer listed must go first.
    // The entries count words from 1, the window from 0.
    w.ClearSide(TB_ChangeWordForm::Partner);
    for (const WordEntry& e : entries) w.SetPartnerItem(e.word - 1, e.count);
}

void CbPartnerTrades(const std::string&) {
    // Looks the window up without opening it: outside a trade the message is dropped, notice
    // included.
    auto* w = find<TB_ChangeWordForm>();
    if (!w) return;
    notices::Notice("对方已经再度确认了"_gbk);
    w->ShowTradePressed(TB_ChangeWordForm::Partner);
}

void CbTradeEnded(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.Require();
    // The window closes whatever the result is; the result only selects the notice, and a value
    // above 2 shows none.
    if (auto* w = find<TB_ChangeWordForm>()) w->CloseForm();
    if (result == 1) notices::Notice("交易成功"_gbk);
    else if (result == 0 || result == 2) notices::Notice("交易取消"_gbk);
}

void CbConfirmed(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = in.I32();
    in.Require();
    auto* w = find<TB_ChangeWordForm>();
    if (!w || !CbOnScene(id)) return;
    const auto* men = find<Tzor_ManManager>();
    // The message names who confirmed, and comparing that id with the player's own picks the side
    // to mark.
    const bool own = men && id == men->ownId;
    w->ShowConfirmed(own ? TB_ChangeWordForm::Own : TB_ChangeWordForm::Partner);
    notices::Notice("对方已经确认了"_gbk);
}

void CbPartnerMoney(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t amount = in.I32();
    in.Require();
    CbShownTrade().SetMoney(TB_ChangeWordForm::Partner, amount);
}

struct CbRow {
    uint8_t subCode;
    void (*handle)(const std::string& body);
};

// Each sub-code has one row, and the lookup stops at the first match. A sub-code without a row is
// ignored, so a new message needs only its handler and a row here.
constexpr CbRow CbRows[] = {
    {11, CbCardData},      {12, CbTopUp},         {14, CbGiftResult},    {15, CbTradeAsked},
    {16, CbTradeAnswered}, {17, CbPartnerOffer},  {18, CbPartnerTrades}, {19, CbTradeEnded},
    {20, CbConfirmed},     {22, CbPartnerMoney},
};

}  // namespace

void HandleColourBallCard(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    for (const CbRow& row : CbRows)
        if (row.subCode == sub) return row.handle(body);
}
