#pragma once
// The four-seat mahjong table (mini-game 38). The server deals, draws for the players, decides whose
// claim wins and settles the scores; the table keeps its view of the game (walls, discards, every seat's
// exposed sets, the own hand), offers the claim buttons the own hand allows, checks the own winning hand
// and counts its tai before it declares a win, and sends the player's actions (type 152).
//
// Tile codes are decimal (mj_score.h); in the lists a tile is its two-digit text, and 51..54 (50 + the
// display seat) is the face-down tile inside an exposed kong. The table is turned so that the own player
// is display seat 1 (bottom), 2 the right, 3 the top and 4 the left side.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/minigames/minigame_game.h"
#include "features/minigames/rald_time.h"
#include "games/tablegames/mj_score.h"
#include "media/zor_graph.h"

class TRALD_Mj {
public:
    static constexpr const char* Archive = "pic\\DaskGame4.mrg";
    static constexpr size_t BufferSize = 30;
    static constexpr size_t DiscardSlots = 70;
    // Buttons: 0 ready (never shown), 1 win, 2 kong, 3 pung, 4 chow, 5 (never shown), 6 leave; 8 arms a
    // discard kong or an added kong.
    enum Button : uint8_t { WinButton = 1, KongButton = 2, PungButton = 3, ChowButton = 4, LeaveButton = 6, ArmedKong = 8 };

    explicit TRALD_Mj(const MiniGameArgs& args = {});
    ~TRALD_Mj();
    TRALD_Mj(const TRALD_Mj&) = delete;
    TRALD_Mj& operator=(const TRALD_Mj&) = delete;

    // ---- host calls ----
    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void MouseUp(const MiniGameMouse& m);
    void MouseMove(const MiniGameMouse& m);
    // The hall's start over a running table keeps it and re-reads the seats.
    void Restart(const MiniGameArgs&) { SetUpSeats(); }
    // The hall hands the seats, the own id and the table number over (kept for its caller).
    void Seat(const std::vector<int32_t>& ids, int32_t ownId, uint8_t table);

    // ---- message operations (type 184, sub-codes 51..65, read by the handler; seats are lobby seats 1..4,
    // the handler checked them and the tiles) ----
    struct SeatHand {
        std::vector<uint8_t> kongs, tiles;
    };
    void OnDice(const std::array<uint8_t, 3>& dice);
    void OnDeal(int32_t dealerId, uint8_t wind, const std::array<int32_t, 4>& scores, const std::vector<uint8_t>& tiles);
    void OnFlowers(uint8_t seat, const std::vector<uint8_t>& replacements, const std::vector<uint8_t>& flowers);
    // Winner 0 is a drawn game (nothing else is read then).
    void OnResult(uint8_t winner, uint8_t tai, const std::vector<uint8_t>& fans, const std::array<SeatHand, 4>& hands);
    void OnExposedKong(uint8_t seat, uint8_t tile, uint8_t replacement);
    void OnConcealedKong(uint8_t seat, uint8_t tile, uint8_t replacement);
    void OnPung(uint8_t seat, uint8_t tile);
    void OnDraw(uint8_t seat, uint8_t tile);
    void OnDiscard(uint8_t seat, uint8_t tile);
    void OnChow(uint8_t seat, uint8_t claimed, uint8_t second, uint8_t third);
    void OnTurn(uint8_t seat, uint8_t wall);
    void OnAddedKong(uint8_t seat, uint8_t tile, uint8_t replacement);
    void OnHandScores(const std::array<int32_t, 4>& scores);
    void OnPassRequest();

    // ---- the table's own steps ----
    void ResetTable();
    void ResetHand();
    void SetUpSeats();
    // Mode 1 after the deal, 2 after another seat's discard, 3 after an own draw, flowers or added kong.
    void CheckClaims(int32_t mode);
    void EvaluateWinningHand();
    void ClearAllButtons();
    void ClearActionButtons();
    void SendContinue();
    // The flowers of the own hand go out (action 43); the first step of a playing frame.
    void DeclareHandFlowers();

    // ---- seats ----
    // Lobby seat 1..4 to display seat 1..4 and back (0 for a seat outside 1..4).
    int32_t DisplaySeatOf(int32_t lobbySeat) const;
    int32_t LobbySeatOf(int32_t displaySeat) const;
    std::vector<std::string>& KongList(int32_t displaySeat);
    std::vector<std::string>& MeldList(int32_t displaySeat);
    std::vector<std::string>& HandList(int32_t displaySeat);
    // The own hand (display seat 1) as tile codes, in list order.
    std::vector<uint8_t> OwnHandTiles() const;
    // The code of a discard slot (0 for an empty slot).
    uint8_t DiscardCode(size_t slot) const;
    // The tiles lying in the discard area.
    size_t DiscardTotal() const {
        size_t n = 0;
        for (size_t i = 0; i < DiscardSlots; ++i) n += DiscardCode(i) != 0;
        return n;
    }
    static std::string TileText(int32_t tile);
    static bool IsFlower(int32_t tile) { return tile >= 41 && tile <= 49; }

    // Sends action (with the table number) and its payload.
    void SendMahjong(uint8_t action, const std::string& payload = {});

    // ---- the fields, in the order of the table's own record ----
    int32_t TrackPic = -1, PageUpPic = -1, PageDownPic = -1, ThumbPic = -1;
    int32_t PointerX = 0, PointerY = 0;
    int32_t PanelPic = -1;
    int32_t ExposedCount = 0;
    int32_t ConcealedKongTiles = 0;
    int32_t HandCount = 0;
    int32_t DrawnTileX = 0;
    int32_t StartCountdown = 0;
    uint8_t ResultPage = 0;
    uint8_t PageUpPressed = 0, PageDownPressed = 0;
    uint8_t OwnTai = 0;
    std::unique_ptr<RALDTime> DiceTimer;
    std::array<std::array<Tzor_Mem8bit, 4>, 5> TileSheets;
    Tzor_Mem8bit TablePic, StartPic, FramePic, DiceBoxPic, DiceButtonPic, DicePic, BoardPic;
    Tzor_Mem8bit TurnArrow;
    std::array<Tzor_Mem8bit, 9> TileBacks;  // index 0..8 hold entries 1..9
    std::array<Tzor_Mem8bit, 9> Faces;
    std::array<Tzor_Mem8bit, 5> ClaimPics;
    std::array<Tzor_Mem8bit, 2> TurnMarks;
    std::array<Tzor_Mem8bit, 2> DealerMarks;
    std::array<Tzor_Mem8bit, 7> ButtonPics;
    std::array<uint8_t, 9> ButtonPressed{};
    bool AddedKongReady = false;
    bool StartSent = false;
    std::array<uint8_t, 7> ButtonDisabled{};
    uint8_t OwnSeat = 1;
    uint8_t DealerSeat = 0;
    uint8_t LastDiscarder = 0;
    uint8_t ClaimPic = 255;
    int32_t ClaimPicX = 0, ClaimPicY = 0;
    uint8_t Phase = 1;
    int32_t DealerId = 0;
    int32_t LastDiscardCode = 0;
    int32_t OfferedTile = 0;
    uint8_t PrevailingWind = 0;
    uint8_t TurnSeat = 0;
    std::array<uint8_t, 3> Dice{};
    uint8_t ArrowFrame = 0;
    uint8_t DrawnTile = 0;
    uint8_t TableNumber = 0;
    uint8_t TurnSeconds = 0, WallCount = 70, SecondsLeft = 0;
    bool ContinueSent = false;
    bool DiceRolling = true;
    std::unique_ptr<RALDTime> TurnTimer;
    int32_t DrawCount = 0, PungCount = 0;
    std::vector<std::string> FanList;
    std::vector<std::string> ChowPick;
    std::array<uint8_t, 8> MeldKinds{}, MeldTiles{};
    bool OfferPending = false;
    uint8_t MeldCount = 0;
    uint8_t AddedKongTile = 0;
    std::array<int32_t, 4> Scores{};
    std::array<int32_t, 4> HandScores{};
    std::array<uint8_t, 9> ButtonOn{};
    struct DiscardSlot {
        int32_t number = 0, kind = 0;
    };
    std::array<DiscardSlot, DiscardSlots> Discards{};
    std::array<uint8_t, 17> ChowMarks{};
    std::array<std::vector<std::string>, 4> KongLists, MeldLists, HandLists;
    struct SeatRecord {
        int32_t id = 0;
        std::string name;
        int32_t score = 0;
        uint8_t face = 1;
        uint32_t blinkTime = 0;
        uint8_t blinkFrame = 0;
        int32_t handScore = 0;
    };
    std::array<SeatRecord, 4> Seats{};
    std::array<int32_t, BufferSize> TileBuffer{};

    // One win declaration is allowed after a hand check that found tai.
    bool WinAllowed = false;
    // The kong candidates waiting for a press on one of their tiles.
    std::vector<uint8_t> KongChoices;
    // The own character id and the seat ids the table was set up with.
    int32_t OwnId = 0;
    std::array<int32_t, 4> SeatIds{};

private:
    void LoadPictures();
    // The own hand: tiles merge in (0 is none) and the hand is sorted again; one copy of a tile leaves.
    void MergeIntoHand(const std::vector<uint8_t>& tiles);
    bool TakeFromHand(uint8_t tile);
    void RecordMeld(uint8_t kind, uint8_t tile);
    void TakeBackDiscard(uint8_t tile);
    void PlaceClaimPic(uint8_t pic, int32_t displaySeat);
    void EndClaim();
    void RecountOwn();
    // The neighbouring hand pairs that make a run with the discard d.
    std::vector<std::pair<uint8_t, uint8_t>> ChowPairs(int32_t d) const;
    std::vector<uint8_t> KongCandidates() const;
    void PressKong();
    void PressChow();
    void PressTile();
    int32_t HandTileAt(int32_t x, int32_t y) const;
    bool OwnTurn() const { return TurnSeat == OwnSeat; }

    void DrawTile(int32_t tile, int32_t direction, int32_t x, int32_t y);
    void DrawStartBox();
    void DrawWalls();
    void DrawPlay();
    void DrawSeats(bool withHands);
    void DrawFaces(bool result);
    void DrawDiscards();
    void DrawButtonsAndCounters();
    void DrawResultBoard();
    void PlayStep();
};
