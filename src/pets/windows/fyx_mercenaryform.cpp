/*
 * Shows one modal window that pages through mercenaries or house kinds, plus a pop-up list of
 * action modes, and turns clicks into server requests. Callers fill records (or preset
 * currentIndex for houses) before ShowMode, which picks the page range that the arrows, the page
 * text and the OK button then share through currentIndex. That index counts from zero into records
 * but from one for house kinds. Update redraws the page while the window is visible, then lets the
 * child buttons run. Answers from the server are not handled here: the attribute page rereads the
 * role whenever it draws.
 */
#include "pets/windows/fyx_mercenaryform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/house_styles.h"
#include "hud/hud_button.h"
#include "media/mainrole.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/housing_services.h"
#include "world/zor_manmanager.h"

namespace {

// Rows must stay in kind order without gaps, because lookups use kind minus FirstMercenaryKind as
// the row: 43004 reads row 3. A new kind also needs LastMercenaryKind, the array size and
// Descriptions changed together.
constexpr std::array<MercenaryKindRow, 10> MercenaryKindTable = {{
    {43001, "秦玉", 3000, 2, 48, 200, 10136},
    {43002, "本向", 5000, 4, 320, 300, 10020},
    {43003, "柳茜", 6000, 5, 600, 350, 10215},
    {43004, "小碧", 7000, 7, 1568, 450, 10317},
    {43005, "清玄道人", 8000, 10, 4400, 600, 10320},
    {43006, "无我", 10000, 12, 7488, 700, 10238},
    {43007, "黄娟", 13000, 16, 17408, 900, 10291},
    {43008, "阿竹", 14000, 18, 24624, 1000, 10078},
    {43009, "鹭儿", 20000, 25, 65000, 1350, 10386},
    {43010, "余清离", 21000, 27, 81648, 1450, 10058},
}};

// One text for each row of MercenaryKindTable, in the same order; the first also serves kind 0 and
// below.
constexpr const char* Descriptions[] = {
    "来自南方枪法世家,擅长秦彩刀法",
    "少林弟子,精于佛法与普陀杖法",
    "峨嵋新秀,一手回风拂柳剑丝毫不逊于男子",
    "古墓派弟子,精通玉女剑法",
    "曾投入武当十年,柔云剑法虎虎生风",
    "血刀门新一代精英,血刀刀法打遍西域无敌手",
    "剑气宗之争后淡出武林,擅使华山剑法",
    "星宿派掌门得意门生,抽髓掌伤人于无形",
    "曾于灵鹫宫苦练十余年,天羽奇剑出神入化",
    "丘处机闭门弟子,擅使全真剑法",
};

// The position is the mode number itself. Tfyx_ListForm sends the clicked position to the server,
// so reordering these names would change what a click asks for.
constexpr const char* ModeNames[] = {"主动攻击型", "弱点攻击型", "台柱攻击型", "回避攻击型",
                                     "完全防御型", "保护雇主型", "退后防御型", "走为上策型"};
constexpr const char* ModeExplanations[] = {
    "不顾后果的攻击,先攻击最靠近的敌人,完全不管防御",
    "先攻击最弱的敌人,不考虑防御",
    "先攻击最强的敌人,不考虑防御",
    "挑落单的敌人攻击,不敌时会退后防御",
    "战斗从始至终都在防御...",
    "会挡在雇主面前战斗,同时承受雇主所受的攻击",
    "退到战线最后方战斗,通常是为了逃跑时先采取的战略",
    "逃跑,逃跑,逃跑,三十六计走为上策",
};

// Each title is four Chinese characters, since Draw cuts the converted text into four two-byte
// pieces.
constexpr std::array<const char*, 4> Titles = {"佣兵属性", "雇用佣兵", "领取佣兵", "购买房屋"};

// Plot-table index ranges of the four plot groups and the house kinds each carries.
struct PlotRange {
    // Both ends of each range are inclusive.
    int32_t first, last, kindFirst, kindLast;
};
// Together the ranges cover 1 to 384 with no gap and no overlap, so the order of the rows has no
// effect on the lookup.
constexpr PlotRange PlotRanges[] = {
    {1, 18, 1, 6},      {24, 41, 1, 6},     {47, 64, 1, 6},     {70, 87, 1, 6},     {93, 110, 1, 6},
    {116, 133, 1, 6},   {139, 156, 1, 6},   {162, 179, 1, 6},   {273, 290, 1, 6},   {296, 313, 1, 6},
    {19, 23, 7, 11},    {42, 46, 7, 11},    {65, 69, 7, 11},    {88, 92, 7, 11},    {111, 115, 7, 11},
    {134, 138, 7, 11},  {157, 161, 7, 11},  {180, 184, 7, 11},  {291, 295, 7, 11},  {314, 318, 7, 11},
    {185, 196, 12, 16}, {207, 218, 12, 16}, {229, 240, 12, 16}, {251, 262, 12, 16}, {319, 330, 12, 16},
    {341, 352, 12, 16}, {363, 374, 12, 16}, {197, 206, 17, 20}, {219, 228, 17, 20}, {241, 250, 17, 20},
    {263, 272, 17, 20}, {331, 340, 17, 20}, {353, 362, 17, 20}, {375, 384, 17, 20},
};

std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// The text as the fixed-width font draws it: one cell per byte.
int32_t TextCells(const std::string& s) { return static_cast<int32_t>(s.size()); }

// Looked up anew at each use and may be null, so callers test it first.
Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

}  // namespace

std::vector<Tfyx_Mercenary> HireRecords() {
    std::vector<Tfyx_Mercenary> out;
    for (const MercenaryKindRow& k : MercenaryKindTable) {
        Tfyx_Mercenary m;
        m.kind = k.kind;
        m.name = Gbk(k.name);
        m.price = k.price;
        m.level = k.level;
        m.experience = k.experience;
        // A mercenary for hire is listed with full qi; mode keeps its default of 0.
        m.qi = m.maxQi = k.qi;
        out.push_back(std::move(m));
    }
    return out;
}

// The signed 64-bit parameter keeps the comparisons with the unsigned limits signed, so a negative
// kind really counts as below zero. That test has to come first, or kind 0 would fall into the
// empty answer of the range check. Kind 43003 reads entry 2.
std::string MercenaryDescription(int64_t kind) {
    if (kind <= 0) return Gbk(Descriptions[0]);
    if (kind < FirstMercenaryKind || kind > LastMercenaryKind) return {};
    return Gbk(Descriptions[kind - FirstMercenaryKind]);
}

int32_t MercenaryFigure(int64_t kind) {
    // DrawMercenary takes -1 as a sign to draw no figure.
    if (kind < FirstMercenaryKind || kind > LastMercenaryKind) return -1;
    return MercenaryKindTable[static_cast<size_t>(kind - FirstMercenaryKind)].figure;
}

// The result is used as a screen row as it stands; the window's top is not added to it.
int32_t FigureBaseline(int32_t figure) {
    if (figure == 10020 || figure == 10238 || figure == 10317 || figure == 10320) return 315;
    if (figure == 10386) return 290;
    return 300;
}

std::string ActionModeName(int32_t mode) { return mode >= 0 && mode <= 7 ? Gbk(ModeNames[mode]) : std::string(); }
std::string ActionModeExplanation(int32_t mode) {
    return mode >= 0 && mode <= 7 ? Gbk(ModeExplanations[mode]) : std::string();
}

// Takes the first range that holds the index: 45 lies in 42 to 46 and gives {7, 11}. House kinds
// start at 1, so a first value of 0 can only mean that no range matched, and callers test just
// that value.
std::pair<int32_t, int32_t> PlotGroupKinds(int32_t plotIndex) {
    for (const PlotRange& r : PlotRanges)
        if (plotIndex >= r.first && plotIndex <= r.last) return {r.kindFirst, r.kindLast};
    return {0, 0};
}

// Several kinds share a text. An unknown kind gives an empty string, which BreakMercenaryLines
// turns into no lines at all.
std::string HouseDescription(int32_t kind) {
    switch (kind) {
        case 1: case 2: case 7: case 8: return "简单的村庄民房，共有两间厢房，空间大！"_gbk;
        case 3: case 4: case 5: case 6: case 9: case 10: case 11: return "简陋的村庄小屋，无隔间，空间不大！"_gbk;
        case 12: case 13: return "豪华的楼房，分为两层楼，使用空间大！"_gbk;
        case 14: case 15: case 16: case 19: case 20: return "舒适的城镇平房，无隔间，空间不大！"_gbk;
        case 17: case 18: return "豪华楼房，分为上、下两层楼，使用空间大！"_gbk;
        default: return {};
    }
}

// The picture holds seven cells of 170 by 113 in a row. Kind 10 becomes cell 9, column 2 of row 1,
// so the result is {340, 113, 510, 226}. Kinds outside 1 to 20 are clamped to the nearest cell.
UiRect HousePictureCell(int32_t kind) {
    const int32_t k = std::clamp(kind, 1, 20) - 1;
    const int32_t x = (k % 7) * 170, y = (k / 7) * 113;
    return {x, y, x + 170, y + 113};
}

// With limit 20, a text of twenty two-byte characters (40 bytes) gives a first line of 22 bytes,
// because the eleventh character is the one that passes the limit, and a rest of 18 bytes. An
// empty text gives no lines.
std::vector<std::string> BreakMercenaryLines(const std::string& text, size_t limit) {
    std::vector<std::string> lines;
    // Without this exit, limit - 1 below would wrap around to a huge unsigned value.
    if (limit == 0) return {text};
    size_t at = 0;
    // The subtraction cannot wrap, as end is capped at the text size. Each pass takes at least one
    // character, so the loop ends.
    while (text.size() - at > limit - 1) {
        size_t end = at;
        while (end < text.size() && end - at <= limit) {
            // A byte of 0x80 or above is read as the first half of a two-byte character. This
            // holds because scanning starts at a character boundary and moves by whole characters.
            const size_t width = static_cast<uint8_t>(text[end]) >= 0x80 ? 2 : 1;
            // The cap keeps a text that ends in half a character from pushing end past its size.
            end = std::min(text.size(), end + width);
            if (end - at > limit) break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

// ---- the action-mode list ----

Tfyx_ListForm::Tfyx_ListForm() {
    SetBounds(300, 150, 238, 150);
    background = Painter().FindPic("add006");
    MakeHudButton<Tzor_CloseButton>(this, 212, 10, 16, 16, "cls002");
    for (int32_t i = 0; i < 8; ++i) strings.push_back(ActionModeName(i));
    // Stays hidden until ShowList opens it.
    visible = false;
}

Tfyx_ListForm::~Tfyx_ListForm() { forget<Tfyx_ListForm>(this); }

// Opens the list as the modal window. A purpose other than 0 still shows the entries, but
// MouseDown ignores clicks on them.
void Tfyx_ListForm::ShowList(uint8_t aPurpose) {
    purpose = aPurpose;
    const auto* role = find<Tzor_Role>();
    // Read once at opening, so the marked entry does not follow a mode change while the list is
    // open.
    highlighted = role ? role->GetMercenaryMode() : 0;
    // The constructor has already filled the list; without clearing, every opening would add eight
    // more names.
    strings.clear();
    for (int32_t i = 0; i < 8; ++i) strings.push_back(ActionModeName(i));
    SetVisible(true);
    if (auto* m = Manager()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Takes screen coordinates and tests two columns of four entries. Entry 5 is in the right column,
// second row, at left + 130 and top + 64. Rows are 21 pixels apart but only 13 high, so a point in
// the gap between them hits nothing.
int32_t Tfyx_ListForm::EntryAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t ex = left + (i < 4 ? 30 : 130), ey = top + 43 + 21 * (i % 4);
        if (x >= ex && x < ex + 80 && y >= ey && y < ey + 13) return i;
    }
    return -1;
}

void Tfyx_ListForm::Draw() {
    Painter().DrawPic(background, left, top, true);
    Painter().DrawText(0, left + 46, top + 15, 0, 0x0841, 0, 224, 16, "请点选佣兵行动模式"_gbk, true);
}

void Tfyx_ListForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const int32_t under = EntryAt(manager.pointerX, manager.pointerY);
    // strings is a public member, so its size is checked as well as the count of eight.
    for (int32_t i = 0; i < 8 && i < static_cast<int32_t>(strings.size()); ++i) {
        // These positions have to match EntryAt, or the highlighted entry would differ from the
        // clicked one.
        const int32_t x = left + (i < 4 ? 30 : 130), y = top + 43 + 21 * (i % 4);
        const std::string& s = strings[static_cast<size_t>(i)];
        // The entry under the pointer takes this style even when it is also the role's current
        // mode.
        if (i == under) paint.DrawText(0, x, y, 0, 0xFFE0, 0xF800, 80, 16, s, false);
        else paint.DrawText(0, x, y, 0, i == highlighted ? 0xF800 : 0x001F, 0, 80, 16, s, true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tfyx_ListForm::Close() {
    if (auto* m = Manager()) {
        // Ends the modal state only if this list still holds it, so another window's modal state
        // is left alone.
        if (m->modalWindow == this) m->SetModal(false, this);
        m->QueueHide(this);
    } else {
        // With no manager to queue the hiding, the flag is cleared directly.
        visible = false;
    }
}

void Tfyx_ListForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t i = EntryAt(x, y);
    // A click beside the entries leaves the list open.
    if (i < 0 || purpose != 0) return;
    // Only the request goes out here; highlighted is not touched, and the next ShowList reads the
    // mode from the role again. The list closes even if there is no sender.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMercenaryListCommand(1, 0, static_cast<uint8_t>(i), {});
    Close();
}

// ---- the mercenary window ----

Tfyx_MercenaryForm::Tfyx_MercenaryForm() {
    SetBounds(120, 50, 599, 422);
    SetBorderWidth(0);
    background = Painter().FindPic("alf001");
    housePicture = Painter().FindPic("home07");
    MakeHudButton<Tzor_CloseButton>(this, 552, 30, 16, 16, "cls002");
    ok = MakeHudButton(this, 165, 350, 56, 30, "saf001", [this] { OkClicked(); });
    cancel = MakeHudButton(this, 365, 350, 56, 30, "saf002", [this] { Hide(); });
    previous = MakeHudButton(this, 30, 310, 25, 25, "map011", [this] { PrevPage(); });
    next = MakeHudButton(this, 545, 310, 25, 25, "map012", [this] { NextPage(); });
    visible = true;
    // The mode list is a separate window, reused if one already exists. This form keeps a plain
    // pointer to it and does not delete it in its destructor.
    modeList = find<Tfyx_ListForm>();
    if (!modeList) {
        modeList = new Tfyx_ListForm;
        adopt<Tfyx_ListForm>(modeList);
        FreedAtRunEnd<Tfyx_ListForm>();
        if (auto* m = Manager()) m->AddForm(modeList);
    }
}

Tfyx_MercenaryForm::~Tfyx_MercenaryForm() { forget<Tfyx_MercenaryForm>(this); }

// Later calls return the window made by the first, with its mode and records as they were left.
Tfyx_MercenaryForm& MercenaryFormInstance() {
    if (auto* w = find<Tfyx_MercenaryForm>()) return *w;
    auto* w = new Tfyx_MercenaryForm;
    adopt<Tfyx_MercenaryForm>(w);
    FreedAtRunEnd<Tfyx_MercenaryForm>();
    if (auto* m = Manager()) m->AddForm(w);
    // The constructor leaves the window visible, so it is hidden here until ShowMode has prepared
    // a page.
    w->SetVisible(false);
    return *w;
}

// Both refusals come before any member is changed, so a false result leaves an open page as it
// was.
bool Tfyx_MercenaryForm::ShowMode(uint8_t aMode) {
    // Only the four uses have pages; the hire and collect lists need something to page through.
    if (aMode != 0 && aMode != 1 && aMode != 2 && aMode != 6) return false;
    // This covers mode 0 too: it needs a non-empty list although its page is read from the role.
    if (aMode != 6 && records.empty()) return false;
    // The cap keeps the last index at 254, which fits the byte in lastIndex, and lets OkClicked
    // send index + 1, at most 255, in one byte.
    if (aMode != 6 && records.size() > 255) records.resize(255);
    mode = aMode;
    if (mode == 6) {
        firstIndex = 1;
        lastIndex = 20;
        // Takes up whatever index was left or preset and clamps it to a kind that suits the
        // clicked plot.
        SetHouseKind(currentIndex);
    } else {
        firstIndex = 0;
        // Cannot go below zero, because an empty list was refused above.
        lastIndex = static_cast<uint8_t>(records.size() - 1);
        currentIndex = 0;
    }
    // Has to come after the range and index are set, since the arrows are derived from them.
    UpdateArrows();
    SetVisible(true);
    if (auto* m = Manager()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    return true;
}

void Tfyx_MercenaryForm::Hide() {
    // A refresh of the stored list hides the window while another may hold the modal state: only this
    // window's own modal state ends here.
    if (auto* m = Manager()) {
        if (m->modalWindow == this) m->SetModal(false, this);
        m->QueueHide(this);
    } else {
        visible = false;
    }
}

// An arrow is disabled at its end of the range. For houses the ends are 1 and 20, whatever group
// the clicked plot allows.
void Tfyx_MercenaryForm::UpdateArrows() {
    previous->SetEnabled(currentIndex != firstIndex);
    next->SetEnabled(currentIndex != lastIndex);
}

// Clamps first to the known kinds, then to the group of the clicked plot if there is one. Kind 3
// with plot index 200 (group 17 to 20) becomes 17, whose picture cell starts at 340, 226.
// currentIndex and pictureRect are set together so that text and picture agree.
void Tfyx_MercenaryForm::SetHouseKind(int32_t kind) {
    int32_t k = std::clamp(kind, 1, 20);
    const HousingServices::ClickedPlot plot = TheHousingServices().LastClickedPlot();
    if (plot.number != 0) {
        const auto [low, high] = PlotGroupKinds(plot.index);
        // A low of 0 means the plot has no group; clamping to {0, 0} would give index 0, which
        // DrawHouse and OkClicked both reject.
        if (low != 0) k = std::clamp(k, low, high);
    }
    currentIndex = k;
    pictureRect = HousePictureCell(k);
}

void Tfyx_MercenaryForm::PrevPage() {
    if (currentIndex > firstIndex) --currentIndex;
    // A step can leave the plot's group, for example from 7 to 6 where 7 to 11 fit. SetHouseKind
    // brings it back to 7 and refreshes the picture cell.
    if (mode == 6) SetHouseKind(currentIndex);
    UpdateArrows();
}

void Tfyx_MercenaryForm::NextPage() {
    if (currentIndex < lastIndex) ++currentIndex;
    // The same correction at the upper end: a step from 11 to 12 in a group of 7 to 11 ends at 11
    // again.
    if (mode == 6) SetHouseKind(currentIndex);
    UpdateArrows();
}

// Callers may use out only after a true result, since the last check can fail when the fields are
// already filled. In mode 0 the price is left as the caller passed it.
bool Tfyx_MercenaryForm::ShownMercenary(Tfyx_Mercenary& out) const {
    if (mode == 0) {
        const auto* role = find<Tzor_Role>();
        if (!role || role->GetMercenaryKind() == 0) return false;
        out.kind = static_cast<uint32_t>(role->GetMercenaryKind());
        // Cut by bytes, to keep the ten-byte limit of the name field.
        out.name = role->GetMercenaryName().substr(0, 10);
        out.level = static_cast<uint16_t>(role->GetMercenaryLevel());
        out.experience = static_cast<uint32_t>(role->GetMercenaryExp());
        out.qi = static_cast<uint32_t>(role->GetMercenaryQi());
        out.maxQi = static_cast<uint32_t>(role->GetMercenaryMaxQi());
        out.mode = static_cast<uint8_t>(role->GetMercenaryMode());
    } else if (mode == 1 || mode == 2) {
        // records is public and can change while the window is open, so the index is checked on
        // each use.
        if (currentIndex < 0 || currentIndex >= static_cast<int32_t>(records.size())) return false;
        out = records[static_cast<size_t>(currentIndex)];
    } else {
        return false;
    }
    // Kinds beyond the hire table and modes beyond the eight are not this window's to show.
    return out.kind <= LastMercenaryKind && out.mode <= 7;
}

std::string Tfyx_MercenaryForm::PageCounter() const {
    // Record pages are counted from zero and house kinds from one, so only this case adds 1.
    if (mode == 1) return std::to_string(currentIndex + 1) + "/" + std::to_string(lastIndex + 1);
    if (mode == 6) return std::to_string(currentIndex) + "/" + std::to_string(lastIndex);
    return {};
}

// A house is requested at once after the local checks; hiring and collecting first ask in a dialog
// and send from its callback. Those callbacks hold this window's pointer, so the window has to
// outlive an open question.
void Tfyx_MercenaryForm::OkClicked() {
    if (mode == 6) {
        if (currentIndex < 1 || currentIndex > 20) return;
        const Rmirv_HomeStyle& style = HouseStyleTable()[static_cast<size_t>(currentIndex - 1)];
        const HousingServices::ClickedPlot plot = TheHousingServices().LastClickedPlot();
        const auto [low, high] = PlotGroupKinds(plot.index);
        // SetHouseKind clamps only when a plot number is set, and the clicked plot is read afresh
        // here, so the match is tested again before anything is sent.
        if (low == 0 || style.kind < low || style.kind > high) {
            notices::Notice("此房屋款式不能在此空地建造 请注意家的种类及家的方向"_gbk, 0);
            return;
        }
        const auto* role = find<Tzor_Role>();
        // The sign is tested before the cast, because a negative payment would become a huge
        // unsigned amount. A negative payment skips the money check; a missing role counts as too
        // little money.
        if (style.downPayment >= 0 && (!role || role->Money() < static_cast<uint32_t>(style.downPayment))) {
            notices::Notice("你的金钱不足, 购买失败"_gbk, 0);
            return;
        }
        Hide();
        const auto* men = find<Tzor_ManManager>();
        const auto map = static_cast<uint16_t>(men ? men->OwnMapNumber() : 0);
        // Four raw bytes: map number low byte first, then plot number and house kind. Map 300,
        // plot 5, kind 7 gives 44, 1, 5, 7. The initializer list sets the length, so zero bytes
        // are kept.
        std::string payload{static_cast<char>(map & 0xFF), static_cast<char>(map >> 8),
                            static_cast<char>(plot.number & 0xFF), static_cast<char>(style.kind)};
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest2(payload);
        return;
    }
    Tfyx_Mercenary shown;
    // The mode test is needed as well, because ShownMercenary also succeeds for the role's own
    // mercenary in mode 0.
    if ((mode != 1 && mode != 2) || !ShownMercenary(shown)) return;
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    if (mode == 1) {
        // Copied now, since the answers arrive later, when the page or the records may have
        // changed.
        const uint32_t kind = shown.kind;
        ask->AskWithId(0, "是否花费"_gbk + std::to_string(shown.price) + "雇用佣兵"_gbk, [this, kind](bool yes, int32_t) {
            // Refusing the price leaves the window open, so the player can go on paging.
            if (!yes) return;
            auto* input = find<Tzor_TextInputForm>();
            if (!input) return;
            input->AskText("请输入佣兵姓名后按下确定(以后不能修改)"_gbk, [this, kind](bool named, const std::string& text) {
                // The request carries a number from 1 to 10, so kind 43004 is sent as 4. A
                // cancelled or empty name sends nothing, yet the window is hidden either way.
                if (named && !text.empty() && kind >= FirstMercenaryKind && kind <= LastMercenaryKind)
                    if (auto* sender = find<Tzor_MsgSender>())
                        sender->SendMercenaryRequest1(static_cast<uint8_t>(kind - FirstMercenaryKind + 1), text);
                Hide();
            });
        });
        return;
    }
    // Fixed at the moment of the click; the request counts the stored mercenaries from one.
    const int32_t index = currentIndex;
    ask->AskWithId(0, "是否领取佣兵-"_gbk + shown.name, [this, index](bool yes, int32_t) {
        if (!yes) return;
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendMercenaryRequest4(static_cast<uint8_t>(index + 1));
        Hide();
    });
}

// In mode 0 two lines of text act as buttons. The hit areas are the constants that Update uses for
// highlighting, relative to the window, with the right and bottom edges excluded.
void Tfyx_MercenaryForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (mode != 0) return;
    const int32_t rx = x - left, ry = y - top;
    if (ry < TextTop || ry >= TextBottom) return;
    if (rx >= DismissLeft && rx < DismissRight) {
        Tfyx_Mercenary shown;
        if (!ShownMercenary(shown)) return;
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(0, "是否解雇佣兵-"_gbk + shown.name + "?", [this](bool yes, int32_t) {
                if (!yes) return;
                // The role is looked up when the answer comes, so the request names the mercenary
                // that is current at that time, not the one at the click.
                const auto* role = find<Tzor_Role>();
                if (auto* sender = find<Tzor_MsgSender>(); sender && role)
                    sender->SendMercenaryRequest5(role->currentMercenary);
                Hide();
            });
    } else if (rx >= ModeLeft && rx < ModeRight) {
        // Purpose 0 is the one for which the list reacts to clicks.
        if (modeList) modeList->ShowList(0);
    }
}

// The name, level, experience and qi rows are common to the modes; the action mode appears only
// for the role's own mercenary, the price only for hiring, and the figure only for hiring and
// collecting.
void Tfyx_MercenaryForm::DrawMercenary(const Tfyx_Mercenary& m) {
    UiPainter& paint = Painter();
    auto label = [&](int32_t x, int32_t y, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, 0xFFE0, 0, 200, 20, s, true);
    };
    auto value = [&](int32_t x, int32_t y, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, 0xFFFF, 0, 300, 20, s, true);
    };
    label(80, 100, "姓名"_gbk);
    value(120, 100, m.name.substr(0, 10));
    label(80, 130, "等级"_gbk);
    value(120, 130, std::to_string(m.level));
    label(80, 160, "经验值"_gbk);
    value(140, 160, std::to_string(m.experience));
    label(80, 190, "气/气Max"_gbk);
    value(100, 210, std::to_string(m.qi) + "/" + std::to_string(m.maxQi));
    if (mode == 0) {
        label(80, 240, "行动模式"_gbk);
        const auto lines = BreakMercenaryLines(ActionModeName(m.mode) + "(" + ActionModeExplanation(m.mode) + ")", 30);
        // n + 1 puts the first line one row below the label: lines land at 260, 280 and so on.
        for (size_t n = 0; n < lines.size(); ++n) value(100, 240 + 20 * static_cast<int32_t>(n + 1), lines[n]);
    } else if (mode == 1) {
        label(80, 300, "价钱"_gbk);
        value(120, 300, std::to_string(m.price) + " " + "两"_gbk);
    }
    label(220, 100, "说明"_gbk);
    // A limit of 20 bytes lets a line hold up to eleven Chinese characters.
    const auto lines = BreakMercenaryLines(MercenaryDescription(m.kind), 20);
    for (size_t n = 0; n < lines.size(); ++n) value(260, 100 + 20 * static_cast<int32_t>(n + 1), lines[n]);
    if (mode == 1 || mode == 2) {
        const int32_t figure = MercenaryFigure(m.kind);
        // The figure is placed in screen coordinates, unlike the texts, which are offset by left
        // and top. Its frame number is advanced in Draw.
        if (auto* composer = find<Tmainrole>(); composer && figure >= 0)
            composer->DrawFigureToSurface(550, FigureBaseline(figure), 0, PicRect{0, 0, 800, 600},
                                          platform::BackSurface().View(), frame, 4, 3, figure);
    }
}

void Tfyx_MercenaryForm::DrawHouse() {
    // Protects the table access below, which turns the one-based kind into a row just as OkClicked
    // does.
    if (currentIndex < 1 || currentIndex > 20) return;
    const Rmirv_HomeStyle& s = HouseStyleTable()[static_cast<size_t>(currentIndex - 1)];
    UiPainter& paint = Painter();
    auto label = [&](int32_t x, int32_t y, const std::string& t) {
        paint.DrawText(0, left + x, top + y, 0, 0xFFE0, 0, 200, 20, t, true);
    };
    auto value = [&](int32_t x, int32_t y, const std::string& t) {
        paint.DrawText(0, left + x, top + y, 0, 0xFFFF, 0, 300, 20, t, true);
    };
    label(80, 100, "房屋种类"_gbk);
    value(160, 100, s.name);
    label(80, 140, "楼层"_gbk);
    value(120, 140, std::to_string(s.size));
    label(80, 180, "房屋税金"_gbk);
    value(160, 180, std::to_string(s.tax) + " 两"_gbk);
    label(80, 260, "房屋头款"_gbk);
    value(160, 260, std::to_string(s.downPayment) + " " + " 两"_gbk);
    label(80, 300, "房屋总价"_gbk);
    value(160, 300, std::to_string(s.totalPrice) + " " + " 两"_gbk);
    label(260, 100, "说明"_gbk);
    const auto lines = BreakMercenaryLines(HouseDescription(s.kind), 20);
    for (size_t n = 0; n < lines.size(); ++n) value(260, 100 + 20 * static_cast<int32_t>(n + 1), lines[n]);
    // pictureRect comes from SetHouseKind; changing currentIndex alone would leave the previous
    // house's picture here.
    paint.DrawPicRect(housePicture, 450, 260, pictureRect, true);
}

void Tfyx_MercenaryForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    // Modes 0 to 2 are their own title index and the house mode takes the fourth title; the
    // minimum keeps other values inside the table.
    const std::string title = Gbk(Titles[mode == 6 ? 3 : std::min<size_t>(mode, 2)]);
    // Draws the title one two-byte character at a time, 100 pixels apart. The size test stops
    // before an incomplete pair if the converted title is shorter.
    for (size_t c = 0; c < 4 && 2 * c + 1 < title.size(); ++c)
        paint.DrawText(2, left + 136 + 100 * static_cast<int32_t>(c), top + 20, 1, 0xFFE0, 0, 30, 24,
                       title.substr(2 * c, 2), true);
    if (mode == 6) {
        DrawHouse();
    } else if (Tfyx_Mercenary m; ShownMercenary(m)) {
        DrawMercenary(m);
    }
    const std::string counter = PageCounter();
    // Right-aligned at left + 515 with 8 pixels a byte: "3/10" has four cells and starts at 483.
    if (!counter.empty())
        paint.DrawText(0, left + 515 - 8 * TextCells(counter), top + 90, 0, 0xFFFF, 0, 100, 20, counter, true);
    // Steps through frames 0 to 6 and starts over, moving on once more than 150 ticks have passed
    // since the last step. Because this happens while drawing, a hidden window does not animate.
    if (FrameTick - frameTick > 150) {
        frame = frame >= 6 ? 0 : frame + 1;
        frameTick = FrameTick;
    }
}

void Tfyx_MercenaryForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const bool pictures = mode != 0;
    // Set on every pass before UpdateChildren runs, so the picture buttons follow the mode; mode 0
    // offers the two text commands instead.
    for (Tzor_Button* b : {ok, cancel, previous, next}) b->visible = pictures;
    if (!pictures) {
        UiPainter& paint = Painter();
        const int32_t px = manager.pointerX - left, py = manager.pointerY - top;
        // The same bounds as in MouseDown, so a command lights up exactly where a click would
        // reach it.
        const bool inRow = py >= TextTop && py < TextBottom;
        const bool overDismiss = inRow && px >= DismissLeft && px < DismissRight;
        const bool overMode = inRow && px >= ModeLeft && px < ModeRight;
        paint.DrawText(0, left + 140, top + 350, 0, overDismiss ? 0xF800 : 0x07E0, 0, 160, 16, "解雇佣兵"_gbk, !overDismiss);
        paint.DrawText(0, left + 340, top + 350, 0, overMode ? 0xF800 : 0x07E0, 0, 240, 16, "更改行动模式"_gbk, !overMode);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
