#include "hud/zor_noteform.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"

Tzor_NoteForm::~Tzor_NoteForm() { forget<Tzor_NoteForm>(this); }

void Tzor_NoteForm::AddNotice(const std::string& text, uint8_t colour) { notices.push_back({text, colour}); }

void Tzor_NoteForm::DrawNoticeTicker() {}

void Tzor_NoteForm::AddChatLine(const std::string& text, int32_t kind, uint8_t checkLinks, int32_t senderId) {
    ChatLine line{text, kind, senderId, {}};
    if (checkLinks) line.links = std::move(linkTable);
    linkTable.clear();
    chatLines.push_back(std::move(line));
    if (chatLines.size() > ChatLogSize) chatLines.pop_front();
}

void Tzor_NoteForm::ReadItemLinks(std::string& text) {
    bytes::Cursor c(text);
    const uint8_t count = c.U8();
    const std::string_view block = c.Bytes(size_t{count} * 5);
    c.Require();
    linkTable.clear();
    for (size_t i = 0; i < count; ++i) {
        std::array<uint8_t, 5> entry{};
        for (size_t k = 0; k < 5; ++k) entry[k] = static_cast<uint8_t>(block[i * 5 + k]);
        linkTable.push_back(entry);
    }
    text.erase(0, c.Offset());
}
