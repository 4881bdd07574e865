#pragma once
// The client's two settings files and the values shared with the data files and the server.
//
// GameSetting.ini, in the program folder, keeps the display language between runs:
//   [ChineseTranslate] ChineseType = 0 simplified, 1 traditional.
// setting\Setting.ini, under the working folder (or the root a tool or test gives), holds the test
// overrides of martial-arts timing and battle, and the values the client shares with its data files and
// the server (a missing file or key gives the built-in default):
//   [SpWugon]      Sp_Wugon_Open, Sp_Wugon_ProcessTime (seconds)
//   [KongFuId]     Test_KongFuId
//   [KongFuFSPLV]  Test_KongFuFSPLV
//   [Wire]         Key        (hexadecimal, 32 bits)
//   [Keys]         FontOrder, DirtyWord, Agreement, Font, EventText (hexadecimal, one byte each),
//                  ItemTable, NpcTable (hexadecimal, 32 bits)
//   [Launcher]     Token      (the launcher's start token, compared ignoring case)
//   [Probe]        Chat (10 characters), ChatReply, SkillGroup, LearntSkill, LifeSkill, GroundX, GroundY,
//                  GroundReplyType, GroundReply1, GroundReply2 (hexadecimal,
//                  16 bits: a reply's two bytes, low first)
//   [Codes]        PassCodeSeed (hexadecimal, 32 bits); EventProbe26, EventProbe27, EventProbe29
//                  (hexadecimal, 16 bits), EventProbe28 (18 hexadecimal digits: nine bytes),
//                  EffectReplyType (8 bits), EffectReply (32 bits), ClientMark (18 hexadecimal digits:
//                  9 bytes), GenuineReply (32 bits), RestReplyLow, RestReplyHigh (32 bits)
//   [Keys]         Reconnect (hexadecimal, one byte: the in-memory scramble of the reconnection password)
//   [Keys]         Quiz1..Quiz7 (hexadecimal, one byte each: the text scramble of the seven quiz files)
//   [Quiz]         SlotA, SlotB (20 hexadecimal digits each: ten one-byte addends of the answer place rule)
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---- GameSetting.ini ----

// 0: simplified characters, 1: traditional characters.
extern int32_t ChineseType;

// Sets ChineseType to 0, then reads it from <programRoot>/GameSetting.ini; a missing file is created
// empty. The folder is remembered for SaveGameSettingIni and WriteChineseType.
void LoadGameSettingIni(const std::filesystem::path& programRoot);
// Writes ChineseType into GameSetting.ini when the file exists; a missing file stays missing.
void SaveGameSettingIni();
// Writes the given language into GameSetting.ini at once (the language command).
void WriteChineseType(int32_t value);
// Writes one integer key into an existing ini file; a missing file is left missing (returns false).
bool WriteIniInteger(const std::filesystem::path& file, const std::string& section, const std::string& key,
                     int64_t value);

// ---- setting\Setting.ini ----

extern uint8_t SpWugonOpen;          // non-zero: the duration override is on
extern int32_t SpWugonProcessTime;   // the override, milliseconds
extern int32_t TestKongFuId;         // above 0: the martial-arts id of first-kind battle actions
extern int32_t TestKongFuFSPLV;      // 0 or more: the martial-arts animation speed factor
extern uint8_t BattleTraceOn;        // [Debug] BattleTrace: non-zero writes the battle trace file

// Values the client shares with its data files and the server. Any of them can be changed in
// setting\Setting.ini; the defaults are what the data kit and the practice server use.
// The keys of line-scrambled files stay within 0x10..0x1F: XORed with any byte of ASCII or GBK text they
// never give CR or LF, so a scrambled line cannot be cut in two by the line reader.
struct SharedKeys {
    uint32_t wireKey = 0x2B7E1516;  // [Wire] Key, hexadecimal
    uint8_t fontOrderKey = 0x5A;    // [Keys] FontOrder, hexadecimal  (dat\FontAr*.dat lines)
    uint8_t dirtyWordKey = 0x1C;    // [Keys] DirtyWord                (Dat\DirtyWord.Dat lines)
    uint8_t agreementKey = 0x1B;    // [Keys] Agreement                (agrees*.dat lines)
    uint8_t fontKey = 0xA5;         // [Keys] Font                     (bitmap font files)
    std::string launcherToken = "qlan";  // [Launcher] Token: the start token the launcher passes with "-r"
    // The probes the server may put in a move (x, y) or a place (direction), and the two bytes the
    // client answers them with (low byte first).
    uint16_t probeMoveX = 0xFFFF;   // [Probe] MoveX
    uint16_t probeMoveY = 0xFFFE;   // [Probe] MoveY
    uint8_t probeDirection = 0xFF;  // [Probe] Direction
    uint16_t probeReply = 0x5A0B;   // [Probe] Reply
    // The server's channel-3 probe text and the client's two-byte reply to it.
    std::string chatProbe = "qlprobe-01";  // [Probe] Chat, exactly 10 characters
    uint16_t chatProbeReply = 0x5171;       // [Probe] ChatReply, hexadecimal
    // The seed both sides make the pass-code prompt's table of four-character codes from.
    uint32_t passCodeSeed = 0x51A7C0DE;     // [Codes] PassCodeSeed, hexadecimal
    // The data tables' scrambles: each field mask of the item and NPC records is drawn from one 32-bit
    // seed, and the event texts are XORed with one byte.
    uint32_t itemTableKey = 0x6C1D93A5;  // [Keys] ItemTable, hexadecimal (Dat\Item3.dat, Dat\Item4.dat)
    uint32_t npcTableKey = 0x3F8E2B71;   // [Keys] NpcTable                (Dat\Npc3.Dat, Dat\Npc4.Dat)
    uint8_t eventTextKey = 0x5C;         // [Keys] EventText               (pic\TextMrg*.mrg texts)
    // The two-byte replies (low byte first) to the server's three skill-table probes: the skill-group
    // probe, the learnt-skill probe and the life-skill probe.
    uint16_t skillGroupProbeReply = 0x610B;   // [Probe] SkillGroup, hexadecimal
    uint16_t learntSkillProbeReply = 0x620B;  // [Probe] LearntSkill
    uint16_t lifeSkillProbeReply = 0x630B;    // [Probe] LifeSkill
    // The ground-item list's probe: an entry at (GroundX, GroundY) is no item; the client answers with
    // GroundReplyType, the entry's two values and the two fixed words GroundReply1 and GroundReply2.
    uint16_t groundProbeX = 0xFFF1;        // [Probe] GroundX, hexadecimal
    uint16_t groundProbeY = 0xFFF2;        // [Probe] GroundY
    uint8_t groundProbeReplyType = 0x6B;   // [Probe] GroundReplyType
    uint16_t groundProbeReply1 = 0x3A17;   // [Probe] GroundReply1
    uint16_t groundProbeReply2 = 0x0C5D;   // [Probe] GroundReply2
    // --- automatic reconnection ---
    // The byte the reconnection password is XORed with while it is held in memory (it is never stored).
    uint8_t reconnectKey = 0x5C;           // [Keys] Reconnect, hexadecimal
    // --- event probe replies ---
    // The raw messages the client answers the event probes (type 50 sub-codes 26 to 29) with: two bytes
    // for 26, 27 and 29 (low byte first), nine bytes for 28 (18 hexadecimal digits, first byte first).
    uint16_t eventProbeReply26 = 0x7E31;  // [Codes] EventProbe26, hexadecimal
    uint16_t eventProbeReply27 = 0x7F31;  // [Codes] EventProbe27
    std::string eventProbeReply28 = std::string("\x31\x80\x51\x4C\x41\x4E\x01\x02\x03", 9);  // [Codes] EventProbe28
    uint16_t eventProbeReply29 = 0x8131;  // [Codes] EventProbe29
    // --- the effect-item check's answer (type 50, value 2) ---
    // The five-byte reply by which the server knows its client: the type byte, then the 32-bit value.
    uint8_t effectReplyType = 0x31;   // [Codes] EffectReplyType, hexadecimal
    uint32_t effectReply = 0x0E5D2C4B;  // [Codes] EffectReply, hexadecimal
    // --- the genuine-client answer of 189/38 ---
    // Its first 9 bytes, the first being the answer's type; no built-in value: without the key (or with
    // one that is not 9 bytes of hexadecimal) the client does not answer.
    std::string clientMark{};              // [Codes] ClientMark
    // --- the client's answer to the server's check after a rest (181/33) ---
    // Eight bytes sent as they stand, the low byte of RestReplyLow first; its first byte is the message
    // type. Like every reply here it is never logged.
    uint32_t restReplyLow = 0x2A19C5B1;    // [Codes] RestReplyLow, hexadecimal
    uint32_t restReplyHigh = 0x7E43D60C;   // [Codes] RestReplyHigh, hexadecimal
    // --- the ship message's probe (186/108) ---
    // The 32-bit value the client answers with after the type byte 102, low byte first; never logged.
    uint32_t shipProbeReply = 0x66A1C3E5;  // [Wire] ShipProbe, hexadecimal
    // --- the quizzes ---
    // The key byte of each quiz file (kind 1..7 at index 0..6) and the two tables of addends by which the
    // client and the server place a question's right answer from the player value.
    std::array<uint8_t, 7> quizKeys{0x3A, 0x4B, 0x5D, 0x6E, 0x71, 0x82, 0x93};  // [Keys] Quiz1..Quiz7
    std::array<uint8_t, 10> quizSlotA{3, 17, 8, 41, 26, 12, 55, 9, 34, 20};      // [Quiz] SlotA
    std::array<uint8_t, 10> quizSlotB{7, 2, 11, 5, 19, 13, 4, 23, 16, 1};        // [Quiz] SlotB
    bool operator==(const SharedKeys&) const = default;
};

// What LoadSettingIni read from setting\Setting.ini (the defaults before it runs); a missing file or key,
// or a value that is not a hexadecimal number of the key's width, gives the default.
const SharedKeys& TheSharedKeys();
void SetSharedKeysForTest(const SharedKeys& keys);

// The id sets the game-master keys test the own character's id against, from [GameMaster] of
// Setting.ini: each key a comma list of ids and ranges ("1001-1050,1077"). There are no built-in ids:
// every set is empty unless the file names it, and the server authorises each request on its own.
struct IdSet {
    std::vector<std::pair<int32_t, int32_t>> ranges;  // inclusive
    bool Holds(int32_t id) const {
        for (auto [a, b] : ranges)
            if (id >= a && id <= b) return true;
        return false;
    }
};
struct GameMasterIds {
    IdSet staff, senior, top, tools, debug, jump, test, record;
    IdSet jailLog;  // [GameMaster] JailLog: the characters whose jail commands are written to the jail log
};
// Parses the list form above; malformed items are skipped.
IdSet ParseIdSet(std::string_view text);
const GameMasterIds& TheGameMasterIds();
void SetGameMasterIdsForTest(const GameMasterIds& ids);

// Reads <root>\setting\Setting.ini (name matched whatever its case): the four overrides (all 0 when
// the file is missing) and the shared keys.
void LoadSettingIni(const std::filesystem::path& root = ".");

// ---- prlfile\login.dat ----

// The login window's login memory. It only opens or empties prlfile\login.dat in the data folder; the
// account and the password are never stored.
class TBolk_ForTeststr {
public:
    explicit TBolk_ForTeststr(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

    // Kind 1: opens the file for reading when it exists and closes it. Kind 2: creates it anew, empty.
    // Other kinds do nothing. InOutError when the file cannot be opened or created.
    void RememberLogin(uint8_t kind, std::string& account, std::string& password);

private:
    std::filesystem::path dataRoot_;
};
