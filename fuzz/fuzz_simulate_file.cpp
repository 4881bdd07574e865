// Any byte string as dat\Simulate.dat, the sect help pages: the reader takes only whole records, never
// more than the count says, and a walk through the pages (every item of every page reached, back steps,
// every example) stays on existing records.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "society/windows/simulate_help.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::vector<SimulateRecord> records = ReadSimulateRecords(file);
    Check(size < 4 ? records.empty() : records.size() <= (size - 4) / SimulateRecord::Bytes);
    const size_t count = records.size();
    for (const SimulateRecord& r : records) {
        Check(r.page.size() <= 255 && r.example.size() <= 255);
        const SimulateLayout layout = LayOutSimulatePage(r);
        for (size_t i = 0; i < 5; ++i) Check(layout.shown[i] == !r.items[i].empty());
        const SimulateExample example = ParseSimulateExample(r.example);
        Check(example.tops[0] == 15);
    }
    SimulateTour tour(records);
    if (tour.Empty()) return 0;
    // A bounded walk driven by the input's own bytes.
    for (size_t step = 0; step < 64 && step < size; ++step) {
        const uint8_t b = data[step];
        if (b % 7 == 6) tour.Back();
        else tour.Choose(b % 7);
        Check(tour.CurrentIndex() >= 0 && static_cast<size_t>(tour.CurrentIndex()) < count);
        Check(!tour.History().empty() && tour.History().back() == tour.CurrentIndex());
    }
    return 0;
}
