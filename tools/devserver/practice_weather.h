#pragma once
// The practice server's weather and sky lanterns. Chat commands announce weather: "/weather <code>
// <strength>" sends 188/64 to everyone in the world, "/weatheron" sends the switch 184/164. Entering the
// snow map 1400 (one door from map 1000) switches the snow on for the one who enters and sets the
// clock to a snowing hour. A sky lantern the server reads from a client's 152/1 goes out as 184/1 to
// everyone on the sender's map. The readers here are the server's own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr uint16_t PracticeSnowMap = 1400;

// The doors of the snow map: 1000 <-> 1400.
bool HasWeatherDoor(uint16_t from, uint16_t to);

struct PracticeWeatherCommand {
    bool switchOn = false;  // "/weatheron"
    uint8_t code = 0, strength = 0;
};
// A chat request (types 2..4, the line after the header) that is a weather command; nothing otherwise.
std::optional<PracticeWeatherCommand> ReadPracticeWeatherCommand(std::string_view request);

std::string PracticeWeatherMessage(uint8_t code, uint8_t strength);  // 188/64
std::string PracticeWeatherSwitchMessage();                          // 184/164
// The clock value the client reads as the sixth double-hour (snow falls then).
std::string PracticeSnowHourClock();

struct PracticeLantern {
    int32_t receiver = 0;
    uint16_t item = 0;
    std::string theme;  // 8 bytes as sent
};
// 152/1: receiver i32, lantern item u16 (40497..40499), 8-byte theme; nothing when it is not one.
std::optional<PracticeLantern> ReadPracticeLantern(std::string_view request);
// 184/1 for everyone on the map: item, map, sender, x, y, the 8-byte wish, the sender's name.
std::string PracticeLanternMessage(const PracticeLantern& lantern, uint16_t map, int32_t sender, int32_t x, int32_t y,
                                   const std::string& senderName);
// The message's bytes in hex, for the log.
std::string PracticeWeatherHex(std::string_view message);
