#pragma once
// Small item services that fill the shared list window: an exchange item's components and the request
// a chosen line sends, the tips of dat\tip.dat, the coin-exchange list built from the synchronised
// exchange list, and the running timed effects with their remaining time.
//
// Edge: the shared list window (account/dask_form.h) is the one these fill.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TDask_Form;
class TEffectManager;
class TSingleFlashPicDraw;

struct TipRecord {
    static constexpr size_t Bytes = 559;
    std::string number;  // at most 5 bytes
    std::string title;   // at most 40 bytes
    std::string text;    // at most 511 bytes
};

// Reads the tips file "dat\tip.dat" under the data root while the table is empty (so once a run);
// returns the table's length, 0 without a file. The count is cut to the whole records the file holds,
// and each text to its field, so a short or lying file never reads past its end.
int32_t LoadTips(std::vector<TipRecord>& tips, const std::filesystem::path& dataRoot);
// The same from the file's bytes.
void ReadTips(std::vector<TipRecord>& tips, std::string_view file);
// The list line of a tip: its number, a dot, the title padded to 35 bytes.
std::string TipListLine(const TipRecord& tip);

// The item's components as "namexcount" lines (up to 15, to the first 0); the window remembers the item.
void ShowItemExchangeList(TDask_Form& list, uint8_t showMode, uint16_t item);
// The request for a chosen line: [162][51] + the remembered item (low byte first) + the line's index.
void ItemExchangeChosen(TDask_Form& list, int32_t line);
// The coin-exchange list: each exchange entry's item name and points, the points ending under the
// column header's end.
void ShowCoinExchangeList(TDask_Form& list);

// A running effect's line: the name (skipped above 20 bytes, padded to 16 below 15) and the time left.
// Empty when skipped.
std::string TimedEffectLine(const std::string& name, int64_t remainingMs);
void AddTimedEffectLine(const std::string& name, int64_t remainingMs, TDask_Form& list);
// A pill's timed effect as the role keeps it: start (a date-time in days), duration in seconds, active.
struct PillEffectRecord {
    double start = 0;
    int32_t seconds = 0;
    uint8_t active = 0;
};
// The list names of the three pill records, in their order.
const std::string& PillEffectName(size_t index);
// The running pills (active and not yet past their duration at `now`, a date-time in days), then the
// timed-effect manager's running slots with their list names.
void FillTimedEffectList(TDask_Form& list, const std::array<PillEffectRecord, 3>& pills, double now,
                         TEffectManager& effects);

// The own character's light effects, up to three, as "name  time left" lines; the list window remembers
// each line's light id (0 none). Lights without a picture or definition are left out.
void FillLightEffectList(TDask_Form& list, const std::array<TSingleFlashPicDraw, 3>& lights);
// A chosen line (1..3) with a light that still shows asks whether to delete it; the answer goes to
// ConfirmDeleteLightEffect with the light's id.
void LightEffectChosen(int32_t line, const std::array<TSingleFlashPicDraw, 3>& lights);
// OK: the removal request for the light (159/58/3 + id) and the list window closes.
void ConfirmDeleteLightEffect(bool ok, int32_t id);
