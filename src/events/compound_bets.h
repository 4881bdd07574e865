#pragma once
// Compound bets of the number lottery, apart from any window: a full wheel (every six of the chosen
// numbers), a smart wheel (the priority numbers completed by every combination of the usable ones) and
// two groups (k of group one with 6 - k of group two). Groups come in lexicographic order of their
// index tuples and are written as fixed 22-byte ticket lines ("01 ,05 ,12 ,23 ,30 ,42").
//
// Large bets are listed by TB_AddComposeNums, the client's one worker thread. It never touches the
// window: it fills chunks of lines into a bounded queue, and the main thread drains a bounded number of
// lines per frame and appends them itself, so the ticket list, its labels and its buttons stay
// main-thread state. The worker checks its stop request before every group; a stop is request + join.
//
// Only the standard library is used here, so the engine builds and is tested on its own (also under
// ThreadSanitizer, which cannot share a build with the address sanitizer of the rest).
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using LottoTicket = std::array<uint8_t, 6>;

// Bytes of one ticket line: six two-digit numbers, the first five followed by " ,".
inline constexpr size_t TicketLineLength = 22;
// Expansions below this many groups are listed at once inside the click.
inline constexpr uint32_t InlineGroupLimit = 1000;

// C(n, k); 0 for n = 0, k = 0 or k > n. Exact for every n <= 49, k <= 6.
uint32_t CountCombinations(uint8_t n, uint8_t k);

// Writes the 22 bytes of the ticket line of `numbers` (each 1..99) to `out`.
void FormatTicketLine(const LottoTicket& numbers, char* out);
std::string TicketLine(const LottoTicket& numbers);

// The k-combinations of the indices 0..n-1 in lexicographic order: (0, 1, .., k-1) first, the last
// index rising first. Empty (Valid() false from the start) when k = 0, k > n or k > 6.
class CombinationCursor {
public:
    CombinationCursor(uint8_t n, uint8_t k);
    bool Valid() const { return valid_; }
    const uint8_t* Indices() const { return index_.data(); }
    uint8_t Size() const { return k_; }
    // Steps to the next combination; false (and Valid() false) after the last.
    bool Next();
    // Back to the first combination.
    void Rewind();

private:
    std::array<uint8_t, 6> index_{};
    uint8_t n_;
    uint8_t k_;
    bool valid_ = false;
};

enum class ComposeKind : uint8_t { FullWheel = 2, SmartWheel = 3, TwoGroups = 4 };

// A bet reduced to what its expansion needs: the numbers in the order their groups list them.
struct ComposeBet {
    ComposeKind kind = ComposeKind::FullWheel;
    std::vector<uint8_t> numbersA;  // full wheel: the numbers, sorted; smart wheel: the sorted priority numbers; two groups: group one
    std::vector<uint8_t> numbersB;  // smart wheel: the usable numbers, ascending; two groups: group two
    uint8_t groupOneCount = 0;      // two groups: k
};

// The bets as the confirm button builds them; each takes copies.
ComposeBet FullWheelBet(std::vector<uint8_t> numbers);
// With no priority number this is the full wheel of the usable numbers.
ComposeBet SmartWheelBet(std::vector<uint8_t> priority, const std::vector<uint8_t>& excluded);
ComposeBet TwoGroupsBet(std::vector<uint8_t> groupOne, uint8_t k, std::vector<uint8_t> groupTwo);

// How many groups the bet expands to; 0 when it has none (too few numbers, k outside 1..5).
uint32_t GroupCount(const ComposeBet& bet);

// Calls visit(const LottoTicket&) for every group of the bet in order while keepGoing() answers true;
// keepGoing is asked before each group. Returns the number of groups visited.
template <class Visit, class KeepGoing> uint64_t ForEachGroup(const ComposeBet& bet, Visit&& visit, KeepGoing&& keepGoing);
template <class Visit> uint64_t ForEachGroup(const ComposeBet& bet, Visit&& visit) {
    return ForEachGroup(bet, visit, [] { return true; });
}

// Why the confirm button refuses a compound bet, in the order it checks.
enum class ComposeRefusal : uint8_t {
    None,
    SlotsNotFull,         // self pick: a slot is empty
    WheelTooSmall,        // full wheel: fewer than six numbers
    TooFewUsable,         // smart wheel: 37 or more excluded; two groups: group two + k below six
    NoPriority,           // smart wheel: no priority number
    NotAChoice,           // two groups: the count is not one of the choices, or not 1..6
    GroupEmpty,           // two groups: a group has no number
};

// The checks of the two-group confirm, in their order. `choiceIsOption` is whether the count text is
// one of the drop-down's choices. A count above group one's size is lowered to it (`loweredText`),
// which the window keeps even when a later check refuses.
struct TwoGroupsCheck {
    ComposeRefusal refusal = ComposeRefusal::None;
    uint8_t k = 0;
    std::string loweredText;  // empty: the text stays
};
TwoGroupsCheck CheckTwoGroups(std::string_view choiceText, bool choiceIsOption, size_t groupOneSize, size_t groupTwoSize);
ComposeRefusal CheckFullWheel(size_t numbers);
ComposeRefusal CheckSmartWheel(size_t priority, size_t excluded);
// Self pick: the six slots in order, "1, 5, 12, 23, 30, 42"; SlotsNotFull when one is empty.
ComposeRefusal SelfPickLine(const std::vector<uint8_t>& slots, std::string& line);

// Lines the worker hands over, TicketLineLength bytes each, back to back.
struct LineChunk {
    std::string text;
    size_t Lines() const { return text.size() / TicketLineLength; }
    std::string_view Line(size_t i) const { return {text.data() + i * TicketLineLength, TicketLineLength}; }
};

// Writes every line of the bet, in order, into chunks of `chunkLines` lines and hands each full chunk,
// then the last partial one, to take(LineChunk&&), which answers false to end the run. keepGoing() is
// asked before each group. Returns the number of lines written.
template <class Take, class KeepGoing>
uint64_t WriteLineChunks(const ComposeBet& bet, size_t chunkLines, Take&& take, KeepGoing&& keepGoing) {
    LineChunk chunk;
    chunk.text.reserve(chunkLines * TicketLineLength);
    bool taken = true;
    const uint64_t lines = ForEachGroup(
        bet,
        [&](const LottoTicket& group) {
            const size_t at = chunk.text.size();
            chunk.text.resize(at + TicketLineLength);
            FormatTicketLine(group, chunk.text.data() + at);
            if (chunk.Lines() == chunkLines) {
                taken = take(std::move(chunk));
                chunk = LineChunk{};
                chunk.text.reserve(chunkLines * TicketLineLength);
            }
        },
        [&] { return taken && keepGoing(); });
    if (taken && !chunk.text.empty()) take(std::move(chunk));
    return lines;
}

// A bounded queue of chunks between one producer and the main thread. The producer waits while it is
// full and gives up as soon as its stop is requested.
class LineChunkQueue {
public:
    explicit LineChunkQueue(size_t maxChunks) : maxChunks_(maxChunks) {}
    // False when the stop was requested before there was room; the chunk is then dropped.
    bool Push(LineChunk&& chunk, std::stop_token stop);
    bool TryPop(LineChunk& out);
    void Clear();
    size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable_any room_;
    std::deque<LineChunk> chunks_;
    size_t maxChunks_;
};

// The expansion worker. Made idle (the original's suspended start) and filled by the main thread, then
// started; the main thread never touches the fields afterwards. It ends by itself after the last group
// and stays allocated until the window frees it. Destroying it stops and joins it.
class TB_AddComposeNums {
public:
    static constexpr size_t ChunkLines = 4096;
    static constexpr size_t QueueChunks = 16;

    TB_AddComposeNums() = default;
    ~TB_AddComposeNums();
    TB_AddComposeNums(const TB_AddComposeNums&) = delete;
    TB_AddComposeNums& operator=(const TB_AddComposeNums&) = delete;

    // Fields, filled before Start.
    std::vector<uint8_t> NumbersA;
    std::vector<uint8_t> NumbersB;
    uint8_t WorkerKind = 2;     // 2 full wheel of NumbersA, 3 smart wheel, 4 two groups
    uint8_t GroupOneCount = 0;  // two groups: k

    void Fill(const ComposeBet& bet);
    void Start();
    // Asks the thread to stop before its next group, waits for it, and drops what it had not handed
    // over: once this returns, Drain delivers nothing more.
    void Stop();
    // Main thread: hands up to maxLines finished lines to sink(std::string_view) in order, and answers
    // how many it handed.
    template <class Sink> size_t Drain(size_t maxLines, Sink&& sink);
    // The thread has ended (by itself or stopped) and every line it made has been drained.
    bool Done() const;
    bool Running() const { return thread_.joinable() && !ended_.load(std::memory_order_acquire); }

    // The thread body: every group of the filled bet, in order, into the queue.
    void Execute(std::stop_token stop);

private:
    ComposeBet Bet() const;

    LineChunkQueue queue_{QueueChunks};
    std::atomic<bool> ended_{false};
    bool started_ = false;
    // Main thread only: the chunk being drained and how far.
    LineChunk current_;
    size_t currentLine_ = 0;
    std::jthread thread_;
};

// ---- templates ----

namespace compose_detail {
template <class Visit, class KeepGoing>
uint64_t Combine(const std::vector<uint8_t>& prefix, const std::vector<uint8_t>& pool, uint8_t k, Visit& visit,
                 KeepGoing& keepGoing, uint64_t& visited) {
    const size_t p = prefix.size();
    if (p + k != 6 || pool.size() > 255) return 0;
    LottoTicket group{};
    for (size_t i = 0; i < p; ++i) group[i] = prefix[i];
    for (CombinationCursor c(static_cast<uint8_t>(pool.size()), k); c.Valid(); c.Next()) {
        if (!keepGoing()) return 0;
        for (uint8_t i = 0; i < k; ++i) group[p + i] = pool[c.Indices()[i]];
        visit(static_cast<const LottoTicket&>(group));
        ++visited;
    }
    return 1;
}
}  // namespace compose_detail

template <class Visit, class KeepGoing>
uint64_t ForEachGroup(const ComposeBet& bet, Visit&& visit, KeepGoing&& keepGoing) {
    uint64_t visited = 0;
    switch (bet.kind) {
    case ComposeKind::FullWheel:
        compose_detail::Combine({}, bet.numbersA, 6, visit, keepGoing, visited);
        break;
    case ComposeKind::SmartWheel:
        if (!bet.numbersA.empty() && bet.numbersA.size() < 6)
            compose_detail::Combine(bet.numbersA, bet.numbersB, static_cast<uint8_t>(6 - bet.numbersA.size()), visit,
                                    keepGoing, visited);
        break;
    case ComposeKind::TwoGroups: {
        const uint8_t k = bet.groupOneCount;
        if (k < 1 || k > 5 || bet.numbersA.size() > 255 || bet.numbersB.size() > 255) break;
        const uint8_t k2 = static_cast<uint8_t>(6 - k);
        LottoTicket group{};
        CombinationCursor outer(static_cast<uint8_t>(bet.numbersA.size()), k);
        CombinationCursor inner(static_cast<uint8_t>(bet.numbersB.size()), k2);
        if (!inner.Valid()) break;
        for (; outer.Valid(); outer.Next()) {
            for (uint8_t i = 0; i < k; ++i) group[i] = bet.numbersA[outer.Indices()[i]];
            for (inner.Rewind(); inner.Valid(); inner.Next()) {
                if (!keepGoing()) return visited;
                for (uint8_t i = 0; i < k2; ++i) group[k + i] = bet.numbersB[inner.Indices()[i]];
                visit(static_cast<const LottoTicket&>(group));
                ++visited;
            }
        }
        break;
    }
    }
    return visited;
}

template <class Sink> size_t TB_AddComposeNums::Drain(size_t maxLines, Sink&& sink) {
    size_t handed = 0;
    while (handed < maxLines) {
        if (currentLine_ >= current_.Lines()) {
            currentLine_ = 0;
            current_.text.clear();
            if (!queue_.TryPop(current_)) break;
        }
        const size_t n = std::min(maxLines - handed, current_.Lines() - currentLine_);
        for (size_t i = 0; i < n; ++i) sink(current_.Line(currentLine_ + i));
        currentLine_ += n;
        handed += n;
    }
    return handed;
}
