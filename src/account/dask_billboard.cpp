#include "account/dask_billboard.h"

#include <array>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr std::array<const char*, 20> RankingNames{
    "十大恶人", "十大善人", "十大首富", "十大名人", "十大高手", "十大逃犯", "十大组织", "十大历练", "十大导师", "十大伐木",
    "十大工匠", "十大织布", "十大裁缝", "十大猎人", "十大采矿", "十大打铁", "十大铸剑", "十大农夫", "十大捕鱼", "十大厨师"};
// The blanks inside the names are part of them: they set the names' width on the boards.
constexpr std::array<const char*, 16> SectNames{
    "少 林 派", "武 当 派", "峨 嵋 派", "华 山 派", "恒 山 派", "全 真 教", "古 墓 派", "血 刀 门",
    "星 宿 派", "灵 鹫 宫", "丐    帮", "桃 花 岛", "明    教", "大理段氏", "昆仑", "逍遥派"};

template <size_t N> const std::string& NameIn(const std::array<const char*, N>& names, int32_t index) {
    static const std::string none;
    if (index < 0 || index >= static_cast<int32_t>(N)) return none;
    // The table converts once; the literals are UTF-8 source.
    static const std::array<std::string, N> gbk = [&names] {
        std::array<std::string, N> out;
        for (size_t i = 0; i < N; ++i) out[i] = platform::Utf8ToGbk(names[i]);
        return out;
    }();
    return gbk[static_cast<size_t>(index)];
}

constexpr int32_t RowsPerColumn = 9;

}  // namespace

const std::string& RankingName(int32_t index) { return NameIn(RankingNames, index); }
const std::string& SectRankingName(int32_t index) { return NameIn(SectNames, index); }

TDask_billboard::TDask_billboard() {
    SetBounds(290, 85, 260, 350);
    SetBorderWidth(8);
    background_ = Painter().FindPic("add010");
    closeButton = new Tzor_CloseButton(this);
    closeButton->SetBounds(223, 5, 16, 16);
    closeButton->picture = Painter().FindPic("cls002");
    closeButton->visible = closeButton->enabled = true;
    closeButton->OnClick = [this] { Close(); };
    UseFrameStyle2();
}

TDask_billboard::~TDask_billboard() { forget<TDask_billboard>(this); }

void TDask_billboard::SetKind(int32_t aKind) {
    std::vector<std::string> chosen;
    switch (aKind) {
        case 1:
            for (int32_t i = 0; i <= 7; ++i) chosen.push_back(RankingName(i));
            chosen.push_back("十大金头脑"_gbk);
            chosen.push_back("十大名官"_gbk);
            break;
        case 2:
            for (int32_t i = 9; i <= 19; ++i) chosen.push_back(RankingName(i));
            break;
        case 3:
            for (int32_t i = 0; i < 16; ++i) chosen.push_back(SectRankingName(i));
            chosen.push_back("无 门 派"_gbk);
            break;
        default: break;
    }
    if (!chosen.empty()) {
        entries = std::move(chosen);
        kind = aKind;
        entryCount = static_cast<int32_t>(entries.size());
        endIndex = entryCount < EntriesInView ? entryCount : EntriesInView;
    }
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void TDask_billboard::Close() {
    forget<TDask_billboard>(this);
    // Called from the window's own handlers: the window is freed at the next queue pass, not here.
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueFree(this);
    }
}

std::string TDask_billboard::Title() const {
    switch (kind) {
        case 1: return "观看十大金榜"_gbk;
        case 2: return "观看十大技能"_gbk;
        case 3: return "各大门派十大高手"_gbk;
        default: return {};
    }
}

UiRect TDask_billboard::EntryRect(int32_t i) const {
    const size_t at = static_cast<size_t>(baseIndex + i);
    if (i < firstIndex || i >= endIndex || baseIndex + i < 0 || at >= entries.size()) return {};
    const int32_t row = i % RowsPerColumn, column = i / RowsPerColumn;
    const int32_t w = 9 * static_cast<int32_t>(entries[at].size());
    const int32_t x = left + ((2 * column + 1) * 130 - w) / 2;
    const int32_t y = top + 55 + 22 * row;
    return {x, y, x + w, y + 16};
}

std::optional<uint8_t> TDask_billboard::RequestCode(int32_t hit) const {
    if (hit < 0 || hit >= entryCount) return std::nullopt;
    int32_t code = 0;
    switch (kind) {
        case 1:
            // The two rankings after the eighth have codes of their own; no entry asks for 9 or 11.
            if (hit == 8) return 40;
            if (hit == 9) return 41;
            code = hit;
            break;
        case 2: code = hit + 9; break;
        case 3: return static_cast<uint8_t>(hit + 23);
        default: return std::nullopt;
    }
    return static_cast<uint8_t>(code < 7 ? code + 2 : code + 3);
}

void TDask_billboard::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    if (kind == 3) paint.DrawText(2, left + 32, top + 15, 1, 0xFFE0, 0x0000, 224, 20, Title(), true);
    else paint.DrawText(2, left + 48, top + 15, 1, 0xFFE0, 0x0000, 160, 20, Title(), true);
}

void TDask_billboard::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    for (int32_t i = firstIndex; i < endIndex; ++i) {
        const UiRect r = EntryRect(i);
        if (r.Width() == 0) continue;
        const bool lit = r.Holds(manager.pointerX, manager.pointerY);
        paint.DrawText(0, r.left, r.top, 1, lit ? 0xFFE0 : 0x07FF, lit ? 0xF800 : 0x0000, 128, 20,
                       entries[static_cast<size_t>(baseIndex + i)], true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_billboard::MouseDown(uint8_t, int32_t x, int32_t y) {
    hitEntry = -1;
    for (int32_t i = firstIndex; i < endIndex; ++i)
        if (EntryRect(i).Holds(x, y)) {
            hitEntry = baseIndex + i;
            break;
        }
    const std::optional<uint8_t> code = RequestCode(hitEntry);
    if (!code) return;
    // Closing first: the answer may open the ten-board before the next queue pass.
    Close();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendBillboardRequest(*code);
}
