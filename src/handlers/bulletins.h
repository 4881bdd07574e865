#pragma once
// Free texts of the server for the message windows: bulletins (20), sale announcements (120) and the
// routine that places a text by its display kind, which the numbered notices (93 kind 7) share.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

struct BulletinHooks {
    // The per-character death and kill logs of the options.
    Hook<void(const std::string& entry)> addDeathLog{"BulletinHooks.addDeathLog"}, addKillLog{"BulletinHooks.addKillLog"};
    // Every timed item of the player loses that much of its remaining life.
    Hook<void(int32_t amount)> ageTimedItems{"BulletinHooks.ageTimedItems"};
    // The controller's switch 10 is off and its counter 5 is above 0: the daily-login gift window opens.
    Hook<bool()> dailyGiftDue{"BulletinHooks.dailyGiftDue"};
    Hook<void()> openDailyGift{"BulletinHooks.openDailyGift"};
};
BulletinHooks& TheBulletinHooks();

// What the server last announced of its own state.
struct ServerAnnouncements {
    std::string serverTimeText;  // the time stamp of saved screenshots
    bool serverSaving = false;   // some battle and input actions wait while it is set
};
ServerAnnouncements& TheServerAnnouncements();

void HandleBulletin(const std::string& body);
void HandleSaleAnnouncement(const std::string& body);
// Kinds 1..13 place the text (4 takes the three values instead); other kinds show nothing.
void ShowServerNotice(uint8_t kind, const std::string& text, int32_t first, int32_t second, int32_t third);
