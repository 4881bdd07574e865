/*
 * Keeps a fixed table of map points in masked form and answers lookups by coordinates. Load fills
 * it through Mask, and At unmasks one point for FindAt or another caller. LoadEventNpcPoints fills
 * the single shared instance and leaves it as it was if the file can't be found or read.
 */
#include "events/event_npcs.h"

#include <string>

#include "base/bytes.h"
#include "base/random.h"
#include "media/zor_file.h"
#include "platform/files.h"

EventNpcPoints::Masked EventNpcPoints::Mask(int32_t value) {
    Masked m;
    m.b = ClientRandom(0x7FFFFFFF);
    m.c = ClientRandom(0x7FFFFFFF);
    // Unsigned arithmetic wraps, so Value() undoes this for every input: value 5 with c 3 and b 10
    // gives (5 ^ 3) + 10 = 16, and (16 - 10) ^ 3 is 5 again.
    m.a = (static_cast<uint32_t>(value) ^ m.c) + m.b;
    return m;
}

bool EventNpcPoints::Load(std::string_view data) {
    Clear();
    if (data.size() != Count * RecordBytes) return false;
    bytes::Cursor c(data);
    for (auto& point : points_)
        for (auto& value : point) value = Mask(c.I32());
    loaded_ = !c.Overrun();
    return loaded_;
}

void EventNpcPoints::Clear() {
    points_ = {};
    loaded_ = false;
}

EventNpcPoints::Point EventNpcPoints::At(int32_t index) const {
    if (index < 0 || index >= Count) return {};
    const auto& p = points_[static_cast<size_t>(index)];
    return {p[0].Value(), p[1].Value(), p[2].Value()};
}

std::optional<EventNpcPoints::Point> EventNpcPoints::FindAt(int32_t x, int32_t y) const {
    // A cleared table holds zeros, so without this test a search for (0, 0) would find a point.
    if (!loaded_) return std::nullopt;
    for (int32_t i = 0; i < Count; ++i)
        if (const Point p = At(i); p.x == x && p.y == y) return p;
    return std::nullopt;
}

EventNpcPoints& TheEventNpcPoints() {
    static EventNpcPoints points;
    return points;
}

void LoadEventNpcPoints() {
    std::string data;
    if (const auto file = ResolveDataPath(EventNpcPoints::FileName))
        if (platform::ReadWholeFile(*file, data)) TheEventNpcPoints().Load(data);
}
