/*
 * Reads help pages from a data file, lets the player walk through them by clicking items, and
 * shows a final item's text before carrying on with the command recorded earlier. File bytes
 * become records, SimulateTour holds the current record and the way back, and the page layout
 * gives the row positions that both drawing and hit-testing use. The layout must therefore be
 * computed again after a move of the tour. The example pop-up holds no text and reads it from the
 * open help window. The topic number outlives the windows and is read when the message box closes.
 */
#include "society/windows/simulate_help.h"

#include "account/feature_choice_master.h"
#include "base/bytes.h"
#include "base/client_options.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "society/windows/dask_myfactionform.h"
#include "featurewin/org_window_kit.h"
#include "hud/b_jpganim.h"
#include "hud/hud_button.h"
#include "media/zor_file.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

// Both line lengths count bytes, not characters: a line of 54 holds 27 two-byte Chinese
// characters.
constexpr int32_t PageLine = 54, ExampleLine = 22;
constexpr UiRect BackBox{200, 430, 288, 454}, ExampleBox{295, 430, 383, 454}, TraineeBox{390, 430, 478, 454};

// A short string: a length byte and up to 255 bytes inside a 256-byte field.
std::string Short(std::string_view record, size_t offset) {
    // The cast keeps lengths above 127 positive. As a signed char, 200 would be -56 and become a
    // huge size.
    const size_t n = static_cast<uint8_t>(record[offset]);
    return std::string(record.substr(offset + 1, n));
}

// Rounds up: 54 bytes at 54 per line give 1, 55 give 2. Zero and negative inputs give 0, which
// ParseSimulateExample needs for fields shorter than their label.
int32_t CeilDiv(int32_t a, int32_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }

bool InBox(const UiRect& box, int32_t x, int32_t y) { return box.Holds(x, y); }

// Figures 11..18 and 138..145 are merchants, who take no master.
bool OwnMerchantFigure() {
    // Without an own character the figure counts as 0, which lies in neither range.
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const uint8_t f = own ? own->GetFigure() : 0;
    return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
}

// Becoming an apprentice: only with the master-and-apprentice switch on, for a player with neither a
// master nor an apprentice who is no merchant; the apprenticeship cut-scene plays, then the pointer
// picks the master.
void LookForMaster() {
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role || ClientOption(MasterSwitchOption) == 0 || role->masterId != 0 || role->CountApprentices() > 0 || OwnMerchantFigure()) return;
    TB_JPGAnim::Open(1).finished = [] { StartBecomeApprentice(); };
}

}  // namespace

std::vector<SimulateRecord> ReadSimulateRecords(std::string_view file) {
    std::vector<SimulateRecord> records;
    if (file.size() < 4) return records;
    const int32_t count = bytes::GetI32(file, 0);
    if (count <= 0) return records;
    // Only complete records count, so every fixed offset below stays inside its record. A count of
    // 5 over bytes for two and a half records yields 2.
    const size_t whole = (file.size() - 4) / SimulateRecord::Bytes;
    const size_t n = std::min(static_cast<size_t>(count), whole);
    records.reserve(n);
    for (size_t r = 0; r < n; ++r) {
        const std::string_view rec = file.substr(4 + r * SimulateRecord::Bytes, SimulateRecord::Bytes);
        SimulateRecord out;
        out.page = Short(rec, 1);
        // Offsets within a record: the page text at 1, items at 257, 513, 769, 1025 and 1281, the
        // five link bytes at 1537 to 1541, and the example at 1543, whose 256-byte field ends
        // exactly at 1799. Bytes 0 and 1542 are not read.
        for (size_t i = 0; i < 5; ++i) {
            out.items[i] = Short(rec, 257 + 256 * i);
            out.links[i] = static_cast<uint8_t>(rec[1537 + i]);
        }
        out.example = Short(rec, 1543);
        records.push_back(std::move(out));
    }
    return records;
}

// A page text of 100 bytes takes 2 lines, so the first item starts at 30 + 20 * 3 = 90. If that
// item has 60 bytes it takes 2 lines and the next shown one starts at 130.
SimulateLayout LayOutSimulatePage(const SimulateRecord& record) {
    SimulateLayout layout;
    int32_t next = 30 + 20 * (CeilDiv(static_cast<int32_t>(record.page.size()), PageLine) + 1);
    for (size_t i = 0; i < 5; ++i) {
        // An empty item keeps shown false and moves nothing down, but the later items keep their
        // own numbers.
        if (record.items[i].empty()) continue;
        layout.shown[i] = true;
        layout.tops[i] = static_cast<uint16_t>(next);
        layout.lines[i] = static_cast<uint8_t>(CeilDiv(static_cast<int32_t>(record.items[i].size()), PageLine));
        next += 20 * layout.lines[i];
    }
    return layout;
}

SimulateExample ParseSimulateExample(std::string_view text) {
    SimulateExample out;
    for (size_t i = 0; i < 3; ++i) {
        const size_t at = text.find('@');
        // With fewer than three separators the remaining text goes to the last field and the
        // skipped ones stay empty. "a@b" gives "a", two empty fields' worth of nothing but "b" at
        // the end.
        if (at == std::string_view::npos) break;
        out.fields[i] = std::string(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    out.fields[3] = std::string(text);
    int32_t top = 15;
    out.tops[0] = static_cast<uint8_t>(top);
    for (size_t i = 0; i < 3; ++i) {
        // The 6 label bytes are taken off before counting lines. A first field of 50 bytes leaves
        // 44, which is 2 lines, so the second field starts at 15 + 40 = 55.
        top += 20 * CeilDiv(static_cast<int32_t>(out.fields[i].size()) - 6, ExampleLine);
        // Capped because the tops are stored in one byte; a larger value would wrap round to the
        // top of the pop-up.
        out.tops[i + 1] = static_cast<uint8_t>(std::min(top, 255));
    }
    return out;
}

// Only a leaf returns text. A nullopt covers both a move to another page and a click that had no
// effect, so the caller cannot tell these apart by the result.
std::optional<std::string> SimulateTour::Choose(int32_t item) {
    if (item < 1 || item > 5 || Empty()) return std::nullopt;
    const SimulateRecord& page = Current();
    const size_t i = static_cast<size_t>(item - 1);
    if (page.items[i].empty()) return std::nullopt;
    const uint8_t link = page.links[i];
    if (link == 0) return page.items[i];
    // Links count records from 1, so link 3 leads to index 2. With three records link 4 gives
    // index 3, which is past the end and is ignored.
    if (link == 1 || static_cast<size_t>(link - 1) >= records_.size()) return std::nullopt;
    current_ = link - 1;
    history_.push_back(current_);
    return std::nullopt;
}

// The history holds the current page as its last entry and starts with page 0. After visits to 4
// and 7 it is 0, 4, 7; going back drops 7 and shows 4. The first entry is never dropped, so back()
// has something to read.
void SimulateTour::Back() {
    if (history_.size() <= 1) {
        current_ = 0;
        return;
    }
    history_.pop_back();
    current_ = history_.back();
}

int32_t& SimulateHelpTopic() {
    static int32_t topic = 0;
    return topic;
}

// The topic is read but not cleared, so a later message box acts on the same one until another is
// recorded. The initial 0 does nothing.
void ContinueAfterHelp() {
    switch (SimulateHelpTopic()) {
        case 1:
            TakeApprentice();
            break;
        case 2: LookForMaster(); break;
        case 3: TDask_MyFactionForm::OpenNew(); break;
        default: break;
    }
}

// ---- the example pop-up ----

TDask_SimulatePop::TDask_SimulatePop() {
    SetBounds(330, 130, 254, 300);
    picture = orgwin::Pic("add007");
}

void TDask_SimulatePop::Draw() { Painter().DrawPic(picture, left, top, true); }

void TDask_SimulatePop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    if (const auto* help = find<TDask_Simulate>()) {
        UiPainter& paint = Painter();
        for (size_t i = 0; i < 4; ++i) {
            const std::string& field = help->example.fields[i];
            // The first three fields begin with a 6-byte label and the last with a 10-byte one.
            // The label and its value are drawn separately, in different colours and side by side.
            const size_t label = i < 3 ? 6 : 10;
            const int32_t y = top + help->example.tops[i];
            paint.DrawText(0, left + 12, y, 0, 31, 0, 224, 20, field.substr(0, std::min(label, field.size())), true);
            if (field.size() > label)
                paint.DrawText(0, left + (i < 3 ? 60 : 92), y, 0, 0x0841, 0, i < 3 ? 176 : 144, 20, field.substr(label), true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the help window ----

TDask_Simulate::TDask_Simulate() {
    SetBounds(200, 30, 500, 479);
    picture = orgwin::Pic("sghost01");
    buttonPicture = orgwin::Pic("myteam06");
    pop = new TDask_SimulatePop;
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
}

// The pop-up belongs to this window. It is taken off the menu handler before it is deleted, so the
// handler keeps no pointer to a dead form.
TDask_Simulate::~TDask_Simulate() {
    forget<TDask_Simulate>(this);
    if (auto* m = find<Tzor_MenuHandler>()) m->RemoveForm(pop);
    delete pop;
}

void TDask_Simulate::OpenTopic(int32_t topic) {
    SimulateHelpTopic() = topic;
    OpenPages();
}

// An open help window is replaced rather than reused, so the tour starts again at the first page
// with a fresh history. When no pages can be read, the new window is closed again at once.
void TDask_Simulate::OpenPages() {
    if (auto* open = find<TDask_Simulate>()) orgwin::CloseForm(open);
    auto& help = make<TDask_Simulate>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&help);
    if (!help.Open()) orgwin::CloseForm(&help);
}

bool TDask_Simulate::Open() {
    std::string file;
    const auto path = ResolveDataPath("dat\\Simulate.dat");
    // A failed read drops whatever bytes arrived. An unresolved path leaves the text empty too, so
    // both end in the same empty tour and notice below.
    if (path && !platform::ReadWholeFile(*path, file)) file.clear();
    tour = SimulateTour(ReadSimulateRecords(file));
    if (tour.Empty()) {
        LogError("help pages: dat\\Simulate.dat is missing or holds no page");
        orgwin::Notice("说明档案读取失败"_gbk);
        return false;
    }
    LayOutPage();
    orgwin::ShowModal(this);
    return true;
}

void TDask_Simulate::LayOutPage() {
    if (!tour.Empty()) layout = LayOutSimulatePage(tour.Current());
}

void TDask_Simulate::Close() {
    if (auto* m = find<Tzor_MenuHandler>(); m && pop && pop->visible) m->OpenPopup(nullptr);
    orgwin::CloseForm(this);
}

// The height follows the wrapped text: an item at 90 with 2 lines reaches down to 130, so its
// second line can be clicked too. Hidden items are skipped.
int32_t TDask_Simulate::ItemAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < 5; ++i)
        if (layout.shown[i] && UiRect{17, layout.tops[i], 450, layout.tops[i] + 20 * layout.lines[i]}.Holds(x, y))
            return static_cast<int32_t>(i + 1);
    return 0;
}

// The trainee button has no branch here, because its note appears only while the pointer rests on
// it, which Update handles.
void TDask_Simulate::MouseDown(uint8_t, int32_t sx, int32_t sy) {
    if (tour.Empty()) return;
    const int32_t x = sx - left, y = sy - top;
    std::optional<std::string> leaf;
    if (const int32_t item = ItemAt(x, y)) {
        // The choice may have changed the page, so the rows are laid out again before anything
        // draws or tests them.
        leaf = tour.Choose(item);
        LayOutPage();
    }
    if (InBox(BackBox, x, y)) {
        tour.Back();
        return LayOutPage();
    }
    if (InBox(ExampleBox, x, y)) {
        // The example is parsed at the click, before the pop-up is shown, since the pop-up draws
        // from this field.
        example = ParseSimulateExample(tour.Current().example);
        if (pop) pop->Popup(0, 0);
        return;
    }
    // From here a leaf was chosen. Its text is a copy in a local variable, so it stays valid after
    // Close, and no member is used past that point.
    if (!leaf) return;
    Close();
    auto& box = make<TDask_MessageForm>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&box);
    box.ShowText(*leaf);
}

void TDask_Simulate::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPicRect(picture, left, top, {0, 0, 500, 360}, true);
    // The background is painted in two pieces: 360 rows from the top of the picture, then its rows
    // 260 to 379. Together that is 360 + 119 = 479, the window's height.
    paint.DrawPicRect(picture, left, top + 360, {0, 260, 500, 379}, true);
    for (const UiRect& b : {BackBox, ExampleBox, TraineeBox}) paint.DrawPicRect(buttonPicture, left + b.left, top + b.top, {0, 0, 88, 24}, false);
    paint.DrawText(0, left + 220, top + 435, 0, 0xFFFF, 0, 450, 20, "回上页"_gbk, true);
    paint.DrawText(0, left + 323, top + 435, 0, 0xFFFF, 0, 450, 20, "举例"_gbk, true);
    paint.DrawText(0, left + 410, top + 435, 0, 0xFFFF, 0, 450, 20, "见习生"_gbk, true);
    if (tour.Empty()) return;
    const SimulateRecord& page = tour.Current();
    paint.DrawText(0, left + 30, top + 23, 0, 0xFFE0, 0, 450, 20, page.page, true);
    for (size_t i = 0; i < 5; ++i) {
        if (!layout.shown[i]) continue;
        paint.DrawText(0, left + 17, top + layout.tops[i], 0, 0xFFFF, 0, 16, 20, std::to_string(i + 1) + ".", true);
        paint.DrawText(0, left + 33, top + layout.tops[i], 0, 0xFFFF, 0, 450, 20, page.items[i], true);
    }
}

// The table keeps pointers for the whole run, so the _gbk texts must be lasting strings and not
// temporaries. The fourth text is longer than one 54-byte line, which is why the step after it is
// 40 rather than 20.
void TDask_Simulate::DrawTraineeNote() {
    static const std::pair<int32_t, const std::string*> lines[] = {
        {290, &"※附注"_gbk},
        {310, &"【门派见习生】"_gbk},
        {330, &"权利：使用门频、看门派状况、捐款。"_gbk},
        {350, &"可学武功：师父的基本功及部分自创武功，不能跟门派中其他的人互学。"_gbk},
        {390, &"门派见习生可自行使用指令正式入派或维持门派见习生的身份或自由脱离，不受处罚。"_gbk}};
    for (const auto& [y, text] : lines) Painter().DrawText(0, left + 20, top + y, 0, 0xFFFF, 31, 450, 20, *text, false);
}

void TDask_Simulate::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    // Boxes and item rows are relative to the window, so the pointer is converted before any test.
    const int32_t x = manager.pointerX - left, y = manager.pointerY - top;
    static const std::string* captions[3] = {&"回上页"_gbk, &"举例"_gbk, &"见习生"_gbk};
    // These must equal the caption positions in Draw, so that the highlighted caption lands
    // exactly on the plain one.
    static constexpr int32_t CaptionX[3] = {220, 323, 410};
    const UiRect boxes[3] = {BackBox, ExampleBox, TraineeBox};
    for (size_t b = 0; b < 3; ++b) {
        if (!boxes[b].Holds(x, y)) continue;
        paint.DrawPicRect(buttonPicture, left + boxes[b].left, top + boxes[b].top, {88, 0, 176, 24}, false);
        paint.DrawText(0, left + CaptionX[b], top + 435, 0, 0x0841, 0xFFFF, 450, 20, *captions[b], false);
        if (b == 2) DrawTraineeNote();
    }
    if (const int32_t item = ItemAt(x, y); item && !tour.Empty()) {
        const size_t i = static_cast<size_t>(item - 1);
        paint.DrawText(0, left + 17, top + layout.tops[i], 0, 0xF800, 0x07E0, 16, 20, std::to_string(item) + ".", false);
        paint.DrawText(0, left + 33, top + layout.tops[i], 0, 0xF800, 0x07E0, 450, 20, tour.Current().items[i], false);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the message box ----

TDask_MessageForm::TDask_MessageForm() {
    SetBounds(300, 100, 254, 240);
    picture = orgwin::Pic("add002");
    MakeHudButton(this, 100, 198, 48, 20, "yes001", [this] { Close(); });
}

TDask_MessageForm::~TDask_MessageForm() { forget<TDask_MessageForm>(this); }

void TDask_MessageForm::ShowText(const std::string& aText) {
    text = aText;
    orgwin::ShowModal(this);
}

// The box closes first, so a window opened by the continuing command does not come up while this
// one is still open. ContinueAfterHelp uses nothing of the form.
void TDask_MessageForm::Close() {
    orgwin::CloseForm(this);
    ContinueAfterHelp();
}

void TDask_MessageForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Painter().DrawText(0, left + 17, top + 20, 0, 0x0841, 0, 220, 20, text, true);
}

void TDask_MessageForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
