#pragma once
// The battle's small clocks and display objects: a stopwatch with a step counter, an interval timer that
// re-arms itself, the practice duel's floating countdown and one martial-arts picture found by name.
// Every duration is read from the monotonic clock: a change of the system's date and time neither
// freezes nor fires a battle timer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Tzor_Mem8bit;
class Tzor_MrgFile;

class TGTime {
public:
    // The step counter wraps to 0 at this value, whatever the step.
    static constexpr int32_t CounterWrap = 3000;
    TGTime() { Restart(); }
    // Starts the watch again: step 1, counter 0.
    void Restart();
    // Milliseconds since the last restart or advance, held at 2^32 - 1 rather than wrapping.
    uint32_t Elapsed() const;
    // Starts the watch again and moves the counter on by the step, modulo 3000.
    void Advance();

    int32_t counter = 0;
    int32_t step = 1;

private:
    int64_t start_ = 0;
};

// The battle's interval timer; the role's pill timer elsewhere has the same short name, so the battle's
// lives in its own namespace.
namespace kesh {
class KTime {
public:
    KTime();
    // Takes a new mark when armed and disarms; nothing while marked.
    void Start();
    // True (and armed again) once ms milliseconds passed since the mark.
    bool HasElapsed(int32_t ms);
    // Milliseconds since creation, held at 2^31 - 1.
    int32_t Elapsed() const;
    bool Idle() const { return idle_; }

private:
    int64_t created_ = 0;
    int32_t mark_ = 0;
    bool idle_ = true;
};
}  // namespace kesh

// The practice duel's remaining time over the battle screen; shown for one second after each
// announcement, the server announcing it again to keep it up.
class TJumpTimeText {
public:
    static constexpr uint32_t ShowMs = 1000;
    void Start(uint8_t kind, int32_t seconds);
    void Stop();
    // False once the text has been up for more than a second (it then stops).
    bool IsShowing();
    // Kind 1: "模拟比武再过 <duration> 即将结束"; any other kind leaves the text as it was.
    void GetText(std::string& text) const;

    bool active = false;
    uint8_t kind = 0;
    int32_t seconds = 0;
    TGTime stopwatch;
};

// One 8-bit picture of the martial-arts archives, looked up by name; none when no open archive has it.
// Whoever keeps the picture moves it out of the object before the object goes.
class TKImage {
public:
    // The archives searched, in order: KongFu2, KongFu7, KongFu6, KongFu5, KongFu4, KongFu3, KongFu
    // (index k holds KongFu<k+1>, 0 plain KongFu). Null entries are archives that are not open.
    static std::vector<Tzor_MrgFile*> SearchOrder(const std::vector<Tzor_MrgFile*>& byNumber);
    TKImage(std::string_view name, const std::vector<Tzor_MrgFile*>& searchOrder);
    // Searches the martial-arts manager's picture archives.
    explicit TKImage(std::string_view name);
    ~TKImage();
    std::unique_ptr<Tzor_Mem8bit> picture;
};
