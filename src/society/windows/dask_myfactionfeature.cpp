/*
 * Lets the player spend a small pool of points on class values and sends the outcome to the server
 * in one request. Open fills the pool and the values from a built-in row or from a payload, and
 * keeps a copy in confirmed as the floor. AddPoint and RemovePoint then move single points between
 * pool and values, so their total stays what it was at opening. Button visibility and number
 * colours follow each move. Confirm sends and closes, Reset goes back to the opening state, and
 * Close alone discards the changes.
 */
#include "society/windows/dask_myfactionfeature.h"

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

using Row = std::array<int16_t, TDask_MyFactionFeature::Classes>;

// One row per founding kind, at index kind - 1, with columns in the order of ClassLabels. Kind 7
// starts class 2 at 20, kind 9 starts class 1 there.
const std::array<Row, TDask_MyFactionFeature::FoundingKinds> BaseRows = {{
    {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30},
    {-50, -50, 0, 0, 0, -30, -30, 0, 0, 0},
    {-50, -50, 0, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, -30, -30, -30},
    {-30, -50, -30, 0, 0, 0, -30, -30, 0, -30},
    {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, -30, -30, -30, -30},
    {20, -50, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30},
    {-50, -50, 0, 0, 0, -30, -30, -30, 0, -30},
    {-50, -50, 0, 0, 0, 0, 0, 0, 0, 0},
}};

constexpr int32_t RowTop(int32_t r) { return 30 + 27 * r; }  // r 0..4

}  // namespace

const std::array<int16_t, TDask_MyFactionFeature::Classes>* TDask_MyFactionFeature::FeatureBaseTable(uint8_t kind) {
    if (kind < 1 || kind > FoundingKinds) return nullptr;
    return &BaseRows[kind - 1];
}

const std::array<std::string, TDask_MyFactionFeature::Classes>& TDask_MyFactionFeature::ClassLabels() {
    static const std::array<std::string, Classes> labels = {"毒"_gbk, "医"_gbk, "刀"_gbk, "剑"_gbk,   "拳掌"_gbk,
                                                            "鞭"_gbk, "棍"_gbk, "刺术"_gbk, "暗器"_gbk, "枪"_gbk};
    return labels;
}

TDask_MyFactionFeature::TDask_MyFactionFeature() {
    SetBounds(275, 150, 353, 217);
    backPicture = Painter().FindPic("amuse21");
    boxPicture = Painter().FindPic("myteam06");
    addPicture = Painter().FindPic("new005");
    removePicture = Painter().FindPic("new006");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 320, 17, 16, 16, "cls002", [] {
        if (auto* w = find<TDask_MyFactionFeature>()) w->Close();
    });
    for (int32_t c = 0; c < Classes; ++c) {
        // Classes 1 to 5 stand in the left column, 6 to 10 in the right: class 7 (c = 6) gets x =
        // 273 and y = RowTop(1) = 57. Draw places labels and numbers by the same split.
        const int32_t x = c < 5 ? 128 : 273, y = RowTop(c % 5);
        auto* add = MakeHudButton<Tzor_AddButton>(this, x, y, 15, 15, "new005");
        auto* remove = MakeHudButton<Tzor_AddButton>(this, x + 20, y, 15, 15, "new006");
        // Ids count from 1, as AddPoint and RemovePoint expect; the arrays count from 0.
        add->id = remove->id = c + 1;
        add->OnPress = [this](int32_t cls) { AddPoint(cls); };
        remove->OnPress = [this](int32_t cls) { RemovePoint(cls); };
        addButtons[static_cast<size_t>(c)] = add;
        removeButtons[static_cast<size_t>(c)] = remove;
    }
    okButton = MakeHudButton(this, 206, 170, 48, 20, "yes001", [this] { Confirm(); });
    resetButton = MakeHudButton(this, 261, 170, 48, 20, "yes002", [this] { Reset(); });
    colours.fill(ConfirmedColour);
}

TDask_MyFactionFeature::~TDask_MyFactionFeature() { forget<TDask_MyFactionFeature>(this); }

bool TDask_MyFactionFeature::Open(uint8_t kind, std::string_view payload) {
    // Both checks return before any member is changed. A non-zero kind ignores the payload.
    if (kind != 0) {
        const Row* row = FeatureBaseTable(kind);
        if (!row) return false;
        initialPool = FoundingPool;
        confirmed = *row;
    } else {
        // A cut payload would send invented values back as the sect's own: it opens nothing.
        if (payload.size() < PayloadBytes) return false;
        // The 21 bytes are one pool byte and ten signed 16-bit values, the layout Confirm sends
        // back.
        bytes::Cursor in(payload);
        initialPool = in.U8();
        for (int16_t& v : confirmed) v = in.I16();
    }
    pool = initialPool;
    values = confirmed;
    colours.fill(ConfirmedColour);
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    // Focusing shows the window with all its controls: the buttons follow the pool after it.
    for (int32_t c = 1; c <= Classes; ++c) ShowRemoveButton(c, false);
    ShowAllAddButtons(pool > 0);
    return true;
}

void TDask_MyFactionFeature::ShowAddButton(int32_t cls, bool on) {
    if (cls >= 1 && cls <= Classes) addButtons[static_cast<size_t>(cls - 1)]->SetVisible(on);
}

void TDask_MyFactionFeature::ShowRemoveButton(int32_t cls, bool on) {
    if (cls >= 1 && cls <= Classes) removeButtons[static_cast<size_t>(cls - 1)]->SetVisible(on);
}

void TDask_MyFactionFeature::ShowAllAddButtons(bool on) {
    for (int32_t c = 1; c <= Classes; ++c) ShowAddButton(c, on);
}

// Moves one point from the pool to a class: pool 10 and value -30 become 9 and -29. The pool is
// unsigned, so the zero test also keeps it from wrapping to 255. With the last point spent, all
// add buttons vanish.
void TDask_MyFactionFeature::AddPoint(int32_t cls) {
    if (cls < 1 || cls > Classes || pool == 0) return;
    const size_t i = static_cast<size_t>(cls - 1);
    ++values[i];
    --pool;
    colours[i] = RaisedColour;
    if (values[i] > confirmed[i]) ShowRemoveButton(cls, true);
    if (pool == 0) ShowAllAddButtons(false);
}

void TDask_MyFactionFeature::RemovePoint(int32_t cls) {
    if (cls < 1 || cls > Classes) return;
    const size_t i = static_cast<size_t>(cls - 1);
    // Only points added in this window can be taken back, so the pool never grows past
    // initialPool.
    if (values[i] <= confirmed[i]) return;
    --values[i];
    ++pool;
    if (values[i] == confirmed[i]) {
        colours[i] = ConfirmedColour;
        ShowRemoveButton(cls, false);
    }
    if (pool > 0) ShowAllAddButtons(true);
}

// The closed_ test makes a second press, before the queued free, send nothing.
void TDask_MyFactionFeature::Confirm() {
    if (closed_) return;
    confirmed = values;
    std::string request;
    bytes::PutU8(request, pool);
    // The cast keeps the bit pattern, so negative values survive: -30 travels as 0xFFE2.
    for (int16_t v : values) bytes::PutU16(request, static_cast<uint16_t>(v));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSectCommand(20, request);
    Close();
}

void TDask_MyFactionFeature::Reset() {
    pool = initialPool;
    values = confirmed;
    // A pool of 0 at opening means no value could have been raised, so buttons and colours already
    // fit.
    if (pool == 0) return;
    for (int32_t c = 1; c <= Classes; ++c) {
        ShowAddButton(c, true);
        ShowRemoveButton(c, false);
    }
    colours.fill(ConfirmedColour);
}

// Freeing is only queued, so the object outlives this call; closed_ keeps a repeated Close from
// queueing it twice.
void TDask_MyFactionFeature::Close() {
    if (closed_) return;
    closed_ = true;
    forget<TDask_MyFactionFeature>(this);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, this);
        m->QueueFree(this);
    }
}

void TDask_MyFactionFeature::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backPicture, left, top, true);
    // A box is made of two picture pieces overlapping by 10 pixels: 50 from the left part and 18
    // from the right end, 58 wide in all.
    const auto box = [&](int32_t x, int32_t y) {
        p.DrawPicRect(boxPicture, left + x, top + y, {0, 0, 50, 24}, true);
        p.DrawPicRect(boxPicture, left + x + 40, top + y, {70, 0, 88, 24}, true);
    };
    // Right-aligns a number, counting 8 pixels per character: -30 with endX 110 starts at 86.
    const auto number = [&](int32_t endX, int32_t y, int32_t v, uint16_t colour) {
        const std::string text = std::to_string(v);
        p.DrawText(0, left + endX - 8 * static_cast<int32_t>(text.size()), top + y, 0, colour, 0, 100, 20, text, true);
    };
    for (int32_t r = 0; r < 5; ++r) {
        const int32_t t = RowTop(r);
        box(65, t - 5);
        box(210, t - 5);
        p.DrawText(0, left + 28, top + t, 0, 0x001F, 0, 100, 20, ClassLabels()[static_cast<size_t>(r)], true);
        p.DrawText(0, left + 173, top + t, 0, 0x001F, 0, 100, 20, ClassLabels()[static_cast<size_t>(r + 5)], true);
    }
    box(65, 167);
    p.DrawText(0, left + 28, top + 172, 0, 0x001F, 0, 150, 20, "点数"_gbk, true);
    for (int32_t c = 0; c < Classes; ++c) {
        const auto* add = addButtons[static_cast<size_t>(c)];
        const auto* remove = removeButtons[static_cast<size_t>(c)];
        // Where a button is hidden, the form paints the cell at x 30 to 45 of its picture, so the
        // place does not stay bare.
        if (!add->visible) p.DrawPicRect(addPicture, left + add->left, top + add->top, {30, 0, 45, 15}, true);
        if (!remove->visible) p.DrawPicRect(removePicture, left + remove->left, top + remove->top, {30, 0, 45, 15}, true);
    }
    number(110, 172, pool, ConfirmedColour);
    for (int32_t c = 0; c < Classes; ++c)
        number(c < 5 ? 110 : 255, RowTop(c % 5), values[static_cast<size_t>(c)], colours[static_cast<size_t>(c)]);
}
