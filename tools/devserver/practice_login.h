#pragma once
// The practice server's login road: which answer an account gets, the accounts it has seen with their
// characters, and the messages of the road from the login answer to the game (second passwords, real-name
// registration, name check, re-roll and character creation). Plain data and pure builders; the wire code
// (wire_devserver.cpp) sends what these build.
//
// Accounts, as the client sends them (lower case, blanks removed):
//   refuse<N>    the login is refused with result code N (refuse8: wrong password, refuse16: locked...)
//   realname...  refused with 7 (real-name registration) until a registration is accepted
//   first...     marker "*#": first and second password (88 -> 22), then character creation
//   setpw...     has the practice character; marker "*3": the passwords, then the game
//   tester...    has the practice character; the plain marker: straight into the game
//   sailor...    the same, entering the sea map 9804 aboard its ship (practice_sea.h)
//   orgleader... the same, leading an organisation (practice_sects.h)
//   any other    a new account: marker "*2", character creation; once created, the plain marker
// The command line's --login-refusal N refuses every login with N.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

struct PracticeCharacter {
    std::string name;      // GBK
    std::string nickname;  // GBK
    std::array<uint8_t, 7> attributes{};
    uint8_t face = 1, figure = 1, month = 1, day = 1;
    uint16_t startScene = 0;
};

struct PracticeAccount {
    int32_t id = 0;
    bool passwordsSet = false;  // message 88 taken
    bool registered = false;    // real-name registration accepted
    std::optional<PracticeCharacter> character;
};

enum class LoginRoute { Refused, SecondThenCreate, Create, SecondThenGame, Game };

class PracticeLogin {
public:
    static constexpr const char* MarkerSecondThenCreate = "%&wen!elor*#";
    static constexpr const char* MarkerCreate = "%&wen!elor*2";
    static constexpr const char* MarkerSecondThenGame = "%&wen!elor*3";
    static constexpr const char* MarkerGame = "%&practice";
    static constexpr std::array<uint8_t, 7> StartingValues{10, 10, 10, 10, 10, 10, 10};
    static constexpr uint8_t ServerKind = 1;  // "any other kind": 12 free attribute points

    // Every login refused with this code (0: none).
    uint8_t refuseAll = 0;

    // The account's record, made with the next id on first sight (the practice character for the
    // "tester" and "setpw" accounts).
    PracticeAccount& Account(const std::string& account);
    const PracticeAccount* Find(const std::string& account) const;
    // The account whose character has this id (a hand-over login names only the id); empty when none.
    std::string AccountOf(int32_t id) const;
    // The character id a hand-over login names: the client sends the id as its account in the login's
    // normalised form (letters, then the digits padded to eight; a long id as it is). -1 when the account
    // is not such an id.
    static int64_t HandOverId(const std::string& account);
    // The way the account's login goes; `refusal` holds the code of a refused one.
    LoginRoute RouteOf(const std::string& account, uint8_t& refusal);

    // [1][0][code].
    static std::string Refusal(uint8_t code);
    // The accepted login answer: [1][1] + seed + marker + branch data of the route.
    std::string Accepted(uint32_t seed, const std::string& account, LoginRoute route);
    // [22][result].
    static std::string PasswordResult(uint8_t result);
    // [32][0] free, [32][1] taken: the practice character's name and every created one are taken.
    std::string NameCheck(const std::string& name) const;
    bool NameTaken(const std::string& name) const;
    // [118][3] + seven new base values from 8 to 15.
    static std::string RerollAnswer(std::mt19937& random);
    // The creation payload of message 25 (after the slot byte); nothing when it is cut short.
    static std::optional<PracticeCharacter> ParseCreation(const std::string& payload);
    // The real-name registration [1][1] + name + number (16-bit lengths): 50 accepted, 51 malformed,
    // 52 under age.
    static uint8_t Registration(const std::string& message);

private:
    std::map<std::string, PracticeAccount> accounts_;
    int32_t nextId_ = 10001;
};
