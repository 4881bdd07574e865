/*
 * Lets the player pick prizes in three columns and turns nine picks into a server message and a
 * shuffled 22-place reel for the role. The constructor sizes the pick flags, ShowGroups fills the
 * names and makes the rows visible, and a click becomes a table index for Toggle. Names, flags and
 * item numbers share that index, so they must keep the same order and length. The arrows and the
 * thumb change only which row is shown first.
 */
#include "events/windows/laba_select.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/light_ring.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Gives 32 items: ten fixed ones, the twenty numbers 45421 to 45440, then two more. This order is
// also the order of the rows on screen and of the picks in the message.
std::vector<uint16_t> SelectGroupC() {
    std::vector<uint16_t> c{58181, 28170, 28205, 28168, 58383, 31081, 28202, 28291, 28172, 44015};
    for (uint16_t i = 45421; i <= 45440; ++i) c.push_back(i);
    c.push_back(28285);
    c.push_back(28173);
    return c;
}

const std::array<const std::string*, 3>& SelectFullNotices() {
    static const std::array<const std::string*, 3> texts{&"A:组选项上限已满"_gbk, &"B:组选项上限已满"_gbk, &"C:组选项上限已满"_gbk};
    return texts;
}

// The range that SelectGroupC adds in its loop; the two must change together, or the X5 mark lands
// on the wrong names.
bool SelectFiveOf(uint16_t item) { return item >= 45421 && item <= 45440; }

// The cast to unsigned matters for GBK text: as signed char, bytes from 0x80 up would be negative
// and would be cut off like blanks.
std::string SelectTrimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

// The tables are built on the first call and kept, so the returned reference stays valid. A k
// outside 0..2 gets the nearest group: -1 gives A, 7 gives C.
const std::vector<uint16_t>& TRald_Laba_Select2::GroupItems(int32_t k) {
    static const std::array<std::vector<uint16_t>, 3> tables{
        std::vector<uint16_t>{34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381, 34401, 34421, 34441, 34461,
                              34362, 34382, 34402, 34422, 34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463},
        std::vector<uint16_t>{34350, 34310, 34330, 34230, 34270, 34290, 34250, 28292, 28286, 28296, 28303, 28308,
                              28307, 28301},
        SelectGroupC()};
    return tables[static_cast<size_t>(std::clamp(k, 0, 2))];
}

// These limits add up to 1 + 3 + 5 = 9, the total SendChoice tests. With the copies below they
// make 1x1 + 3x2 + 5x3 = 22, the reel size used there.
int32_t TRald_Laba_Select2::PickLimit(int32_t k) { return k == 0 ? 1 : k == 1 ? 3 : 5; }
int32_t TRald_Laba_Select2::BoardCopies(int32_t k) { return k + 1; }

TRald_Laba_Select2::TRald_Laba_Select2() {
    SetBounds(150, 60, 600, 400);
    SetBorderWidth(8);
    UseFrameStyle2();
    background_ = Painter().FindPic("ash005");
    track_ = Painter().FindPic("scr004");
    for (int32_t k = 0; k < Groups; ++k) {
        Group& g = groups[static_cast<size_t>(k)];
        g.picked.assign(GroupItems(k).size(), 0);
        MakeHudButton<Tzor_Button>(this, 164 + 200 * k, 60, 12, 12, "scr007", [this, k] { ScrollUp(k); });
        MakeHudButton<Tzor_Button>(this, 164 + 200 * k, 368, 12, 12, "scr008", [this, k] { ScrollDown(k); });
        g.thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 165 + 200 * k, ThumbMin, 10, 10, ThumbMin, ThumbMax, "scr005");
        g.thumb->OnMove = [this, k] { ThumbMoved(k); };
        // A drag can stop between two rows, so the release moves the thumb to the exact place of
        // the row it chose. In group A a thumb left at 230 means row 10 * 152 / 272 = 5 and goes
        // back to 214.
        g.thumb->OnRelease = [this, k] { PlaceThumb(k); };
    }
    MakeHudButton<Tzor_CloseButton>(this, 565, 5, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton<Tzor_Button>(this, 506, 24, 48, 20, IsSimplifiedChinese(false) ? "log011s" : "log011",
                               [this] { SendChoice(); });
}

TRald_Laba_Select2::~TRald_Laba_Select2() { forget<TRald_Laba_Select2>(this); }

// Rows past the list are never shown, whatever the scroll position.
void TRald_Laba_Select2::CountVisible(Group& g) const { g.visibleRows = std::clamp(g.count - g.scroll, 0, RowsShown); }

void TRald_Laba_Select2::ShowGroups() {
    const auto* items = find<Tzor_ItemTable>();
    for (int32_t k = 0; k < Groups; ++k) {
        Group& g = groups[static_cast<size_t>(k)];
        g.names.clear();
        for (uint16_t item : GroupItems(k)) {
            // Without the item table the names are empty, yet each item still gets an entry, so
            // rows and picks keep matching.
            std::string name = items ? items->NameOf(item) : std::string();
            if (k == 2 && SelectFiveOf(item)) name += "X5";
            g.names.push_back(std::move(name));
        }
        g.count = static_cast<int32_t>(g.names.size());
        CountVisible(g);
    }
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// A second click takes a pick back, even in a full group, because the limit is tested only before
// a flag is set. To change the prize in group A, the old one must be unpicked first.
void TRald_Laba_Select2::Toggle(int32_t k, int32_t index) {
    if (k < 0 || k >= Groups) return;
    Group& g = groups[static_cast<size_t>(k)];
    if (index < 0 || index >= static_cast<int32_t>(g.picked.size())) return;
    uint8_t& flag = g.picked[static_cast<size_t>(index)];
    if (flag) {
        flag = 0;
        return;
    }
    if (std::count(g.picked.begin(), g.picked.end(), uint8_t{1}) >= PickLimit(k))
        return notices::Notice(*SelectFullNotices()[static_cast<size_t>(k)], 0);
    flag = 1;
}

void TRald_Laba_Select2::SendChoice() {
    int32_t total = 0;
    for (const Group& g : groups) total += static_cast<int32_t>(std::count(g.picked.begin(), g.picked.end(), uint8_t{1}));
    // With Toggle's caps, nine picks mean that each group is full, so no test per group follows.
    if (total != 9) return notices::Notice("尚未完成,各组选项"_gbk, 0);
    // After these two bytes come the picks in group and table order, not in the order of the
    // clicks.
    std::string message{0x31, 0x3F};
    std::vector<uint16_t> board;
    for (int32_t k = 0; k < Groups; ++k) {
        const Group& g = groups[static_cast<size_t>(k)];
        const std::vector<uint16_t>& items = GroupItems(k);
        for (size_t i = 0; i < g.picked.size() && i < items.size(); ++i) {
            if (!g.picked[i]) continue;
            bytes::PutU16(message, items[i]);
            board.insert(board.end(), static_cast<size_t>(BoardCopies(k)), items[i]);
        }
    }
    if (auto* role = find<Tzor_Role>()) {
        std::string order;
        MakeRandomOrderText(22, 1, order);
        std::array<uint16_t, 22> reel{};
        for (size_t m = 0; m < reel.size(); ++m) {
            // Entries count from 1, hence n - 1. One outside the board leaves its reel place at 0.
            const int32_t n = RandomOrderEntry(order, m);
            if (n >= 1 && n <= static_cast<int32_t>(board.size())) reel[m] = board[static_cast<size_t>(n - 1)];
        }
        role->SetLabaReel(reel);
    }
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
    Close();
}

// The names go at once while visibleRows keeps its old value; the size check in Update stops the
// row loop after this.
void TRald_Laba_Select2::Close() {
    for (Group& g : groups) g.names.clear();
    CloseFormLater(this);
}

void TRald_Laba_Select2::ScrollUp(int32_t k) {
    Group& g = groups[static_cast<size_t>(k)];
    if (g.scroll < 1) return;
    --g.scroll;
    CountVisible(g);
    PlaceThumb(k);
}

void TRald_Laba_Select2::ScrollDown(int32_t k) {
    Group& g = groups[static_cast<size_t>(k)];
    if (g.scroll >= g.count - RowsShown) return;
    ++g.scroll;
    CountVisible(g);
    PlaceThumb(k);
}

// Maps the thumb's travel of 272 pixels onto count - 14 scroll steps, rounded down. A list that
// fits returns early; with fewer than 14 items the upper clamp bound would lie below the lower
// one, which std::clamp does not allow.
void TRald_Laba_Select2::ThumbMoved(int32_t k) {
    Group& g = groups[static_cast<size_t>(k)];
    if (g.count <= RowsShown) return;
    g.scroll = std::clamp((g.count - RowsShown) * (g.thumb->top - ThumbMin) / (ThumbMax - ThumbMin), 0, g.count - RowsShown);
    CountVisible(g);
}

// The reverse of ThumbMoved. Group B has exactly 14 items, which would make the divisor 0, so a
// list that fits is handled first. In group C scroll 9 of 18 gives 78 + 272 * 9 / 18 = 214.
void TRald_Laba_Select2::PlaceThumb(int32_t k) {
    Group& g = groups[static_cast<size_t>(k)];
    if (g.count <= RowsShown) g.thumb->SetTop(ThumbMin);
    else g.thumb->SetTop(ThumbMin + (ThumbMax - ThumbMin) * g.scroll / (g.count - RowsShown));
}

void TRald_Laba_Select2::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    for (int32_t k = 0; k < Groups; ++k) {
        const Group& g = groups[static_cast<size_t>(k)];
        for (int32_t r = 0; r < g.visibleRows; ++r) {
            // Rows are 21 pixels apart but 16 high, so a click between two rows picks nothing.
            // Update highlights the same rectangle; keep both alike.
            const UiRect row{left + 18 + 200 * k, top + 80 + 21 * r, left + 150 + 200 * k, top + 96 + 21 * r};
            if (row.Holds(x, y)) return Toggle(k, g.scroll + r);
        }
    }
}

void TRald_Laba_Select2::Draw() {
    UiPainter& p = Painter();
    p.DrawPicRect(background_, left, top, {0, 0, 400, 400}, true);
    p.DrawPicRect(background_, left + 400, top, {300, 0, 550, 400}, true);
    for (int32_t k = 0; k < Groups; ++k) p.DrawPic(track_, left + 172 + 200 * k, top + 85, true);
    p.DrawText(2, left + 230, top + 12, 0, 0xFC00, 0, 250, 18, "请挑选各组物品"_gbk, true);
    static const std::array<const char*, 3> Letters{"A", "B", "C"};
    for (int32_t k = 0; k < Groups; ++k) {
        const std::string header = std::string(Letters[static_cast<size_t>(k)]) + ":组奖品 ("_gbk +
                                   std::to_string(GroupItems(k).size()) + "选"_gbk + std::to_string(PickLimit(k)) + ")";
        p.DrawText(0, 166 + 200 * k, 114, 0, 0x001F, 0, 192, 20, header, true);
    }
}

void TRald_Laba_Select2::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& p = Painter();
    for (int32_t k = 0; k < Groups; ++k) {
        const Group& g = groups[static_cast<size_t>(k)];
        for (int32_t r = 0; r < g.visibleRows; ++r) {
            const size_t index = static_cast<size_t>(g.scroll + r);
            if (index >= g.names.size()) break;
            const int32_t x = left + 18 + 200 * k, y = top + 80 + 21 * r;
            const std::string name = SelectTrimmed(g.names[index]);
            if (UiRect{x, y, left + 150 + 200 * k, y + 16}.Holds(manager.pointerX, manager.pointerY))
                p.DrawText(0, x, y, 0, 0xFFE0, 0xF800, 192, 20, name, false);
            else if (index < g.picked.size() && g.picked[index])
                p.DrawText(0, x, y, 0, 0x001F, 0x07E0, 192, 20, name, false);
            else
                p.DrawText(0, x, y, 0, 0x0841, 0, 192, 20, name, true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
