#pragma once
// Message 172 but sub-code 1: horses (names, riding, food, the stable), the pet shark and its races,
// and a few small values. The whole body is passed, sub-code at offset 0.
#include <cstdint>
#include <string>

// What the server last said of the own horse beyond its record: the state byte (sub-code 13, the last
// byte of the horse record) and the value of sub-code 50.
struct OwnHorseValues {
    uint8_t state = 0;
    int32_t sideValue = 0;
};
OwnHorseValues& TheOwnHorseValues();

void HandleHorseAndShark(const std::string& body);

// Sub-code 4: the own horse's food. 0 sends it away (back to the stable for kind byte 5, dead
// otherwise); a tenth of its maximum or less warns that it is starving.
void HandleHorseFood(const std::string& body);
