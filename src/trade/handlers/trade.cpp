/*
 * Applies the server's secure-trade messages to the trade table and decides when they may act at
 * all. The start message makes the table, item, money and coin messages fill it, state messages
 * follow the confirmations, and completion takes over the partner's goods. Every handler passes
 * the gate before it touches the table, and the later ones leave a missing table alone. Whose side
 * a message concerns is found by comparing its id with the own character's, and any other id
 * counts as the partner.
 */
#include "trade/handlers/trade.h"

#include "account/zor_dialogs.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/dask_studywugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/bolk_inlay.h"
#include "hud/chat_options.h"
#include "trade/windows/npc_shop_form.h"
#include "trade/windows/quen_playertrade.h"
#include "world/crafts_services.h"
#include "world/own_character.h"
#include "world/zor_man.h"

// The composition recipe window and the shop's baskets hold the bag's items in their cells, and the
// inlay window its item and stone; a trade opened under them could hand over what they hold.
bool SecureTradeGateOpen(bool start) {
    if (TheChatOptions().Option(ChatOptions::SecureTrade, 1) == 0) return false;
    if (find<TDask_StudyWugon>() || find<TDask_DrillWugon>()) return false;
    // The shop form may exist while hidden, so visibility decides here, whereas the two windows
    // above block by existing.
    if (const auto* shop = find<TVosk_Store_Form>(); shop && shop->visible) return false;
    if (TheCraftsServices().RecipeWindowShown()) return false;
    const auto* inlay = find<TBolk_Inlay>();
    // The inlay window stops only a start: once a trade runs, opening it does not make the later
    // messages go unheard.
    return !(start && inlay && inlay->visible);
}

namespace {

// Reads ids and money amounts alike. A cut or negative value throws, so later casts to unsigned
// keep the number.
int32_t TrdId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError();
    return id;
}

}  // namespace

void HandleTradeStart(const std::string& body) {
    bytes::Cursor in(body);
    // Declarators in one statement are initialised from left to right, so the asker is surely read
    // first; as two arguments of one call the order would not be fixed.
    const int32_t asker = TrdId(in), asked = TrdId(in);
    if (SecureTradeGateOpen(true)) {
        // A trade still open here is the server's to settle: its table goes without giving anything back.
        CloseTrade();
        // Made only after CloseTrade, so the new parties start with a table of their own.
        make<TQuen_PlayerTradeHandle>().SetParties(asker, asked);
        return;
    }
    // With the gate closed no table is made, and each side gets its own notice: the asked player
    // learns who wanted to trade, the asker that the other is busy.
    const int32_t own = OwnCharacterId();
    if (asked == own)
        if (auto* players = find<Tzor_PlayerManager>())
            if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(asker)))
                notices::Notice(p->GetName() + "要求进行安全交易"_gbk, 0);
    if (asker == own) notices::Notice("对方没空进行安全交易"_gbk, 0);
}

void HandleTradeItem(const std::string& body) {
    bytes::Cursor in(body);
    // Both leading bytes must be 1; otherwise the message is ignored.
    if (in.U8() != 1 || in.U8() != 1) return;
    if (!SecureTradeGateOpen(false)) return;
    const uint32_t owner = in.U32();
    const uint8_t action = in.U8();
    // Item and value sit inside a length-prefixed text. A cursor of its own reads them, so `in`
    // goes on behind the whole text however long it is.
    bytes::Cursor key(in.Text16());
    const uint16_t item = key.U16(), value = key.U16();
    const uint8_t uses = in.U8();
    in.U8();
    auto* trade = find<TQuen_PlayerTradeHandle>();
    if (!trade || item == 0) return;
    const bool own = owner == static_cast<uint32_t>(OwnCharacterId());
    // Action 1 puts an item on the table and 2 takes it off; other actions do nothing.
    if (action == 1) own ? trade->AddOwnItem(item, value, uses) : trade->AddPartnerItem(item, value, uses);
    else if (action == 2) own ? trade->RemoveOwnItem(item, value, uses) : trade->RemovePartnerItem(item, value, uses);
}

void HandleTradeMoney(const std::string& body) {
    if (!SecureTradeGateOpen(false)) return;
    bytes::Cursor in(body);
    const int32_t id = TrdId(in), amount = TrdId(in);
    auto* trade = find<TQuen_PlayerTradeHandle>();
    if (!trade) return;
    if (id == OwnCharacterId()) trade->SetOwnMoney(static_cast<uint32_t>(amount));
    else trade->PartnerMoney = static_cast<uint32_t>(amount);
}

void HandleTradeComplete(const std::string&) {
    if (!SecureTradeGateOpen(false)) return;
    auto* trade = find<TQuen_PlayerTradeHandle>();
    if (!trade) return;
    // Has to come before CloseTrade, because the partner's goods are taken from the table that
    // call closes.
    trade->TakePartnerGoods();
    CloseTrade();
    notices::Notice("交易完成"_gbk, 0);
}

void HandleTradeState(const std::string& body) {
    if (!SecureTradeGateOpen(false)) return;
    bytes::Cursor in(body);
    const uint8_t state = in.U8();
    in.Require();
    // Only states 0 to 3 carry an id. Reading one for 4 or 5 would throw on a message that is
    // complete; the 0 used instead plays no part in those cases.
    const int32_t id = state <= 3 ? TrdId(in) : 0;
    auto* trade = find<TQuen_PlayerTradeHandle>();
    const bool other = id != OwnCharacterId();
    switch (state) {
    case 0: {
        notices::Notice("交易取消"_gbk, 0);
        if (!trade) break;
        CancelOpenTrade();
        notices::Notice("交易取消"_gbk, 0);
        auto* dialog = find<Tzor_OKCancelForm>();
        // The dialog is shared with other questions, so it is cancelled only while it shows the
        // trade's completion question.
        if (dialog && dialog->visible && dialog->requestId == TQuen_PlayerTradeHandle::CompleteQuestionId)
            dialog->CancelClick();
        break;
    }
    case 1:
        // The own confirmation comes back with the own id and is passed over, so the flag speaks
        // for the partner alone.
        if (trade && other) {
            notices::Notice("对方已经确认交易"_gbk, 0);
            trade->PartnerConfirmed = 1;
        }
        break;
    case 2:
        if (!trade) break;
        CancelOpenTrade();
        notices::Notice("Server取消交易"_gbk, 0);
        break;
    case 3:
        if (!other) break;
        notices::Notice("对方已经取消确认交易"_gbk, 0);
        if (trade) trade->PartnerConfirmed = 0;
        break;
    case 4:
        if (trade) trade->AskComplete();
        // The completion question is asked on this state, not when the partner's confirmation
        // arrives in state 1.
        break;
    case 5:
        if (trade) trade->StatusText = "对方已经再度确认了"_gbk;
        break;
    default: break;
    }
}

void HandleTradeCoins(const std::string& body) {
    if (!SecureTradeGateOpen(false)) return;
    bytes::Cursor in(body);
    const int32_t id = TrdId(in);
    const int32_t coins = in.I32();
    in.Require();
    auto* trade = find<TQuen_PlayerTradeHandle>();
    // The coins are only for display, so without a window there is nothing to set.
    if (!trade || !trade->window) return;
    (id == OwnCharacterId() ? trade->OwnCoins : trade->PartnerCoins) = coins;
}
