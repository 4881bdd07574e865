/*
 * Runs the four-seat card table: it takes what the server reports, keeps the seats, hands and last
 * combination, checks own plays before sending them, and draws the table. A deal moves through the
 * states Washing, CutShown, Dealing, Playing and Results. SetPhase, DealOwnCards and
 * ShowRoundResult switch most of them, while Step leaves CutShown by itself after a pause. Own
 * plays are only requests: PlayCards sends the codes, and the cards leave the hand when ShowPlay
 * is called for the own id. Seat 1, index 0 in Seats, is the own character, and card slots count
 * from 1 to 13. LeaderId and the Table fields hold the combination to beat, which both the play
 * check and the timeout rely on.
 */
#include "games/tablegames/bolk_poker.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/kit_paint.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"

// ---- the rules the table checks itself ----

std::optional<PokerCombination> ClassifyPokerCards(const std::vector<uint8_t>& codes) {
    // One code outside 1 to 52 rejects the whole set, before any rank or suit is worked out from
    // it.
    for (uint8_t c : codes)
        if (c < 1 || c > 52) return std::nullopt;
    struct Card {
        uint8_t rank, suit;
    };
    std::vector<Card> cards;
    for (uint8_t c : codes) cards.push_back({PokerRankOf(c), PokerSuitOf(c)});
    Card key{};
    uint8_t type = 0;
    if (cards.size() == 1) {
        type = 1;
        key = cards[0];
    } else if (cards.size() == 2) {
        // Two cards count only as a pair. The higher suit of the two becomes the key, so pairs of
        // one rank can still be ordered: suits 1 and 4 give key suit 4 and beat suits 2 and 3.
        if (cards[0].rank != cards[1].rank) return std::nullopt;
        type = 2;
        key = cards[0].suit >= cards[1].suit ? cards[0] : cards[1];
    } else if (cards.size() == 5) {
        std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.rank < b.rank; });
        // After the sort equal ranks stand together, so counting the cards that match the first
        // and the last one gives the shape. 7 7 7 7 K gives 4 and 1, 5 5 J J J gives 2 and 3, and
        // five different ranks give 1 and 1.
        const auto lowest = std::count_if(cards.begin(), cards.end(), [&](const Card& c) { return c.rank == cards[0].rank; });
        const auto highest = std::count_if(cards.begin(), cards.end(), [&](const Card& c) { return c.rank == cards[4].rank; });
        if (lowest == 4) {
            type = 5;
            key = cards[0];
        } else if (highest == 4) {
            type = 5;
            key = cards[4];
        } else if (lowest == 3 && highest == 2) {
            // In a full house the three equal cards are the key, whichever end of the sorted hand
            // they stand at; the pair has no say in the comparison.
            type = 4;
            key = cards[0];
        } else if (lowest == 2 && highest == 3) {
            type = 4;
            key = cards[4];
        } else {
            // The ace has rank 1 and sorts to the front, so 10 J Q K A arrives as 1 10 11 12 13
            // and fails the step-by-one test below. It needs this test of its own.
            const bool broadway = cards[0].rank == 1 && cards[1].rank == 10 && cards[2].rank == 11 &&
                                  cards[3].rank == 12 && cards[4].rank == 13;
            bool run = true;
            for (size_t i = 1; i < 5; ++i) run = run && cards[i].rank == cards[i - 1].rank + 1;
            // The key card decides between two runs: the ace for 10 to ace, the 2 for 2 3 4 5 6,
            // and otherwise the last card, so ace 2 3 4 5 is keyed by its 5. Five cards that form
            // no run end here, even when they share one suit.
            if (broadway) key = cards[0];
            else if (run) key = cards[0].rank == 2 ? cards[0] : cards[4];
            else return std::nullopt;
            const bool flush = std::all_of(cards.begin(), cards.end(), [&](const Card& c) { return c.suit == cards[0].suit; });
            type = flush ? 6 : 3;
        }
    } else {
        return std::nullopt;
    }
    // The key's rank is turned into its playing value here, so PokerBeatsTable compares values and
    // never raw ranks.
    return PokerCombination{type, PokerValueOf(key.rank), key.suit};
}

// Compares a classified play with the table's type t, value r and suit s. Four of a kind (5) and
// the straight flush (6) go on top of other types; the remaining types must match the table's type
// unless t is 0, which means a free lead.
bool PokerBeatsTable(const PokerCombination& play, uint8_t t, uint8_t r, uint8_t s) {
    switch (play.type) {
    // Four of a kind loses only to a straight flush or to four of a higher value, so it also beats
    // singles, pairs, runs and full houses. No suit is needed, as two such hands cannot share a
    // rank.
    case 5: return !(t == 6 || (t == 5 && play.value < r));
    case 6: return !(t == 6 && (play.value < r || (play.value == r && play.suit < s)));
    default:
        if (t == 0) return true;
        if (play.type != t) return false;
        // A table value of 0 sets no limit. At equal value the suit decides, except for a full
        // house (4): one deck cannot hold two sets of three of the same rank.
        if (r != 0 && (play.value < r || (play.type != 4 && play.value == r && play.suit < s))) return false;
        return true;
    }
}

// ---- the table ----

namespace {
// Relative places (px, py) of each seat's last play.
constexpr std::pair<int32_t, int32_t> PokerPlayPlaces[4] = {{267, 254}, {391, 196}, {267, 108}, {144, 196}};

// The names of the table's combination and suit in the game master's view of the table; a value
// outside the lists shows no name.
std::string PokerTypeName(uint8_t type) {
    // The index is the combination type used throughout this table: 0 free lead, 1 single, 2 pair,
    // 3 straight, 4 full house, 5 four of a kind, 6 straight flush, 7 none, which ShowPlay
    // receives for a pass.
    static const std::array<std::string, 8> names{"随意"_gbk, "单张"_gbk, "一对"_gbk,   "顺子"_gbk,
                                                  "葫芦"_gbk, "四条"_gbk, "同花顺"_gbk, "无"_gbk};
    return type < names.size() ? names[type] : std::string();
}
std::string PokerSuitName(uint8_t suit) {
    static const std::array<std::string, 5> names{"无"_gbk, "梅花"_gbk, "方块"_gbk, "红心"_gbk, "黑桃"_gbk};
    return suit < names.size() ? names[suit] : std::string();
}
}  // namespace

TBolk_Poker::TBolk_Poker(const MiniGameArgs&) : archive_(OpenBolkArchive()) {
    // The running table is the one the table messages write into; the host owns and frees it.
    detail::GlobalSlot<TBolk_Poker>() = this;
    Tzor_MrgFile* a = archive_.get();
    const bool simplified = IsSimplifiedChinese(false);
    // Pictures that carry lettering have a second entry ending in "s" for simplified Chinese.
    // Entries loaded without this helper, such as Btn_pass, are the same for both scripts.
    const auto named = [&](const char* base) { return std::string(base) + (simplified ? "s" : ""); };
    Back = BolkSheet(a, "F_back");
    Centre = BolkSheet(a, "F_Desk");
    HeadFrame = BolkSheet(a, "F_Head");
    CardSheet = BolkSheet(a, "F_poker");
    BigCardSheet = BolkSheet(a, "F_Bpoker");
    TopBack = BolkSheet(a, "F_porkU");
    LeftBack = BolkSheet(a, "F_porkL");
    RightBack = BolkSheet(a, "F_porkR");
    BolkLoadHeads(Heads, a);
    const auto button = [&](const std::string& entry, int32_t dx, void (TBolk_Poker::*action)()) {
        auto b = std::make_unique<TB_SGameBtn>(a, entry);
        b->SetBounds(X + dx, Y + 438, 55, 34);
        b->Mode = TB_SGameBtn::Hover;
        b->OnClick = [this, action] { (this->*action)(); };
        return b;
    };
    PlayButton = button(named("Btn_pork"), 164, &TBolk_Poker::PlayCards);
    PassButton = button("Btn_pass", 224, &TBolk_Poker::Pass);
    ReselectButton = button(named("Btn_Rec"), 284, &TBolk_Poker::ClearSelection);
    LeaveButton = button(named("Btn_bleave"), 344, &TBolk_Poker::AskLeave);

    WashAni = std::make_unique<TBolk_Ani>(*a, "A_PWash", 12, 1);
    WashAni->PlayMode = TBolk_Ani::OnceAlongFirstRow;
    // The end of the shuffling animation is what reports to the server that this client has
    // finished washing, so WashAni must be advanced while the state is Washing.
    WashAni->OnEnd = [this] { WashDone(); };
    for (int32_t s = 1; s <= 4; ++s) {
        TurnArrows[static_cast<size_t>(s)] = std::make_unique<TBolk_Ani>(*a, "A_Arr" + std::to_string(s), 8, 1);
        TurnArrows[static_cast<size_t>(s)]->PlayMode = TBolk_Ani::Loop;
    }
    WinAni = std::make_unique<TBolk_Ani>(*a, named("A_win"), 4, 1);
    WinAni->PlayMode = TBolk_Ani::Loop;
    FourAni = std::make_unique<TBolk_Ani>(*a, named("A_four"), 8, 1);
    FlushAni = std::make_unique<TBolk_Ani>(*a, named("A_same"), 8, 1);
    FourAni2 = std::make_unique<TBolk_Ani>(*a, named("A_four2"), 53, 1);
    FlushAni2 = std::make_unique<TBolk_Ani>(*a, named("A_same2"), 53, 1);
    for (TBolk_Ani* slide : {FourAni.get(), FlushAni.get(), FourAni2.get(), FlushAni2.get()})
        slide->PlayMode = TBolk_Ani::SlideLeft;

    // Each suit is a strip of 13 cards in the sheet, and this table gives the strip's top by suit
    // 1 to 4; index 0 is not a suit.
    static constexpr int32_t SuitTops[5] = {0, 180, 0, 90, 270};
    for (int32_t c = 1; c <= 52; ++c) {
        const int32_t rank = PokerRankOf(static_cast<uint8_t>(c)), top = SuitTops[PokerSuitOf(static_cast<uint8_t>(c))];
        // Entries 1 to 52 cut the 68 x 90 cards and entries 53 to 104 the same cards at double
        // size. Rank 3 of suit 1 lies at (136, 180) to (204, 270) in the small sheet and at (272,
        // 360) to (408, 540) in the big one.
        CardRects[static_cast<size_t>(c)] = {68 * (rank - 1), top, 68 * rank, top + 90};
        CardRects[static_cast<size_t>(c + 52)] = {136 * (rank - 1), 2 * top, 136 * rank, 2 * top + 180};
    }

    for (int32_t i = 0; i < 4; ++i) {
        TBolk_PokerMan& seat = Seats[static_cast<size_t>(i)];
        BolkPlaceSeat(seat, X, Y, i);
        const auto [sx, sy] = BolkSeatPlaces[static_cast<size_t>(i)];
        // Slots run away from each seat's start: seat 1 to the right, seat 2 upwards, seat 3 to
        // the left, seat 4 downwards. Neighbours are 15 or 12 pixels apart, so cards overlap and a
        // later slot covers the one before. For seat 1, slot 1 is at (158, 350) from the table
        // origin and slot 13 at (338, 350).
        for (int32_t j = 1; j <= 13; ++j) {
            int32_t px = 0, py = 0;
            switch (i) {
            case 0: px = sx + 60 + 15 * j, py = sy - 33; break;
            case 1: px = sx - 14, py = sy - 56 - 12 * j; break;
            case 2: px = sx - 71 - 15 * j, py = sy + 3; break;
            default: px = sx, py = sy + 88 + 12 * j; break;
            }
            seat.Cards[static_cast<size_t>(j)].Place = {X + px, Y + py, X + px + 16, Y + py + 90};
        }
    }

    // The leave box and the result sheet are made only when none is shared yet. The own pointers
    // record whether this table made them, which the destructor needs to know.
    if (!LeaveBox) {
        ownLeaveBox_ = MakeBolkLeaveBox(a, X, Y, [this] { LeaveConfirmed(); });
        LeaveBox = ownLeaveBox_.get();
    }
    if (!PScoreSheet) {
        ownSheet_ = std::make_unique<TBolk_PScoreForm>(a);
        PScoreSheet = ownSheet_.get();
        PScoreSheet->SetBounds(X + 82, Y + 108, 370, 270);
        PScoreSheet->CreateButtons(a);
    }
    ownPanel_ = std::make_unique<TBolk_Feeling>(1, a);
    EmotePanel = ownPanel_.get();
    EmotePanel->Place(X + 416, Y + 419, a);
    EmotePanel->OnSelect = [this](uint8_t emote) { SendEmote(emote); };
    TurnCountdown = std::make_unique<TBolk_Num>(0, a);
    TurnCountdown->SetBounds(X + 267, Y + 243, 55, 55);
    TurnCountdown->OnEnd = [this] { TurnTimeout(); };
    // This must stay after the animations are made, because ResetDeal writes to WinAni without
    // testing it.
    ResetDeal();
}

TBolk_Poker::~TBolk_Poker() {
    // A shared pointer is cleared only if it still names the piece this table owns. The pieces
    // themselves are freed with the members after this body, so a pointer left set would dangle.
    if (LeaveBox == ownLeaveBox_.get()) LeaveBox = nullptr;
    if (PScoreSheet == ownSheet_.get()) PScoreSheet = nullptr;
    if (EmotePanel == ownPanel_.get()) EmotePanel = nullptr;
    forget<TBolk_Poker>(this);
}

void TBolk_Poker::Send(uint8_t sub, std::initializer_list<int> payload) const { SendBytes(sub, bytes::Of(payload)); }

void TBolk_Poker::SendBytes(uint8_t sub, const std::string& payload) const {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(sub, payload);
}

void TBolk_Poker::StopArrow() {
    // TurnSeat 0 means that no arrow is shown; the range test keeps that value from reaching
    // TurnArrows.
    if (TurnSeat >= 1 && TurnSeat <= 4) TurnArrows[TurnSeat]->Running = false;
    TurnSeat = 0;
}

// Puts the table back to before a deal. StartSeat is deliberately not among the resets: the last
// winner's seat, or 1 after SetSeats, is what DealOwnCards counts on from.
void TBolk_Poker::ResetDeal() {
    Undealt = 52;
    State = Idle;
    DealReportPending = true;
    TableType = TableRank = TableSuit = 0;
    StopArrow();
    WinAni->Running = false;
    LeaderId = 0;
    MyTurn = false;
    for (TBolk_PokerMan& seat : Seats) {
        for (TBolk_PokerCard& card : seat.Cards) card.Code = 0, card.Selected = false;
        seat.Played.fill(0);
        seat.PlayedCount = 0;
        seat.CardCount = 13;
    }
}

int32_t TBolk_Poker::SeatOf(int32_t id) const { return BolkSeatOf(Seats, id); }

bool TBolk_Poker::SetSeats(const std::array<int32_t, 4>& serverOrder, int32_t turnSeconds, uint8_t currency,
                           int32_t baseStake, uint8_t table) {
    // The first deal at a table counts from seat 1. The remaining settings are stored only once
    // the own character has been found among the four ids.
    StartSeat = 1;
    if (!BolkSeatPlayers(Seats, serverOrder)) return false;
    TurnSeconds = turnSeconds;
    Currency = currency;
    BaseStake = baseStake;
    TableNo = table;
    if (PScoreSheet) PScoreSheet->TableNo = table;
    return true;
}

void TBolk_Poker::SetPhase(uint8_t phase) {
    if (phase == 1) {
        // The reset also sets the state to Idle, so Washing has to be assigned after it.
        ResetDeal();
        State = Washing;
        if (!WashAni->Running) WashAni->Start(X + 82, Y + 108, 150, 0);
    } else if (phase == 2) {
        State = Playing;
    } else if (phase == 3) {
        GamesServicesSlot().Get().EndMiniGame();
        // The table may be gone now: only the sender is used.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(22, bytes::Of({5, 0}));
    }
}

void TBolk_Poker::WashDone() { Send(189, {TableNo, 1}); }

bool TBolk_Poker::SetChips(int32_t id, int32_t chips) { return BolkSetChips(Seats, id, chips); }

void TBolk_Poker::DealOwnCards(uint8_t cutCard, const std::vector<uint8_t>& cards) {
    WashAni->Running = false;
    CutCard = cutCard;
    // A cut card outside 1 to 52 counts as rank 1, which leaves StartSeat where it is.
    const int32_t cutRank = cutCard >= 1 && cutCard <= 52 ? PokerRankOf(cutCard) : 1;
    // Counts on from the previous start seat by the cut rank, with rank 1 staying put. From seat 3
    // a cut of rank 3 gives ((2 + 3 - 1) % 4) + 1 = 1, and a cut of rank 5 stays at seat 3.
    StartSeat = (((cutRank - 1) % 4) + StartSeat - 1) % 4 + 1;
    std::vector<uint8_t> hand(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(cards.size(), 13)));
    // Sorted by rank and then suit, with the ace first because it has rank 1. This is the order on
    // screen, not the order of playing value.
    std::stable_sort(hand.begin(), hand.end(), [](uint8_t a, uint8_t b) {
        const uint8_t ra = PokerRankOf(a), rb = PokerRankOf(b);
        return ra != rb ? ra < rb : PokerSuitOf(a) < PokerSuitOf(b);
    });
    TBolk_PokerMan& own = Seats[0];
    // Slots beyond a short hand get code 0, which the drawing, the selection and the mouse test
    // all skip. At most 13 cards are taken.
    for (size_t j = 1; j <= 13; ++j) {
        own.Cards[j].Code = j <= hand.size() ? hand[j - 1] : 0;
        own.Cards[j].Selected = false;
    }
    own.CardCount = 13;
    State = CutShown;
    // Mark starts the pause for the cut card here and is used again by ShowPlay for the big
    // picture; the two uses belong to different states.
    Mark = BolkNow();
}

bool TBolk_Poker::SetTurn(int32_t id) {
    const int32_t s = SeatOf(id);
    if (s == 0) return false;
    StopArrow();
    TurnSeat = static_cast<uint32_t>(s);
    const auto [ax, ay] = BolkArrowPlace(s, X, Y);
    TurnArrows[static_cast<size_t>(s)]->Start(ax, ay, 100, 0);
    MyTurn = false;
    if (s == 1) {
        MyTurn = true;
        // When the turn comes back to the player who made the last play, nothing is left to beat,
        // so the table type becomes 0 and any valid combination may be led.
        if (LeaderId == Seats[0].PlayerId) TableType = 0;
        // A countdown that already runs is left alone, so a repeated turn message gives no extra
        // time.
        if (!TurnCountdown->Running) TurnCountdown->Start(TurnSeconds);
    }
    return true;
}

void TBolk_Poker::ShowRoundResult(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t winner = in.I32();
    in.Require();
    const int32_t w = SeatOf(winner);
    if (w != 0) {
        // The winner becomes the base from which the next deal's cut is counted. An id that is not
        // seated changes neither StartSeat nor the win mark, but the sheet is still filled.
        StartSeat = w;
        const auto [mx, my] = BolkMarkPlace(w, X, Y);
        WinAni->Start(mx, my, 200, 0);
    }
    State = Results;
    MyTurn = false;
    TurnCountdown->Running = false;
    // The sheet reads the payload again from its start, including the winner's id. It raises
    // RangeError on bad values, and by then the state has already changed to Results and the
    // countdown has stopped.
    if (PScoreSheet) PScoreSheet->ShowResult(payload);
}

bool TBolk_Poker::ShowPlay(int32_t id, uint8_t type, uint8_t variant, uint8_t value, uint8_t suit,
                           const std::vector<uint8_t>& codes) {
    const int32_t s = SeatOf(id);
    if (s == 0) return false;
    LastPlaySeat = s;
    TBolk_PokerMan& seat = Seats[static_cast<size_t>(s - 1)];
    if (s == 1) TurnCountdown->Running = false;
    // A pass clears only that seat's shown cards. LeaderId and the table's combination stay, so
    // the next player still has to beat the last real play.
    if (type == 7) {
        seat.Played.fill(0);
        seat.PlayedCount = 0;
        Send(190, {TableNo, 4});
        if (EmotePanel) EmotePanel->ShowBubble(s, 9);
        return true;
    }
    LeaderId = id;
    TableType = type;
    if (type == 5 || type == 6) {
        TBolk_Ani& near = type == 5 ? *FourAni : *FlushAni;
        TBolk_Ani& far = type == 5 ? *FourAni2 : *FlushAni2;
        if (variant != 0) {
            near.Start(X + 329, 132, 100, 0);
            near.StopX = X + 59;
        } else {
            far.Start(X + 269, 120, 20, 0);
            far.StopX = X - 31;
        }
    }
    TableRank = value;
    TableSuit = suit;
    seat.Played.fill(0);
    // At most five cards are shown, stored at indices 1 to 5.
    const size_t n = std::min<size_t>(codes.size(), 5);
    for (size_t i = 0; i < n; ++i) seat.Played[i + 1] = codes[i];
    seat.PlayedCount = static_cast<uint8_t>(n);
    if (s == 1) {
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 1; j <= 13; ++j) {
                if (seat.Cards[j].Code != codes[i] || codes[i] == 0) continue;
                for (size_t k = j; k < 13; ++k) {
                    // Closes the gap so that the hand stays packed from slot 1, together with its
                    // selection marks: removing slot 4 moves slots 5 to 13 down by one and empties
                    // slot 13. PlayCards and the mouse test depend on there being no holes.
                    seat.Cards[k].Code = seat.Cards[k + 1].Code;
                    seat.Cards[k].Selected = seat.Cards[k + 1].Selected;
                }
                seat.Cards[13].Code = 0;
                seat.Cards[13].Selected = false;
                break;
            }
        }
        TurnCountdown->Running = false;
    }
    // The count stops at 0 instead of wrapping around in its eight bits. For the other seats it is
    // the only record of the hand and sets how many card backs are drawn.
    seat.CardCount = static_cast<uint8_t>(seat.CardCount >= seat.PlayedCount ? seat.CardCount - seat.PlayedCount : 0);
    ShowBigPlay = true;
    Mark = BolkNow();
    // Must come after the cards are removed above: the answer carries 5 instead of 4 once the own
    // hand is empty.
    const bool emptied = s == 1 && OwnCodes().empty();
    Send(190, {TableNo, emptied ? 5 : 4});
    return true;
}

bool TBolk_Poker::ShowEmote(int32_t id, uint8_t emote) {
    const int32_t s = SeatOf(id);
    // The own emote is refused here because SendEmote has already shown it when it was sent.
    if (s == 0 || s == 1) return false;
    if (EmotePanel) EmotePanel->ShowBubble(s, emote);
    return true;
}

std::vector<uint8_t> TBolk_Poker::OwnCodes() const {
    std::vector<uint8_t> codes;
    for (size_t j = 1; j <= 13; ++j)
        if (Seats[0].Cards[j].Code != 0) codes.push_back(Seats[0].Cards[j].Code);
    return codes;
}

void TBolk_Poker::ClearSelection() {
    for (TBolk_PokerCard& card : Seats[0].Cards) card.Selected = false;
}

void TBolk_Poker::PlayCards() {
    if (!MyTurn) return;
    const TBolk_PokerMan& own = Seats[0];
    bool holdsClubThree = false, clubThreeSelected = false;
    std::vector<uint8_t> selected;
    // The hand is packed, so its first CardCount slots cover the cards held; the bound of 13 keeps
    // the index within the hand.
    for (size_t j = 1; j <= std::min<size_t>(own.CardCount, 13); ++j) {
        const TBolk_PokerCard& card = own.Cards[j];
        if (card.Code == 3) holdsClubThree = true;
        if (!card.Selected || card.Code == 0) continue;
        // A sixth selected card ends the attempt at once, since no combination has more than five.
        if (selected.size() == 5) {
            notices::Notice("错误牌组"_gbk, 0);
            ClearSelection();
            return;
        }
        if (card.Code == 3) clubThreeSelected = true;
        selected.push_back(card.Code);
    }
    if (selected.empty()) return;
    // While the club three, code 3, is in the hand, every play must contain it. This forces it
    // into the holder's first play, and after that the test no longer applies.
    if (holdsClubThree && !clubThreeSelected) {
        notices::Notice("要先出梅花3"_gbk, 0);
        ClearSelection();
        return;
    }
    if (selected.size() == 3 || selected.size() == 4) {
        notices::Notice("错误牌组"_gbk, 0);
        ClearSelection();
        return;
    }
    // A play that is no combination or does not beat the table is not sent, and the selection
    // stays so that the player can change it. After sending, only the marks are cleared; the cards
    // wait for ShowPlay.
    if (CheckAndSend(selected)) ClearSelection();
}

bool TBolk_Poker::CheckAndSend(const std::vector<uint8_t>& codes) {
    const std::optional<PokerCombination> play = ClassifyPokerCards(codes);
    if (!play || !PokerBeatsTable(*play, TableType, TableRank, TableSuit)) return false;
    // The payload is the table number, action 1 for a play, the combination type and then one byte
    // per card. Pass uses action 2 and leaving action 3 of the same message.
    std::string payload = bytes::Of({TableNo, 1, play->type});
    for (uint8_t c : codes) payload.push_back(static_cast<char>(c));
    SendBytes(190, payload);
    return true;
}

void TBolk_Poker::Pass() { Send(190, {TableNo, 2}); }

void TBolk_Poker::TurnTimeout() {
    if (!MyTurn) return;
    // When time runs out against another player's combination, the turn is passed. With no leader
    // yet, or with the own play still leading, the lowest single card is played instead.
    if (LeaderId != 0 && LeaderId != Seats[0].PlayerId) return Pass();
    uint8_t best = 0;
    for (uint8_t c : OwnCodes()) {
        if (c > 52) continue;
        if (best == 0) {
            best = c;
            continue;
        }
        const uint8_t v = PokerValueOf(PokerRankOf(c)), bv = PokerValueOf(PokerRankOf(best));
        // Lowest means by playing value and then by suit, so the first card of the hand, which is
        // sorted by rank, need not be the one chosen.
        if (v < bv || (v == bv && PokerSuitOf(c) < PokerSuitOf(best))) best = c;
    }
    if (best != 0) Send(190, {TableNo, 1, 1, best});
}

void TBolk_Poker::SendEmote(uint8_t emote) {
    // No emote goes out while the own pass bubble, number 9, is still running.
    if (EmotePanel && EmotePanel->BubbleRunning(1, 9)) return;
    Send(192, {TableNo, emote});
    if (EmotePanel) EmotePanel->ShowBubble(1, emote);
}

void TBolk_Poker::AskLeave() {
    if (LeaveBox) LeaveBox->Show();
    // Only warns and opens the box; leaving happens through its yes button. The loss is 13 times
    // the base stake, so 500 gives 6500, and it is worked out in 64 bits so that a large stake
    // cannot overflow.
    notices::Notice("现在离开会损失"_gbk + std::to_string(int64_t{13} * BaseStake) + "两"_gbk, 0);
}

void TBolk_Poker::LeaveConfirmed() {
    Send(190, {TableNo, 3});
    Send(22, {5, 0});
    // Ending the game may free this table, so both messages go out first and nothing follows this
    // call.
    GamesServicesSlot().Get().EndMiniGame();
}

int32_t TBolk_Poker::DealtTo(int32_t seat) const {
    if (seat < 1 || seat > 4) return 0;
    const int32_t dealt = std::clamp(52 - Undealt, 0, 52);
    // Cards go round one at a time from StartSeat. With 6 dealt and StartSeat 3, every seat has
    // one card and seats 3 and 4, at offsets 0 and 1, have a second. Adding 4 before the last
    // remainder keeps the offset from being negative.
    const int32_t offset = ((seat - StartSeat) % 4 + 4) % 4;
    return std::min(dealt / 4 + (offset < dealt % 4 ? 1 : 0), 13);
}

// ---- per frame ----

void TBolk_Poker::Update(const MiniGamePointer&) { Step(); }

void TBolk_Poker::Step() {
    // The host's tick and the drawing both step the table; one step a frame.
    const uint32_t now = BolkNow();
    // Without this guard the deal would run twice as fast. The flag is needed besides the tick,
    // because the first tick could equal the initial value of lastStepTick_.
    if (stepped_ && lastStepTick_ == now) return;
    stepped_ = true;
    lastStepTick_ = now;
    switch (State) {
    case Washing: WashAni->Advance(); break;
    case Dealing:
        // One card leaves the pile per step, so the deal takes 52 steps and the step after them
        // reports it, once. The state stays Dealing until SetPhase(2) arrives.
        if (Undealt > 0) --Undealt;
        else if (DealReportPending) {
            DealReportPending = false;
            Send(189, {TableNo, 2});
        }
        break;
    case Playing: TurnCountdown->Tick(); break;
    case Results:
        if (PScoreSheet) PScoreSheet->Tick();
        break;
    case CutShown:
        if (now - Mark > 3000) State = Dealing;
        break;
    default: break;
    }
}

void TBolk_Poker::DrawCard(uint8_t code, int32_t x, int32_t y, bool big) const {
    if (code < 1 || code > 52) return;
    if (big) BolkDrawRect(BigCardSheet.get(), x, y, CardRects[static_cast<size_t>(code) + 52]);
    else BolkDrawRect(CardSheet.get(), x, y, CardRects[code]);
}

void TBolk_Poker::DrawBacks(int32_t seat, int32_t count) const {
    if (seat < 1 || seat > 4) return;
    const Tzor_Mem8bit* back = seat == 2 ? RightBack.get() : seat == 4 ? LeftBack.get() : TopBack.get();
    const TBolk_PokerMan& s = Seats[static_cast<size_t>(seat - 1)];
    for (int32_t j = 1; j <= std::min(count, 13); ++j) {
        const UiRect& place = s.Cards[static_cast<size_t>(j)].Place;
        BolkDraw(back, place.left, place.top);
    }
}

void TBolk_Poker::DrawPlayed(int32_t seat) const {
    const TBolk_PokerMan& s = Seats[static_cast<size_t>(seat - 1)];
    const int32_t n = std::min<int32_t>(s.PlayedCount, 5);
    if (n == 0) return;
    const auto [px, py] = PokerPlayPlaces[seat - 1];
    // Shifts the row left by half its width to centre it on the seat's place. Cards are 68 wide
    // and 14 apart, so 1, 2 and 5 cards give 34, (68 + 14) / 2 = 41 and (68 + 56) / 2 = 62.
    const int32_t first = X + px - (n == 1 ? 34 : n == 2 ? 41 : 62);
    for (int32_t i = 0; i < n; ++i) DrawCard(s.Played[static_cast<size_t>(i + 1)], first + 14 * i, Y + py, false);
}

void TBolk_Poker::DrawBigPlay() {
    if (LastPlaySeat < 1 || LastPlaySeat > 4) return;
    const TBolk_PokerMan& s = Seats[static_cast<size_t>(LastPlaySeat - 1)];
    const int32_t n = std::min<int32_t>(s.PlayedCount, 5);
    const auto [px, py] = PokerPlayPlaces[LastPlaySeat - 1];
    // The same centring for the big cards, which are 136 wide and 28 apart: 68, 82 and 124.
    const int32_t o = n == 1 ? -68 : n == 2 ? -82 : -124;
    for (int32_t i = 1; i <= n; ++i) DrawCard(s.Played[static_cast<size_t>(i)], X + px + o - 28 + 28 * i, Y + py - 50, true);
    // The big picture stays for about a second after ShowPlay set Mark; then Draw shows the seat's
    // small cards again.
    if (BolkNow() - Mark > 1000) ShowBigPlay = false;
}

void TBolk_Poker::DrawOwnHand() const {
    for (size_t j = 1; j <= 13; ++j) {
        const TBolk_PokerCard& card = Seats[0].Cards[j];
        if (card.Code == 0) continue;
        DrawCard(card.Code, card.Place.left, card.Place.top - (card.Selected ? 10 : 0), false);
    }
}

void TBolk_Poker::Draw() {
    Step();
    auto* manager = find<Tzor_MenuHandler>();
    BolkDraw(Back.get(), X, Y);
    BolkDraw(Centre.get(), X + 82, Y + 108);
    for (int32_t i = 0; i < 4; ++i) BolkDrawHead(Seats[static_cast<size_t>(i)], i, HeadFrame.get(), Heads, X, Y);
    switch (State) {
    case Washing:
        for (int32_t k = 1; k <= 4; ++k) BolkDraw(TopBack.get(), X + 233, Y + 198 - k);
        break;
    case Dealing:
        // Every 13 cards left raise the pile by one pixel: 52 cards make four layers, 20 cards
        // make two.
        for (int32_t n = 0; n < Undealt; ++n) BolkDraw(TopBack.get(), X + 233, Y + 198 - n / 13);
        for (int32_t s = 1; s <= 4; ++s) DrawBacks(s, DealtTo(s));
        break;
    case Playing:
        for (int32_t s = 2; s <= 4; ++s) DrawBacks(s, Seats[static_cast<size_t>(s - 1)].CardCount);
        // The seat whose play is being shown big is left out, so its cards do not appear twice.
        for (int32_t s = 1; s <= 4; ++s)
            if (!(ShowBigPlay && s == LastPlaySeat)) DrawPlayed(s);
        DrawOwnHand();
        if (ShowBigPlay) DrawBigPlay();
        break;
    case Results:
        for (int32_t s = 2; s <= 4; ++s) DrawBacks(s, Seats[static_cast<size_t>(s - 1)].CardCount);
        DrawOwnHand();
        break;
    case CutShown:
        for (int32_t k = 1; k <= 3; ++k) BolkDraw(TopBack.get(), X + 233, Y + 198 - k);
        DrawCard(CutCard, X + 233, Y + 194, false);
        break;
    default: break;
    }
    for (const TBolk_PokerMan& seat : Seats) BolkDrawSeatHint(seat, Currency, manager);
    // The server's test flag of the own role (its game-master byte) shows what lies on the table.
    if (const auto* role = find<Tzor_Role>(); role && role->gameMaster != 0) {
        const std::string lines[3] = {PokerTypeName(TableType), std::to_string(TableRank), PokerSuitName(TableSuit)};
        for (int32_t i = 0; i < 3; ++i)
            KitPaint().DrawText(20, 180 + 20 * i, 0, 0xFFE0, 0x0841, 120, 19, lines[i], false);
    }
    // From here on things are painted over the table, and later ones cover earlier ones, which
    // puts the leave box on top of the result sheet and the emote panel.
    if (WashAni->Running) WashAni->DrawFrame();
    if (manager) {
        for (TB_SGameBtn* b : {PlayButton.get(), PassButton.get(), ReselectButton.get(), LeaveButton.get()})
            b->Update(*manager);
    }
    for (size_t s = 1; s <= 4; ++s) TurnArrows[s]->Run();
    TurnCountdown->Draw();
    for (TBolk_Ani* ani : {WinAni.get(), FourAni.get(), FourAni2.get(), FlushAni.get(), FlushAni2.get()}) ani->Run();
    if (manager) {
        if (EmotePanel) EmotePanel->Draw(*manager);
        if (PScoreSheet) PScoreSheet->Update(*manager);
        if (LeaveBox) LeaveBox->Update(*manager);
    }
    for (TBolk_PokerMan& seat : Seats) BolkMarkHover(seat, manager);
}

void TBolk_Poker::MouseDown(const MiniGameMouse& mouse) {
    if (mouse.button != 0) return;
    BolkRoutePress(find<Tzor_MenuHandler>(), mouse.shift, mouse.x, mouse.y);
    // The press may have ended the game; the host frees it only after this call returns.
    if (State != Playing) return;
    // Goes from the last slot down because later cards lie over earlier ones, so the first hit is
    // the card the player sees. The counter is unsigned, but the loop ends when it reaches 0.
    for (size_t j = 13; j >= 1; --j) {
        TBolk_PokerCard& card = Seats[0].Cards[j];
        if (card.Code == 0) continue;
        UiRect place = card.Place;
        const bool last = j == 13 || Seats[0].Cards[j + 1].Code == 0;
        // A covered card shows only a strip, which its 16-pixel place matches. The last card lies
        // uncovered, so its hit area grows to 66 pixels, close to the full 68.
        if (last) place.right += 50;
        if (place.Holds(mouse.x, mouse.y)) {
            card.Selected = !card.Selected;
            return;
        }
    }
}
