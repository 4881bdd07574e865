#include "sea/transport/cart_files.h"

#include <optional>

#include "base/bytes.h"
#include "base/filelog.h"
#include "media/zor_file.h"
#include "platform/files.h"

namespace cartfile {

int32_t PathCountOfLine(int32_t line) {
    switch (line) {
        case 1: case 2: return 27;
        case 3: case 4: return 23;
        case 5: case 6: return 8;
        default: return 0;
    }
}

int32_t CartTables::StationIndex(int32_t code) const {
    for (size_t i = 0; i < stations.size(); ++i)
        if (stations[i].code == code) return static_cast<int32_t>(i) + 1;
    return -1;
}

const StationRecord* CartTables::Station(int32_t index) const {
    if (index < 1 || static_cast<size_t>(index) > stations.size()) return nullptr;
    return &stations[static_cast<size_t>(index - 1)];
}

const LineRecord* CartTables::Line(int32_t line) const {
    if (line < 1 || static_cast<size_t>(line) > lines.size()) return nullptr;
    return &lines[static_cast<size_t>(line - 1)];
}

const Path* CartTables::PathOf(int32_t line, int32_t number) const {
    if (line < 1 || line > VehicleLines || number < 1 || number > PathCountOfLine(line)) return nullptr;
    return &paths[static_cast<size_t>(line - 1)][static_cast<size_t>(number - 1)];
}

namespace {

// The count and how many whole records of `size` bytes the file holds within `capacity`.
int32_t CartRecordsToRead(std::string_view bytes, int32_t size, int32_t capacity, const char* file,
                          std::vector<std::string>& problems) {
    bytes::Cursor c(bytes);
    const int32_t count = c.I32();
    if (c.Overrun()) {
        problems.push_back(std::string(file) + ": no record count");
        return 0;
    }
    if (count < 0) {
        problems.push_back(std::string(file) + ": negative record count " + std::to_string(count));
        return 0;
    }
    int32_t take = count;
    if (take > capacity) {
        problems.push_back(std::string(file) + ": " + std::to_string(count) + " records, only the first " +
                           std::to_string(capacity) + " are taken");
        take = capacity;
    }
    const int64_t whole = static_cast<int64_t>(bytes.size() - 4) / size;
    if (take > whole) {
        problems.push_back(std::string(file) + ": " + std::to_string(take) + " records announced, " +
                           std::to_string(whole) + " present");
        take = static_cast<int32_t>(whole);
    }
    return take;
}

Point16 CartPointAt(std::string_view record, size_t offset) {
    return {bytes::GetU16(record, offset), bytes::GetU16(record, offset + 2)};
}

}  // namespace

void ReadStations(std::string_view bytes, CartTables& tables, std::vector<std::string>& problems) {
    tables.stations.clear();
    const int32_t n = CartRecordsToRead(bytes, StationRecordSize, MaxStations, "CartSta.dat", problems);
    for (int32_t i = 0; i < n; ++i) {
        const std::string_view r = bytes.substr(4 + size_t(i) * StationRecordSize, StationRecordSize);
        StationRecord s;
        s.code = bytes::GetU16(r, 0);
        s.stopA = CartPointAt(r, 20);
        s.stopB = CartPointAt(r, 24);
        s.alightA = CartPointAt(r, 28);
        s.alightB = CartPointAt(r, 32);
        tables.stations.push_back(s);
    }
}

void ReadLines(std::string_view bytes, CartTables& tables, std::vector<std::string>& problems) {
    tables.lines.clear();
    const int32_t n = CartRecordsToRead(bytes, LineRecordSize, MaxLines, "CartRoot.dat", problems);
    for (int32_t i = 0; i < n; ++i) {
        const std::string_view r = bytes.substr(4 + size_t(i) * LineRecordSize, LineRecordSize);
        LineRecord line;
        const int32_t stops = bytes::GetU16(r, 26);
        const int32_t maps = bytes::GetI32(r, 328);
        // A record that claims more entries than it has room for is refused whole: its line then has no
        // stations and crosses no maps, so its vehicles stay where they are put.
        if (stops > MaxStops || maps < 0 || maps > MaxMapEntries) {
            problems.push_back("CartRoot.dat: line " + std::to_string(i + 1) + " claims " + std::to_string(stops) +
                               " stops and " + std::to_string(maps) + " map entries, refused");
            tables.lines.push_back(line);
            continue;
        }
        for (int32_t k = 0; k < stops; ++k) {
            const size_t at = 28 + size_t(k) * 10;
            line.stops.push_back({bytes::GetU16(r, at), bytes::GetI32(r, at + 2), bytes::GetI32(r, at + 6)});
        }
        for (int32_t k = 0; k < maps; ++k) {
            const size_t at = 332 + size_t(k) * 8;
            line.maps.push_back({static_cast<int16_t>(bytes::GetU16(r, at)), bytes::GetU16(r, at + 2),
                                 bytes::GetU16(r, at + 4), bytes::GetU16(r, at + 6)});
        }
        tables.lines.push_back(std::move(line));
    }
}

void ReadPaths(std::string_view bytes, CartTables& tables, std::vector<std::string>& problems) {
    for (auto& line : tables.paths)
        for (Path& p : line) p.clear();
    const int32_t n = CartRecordsToRead(bytes, PathRecordSize, MaxPathRecords, "CartPath.dat", problems);
    for (int32_t i = 0; i < n; ++i) {
        const std::string_view r = bytes.substr(4 + size_t(i) * PathRecordSize, PathRecordSize);
        const int32_t line = bytes::At(r, 0), number = bytes::At(r, 1), points = bytes::At(r, 3);
        if (line < 1 || line > VehicleLines) continue;  // not a vehicle line: skipped
        if (number < 1 || number > PathCountOfLine(line)) continue;
        if (points > MaxPoints) {
            problems.push_back("CartPath.dat: record " + std::to_string(i + 1) + " claims " + std::to_string(points) +
                               " points, refused");
            continue;
        }
        Path& path = tables.paths[size_t(line - 1)][size_t(number - 1)];
        path.clear();
        for (int32_t j = 0; j < points; ++j) {
            const size_t at = 12 + size_t(j) * 5;
            path.push_back(PackPoint(bytes::GetU16(r, at), bytes::GetU16(r, at + 2)));
        }
    }
}

namespace {

std::optional<std::string> CartFileBytes(std::string_view name) {
    const auto path = ResolveDataPath(name);
    if (!path) return std::nullopt;
    std::string bytes;
    if (!platform::ReadWholeFile(*path, bytes)) {
        LogError(std::string(name) + ": could not be read");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

CartTables LoadCartTables() {
    CartTables tables;
    std::vector<std::string> problems;
    if (auto b = CartFileBytes("dat\\CartSta.dat")) ReadStations(*b, tables, problems);
    if (auto b = CartFileBytes("dat\\CartRoot.dat")) ReadLines(*b, tables, problems);
    if (auto b = CartFileBytes("dat\\CartPath.dat")) ReadPaths(*b, tables, problems);
    for (const std::string& p : problems) LogError(p);
    return tables;
}

}  // namespace cartfile
