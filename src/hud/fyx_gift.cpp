/*
 * Finds the receiver of a gift, from a pointer pick or a typed name, and builds and queues the
 * chat line that carries its text. A window calls BeginPick, asks PickedCharacter from the
 * callback and calls EndPick once it has a receiver. Services are looked up at each call, and a
 * missing one leads to an empty result or no action, so callers only have to test the receiver's
 * id.
 */
#include "hud/fyx_gift.h"

#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/vosk_memo.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace gifts {

namespace {
constexpr int32_t PickPointer = 7;
constexpr int32_t GiftLineKind = 14;
}  // namespace

// The casts keep GBK bytes of 128 and above from counting as blanks where char is signed. " ab "
// gives first 1 and last 3, hence "ab"; text of blanks alone ends with first equal to last and
// gives an empty string.
std::string Trim(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<uint8_t>(text[first]) <= 32) ++first;
    while (last > first && static_cast<uint8_t>(text[last - 1]) <= 32) --last;
    return std::string(text.substr(first, last - first));
}

std::string MemoMessage(const TVosk_Memo& memo) {
    std::string message;
    // An empty line still adds its one blank; a memo without lines gives an empty string.
    for (const std::string& line : memo.lines) message += Trim(line) + " ";
    return message;
}

Receiver PickedCharacter() {
    auto* windows = find<Tzor_MenuHandler>();
    // The pointer may be over a window or nothing at all; the cast then gives null and no receiver
    // is returned.
    const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
    if (!object || object->kind != Tzor_MapObject::Kind::Character || object->characterId <= 0) return {};
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(object->characterId) : nullptr;
    if (!man) return {};
    return {object->characterId, man->GetName()};
}

Receiver PlayerNamed(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* player = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!player || player->id <= 0) return {};
    return {player->id, player->GetName()};
}

std::string BroadcastMessage(uint8_t channel, int32_t receiverId, std::string_view text) {
    // Built with an explicit length because the zero byte must be part of the message; a string
    // made from "" would leave it out.
    std::string links(1, '\0');
    if (auto* panel = find<Tzor_ControlForm>())
        if (auto* editor = dynamic_cast<Tzor_Editor*>(panel->chatEditor)) links = editor->GetItemLinks();
    std::string message{char(2), static_cast<char>(channel)};
    message += links;
    // Id 258 on channel 13 without item links gives the bytes 2, 13, 0, 2, 1, 0, 0 and then the
    // text.
    message += Tzor_MsgSender::PackDWord(static_cast<uint32_t>(receiverId));
    message.append(text);
    return message;
}

void Broadcast(uint8_t channel, int32_t receiverId, std::string_view text) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(BroadcastMessage(channel, receiverId, text));
}

void Echo(const std::string& text) {
    if (auto* notes = find<Tzor_NoteForm>()) notes->AddChatLine(text, GiftLineKind, -1, 1);
}

std::string OwnName() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetName() : std::string();
}

void Notice(const std::string& text) { notices::Notice(text, 0); }

void BeginPick(void (*picked)()) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    cursor->SetMode(PickPointer);
    cursor->BeginPickTarget(picked);
}

void EndPick() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
}

}  // namespace gifts
