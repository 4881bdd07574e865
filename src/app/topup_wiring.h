#pragma once
// The top-up windows, the QR manager and the expired-account card windows, wired to the stage
// controller, the role, the picture cache and the system browser.
#include <cstdint>

void WireTopUp();
void UnwireTopUp();

// The character data arrived with a top-up switch word: links, pictures and their conversion.
void RefreshQrPictures();
// The server reported the account expired in the login stage: the login window queued for hiding and
// the saved-card window opened.
void OpenExpiredAccountTopUp();
// Frees the login stage's card windows (the stage is left).
void FreeExpiredCardWindows();
