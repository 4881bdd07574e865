// A received chat line of any content: the item-link block taken off its front, then the text added to
// the message window with each line kind and link check; the same bytes as a chat request to the
// practice server's relay. The rings never grow past their sizes and a kept message never passes 90
// bytes, whatever the links and wrap points.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "devserver/practice_chat.h"
#include "hud/zor_noteform.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // No item table: every link names no item, so the lines keep their link blocks' own bytes.
    static Tzor_NoteForm& notes = make<Tzor_NoteForm>();
    const uint8_t control = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string why;
    (void)RelayChatRequest(77, control & 1, text, why);
    try {
        if (control & 2) notes.TakeItemLinks(text);
        notes.AddChatLine(text, control % 17, 5, (control >> 4) & 1);
    } catch (const RangeError&) {
        // A sixth link or a short block drops the message.
    }
    Check(notes.chatLines.size() <= Tzor_NoteForm::RingSize);
    Check(notes.messages.size() <= Tzor_NoteForm::RingSize);
    for (const auto& m : notes.messages) Check(m.size() <= Tzor_NoteForm::MessageBytes);
    for (size_t i = 0; i < notes.chatLines.size(); ++i) Check(notes.chatLines[i].LinkCount() <= Tzor_NoteForm::LinksPerRow);
    return 0;
}
