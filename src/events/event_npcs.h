#pragma once
// The hidden points where the events place their NPCs: 261 points (map, x, y), shipped as the data file
// dat\EventNpcPoints.dat (261 records of three little-endian i32). Each value is held masked, as three
// numbers A, B, C read as (A - B) XOR C, so that the points are not found by searching memory.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class EventNpcPoints {
public:
    static constexpr int32_t Count = 261;
    static constexpr size_t RecordBytes = 12;
    static constexpr const char* FileName = "dat\\EventNpcPoints.dat";

    struct Point {
        int32_t map = 0, x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    // Takes a file image; false (and the table left empty) unless it holds exactly 261 records.
    bool Load(std::string_view data);
    void Clear();
    bool Loaded() const { return loaded_; }
    // The first point standing at (x, y); none when no point does or nothing is loaded.
    std::optional<Point> FindAt(int32_t x, int32_t y) const;
    Point At(int32_t index) const;

private:
    struct Masked {
        uint32_t a = 0, b = 0, c = 0;
        int32_t Value() const { return static_cast<int32_t>((a - b) ^ c); }
    };
    static Masked Mask(int32_t value);
    std::array<std::array<Masked, 3>, Count> points_{};
    bool loaded_ = false;
};

// The client's table, loaded at start-up.
EventNpcPoints& TheEventNpcPoints();
// Loads the table from the data folder's points file; without the file no event NPC is placed.
void LoadEventNpcPoints();
