#pragma once
// The practice server's side of the events' NPCs, the point mall's slot machine and the battle-side
// events: it reads the hidden event points from the data folder with its own reader and builds the
// type-50 and type-183 messages that place and announce NPCs, pay a spin and a bet, lay and clear
// mines and set status marks in a practice battle.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct PracticeEventPoint {
    int32_t map = 0, x = 0, y = 0;
};

// dat\EventNpcPoints.dat: exactly 261 records of three little-endian i32; nothing for any other size.
std::vector<PracticeEventPoint> ReadPracticeEventPoints(const std::string& file);
std::vector<PracticeEventPoint> LoadPracticeEventPoints(const std::filesystem::path& dataRoot);

// [50][18] one NPC shown (1) or hidden (2) at a point.
std::string PracticeEventNpcMessage(int32_t number, const PracticeEventPoint& point, uint8_t action);
// [50][90] the appearance notice of an NPC at a point.
std::string PracticeEventNpcNotice(uint16_t number, const PracticeEventPoint& point);

// The slot machine: 22 prizes on the reel, a spin costs points and pays the prize the server draws.
class PracticeSlotMachine {
public:
    static constexpr int32_t SpinCost = 10;
    explicit PracticeSlotMachine(uint32_t seed, std::vector<uint16_t> reel);
    // [50][96] result 1 when the player has the points for a spin, else 2 ("点数不足").
    std::string Open(int32_t points) const;
    // Draws a prize and takes the cost from `points`: [50][97] + prize, or prize 0 when the points do
    // not cover the spin (then nothing is taken).
    std::string Spin(int32_t& points, uint16_t& prize);
    // [50][98] the double-or-nothing result: won (1) or lost (0).
    std::string Bet(bool& won);
    const std::vector<uint16_t>& Reel() const { return reel_; }

private:
    std::mt19937 random_;
    std::vector<uint16_t> reel_;
};

// [183][52] mines of one value on cells (row, column); [183][54] the same cells cleared.
std::string PracticeMinesPlaced(uint16_t value, const std::vector<std::pair<uint8_t, uint8_t>>& cells);
std::string PracticeMinesRemoved(const std::vector<std::pair<uint8_t, uint8_t>>& cells);
// [50][79] one status mark with its values; [50][85] the mark cleared (mode 1 or 2).
std::string PracticeStatusMark(int32_t owner, uint8_t kind, uint16_t a, int32_t b, uint16_t c);
std::string PracticeStatusMarkCleared(int32_t owner, uint8_t kind, uint8_t mode);

// The practice chat commands that drive these messages: "/eventnpc N [point]" and "/hideeventnpc N [point]"
// (point 0..260, 0 when left out), "/mines [value]" (1 when left out), "/clearmines", "/mark [kind]" and
// "/unmark [kind]" (kind 1 when left out). The command may follow other text (a speaker's prefix); a
// number that does not read or is out of range refuses the line.
struct PracticeEventCommand {
    enum Kind { ShowNpc, HideNpc, LayMines, ClearMines, Mark, Unmark } kind = ShowNpc;
    int32_t number = 0;  // the NPC
    int32_t point = 0;   // the event point
    uint16_t value = 1;  // the mines' value
    uint8_t markKind = 1;
};
std::optional<PracticeEventCommand> ReadPracticeEventCommand(std::string_view chatRequest);
// The cells the practice server mines in a practice battle: near the middle of the smallest field.
const std::vector<std::pair<uint8_t, uint8_t>>& PracticeMineCells();
