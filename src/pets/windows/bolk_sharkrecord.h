#pragma once
// The own pet shark as the server sends it: one 74-byte block, little-endian, kept whole so that the
// parts no window reads stay as they came. The type-172 handler writes it; the shark, point and race
// windows read it through the named offsets.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct SharkRecord {
    static constexpr size_t Bytes = 74;
    static constexpr size_t NameBytes = 16;
    // Offsets in the block.
    static constexpr size_t IdAt = 17, StrengthAt = 21, SpeedAt = 22, StaminaAt = 23, BurstAt = 24,
                            SatietyAt = 25, KindAt = 26, TrainingAt = 27, PointsAt = 29, ResetPillAt = 30,
                            PillsAt = 31, TrainedTodayAt = 32, PlayedTodayAt = 33, Value39At = 38,
                            Value40At = 46, Value18At = 54;
    static constexpr uint8_t DailyLimit = 10, PillLimit = 10;

    std::array<uint8_t, Bytes> raw{};
    // The three values that follow the record (sub-code 52).
    std::array<uint16_t, 3> after{};

    // A block shorter than 74 bytes counts its missing bytes as 0.
    void Assign(std::string_view block);
    void Clear() { raw.fill(0); }
    std::string Name() const;
    // Cut to 16 bytes.
    void SetName(std::string_view name);
    int32_t Id() const;
    uint8_t Byte(size_t at) const { return at < Bytes ? raw[at] : 0; }
    void SetByte(size_t at, uint8_t v) {
        if (at < Bytes) raw[at] = v;
    }
    uint16_t Training() const;
    void SetTraining(uint16_t v);
    // Eight raw bytes at the offset (the floating-point values are only stored).
    void SetRaw(size_t at, std::string_view bytes);
};

SharkRecord& TheSharkRecord();
