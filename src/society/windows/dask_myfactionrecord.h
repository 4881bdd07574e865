#pragma once
// The notes of a player-founded sect: fifteen notes, each a title of up to 16 bytes and a body of up to
// 100. Every member reads them; the master writes titles and bodies, deletes notes, and the changes go
// back to the server when the window closes. The body editor belongs to the notes window and is freed
// with it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class TDask_Memo;
class TDask_ScrollBar;
class Tzor_Button;
class Tzor_CloseButton;

class TDask_EditMemo : public Tzor_Form {
public:
    static constexpr size_t BodyBytes = 100;

    TDask_EditMemo();
    ~TDask_EditMemo() override;

    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    // Lines of 29 or 30 bytes (never splitting a character) into the memo, the caret after the last.
    void Load(const std::string& text);
    // The memo's lines, trimmed and joined, cut to 100 bytes, become the current note's body.
    void Confirm();
    void Cancel();
    // The memo's text as Confirm takes it.
    std::string EditedText() const;

    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    int32_t framePicture = -1, backPicture = -1;
    TDask_Memo* memo = nullptr;
    bool dragging = false;
    int32_t dragX = 0, dragY = 0;
};

class TDask_MyFactionRecord : public Tzor_Form {
public:
    static constexpr int32_t Notes = 15;
    static constexpr size_t EntryBytes = 117;
    static constexpr size_t BlockBytes = Notes * EntryBytes;  // 1755
    static constexpr size_t TitleBytes = 16;
    static constexpr size_t MaxText = EntryBytes - 1;  // 116
    static constexpr int32_t BodyLines = 4;

    // "新记事" (GBK): an empty slot as the window shows it; never sent as a title.
    static const std::string& Placeholder();
    // The display lines of a body: 31 or 32 bytes each, whole characters, the rest last.
    static std::array<std::string, BodyLines> CutBodyLines(std::string_view body);

    TDask_MyFactionRecord();
    ~TDask_MyFactionRecord() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Master flag, notes, focus and modal state. False (and nothing opens) for a block the server cut
    // short or whose length byte runs past its entry.
    bool Open(std::string_view payload, bool master);
    bool LoadNotes(std::string_view payload);
    void SetBodyLines(std::string_view body);
    // Selects note index 0..14.
    void SelectNote(int32_t index);
    // The edit button: a title for an empty slot first, else the body editor.
    void EditClick();
    // The delete button: asks before a note with a title is emptied.
    void DeleteClick();
    void OnTitleEntered(bool ok, const std::string& text);
    void OnDeleteAnswer(bool ok);
    void EditBody();
    // The body the editor hands back for the current note.
    void SetCurrentBody(const std::string& body);
    // [n][length][title in 16 + body] for every note that differs from the block as received; a note
    // emptied here goes out as [n][16][16 blanks], which the server and this window read as an empty slot.
    std::string BuildChanges() const;
    // Sends the master's changes (161/25), frees the editor and the window.
    void Close();
    // Makes the notes window modal again after a dialog or the editor.
    void Resume();

    int32_t currentNote = 0;
    Tzor_CloseButton* closeButton = nullptr;
    int32_t panelPicture = -1, buttonPicture = -1, backPicture = -1;
    TDask_ScrollBar* scrollBar = nullptr;
    bool master = false;
    TDask_EditMemo* editor = nullptr;
    std::vector<std::string> titles;
    std::vector<std::string> bodies;
    std::string currentTitle;
    std::array<std::string, BodyLines> bodyLines;
    std::string reference;

private:
    // The entry's text (its first L bytes) in the block as received.
    std::string ReferenceText(int32_t index) const;
    UiRect RowRect(int32_t row) const;
    bool closed_ = false;
};
