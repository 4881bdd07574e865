/*
 * Builds compound lotto bets, counts the tickets they expand to, and hands the expanded lines from
 * a worker thread to a consumer in chunks. A bet is described by a ComposeBet, copied into
 * TB_AddComposeNums by Fill and expanded after Start. The worker pushes into a LineChunkQueue of
 * limited size, so it waits when the consumer falls behind, and a stop request ends that wait. The
 * Check functions only judge sizes and choices; they do not build the bet.
 */
#include "events/compound_bets.h"

#include <cstring>

#include "base/numbers.h"

namespace {

// "NN ," for every two-digit number: a line is five of these and the first two bytes of a sixth.
struct NumberPieces {
    // Filled at compile time, so formatting a line needs no division by ten, just copies of ready
    // pieces.
    std::array<std::array<char, 4>, 100> piece{};
    constexpr NumberPieces() {
        for (int n = 0; n < 100; ++n) piece[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), ' ', ','};
    }
};
constexpr NumberPieces Pieces;

// Up to "6" with nothing but digits; anything longer or larger is out of the choice range.
int SmallDecimal(std::string_view text) {
    // The length limit comes first and bounds the value at 99; the caller still has to test its
    // own range. Signs and blanks give -1, while "06" reads as 6.
    if (text.empty() || text.size() > 2) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

uint32_t CountCombinations(uint8_t n, uint8_t k) {
    // Choosing none counts as 0 here, not as the mathematical 1, so an empty selection yields no
    // tickets.
    if (n == 0 || k == 0 || k > n) return 0;
    if (k == n) return 1;
    const uint8_t a = std::max<uint8_t>(k, n - k);
    const uint8_t b = std::min<uint8_t>(k, n - k);
    // Multiplying and dividing in turn keeps every step an exact binomial and far inside 64 bits.
    uint64_t result = 1;
    // After step i the result is the binomial of a + i over i, so the division leaves no
    // remainder. For 49 over 6, a is 43 and the steps begin 44, 44 * 45 / 2 = 990, 990 * 46 / 3 =
    // 15180. Dividing before multiplying would lose the remainder.
    for (uint8_t i = 1; i <= b; ++i) result = result * (a + i) / i;
    return static_cast<uint32_t>(result);
}

// Writes exactly 22 bytes and no terminating zero, so `out` needs that much room. Numbers 3 and 7
// start the line as "03 ,07 ,". The modulo keeps the table index in range.
void FormatTicketLine(const LottoTicket& numbers, char* out) {
    for (size_t i = 0; i < 5; ++i) std::memcpy(out + 4 * i, Pieces.piece[numbers[i] % 100].data(), 4);
    std::memcpy(out + 20, Pieces.piece[numbers[5] % 100].data(), 2);
}

std::string TicketLine(const LottoTicket& numbers) {
    std::string line(TicketLineLength, ' ');
    FormatTicketLine(numbers, line.data());
    return line;
}

CombinationCursor::CombinationCursor(uint8_t n, uint8_t k) : n_(n), k_(k) { Rewind(); }

void CombinationCursor::Rewind() {
    valid_ = k_ >= 1 && k_ <= 6 && k_ <= n_;
    // The cap at 6 keeps the fill within six entries even when k is larger and the cursor has just
    // been marked invalid.
    for (uint8_t i = 0; i < k_ && i < 6; ++i) index_[i] = i;
}

// The indices are zero-based positions, not ball numbers. With n = 5 and k = 3, 0 3 4 has its last
// two at their maximum, so the first rises and the rest follow: 1 2 3. After the last combination
// it keeps returning false until Rewind.
bool CombinationCursor::Next() {
    if (!valid_) return false;
    // The rightmost index that can still rise; everything after it restarts right behind it.
    int i = k_ - 1;
    while (i >= 0 && index_[i] == n_ - k_ + i) --i;
    if (i < 0) return valid_ = false;
    ++index_[i];
    for (int j = i + 1; j < k_; ++j) index_[j] = static_cast<uint8_t>(index_[j - 1] + 1);
    return true;
}

ComposeBet FullWheelBet(std::vector<uint8_t> numbers) {
    // SortBytes gets the last index, not the size. The cast comes before the subtraction so that
    // an empty list gives -1 instead of a huge unsigned number.
    SortBytes(numbers, static_cast<int32_t>(numbers.size()) - 1);
    return {ComposeKind::FullWheel, std::move(numbers), {}, 0};
}

ComposeBet SmartWheelBet(std::vector<uint8_t> priority, const std::vector<uint8_t>& excluded) {
    // Indexed by ball number 0..49; numbers of 50 and above are ignored. Priority numbers are
    // marked too, so the usable list never repeats one, and it comes out ascending.
    std::array<bool, 50> taken{};
    for (uint8_t n : priority) if (n < taken.size()) taken[n] = true;
    for (uint8_t n : excluded) if (n < taken.size()) taken[n] = true;
    std::vector<uint8_t> usable;
    for (uint8_t n = 1; n <= 49; ++n) if (!taken[n]) usable.push_back(n);
    if (priority.empty()) return FullWheelBet(std::move(usable));
    SortBytes(priority, static_cast<int32_t>(priority.size()) - 1);
    return {ComposeKind::SmartWheel, std::move(priority), std::move(usable), 0};
}

ComposeBet TwoGroupsBet(std::vector<uint8_t> groupOne, uint8_t k, std::vector<uint8_t> groupTwo) {
    return {ComposeKind::TwoGroups, std::move(groupOne), std::move(groupTwo), k};
}

uint32_t GroupCount(const ComposeBet& bet) {
    // Capped at 255 so that a longer list does not wrap to a small count in the cast.
    const auto size = [](const std::vector<uint8_t>& v) { return static_cast<uint8_t>(std::min<size_t>(v.size(), 255)); };
    switch (bet.kind) {
    case ComposeKind::FullWheel:
        return CountCombinations(size(bet.numbersA), 6);
    case ComposeKind::SmartWheel:
        // Six or more priority numbers leave nothing to choose; returning here also keeps 6 - size
        // from dropping below 1. Two priority and ten usable numbers give 10 over 4 = 210 tickets.
        if (bet.numbersA.empty() || bet.numbersA.size() >= 6) return 0;
        return CountCombinations(size(bet.numbersB), static_cast<uint8_t>(6 - bet.numbersA.size()));
    case ComposeKind::TwoGroups:
        if (bet.groupOneCount < 1 || bet.groupOneCount > 5) return 0;
        // Each pick from group one pairs with each pick from group two: 2 of 6 and 4 of 5 make 15
        // * 5 = 75.
        return CountCombinations(size(bet.numbersA), bet.groupOneCount) *
               CountCombinations(size(bet.numbersB), static_cast<uint8_t>(6 - bet.groupOneCount));
    }
    return 0;
}

ComposeRefusal CheckFullWheel(size_t numbers) { return numbers < 6 ? ComposeRefusal::WheelTooSmall : ComposeRefusal::None; }

ComposeRefusal CheckSmartWheel(size_t priority, size_t excluded) {
    if (excluded >= 37) return ComposeRefusal::TooFewUsable;
    return priority == 0 ? ComposeRefusal::NoPriority : ComposeRefusal::None;
}

TwoGroupsCheck CheckTwoGroups(std::string_view choiceText, bool choiceIsOption, size_t groupOneSize, size_t groupTwoSize) {
    TwoGroupsCheck check;
    if (!choiceIsOption) return check.refusal = ComposeRefusal::NotAChoice, check;
    if (groupOneSize == 0 || groupTwoSize == 0) return check.refusal = ComposeRefusal::GroupEmpty, check;
    int value = SmallDecimal(choiceText);
    if (value < 1 || value > 6) return check.refusal = ComposeRefusal::NotAChoice, check;
    // A choice larger than group one is lowered, not refused, and the new text is passed back for
    // display. Choice "5" with three numbers in group one becomes k = 3, and four numbers in group
    // two are then enough, as 4 + 3 >= 6.
    if (static_cast<size_t>(value) > groupOneSize) {
        value = static_cast<int>(groupOneSize);
        check.loweredText = std::to_string(value);
    }
    check.k = static_cast<uint8_t>(value);
    if (groupTwoSize + check.k < 6) check.refusal = ComposeRefusal::TooFewUsable;
    return check;
}

ComposeRefusal SelfPickLine(const std::vector<uint8_t>& slots, std::string& line) {
    // All six slots are checked before `line` is touched, so a refusal leaves the caller's text as
    // it was.
    for (size_t i = 0; i < 6; ++i)
        if (i >= slots.size() || slots[i] == 0) return ComposeRefusal::SlotsNotFull;
    line.clear();
    for (size_t i = 0; i < 6; ++i) {
        if (i > 0) line += ", ";
        line += std::to_string(slots[i]);
    }
    return ComposeRefusal::None;
}

bool LineChunkQueue::Push(LineChunk&& chunk, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // Blocks while the queue is full. False means a stop was requested with still no room, and the
    // chunk is then not queued; if there is room, it is queued even after a stop request.
    if (!room_.wait(lock, stop, [this] { return chunks_.size() < maxChunks_; })) return false;
    chunks_.push_back(std::move(chunk));
    return true;
}

bool LineChunkQueue::TryPop(LineChunk& out) {
    std::lock_guard lock(mutex_);
    if (chunks_.empty()) return false;
    out = std::move(chunks_.front());
    chunks_.pop_front();
    room_.notify_one();
    return true;
}

void LineChunkQueue::Clear() {
    std::lock_guard lock(mutex_);
    chunks_.clear();
    // Clearing can free several places at once, so all waiting pushers are woken, where TryPop
    // frees one and wakes one.
    room_.notify_all();
}

size_t LineChunkQueue::Size() const {
    std::lock_guard lock(mutex_);
    return chunks_.size();
}

// The worker uses this object's members, so it has to be joined before they are destroyed.
TB_AddComposeNums::~TB_AddComposeNums() { Stop(); }

// Has to run before Start: the worker reads these members through Bet without a lock.
void TB_AddComposeNums::Fill(const ComposeBet& bet) {
    NumbersA = bet.numbersA;
    NumbersB = bet.numbersB;
    WorkerKind = static_cast<uint8_t>(bet.kind);
    GroupOneCount = bet.groupOneCount;
}

ComposeBet TB_AddComposeNums::Bet() const {
    // Kind 2 lists NumbersA as it stands: it must come sorted, as FullWheelBet leaves it.
    ComposeBet bet{ComposeKind::FullWheel, NumbersA, NumbersB, GroupOneCount};
    if (WorkerKind == 3) bet.kind = ComposeKind::SmartWheel;
    if (WorkerKind == 4) bet.kind = ComposeKind::TwoGroups;
    return bet;
}

void TB_AddComposeNums::Start() {
    // Stop does not reset started_, so one object runs its worker at most once.
    if (started_) return;
    started_ = true;
    thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

void TB_AddComposeNums::Execute(std::stop_token stop) {
    // The same stop token reaches both the push and the keep-going test, so the worker can be
    // stopped while waiting on a full queue as well as between chunks.
    WriteLineChunks(
        Bet(), ChunkLines, [&](LineChunk&& chunk) { return queue_.Push(std::move(chunk), stop); },
        [&] { return !stop.stop_requested(); });
    ended_.store(true, std::memory_order_release);
}

void TB_AddComposeNums::Stop() {
    if (thread_.joinable()) {
        thread_.request_stop();
        // Joining before the queue is cleared matters: a worker still running could push another
        // chunk afterwards. Lines not yet consumed are dropped.
        thread_.join();
    }
    ended_.store(true, std::memory_order_release);
    queue_.Clear();
    current_ = LineChunk{};
    currentLine_ = 0;
}

bool TB_AddComposeNums::Done() const {
    // ended_ is read before the queue size. Once it is seen set, the worker pushes nothing more,
    // so an empty queue is final; in the other order a chunk could arrive between the two reads.
    // The lines of the current chunk must be used up as well.
    return started_ && ended_.load(std::memory_order_acquire) && queue_.Size() == 0 && currentLine_ >= current_.Lines();
}
