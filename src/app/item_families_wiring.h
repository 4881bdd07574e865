#pragma once
// The item families in the running client: what the bag's family rows ask of the windows, the pointer
// and the managers; wear, decay and durability; automatic eating; the race markers; and the small role
// values other subsystems read (pill timers, poison, the command panel's kept item).
#include <cstdint>
#include <string_view>

class Tzor_MsgSender;
struct ItemClick;

void WireItemFamilies();
void UnwireItemFamilies();
// The builder's race hooks, wired when the builder is made.
void WireItemFamilySender(Tzor_MsgSender& sender);
// A window, question or pick of the family rows by name; false when this client has none.
bool OpenItemFamilyWindow(std::string_view name, int32_t mode, const ItemClick& click);
// The sect copy book of the shortcut bar: the role's sect manual checks for the item.
void CheckSectCopyBook(uint16_t item);

// Values of the role that the server sets through messages not yet read by this client; kept here so
// the panels that show them read one place.
struct RoleExtras {
    int16_t itemPoisonLevel = 0, poisonDegree = 0;
    // The player's permission for the automatic use of 练功丹 (0) and 内力练功丹 (1).
    bool autoUsePermitted[2] = {false, false};
};
RoleExtras& TheRoleExtras();
