/*
 * Builds and runs two modal windows. The first lists the looks of one costume kind: opening stores
 * the kind and where the item was used from, a click stores the entry, each frame repaints the
 * list and a moving preview, and confirming sends a three-byte item request and then takes the
 * item away. Painting and clicking share the same column and rectangle helpers, so a layout change
 * there moves both. The second window is a warning whose OK button gives way to the password
 * window.
 */
#include "artwin/mirv_cutbbinfoform.h"

#include <array>
#include <vector>

#include "account/zor_password.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "account/list_item_use.h"
#include "media/mainrole.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"

namespace {

// The costume names of kinds 1..5 are this client's own; 6 and 7 are the leading roles.
const std::vector<std::vector<const char*>>& Names() {
    // Kind k is row k - 1 here and in the preview rows below, and an entry is its place in the row
    // counted from 1, so a name added or moved needs the same change there. The length of a row
    // also decides how many entries are painted and clickable.
    static const std::vector<std::vector<const char*>> names = {
        {"店小二", "说书人", "算命先生", "卖艺人", "樵夫", "渔翁"},
        {"捕快", "镖师", "书生", "和尚", "道士", "乞丐", "掌柜", "郎中", "铁匠", "船夫", "猎户", "更夫"},
        {"老婆婆", "小姑娘", "村姑", "绣娘", "歌女", "厨娘", "茶女", "媒婆", "尼姑", "侍女", "花匠", "织女", "采药女"},
        {"将军", "士兵", "衙役", "师爷", "县官", "侍卫", "刀客", "剑客", "枪手", "拳师", "马夫", "牧童", "货郎"},
        {"白虎", "黑熊", "山猴", "野狼", "灰兔", "狐狸", "山羊", "老牛", "野猪"},
        {"男主角1", "男主角2", "男主角3", "男主角4", "男主角5", "男主角6", "男主角7"},
        {"女主角1", "女主角2", "女主角3", "女主角4", "女主角5", "女主角6"},
    };
    return names;
}

// One table of 13 slots per kind, read at kind × 13 + entry: entry 13 of kinds 3 and 4 is the first slot
// of the next kind's row.
const std::array<int32_t, 8 * 13 + 1>& Previews() {
    static const std::array<int32_t, 8 * 13 + 1> table = [] {
        static const std::vector<std::vector<int32_t>> rows = {
            {10416, 10179, 10532, 10102, 10049, 10271},
            {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
            {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
            {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
            {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
            {1, 2, 3, 4, 6, 7, 8},
            {128, 129, 130, 132, 133, 134},
        };
        std::array<int32_t, 8 * 13 + 1> t{};
        // k and e count from 0 while kinds and entries count from 1, hence both + 1: the first
        // look of kind 2 (k = 1, e = 0) lands at 2 × 13 + 0 + 1 = 27. Slots that no row fills stay
        // 0, which the preview takes as nothing to draw.
        for (size_t k = 0; k < rows.size(); ++k)
            for (size_t e = 0; e < rows[k].size(); ++e) t[(k + 1) * 13 + e + 1] = rows[k][e];
        return t;
    }();
    return table;
}

// x is where the text is painted and hitX where its clickable area starts, both from the window's
// left edge. charWidth is counted per GBK byte, so a Chinese character takes two of them.
struct Column {
    int32_t x, hitX, charWidth;
};

// The column of an entry: kinds 2 to 4 have a right column from entry 9 on.
Column ColumnOf(int32_t kind, int32_t entry) {
    if (entry >= 9 && (kind == 2 || kind == 3)) return {190, 190, 12};
    if (entry >= 9 && kind == 4) return {230, 225, 12};
    return {80, 80, kind == 4 ? 9 : 12};
}

Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

// Returns the registered window of type W, or makes, registers and adds one. Showing it is left to
// the caller.
template <class W> W& Instance() {
    W* w = find<W>();
    if (!w) {
        w = new W;
        adopt<W>(w);
        if (auto* m = Manager()) m->AddForm(w);
    }
    return *w;
}

}  // namespace

// ---- Tmirv_CutBBInfoForm ------------------------------------------------------------------------------

Tmirv_CutBBInfoForm::Tmirv_CutBBInfoForm() {
    SetBounds(100, 60, 599, 422);
    background = Painter().FindPic("alf001");
    confirmButton = MakeHudButton(this, 165, 350, 56, 30, "saf001", [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 365, 350, 56, 30, "saf002", [this] { Close(); });
}

Tmirv_CutBBInfoForm::~Tmirv_CutBBInfoForm() { forget<Tmirv_CutBBInfoForm>(this); }

Tmirv_CutBBInfoForm& Tmirv_CutBBInfoForm::OpenInstance(int32_t aKind, uint8_t aValue) {
    Tmirv_CutBBInfoForm& w = Instance<Tmirv_CutBBInfoForm>();
    w.Open(aKind, aValue);
    return w;
}

// The five items give their kind by subtraction: 58014 gives 3. The 100 and 200 of item 48018 are
// not kinds yet; Open turns them into 6 and 7.
int32_t Tmirv_CutBBInfoForm::OpeningKind(uint16_t item, int64_t sex) {
    if (item >= 58012 && item <= 58016) return item - 58011;
    if (item == 48018) return sex == 1 ? 200 : 100;
    return 0;
}

void Tmirv_CutBBInfoForm::Open(int32_t aKind, uint8_t aValue) {
    SetVisible(true);
    if (auto* m = Manager()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    if (aKind == 100) aKind = 6;
    else if (aKind == 200) aKind = 7;
    kind = static_cast<uint8_t>(aKind);
    value = aValue;
}

int32_t Tmirv_CutBBInfoForm::EntryCount(int32_t k) {
    return k >= 1 && k <= Kinds ? static_cast<int32_t>(Names()[static_cast<size_t>(k - 1)].size()) : 0;
}

std::string Tmirv_CutBBInfoForm::EntryText(int32_t k, int32_t entry) {
    if (entry < 1 || entry > EntryCount(k)) return {};
    return platform::Utf8ToGbk(Names()[static_cast<size_t>(k - 1)][static_cast<size_t>(entry - 1)]);
}

// The bounds are those of the table, not of the kind's names: entry 9 of kind 1 passes and reads
// an empty slot, 0. Entry 0 must be refused, because in the rows of kinds 4 and 5 that slot holds
// the thirteenth look of the kind before.
int32_t Tmirv_CutBBInfoForm::PreviewLook(int32_t k, int32_t entry) {
    if (k < 1 || k > Kinds || entry < 1 || entry > 13) return 0;
    return Previews()[static_cast<size_t>(k * 13 + entry)];
}

uint16_t Tmirv_CutBBInfoForm::ItemOfKind(int32_t k) { return k == 6 || k == 7 ? 48018 : static_cast<uint16_t>(58011 + k); }

UiRect Tmirv_CutBBInfoForm::EntryRect(int32_t entry) const {
    const Column c = ColumnOf(kind, entry);
    const int32_t firstY = kind == 5 ? 105 : 120;
    // An x other than 80 marks the right column, whose rows start at the top again: entry 10 of
    // kind 2 is row 1 at top + 145, while entry 9 of kind 5 stays in the left column as row 8.
    const int32_t row = entry >= 9 && c.x != 80 ? entry - 9 : entry - 1;
    const int32_t x = left + c.hitX, y = top + firstY + 25 * row;
    const int32_t w = static_cast<int32_t>(EntryText(kind, entry).size()) * c.charWidth;
    return {x, y, x + w, y + 16};
}

void Tmirv_CutBBInfoForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t e = 1; e <= EntryCount(kind); ++e)
        if (EntryRect(e).Holds(x, y)) {
            selected = static_cast<uint8_t>(e);
            return;
        }
}

void Tmirv_CutBBInfoForm::Confirm() {
    int32_t k = kind, entry = selected;
    if (k == 7) {
        // The female looks go out as entries 8 to 13 of kind 6.
        k = 6;
        // Entry 3 of kind 7 thus goes out as the bytes 7, 10 and the uses, the first byte being k
        // + 1.
        entry += 7;
    }
    const uint8_t uses = TheUsedItem().uses;
    // Without a selection the entry byte is 0 and the item still goes: the server decides.
    const std::string payload{static_cast<char>(k + 1), static_cast<char>(entry), static_cast<char>(uses)};
    const uint16_t item = ItemOfKind(k);
    auto* sender = find<Tzor_MsgSender>();
    // The opening value tells whose inventory the item came from, and so which request is sent and
    // where the item is removed. The removal follows at once, without waiting for an answer.
    if (value == ChildMenu) {
        if (sender) sender->SendChildItemRequest(payload);
        if (auto* children = find<TDask_ChildManager>()) children->TakeItem(1, item, 200, 0);
    } else {
        if (sender) sender->SendGameItemRequest(payload);
        if (auto* role = find<Tzor_Role>()) {
            auto* cursor = find<Tzor_Cursor>();
            // 255 stands for no shortcut entry. With any other value the slot is emptied as well;
            // without one, only item 48018 is removed with its own uses.
            if (cursor && cursor->shortcutEntry != 255) {
                role->ClearShortcutSlot(cursor->shortcutEntry);
                role->RemoveItem(item, 0, 0, 200);
            } else {
                role->RemoveItem(item, 0, 0, k == 6 ? uses : 200);
            }
        }
    }
    Close();
}

void Tmirv_CutBBInfoForm::Close() { CloseFormLater(this); }

void Tmirv_CutBBInfoForm::Draw() { Painter().DrawPic(background, left, top, true); }

void Tmirv_CutBBInfoForm::DrawPreview() {
    if (selected == 0) return;
    const int32_t look = PreviewLook(kind, selected);
    // A clock below the last step skips this frame's preview, so the difference taken next is
    // never negative.
    if (FrameTick < lastFrame) return;
    if (FrameTick - lastFrame > 150) {
        // Counts 0 to 6 and starts over, one step whenever more than 150 ticks have passed.
        frameCounter = frameCounter >= 6 ? 0 : frameCounter + 1;
        lastFrame = FrameTick;
    }
    auto* composer = find<Tmainrole>();
    if (!composer || look == 0) return;
    // Both kinds of figure are placed at 525, 300 without adding left and top, so moving the
    // window in the constructor means changing these numbers too.
    if (look > 9999) {
        composer->DrawFigureToSurface(525, 300, 0, PicRect{}, platform::BackSurface().View(), frameCounter, 4, 1, look);
        return;
    }
    RoleLooks looks;
    looks.model = look;
    looks.action = 1;
    looks.direction = 4;
    looks.frame = frameCounter;
    composer->DrawRoleToSurface(525, 300, false, looks, PicRect{}, platform::BackSurface().View(), this);
}

void Tmirv_CutBBInfoForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    paint.DrawText(2, left + 240, top + 50, 1, 0x07E0, 0, 192, 20, "变装列表"_gbk, true);
    for (int32_t e = 1; e <= EntryCount(kind); ++e) {
        const UiRect r = EntryRect(e);
        const Column c = ColumnOf(kind, e);
        const std::string text = EntryText(kind, e);
        const bool hot = r.Holds(manager.pointerX, manager.pointerY) || e == selected;
        paint.DrawText(0, left + c.x, r.top, 0, hot ? 0xF800 : 0xFFE0, 0, std::max<int32_t>(r.Width(), 12), 12, text, true);
    }
    DrawPreview();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- Tmirv_CastrateInfo -------------------------------------------------------------------------------

Tmirv_CastrateInfo::Tmirv_CastrateInfo() {
    SetBounds(300, 200, 274, 184);
    SetBorderWidth(8);
    background = Painter().FindPic("cwugon1");
    const bool simplified = IsSimplifiedChinese(false);
    okButton = MakeHudButton(this, 45, 126, 48, 20, simplified ? "flw002s" : "flw002", [this] { Proceed(); });
    cancelButton = MakeHudButton(this, 151, 126, 48, 20, simplified ? "flw003s" : "flw003", [this] { Close(); });
}

Tmirv_CastrateInfo::~Tmirv_CastrateInfo() { forget<Tmirv_CastrateInfo>(this); }

Tmirv_CastrateInfo& Tmirv_CastrateInfo::OpenInstance() {
    Tmirv_CastrateInfo& w = Instance<Tmirv_CastrateInfo>();
    w.ShowModal();
    return w;
}

void Tmirv_CastrateInfo::ShowModal() {
    SetVisible(true);
    if (auto* m = Manager()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// This window gives up its modal hold before the password window opens, and is closed last.
void Tmirv_CastrateInfo::Proceed() {
    if (auto* m = Manager()) m->SetModal(false, this);
    OpenDeleteRoleForm(Tzor_DeleteRoleForm::SelfCastration);
    Close();
}

// Runs from the window's own buttons, so the window is not deleted here but handed to
// CloseFormLater.
void Tmirv_CastrateInfo::Close() { CloseFormLater(this); }

void Tmirv_CastrateInfo::Draw() {
    Painter().DrawPic(background, left, top, true);
    Painter().DrawText(0, left + 65, top + 60, 0, 0x0841, 0, 136, 20, "请慎重决定执行自宫后的后果及影响。"_gbk, true);
}

void Tmirv_CastrateInfo::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
