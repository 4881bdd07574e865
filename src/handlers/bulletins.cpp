/*
 * Reads the server's bulletins and places each by its display kind, in the chat or the second
 * message window. HandleBulletin takes the body apart and ShowServerNotice distributes it; some
 * kinds do more than show text, such as kill logs, the server's saving state, or item decay and
 * the gift window. The hooks and the announced state are single objects made on first use.
 */
#include "base/notices.h"
#include "handlers/bulletins.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/zor_comm.h"
#include "events/windows/daily_gift.h"
#include "features/events/stage_events.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "net/msgsender.h"
#include "platform/clock.h"
#include "player/item_wear.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "ui/form_instance.h"
#include "world/zor_manmanager.h"

namespace {

// Days since 30 December 1899 with the time of day as the fraction, from the local clock.
double BltNow() {
    constexpr double UnixEpochDays = 25569.0;
    const int64_t ms = platform::EpochMsFromLocal(platform::LocalNow());
    // Milliseconds become a fraction of a day: 43,200,000 ms gives 25569.5, noon on 1 January
    // 1970.
    return UnixEpochDays + static_cast<double>(ms) / 86'400'000.0;
}

void BltChat(const std::string& text, int32_t kind) {
    notices::ChatLine(text, kind, -1, 1);
}

void BltSecondWindow(const std::string& text, int32_t kind) {
    if (auto* notes = find<Tzor_NoteForm2>()) notes->AddChatLine(text, kind, -1);
}

bool BltEndsWith(const std::string& text, const std::string& tail) {
    // The size test must come first, as the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void BltKillLogs(const std::string& text) {
    const BulletinHooks& h = TheBulletinHooks();
    const std::string entry = DateTimeToDisplayText(BltNow()) + ":" + text;
    // The two tests are independent: the death wording is sought at the end, the kill wording at
    // the start. The entry carries the time in front, so the tests run on the bare text.
    if (BltEndsWith(text, "将你杀死"_gbk) && h.addDeathLog) h.addDeathLog(entry);
    if (text.starts_with("你杀死"_gbk) && h.addKillLog) h.addKillLog(entry);
}

void BltServerState(const std::string& text) {
    ServerAnnouncements& s = TheServerAnnouncements();
    // The date's first '/' stands right after the 18-byte lead-in and the four-digit year.
    if (text.find("目前伺服器的时间为"_gbk) != std::string::npos && text.find('/') == 22) s.serverTimeText = text.substr(18);
    if (text.find("系统存档中"_gbk) != std::string::npos) {
        if (auto* link = find<Tzor_Commute>()) link->SetServerSaving(true);
        // The start of a save also discards the walk still pending; the end of the save does not
        // bring it back.
        if (auto* men = find<Tzor_ManManager>()) men->pendingWalk = -1;
    } else if (text.find("系统存档结束"_gbk) != std::string::npos) {
        if (auto* link = find<Tzor_Commute>()) link->SetServerSaving(false);
    }
}

void BltValues(int32_t second, int32_t third) {
    // The third value is passed on before the second is checked, so it stays set even when a
    // negative second value raises the error.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SetServerValue(static_cast<uint32_t>(third));
    if (second < 0) throw RangeError();
    // Every timed item of the player loses that much of its remaining life.
    if (auto* role = find<Tzor_Role>()) DecayTick(*role, second);
    // The stage's switch 10 off and its counter 5 above 0: the server offers the gift window.
    const auto* events = find<StageEvents>();
    if (events && !events->TestEventFlag(10) && events->FindEventEntry(5).value > 0) OpenDailyGiftWindow();
}

}  // namespace

void OpenDailyGiftWindow() { FormInstance<TDay_Login>().ShowWindow(); }

BulletinHooks& TheBulletinHooks() {
    static BulletinHooks hooks;
    return hooks;
}

ServerAnnouncements& TheServerAnnouncements() {
    static ServerAnnouncements state;
    return state;
}

void ShowServerNotice(uint8_t kind, const std::string& text, int32_t first, int32_t second, int32_t third) {
    (void)first;  // the server sends it; nothing on the client reads it
    switch (kind) {
    case 1: BltChat("每日公告: "_gbk + text, 10); break;
    case 2:
        BltSecondWindow(text, 21);
        BltKillLogs(text);
        break;
    case 3:
        BltChat("系统讯息: "_gbk + text, 12);
        BltServerState(text);
        break;
    case 4: BltValues(second, third); break;
    case 13: BltChat(text, 14); break;
    default:
        // Kinds 5 to 12 map to window kinds 21 to 28; kind 5 thus shares 21 with kind 2.
        if (kind >= 5 && kind <= 12) BltSecondWindow(text, 16 + kind);
        break;
    }
}

void HandleBulletin(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    in.Require();
    int32_t first = 0, second = 0, third = 0;
    if (kind == 4) {
        first = in.I32();
        second = in.I32();
        in.Require();
        // The third value is optional: with fewer than four bytes left it stays 0. A negative one
        // is refused here, before anything has been applied.
        if (in.Remaining() >= 4) third = in.I32();
        if (third < 0) throw RangeError();
    }
    // For kind 4 the text is just the raw value bytes, which that case does not use.
    ShowServerNotice(kind, body.substr(1), first, second, third);
}

void HandleSaleAnnouncement(const std::string& body) {
    BltChat("<卖>: "_gbk + body, 15);
}
