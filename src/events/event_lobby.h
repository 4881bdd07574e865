#pragma once
// What the type-50 event messages keep between messages for the quiz contest, the famous-sect camp
// battle and the cross-server battle lobby: the state the quiz, match, lobby and history windows show.
// The windows themselves read it; what the messages ask of a window (show it, lay it out again, close
// it) they call in events/cross_server_windows.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/hook.h"
#include "martial/quen_kf_unit.h"

// The quiz window: the question with its four answers, or the summary once the contest ended.
struct QuizBoard {
    static constexpr size_t QuestionChars = 100, AnswerChars = 30;
    bool made = false;
    std::string questionText;
    std::array<std::string, 4> answerTexts;
    bool ended = false;
};

// The score window's two totals.
struct QuizScore {
    int32_t totalCorrect = 0;
    int32_t totalScore = 0;
};

struct FamousPlace {
    int32_t id = 0;  // 0: free
    std::string name;
};

// The famous-sect match the player is in or looks at: three camps of eight places.
struct FamousMatch {
    static constexpr int32_t Camps = 3, PlacesPerCamp = 8;
    static constexpr size_t NameChars = 30;
    int32_t openerId = 0;
    uint8_t matchNumber = 0;
    int32_t countdownSeconds = 0;
    uint32_t countdownTick = 0;
    uint8_t battlefield = 1;  // 1 三叉林, 2 冰原
    std::array<std::array<FamousPlace, PlacesPerCamp>, Camps> camps{};
    std::array<bool, Camps> joinButtons{true, true, true};
    bool commonButton = true;
    // The first free place (0-based) of camp 1..3; -1 when the camp is full or the number is no camp.
    int32_t FreePlace(int32_t camp) const;
};

// One place of the role's battle mates (the famous-sect battle's kill list).
struct BattleMate {
    int32_t id = 0;  // 0: free
    uint16_t value = 0;
    std::string name;
};

// A cross-server lobby game; the 153-byte record of the wire.
struct LobbyPlace {
    int32_t memberId = 0;  // 0: empty
    uint8_t camp = 1;
    uint8_t confirmed = 0;
    uint8_t closed = 0;
};
struct LobbyGame {
    static constexpr size_t RecordBytes = 153, ServerChars = 15, GameChars = 16;
    static constexpr int32_t Places = 16;
    uint8_t mark = 0;
    uint8_t statusRule = 0;
    int32_t creatorId = 0;  // 0: the record is free
    std::string serverName, gameName;
    uint8_t playerCount = 0;
    uint8_t maxPlayers = 0;
    std::array<LobbyPlace, Places> places{};
    // A record of up to 153 bytes; missing bytes read as zeros.
    static LobbyGame Read(std::string_view record);
};

// The camp window's view of one place.
struct CampPlaceView {
    std::string name;
    std::array<int32_t, 3> values{};
    std::string server;
    uint8_t closed = 0;
};

struct EventLobby {
    static constexpr int32_t GameCount = 500, HistoryCapacity = 1000, ServerCount = 200;
    static constexpr size_t HistoryRecordBytes = 59, SkillRecordBytes = 24;
    static constexpr int32_t SectSlotFirst = 101, SectSlots = 39;

    // --- quiz contest ---
    QuizBoard quiz;
    QuizScore score;

    // --- famous-sect battle: the match window is open while `matchOpen` ---
    bool matchOpen = false;
    FamousMatch match;
    std::array<BattleMate, 8> battleMates{};

    // --- cross-server lobby: games 1..500 (index 0 unused), the own game's number (0 none) ---
    std::vector<LobbyGame> games = std::vector<LobbyGame>(GameCount + 1);
    uint16_t ownGame = 0;
    bool campWindowOpen = false;
    uint8_t campStatusRule = 0;
    std::array<CampPlaceView, LobbyGame::Places> campPlaces{};
    bool lobbyListMade = false, lobbyListVisible = false;
    LobbyGame* OwnGame();
    // The first record (1..500) whose creator is the id, 0 when none; the first free one for id 0.
    int32_t FindGame(int32_t creatorId) const;

    // --- cross-server history and the other servers' tables ---
    std::vector<std::string> history;  // records 1..n, 59 bytes each
    // Sect names of server 1..200, slots 101..139 (index 0 is slot 101).
    std::unordered_map<int32_t, std::array<std::string, SectSlots>> serverSectNames;
    // The self-created art records of server 1..200, record n holding art 10001 + n.
    PlayerSelfCreatedTables serverArts;
    std::string ServerSectName(int32_t server, int32_t sect) const;
};
EventLobby& TheEventLobby();

