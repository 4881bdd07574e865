#pragma once
// The four-seat mahjong table (mini-game 38): the table as the server describes it to this seat: seats,
// the own hand, melds, exposed tiles and discards per view, scores, dice, the claim buttons, and the
// mahjong requests this seat sends. The server runs the game; the table keeps what it was told.
//
// Tile codes are decimal: suits below 30 (1..9, 11..19, 21..29), winds 31..34, flowers 41..49. In the
// lists a tile is its two-digit text; a code view + 50 (51..54) is a face-down tile of that view.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/minigame_game.h"

class TRALD_Mj {
public:
    static constexpr size_t WorkSize = 30;
    static constexpr size_t DiscardSize = 70;
    static constexpr size_t MeldMax = 8;
    static constexpr size_t ClaimOptionBytes = 17;
    // The claim buttons: chow, pung, kong, win, and the own kong (concealed or added) after an own draw.
    enum Button : uint8_t { Chow = 0, Pung = 1, Kong = 2, Win = 3, OwnKong = 4, ButtonCount = 5 };
    // Own meld kinds.
    enum MeldKind : uint8_t { MeldPung = 2, MeldChow = 3, MeldKongDiscard = 4, MeldKongConcealed = 5 };

    explicit TRALD_Mj(const MiniGameArgs& args = {});
    ~TRALD_Mj();
    TRALD_Mj(const TRALD_Mj&) = delete;
    TRALD_Mj& operator=(const TRALD_Mj&) = delete;

    static bool IsFlower(uint8_t tile) { return tile > 40 && tile < 50; }
    static std::string TileText(uint8_t tile);

    // Takes the seats (character ids in seat order), the own id and the table byte when the table starts.
    void Seat(const std::vector<int32_t>& ids, int32_t ownId, uint8_t tableByte);
    // ((seat - own seat) mod 4) + 1 for seats 1..4; a seat outside 1..4 gives a view outside 1..4.
    int32_t ViewOfSeat(int32_t seat) const;
    // The character id at seat 1..4, 0 otherwise.
    int32_t SeatId(int32_t seat) const;
    // The lists of a view 1..4; RangeError for any other view.
    std::vector<std::string>& MeldList(int32_t view);
    std::vector<std::string>& ExposedList(int32_t view);
    std::vector<std::string>& ShownList(int32_t view);

    // ---- the work buffer and the own hand ----
    void ClearWork();
    // Puts a tile into the first free slot; a full buffer leaves it out.
    void PutWork(uint8_t tile);
    // Moves the own hand texts into the buffer's free slots.
    void MergeDrawnTiles();
    // Sorts the buffer and rebuilds the own hand as two-digit texts of its non-zero tiles; empties it.
    void SortHand();
    static void SortTiles(std::array<uint8_t, WorkSize>& tiles);
    // Sorts the buffer into a view's shown-hand list and empties it.
    void ShowSeatHand(int32_t view);
    // The new tiles in the buffer join the own hand (merge, then sort).
    void MergeWorkIntoHand();
    // Removes one tile text from the own hand; false when the hand has none.
    bool TakeFromHand(uint8_t tile);
    int32_t CountInHand(uint8_t tile) const;
    void AddOwnMeld(uint8_t kind, uint8_t tile);

    // ---- discards ----
    // Writes the tile into the first free entry; RangeError when all 70 are used.
    void AddDiscard(uint8_t tile);
    // The take-back of a claimed tile: the last entry holding it goes, and the last-discard value becomes
    // the tile of the entry before it (0 when it was the first).
    void TakeBackDiscard(uint8_t tile);
    uint8_t DiscardAt(size_t index) const;
    size_t DiscardCount() const;

    // ---- claims, evaluation, score board, turn ----
    void ClearClaimButtons();
    // The claim buttons, the claim-option list and the 17 option bytes are cleared.
    void ClaimReset();
    // Mode 1 after the deal, 2 after another seat's discard (the last discarded tile), 3 after an own draw.
    void UpdateClaimOptions(int32_t mode);
    void EvaluateWinningHand();
    bool AnyClaimButton() const;
    void RefreshScores();
    void MoveTurnMarker(int32_t view) { turnView = static_cast<uint8_t>(view); }
    // The waiting-for-next-hand flag is set and the ready request (51, own seat) sent.
    void SendReady();
    // Clears melds, claim buttons, per-view lists and hand lists.
    void ResetTable();
    // Sends mahjong request `action` with the table byte and the payload (type 152).
    void SendRequest(uint8_t action, const std::string& payload) const;
    // Whether the tiles form four sets and a pair (any count of 3n + 2 tiles).
    static bool IsWinningHand(std::vector<uint8_t> tiles);
    // The own hand's tile codes (the last drawn tile not included).
    std::vector<uint8_t> HandTiles() const;

    // ---- state ----
    std::array<int32_t, 4> seats{};
    uint8_t ownSeat = 1;
    uint8_t table = 0;
    std::vector<std::string> hand;
    std::array<uint8_t, WorkSize> work{};
    std::array<std::vector<std::string>, 4> melds, exposed, shown;
    struct OwnMeld {
        uint8_t kind = 0, tile = 0;
    };
    std::array<OwnMeld, MeldMax> ownMelds{};
    uint8_t ownMeldCount = 0;
    // A discard entry: units and tens digits of its code (codes below 11 keep the whole code in units).
    struct DiscardEntry {
        uint8_t units = 0, tens = 0;
    };
    std::array<DiscardEntry, DiscardSize> discards{};

    int32_t dealerId = 0;
    uint8_t dealerSeat = 0;
    uint8_t actingSeat = 0;
    uint8_t ownWind = 0;
    int32_t wall = 0;
    std::array<int32_t, 4> scores{}, scoresB{};
    // The score board as drawn: the scores rotated so that the own seat comes first.
    std::array<int32_t, 4> boardScores{};
    std::array<uint8_t, 3> dice{};
    bool diceRolling = true;
    uint32_t diceShownAt = 0;
    bool waitingNextHand = false;
    uint8_t handState = 0;  // 2 = the hand ended
    uint32_t handStart = 0;
    uint8_t lastDrawn = 0;
    uint8_t ownDiscard = 0;
    bool ownDrawn = false;
    bool discardPending = false;
    uint8_t lastDiscarded = 0;
    uint8_t lastDiscardValue = 0;
    uint8_t lastDiscardView = 0;
    uint8_t claimKind = 255;  // 0 chow, 1 pung, 2 kong, 5 hand end, 255 none
    int32_t draws = 0, pungs = 0;
    bool mayDiscard = false, winAvailable = false, winDeclared = false;
    std::array<bool, ButtonCount> claimButtons{};
    std::array<uint8_t, ClaimOptionBytes> claimOptions{};
    std::vector<std::string> claimList;
    std::vector<std::string> taiList;
    uint8_t turnView = 1;
};
