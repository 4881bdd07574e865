#pragma once
// The client's 95 numbered option bytes, kept here so that every layer reads them directly. The options
// object of the shell (Tzor_GameSet) is the one writer: it loads them from the character's files, the
// option windows toggle them through it, and shutdown saves them; its constructor and destructor empty
// them, so a client without that object reads every option as 0.
#include <array>
#include <cstdint>

struct ClientOptions {
    static constexpr int Count = 95;
    std::array<uint8_t, Count> values{};
};
ClientOptions& TheClientOptions();

// Option n; 0 for a number outside 0..94.
uint8_t ClientOption(int n);

// The pet-trade switch: off, the pet-trade command refuses and the server's trade openings are ignored.
inline constexpr int PetTradeSwitchOption = 74;
