// The two four-seat tables' bodies of type 184: byte 0 picks the sub-code (186..206), the rest is the
// body after it. A chess-piece mahjong table and a card table run, seated with the own character; state
// carries over from input to input as from message to message, and each input also draws both tables.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "games/tablegames/bolk_chessmj.h"
#include "games/tablegames/bolk_poker.h"
#include "games/handlers/bolk_table_messages.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

struct BolkFuzzWorld {
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> windows;
    std::unique_ptr<TBolk_ChessMJ> chessMj;
    std::unique_ptr<TBolk_Poker> poker;
    BolkFuzzWorld() {
        men->ownId = 7;
        for (int32_t id : {7, 8, 9, 10}) players->GetPlayer(players->AddPlayer(id))->SetName("p" + std::to_string(id));
        Reset();
    }
    void Reset() {
        chessMj.reset();
        poker.reset();
        chessMj = std::make_unique<TBolk_ChessMJ>();
        poker = std::make_unique<TBolk_Poker>();
        chessMj->SetSeats({8, 7, 9, 10}, 5, 1, 10, 20, 3);
        poker->SetSeats({9, 10, 7, 8}, 5, 2, 10, 3);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 12)) return 0;
    static BolkFuzzWorld world;
    // A long run of inputs starts a fresh pair of tables now and then.
    if (data[0] == 0xFF) world.Reset();
    FrameTick += 400;
    const uint8_t sub = static_cast<uint8_t>(186 + data[0] % 21);
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (sub <= 197) HandleChessMahjongMessage(sub, rest);
        else HandlePokerMessage(sub, rest);
    } catch (const ClientError&) {
        // A cut field or a value out of range: the message guard drops the message.
    }
    TBolk_ChessMJ& mj = *world.chessMj;
    TBolk_Poker& cards = *world.poker;
    mj.Draw();
    cards.Draw();
    if (mj.DiscardCount > 16 || mj.WallCount > 32 || mj.Banker > 4 || mj.TurnSeat > 4) __builtin_trap();
    for (const TBolk_PokerMan& seat : cards.Seats)
        if (seat.CardCount > 13 || seat.PlayedCount > 5) __builtin_trap();
    if (cards.Undealt < 0 || cards.Undealt > 52 || cards.TurnSeat > 4 || cards.LastPlaySeat > 4) __builtin_trap();
    return 0;
}
