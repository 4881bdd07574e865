#pragma once
// The five constants the interior kind files (pic\Rald_Kcbs.pkb, pic\vosk_Kcbs.pkb) XOR their placing
// class, their two unused numbers and their footprint with: [Keys] InteriorKinds of setting\Setting.ini,
// five hexadecimal values separated by commas in the order class (8 bits), first number (16 bits, the low
// half of the int32), second number (16 bits), width (8 bits), depth (8 bits), e.g. "5B,3C19,A7E2,6D,94".
// The data kit writes the same values into the Setting.ini it makes. The XOR only keeps the files in
// their established form; it protects nothing. There is no built-in value: without the key the kind
// files are not read and the interiors have no kinds.
#include <cstdint>
#include <optional>
#include <string_view>

struct InteriorKindKeys {
    uint8_t classKey = 0;
    uint16_t firstKey = 0, secondKey = 0;
    uint8_t widthKey = 0, depthKey = 0;
    bool operator==(const InteriorKindKeys&) const = default;
};

// The value of the key as written above; nothing when it is not five hexadecimal values of their widths.
std::optional<InteriorKindKeys> ParseInteriorKindKeys(std::string_view text);
// What LoadSettingIni read; nothing while the key is missing or malformed.
const std::optional<InteriorKindKeys>& InteriorKindKeysSetting();
