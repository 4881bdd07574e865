/*
 * Shows a wedding invitation card built from a fixed-size record. ShowInstance creates the window
 * and passes the body to ShowInvitation, which parses it, turns the time into display texts and
 * looks up the prize names. Draw then paints these stored texts. A record with neither a time nor
 * a booker leads to a notice and closes the window instead.
 */
#include "society/windows/dask_readinvit.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "player/zor_items.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "world/game_calendar.h"

InvitationRecord ParseInvitationRecord(std::string_view body) {
    std::string r(body.substr(0, InvitationRecord::Bytes));
    // Padding to 36 bytes lets the fixed offsets below be read without further length checks.
    r.resize(InvitationRecord::Bytes, '\0');
    InvitationRecord out;
    out.time = bytes::GetI32(r, 0);
    // The name has 16 bytes at offsets 5 to 20, so a length byte of 40 is read as 16 and cannot
    // run into the prizes.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(r[4]), 16);
    out.booker = r.substr(5, n);
    // The prize numbers sit five bytes apart, at 21, 26 and 31; the bytes between them are not
    // read.
    for (size_t i = 0; i < 3; ++i) out.prizes[i] = bytes::GetU16(r, 21 + 5 * i);
    return out;
}

// A year has 34560 units, a month 2880, a day 96 and a quarter 24. For 37500 the year remainder is
// 2940, so month 2; the month remainder is 60, so day 1 and quarter 2, which takes names 6 and 8.
WeddingSlotTexts WeddingSlotOf(int32_t time) {
    // The game clock never runs below 0; a negative value is read as its unsigned bit pattern would be
    // by the calendar, through the remainders only.
    const auto t = static_cast<uint32_t>(time);
    const uint32_t inMonth = t % 2880;
    const uint32_t quarter = (inMonth % 96) / 24;  // 0..3
    const auto& names = ShichenNames();
    return {std::to_string((t % 34560) / 2880 + 1), std::to_string(inMonth / 96 + 1), names[quarter * 3],
            names[quarter * 3 + 2]};
}

TDask_ReadInvit::TDask_ReadInvit() {
    SetBounds(150, 110, 504, 261);
    picture = orgwin::Pic("mag011", "mag011s");
}

TDask_ReadInvit::~TDask_ReadInvit() { forget<TDask_ReadInvit>(this); }

void TDask_ReadInvit::ShowInstance(std::string_view body) {
    // While a card is open, a further invitation is ignored and the open one stays as it is.
    if (find<TDask_ReadInvit>()) return;
    FormInstance<TDask_ReadInvit>().ShowInvitation(body);
}

void TDask_ReadInvit::SetWeddingTime(int32_t time) {
    WeddingSlotTexts s = WeddingSlotOf(time);
    month = std::move(s.month);
    day = std::move(s.day);
    firstShichen = std::move(s.firstShichen);
    lastShichen = std::move(s.lastShichen);
}

void TDask_ReadInvit::ShowInvitation(std::string_view body) {
    const InvitationRecord r = ParseInvitationRecord(body);
    SetWeddingTime(r.time);
    booker = r.booker;
    if (!booker.empty())
        if (const auto* items = find<Tzor_ItemTable>())
            for (size_t i = 0; i < 3; ++i) prizeNames[i] = items->NameOf(r.prizes[i]);
    // Centres the name in 128 pixels at 8 per byte: 6 bytes start 40 pixels in, and 16 bytes fill
    // the width.
    nameOffset = (128 - 8 * static_cast<int32_t>(booker.size())) / 2;
    // Either a time or a booker is enough to show the card.
    if (r.time != 0 || !booker.empty()) return orgwin::ShowModal(this);
    orgwin::Notice("婚礼已经结束"_gbk);
    Close();
}

void TDask_ReadInvit::Close() { CloseFormLater(this); }

void TDask_ReadInvit::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    auto text = [&](int32_t x, int32_t y, int32_t wrap, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, 0xFFFF, 0, wrap, 20, s, true);
    };
    text(43 + nameOffset, 93, 128, booker);
    text(223, 93, 20, month);
    text(270, 93, 20, day);
    text(322, 93, 20, firstShichen);
    text(389, 93, 20, lastShichen);
    text(43, 132, 100, "    京  "_gbk);
    text(143, 200, 300, prizeNames[0] + "，"_gbk + prizeNames[1] + "，"_gbk + prizeNames[2]);
}

void TDask_ReadInvit::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_ReadInvit::MouseDown(uint8_t, int32_t, int32_t) { Close(); }
