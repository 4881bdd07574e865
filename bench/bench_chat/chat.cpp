// The message window under a flood: AddChatLine at a full log with four links a line (<case>/ours)
// beside the same work done the way a fixed array of rows would do it, moving every row, link record and
// message slot down by one per line (<case>/shift); and AddNotice with thousands of notices waiting.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "base/global.h"
#include "world/chat_text.h"
#include "hud/zor_noteform.h"

namespace {

std::string Link(uint16_t item) {
    std::string l(1, '\0');
    l.push_back(static_cast<char>(item & 0xFF));
    l.push_back(static_cast<char>(item >> 8));
    l.append("\x02\x03\x07", 3);
    return l;
}

// A 26-byte chat line with four links: one row each.
const std::string& Line() {
    static const std::string line = "<x>n: " + Link(1) + Link(2) + Link(3) + Link(4);
    return line;
}

void AddChatLineFull_ours(benchmark::State& state) {
    auto& notes = make<Tzor_NoteForm>();
    for (size_t i = 0; i < Tzor_NoteForm::RingSize; ++i) notes.AddChatLine(Line(), 1, 5, 0);
    for (auto _ : state) notes.AddChatLine(Line(), 1, 5, 0);
    destroy<Tzor_NoteForm>();
}
BENCHMARK(AddChatLineFull_ours)->Name("AddChatLineFull/ours");

// The fixed-array form: 200 rows, 4 link records a row and 200 message slots, all moved down by one
// for each new line, then the new line converted and stored last.
void AddChatLineFull_shift(benchmark::State& state) {
    struct Link {
        std::string text;
        std::array<uint8_t, 5> descriptor{};
        uint16_t x = 0;
    };
    struct Row {
        std::string text;
        int32_t kind = 0, sender = 0, message = 0;
    };
    std::vector<Row> rows(200);
    std::vector<std::array<Link, 4>> links(200);
    std::vector<std::string> messages(200);
    std::vector<chattext::MessageLink> table;
    for (auto _ : state) {
        const std::string shown = chattext::ShowLinks(Line(), nullptr, Tzor_NoteForm::ItemName, table);
        for (size_t i = 1; i < messages.size(); ++i) messages[i - 1] = messages[i];
        messages.back() = chattext::CutToBytes(shown, 90);
        for (size_t i = 1; i < rows.size(); ++i) {
            rows[i - 1] = rows[i];
            links[i - 1] = links[i];
        }
        rows.back() = {shown, 1, 5, 199};
        for (size_t k = 0; k < table.size() && k < 4; ++k) links.back()[k] = {table[k].shown, {}, static_cast<uint16_t>(table[k].shownPos * 8)};
        benchmark::DoNotOptimize(rows.back());
    }
}
BENCHMARK(AddChatLineFull_shift)->Name("AddChatLineFull/shift");

void AddNoticeQueued_ours(benchmark::State& state) {
    auto& notes = make<Tzor_NoteForm>();
    for (int i = 0; i < 5000; ++i) notes.AddNotice("waiting notice", 0);
    for (auto _ : state) {
        notes.AddNotice("one more", 0);
        notes.notices.pop_back();
    }
    destroy<Tzor_NoteForm>();
}
BENCHMARK(AddNoticeQueued_ours)->Name("AddNotice5000/ours");

}  // namespace

BENCHMARK_MAIN();
