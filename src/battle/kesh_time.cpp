/*
 * Measures battle durations as differences between monotonic clock readings, and finds one picture
 * by name across several archives. The countdown text owns a stopwatch that each announcement
 * restarts; its expiry is noticed only when IsShowing is polled. A picture lookup runs once, in
 * the constructor, and leaves its result in a public pointer that may stay null.
 */
#include "battle/kesh_time.h"

#include <algorithm>
#include <limits>

#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/clock.h"

void TGTime::Restart() {
    start_ = platform::MonotonicMs();
    step = 1;
    counter = 0;
}

uint32_t TGTime::Elapsed() const {
    const int64_t d = platform::MonotonicMs() - start_;
    // The monotonic clock never runs back; should it, every waiting step fires at once rather than never.
    if (d < 0) return 1'000'000;
    return static_cast<uint32_t>(std::min<int64_t>(d, std::numeric_limits<uint32_t>::max()));
}

void TGTime::Advance() {
    start_ = platform::MonotonicMs();
    // In 64 bits and reduced every time: a step other than 1 would otherwise jump past 3000 and climb
    // until the 32-bit counter overflowed.
    int64_t next = (static_cast<int64_t>(counter) + step) % CounterWrap;
    if (next < 0) next += CounterWrap;
    counter = static_cast<int32_t>(next);
}

kesh::KTime::KTime() : created_(platform::MonotonicMs()) {}

int32_t kesh::KTime::Elapsed() const {
    const int64_t d = platform::MonotonicMs() - created_;
    return static_cast<int32_t>(std::clamp<int64_t>(d, 0, std::numeric_limits<int32_t>::max()));
}

// Calling this repeatedly does not push the mark forward; only a successful HasElapsed arms the
// timer again.
void kesh::KTime::Start() {
    if (!idle_) return;
    mark_ = Elapsed();
    idle_ = false;
}

// The mark stays until Start runs again: with a mark at 500 and ms at 200, the first true comes at
// 700 and later calls keep returning true.
bool kesh::KTime::HasElapsed(int32_t ms) {
    if (static_cast<int64_t>(Elapsed()) - mark_ < ms) return false;
    idle_ = true;
    return true;
}

void TJumpTimeText::Start(uint8_t k, int32_t s) {
    active = true;
    kind = k;
    seconds = s;
    stopwatch.Restart();
}

void TJumpTimeText::Stop() {
    active = false;
    kind = 0;
    seconds = 0;
    stopwatch.Restart();
}

bool TJumpTimeText::IsShowing() {
    if (seconds <= 0 || kind == 0 || !active) return false;
    // The limit is inclusive: at 1000 ms the text still shows, at 1001 it stops.
    if (stopwatch.Elapsed() <= ShowMs) return true;
    Stop();
    return false;
}

void TJumpTimeText::GetText(std::string& text) const {
    if (kind != 1) return;
    // Widened before multiplying, as 2,147,484 seconds times 1000 would already overflow 32 bits.
    text = "模拟比武再过 "_gbk + MsDurationTextShort(static_cast<int64_t>(seconds) * 1000, false) + " 即将结束"_gbk;
}

std::vector<Tzor_MrgFile*> TKImage::SearchOrder(const std::vector<Tzor_MrgFile*>& byNumber) {
    static constexpr size_t Order[] = {1, 6, 5, 4, 3, 2, 0};
    std::vector<Tzor_MrgFile*> out;
    // A number past the end of a shorter list becomes null, which the constructor skips.
    for (size_t i : Order) out.push_back(i < byNumber.size() ? byNumber[i] : nullptr);
    return out;
}

TKImage::TKImage(std::string_view name, const std::vector<Tzor_MrgFile*>& searchOrder) {
    for (Tzor_MrgFile* archive : searchOrder) {
        if (!archive) continue;
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0) continue;
        archive->SeekEntry(entry, 0);
        auto pic = std::make_unique<Tzor_Mem8bit>();
        if (pic->LoadFromMrg(*archive, entry)) picture = std::move(pic);
        // The first archive holding the name ends the search, even when its entry fails to load;
        // picture is then null.
        return;
    }
}

namespace {
std::vector<Tzor_MrgFile*> KfArchives() {
    std::vector<Tzor_MrgFile*> byNumber;
    if (const auto* kf = find<TQuen_KFManager>())
        for (const auto& file : kf->PictureFiles) byNumber.push_back(file.get());
    return TKImage::SearchOrder(byNumber);
}
}  // namespace

TKImage::TKImage(std::string_view name) : TKImage(name, KfArchives()) {}

// Defined here because the unique_ptr needs the complete picture type, which the header only
// forward-declares.
TKImage::~TKImage() = default;
