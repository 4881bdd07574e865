#pragma once
// Free texts of the server for the message windows: bulletins (20), sale announcements (120) and the
// routine that places a text by its display kind, which the numbered notices (93 kind 7) share.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

// What the bulletins need of the options above them: the per-character death and kill logs.
struct BulletinHooks {
    Hook<void(const std::string& entry)> addDeathLog{"BulletinHooks.addDeathLog"}, addKillLog{"BulletinHooks.addKillLog"};
};
BulletinHooks& TheBulletinHooks();

// What the server last announced of its own state.
struct ServerAnnouncements {
    std::string serverTimeText;  // the time stamp of saved screenshots
};
ServerAnnouncements& TheServerAnnouncements();

void HandleBulletin(const std::string& body);
void HandleSaleAnnouncement(const std::string& body);
// Kinds 1..13 place the text (4 takes the three values instead); other kinds show nothing.
void ShowServerNotice(uint8_t kind, const std::string& text, int32_t first, int32_t second, int32_t third);
// The daily-login gift window opens (the bulletins' values and the daily-login notice ask for it).
void OpenDailyGiftWindow();
