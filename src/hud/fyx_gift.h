#pragma once
// What the flower and sky-lantern windows share when a gift goes out: the message rebuilt from the memo,
// the receiver the pointer's pick hit, the broadcast chat line that carries the receiver's id before the
// text, and the echo in the own message window.
#include <cstdint>
#include <string>
#include <string_view>

class TVosk_Memo;

namespace gifts {

// The receiver of a gift: the character's id (above 0) and name.
struct Receiver {
    int32_t id = 0;
    std::string name;
};

// Each memo line trimmed of blanks (bytes of 32 or less) at both ends and followed by one blank.
std::string MemoMessage(const TVosk_Memo& memo);
// Blanks (bytes of 32 or less) cut at both ends.
std::string Trim(std::string_view text);
// The character under the pointer when a pick ends; id 0 when it is no character or one without id.
Receiver PickedCharacter();
// The on-line player of that name in the player directory; id 0 when there is none.
Receiver PlayerNamed(const std::string& name);
// The broadcast: [2][channel], the item-link block of the control panel's chat editor (a count byte 0
// without one), the receiver id (4 bytes, low byte first, zero bytes sent as they are), the text.
std::string BroadcastMessage(uint8_t channel, int32_t receiverId, std::string_view text);
void Broadcast(uint8_t channel, int32_t receiverId, std::string_view text);
// A chat line of kind 14 in the own message window, item links parsed, no sender.
void Echo(const std::string& text);
std::string OwnName();
void Notice(const std::string& text);
// The pointer's pick: picture 7 and the callback armed for the next left click; ending it.
void BeginPick(void (*picked)());
void EndPick();

}  // namespace gifts
