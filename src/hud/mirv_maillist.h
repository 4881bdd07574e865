#pragma once
// Saved copies of sent letters and the friends picker of the compose window.
//
// The saved-mail file prlfile\xan<id:10>_mail.lst under the data root keeps the last ten letters: a
// 16-bit count, then per letter a 256-byte title block and a 256-byte body block, each a length byte and
// up to 255 bytes; the body is stored through ScrambleMailBody. The file is named by the own numeric id
// only, so nothing a player types reaches the path.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class TVosk_EditMailForm;

struct SavedMail {
    std::string title;  // as sent: 30 bytes padded with blanks
    std::string body;   // unscrambled, with its trailing blank
};

inline constexpr size_t SavedMailLimit = 10;
inline constexpr size_t SavedMailRecordBytes = 512;

// Each byte XORed with a value of its 1-based position; the same call undoes it.
std::string ScrambleMailBody(std::string_view text);
// RangeError for a count above 10 or a file shorter than its count says.
std::vector<SavedMail> ParseSavedMails(std::string_view file);
std::string FormatSavedMails(const std::vector<SavedMail>& mails);
// The file of an own id under the data root; nullopt for a negative id or a name the root can't hold.
std::optional<std::filesystem::path> SavedMailPath(const std::filesystem::path& root, int32_t ownId, bool older = false);
// Deletes the older file, then keeps one more copy (the oldest goes past ten). Makes the prlfile
// folder. An unreadable or malformed file (or one of more than ten copies) is left untouched: a notice,
// no copy, and true, so the letter still goes. False (with a notice) when the copy could not be
// written: the send stops with the window open.
bool KeepSavedMail(const std::filesystem::path& root, int32_t ownId, const std::string& title, const std::string& body);
// The copies on disk; an empty list for no file; RangeError or InOutError for a bad one.
std::vector<SavedMail> LoadSavedMails(const std::filesystem::path& root, int32_t ownId);

class Tmirv_MailListForm : public Tzor_Form {
public:
    Tmirv_MailListForm();
    ~Tmirv_MailListForm() override;
    void ShowFor(TVosk_EditMailForm* owner);
    void CloseWindow();
    // The row under a window-relative point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    TVosk_EditMailForm* owner = nullptr;
    int32_t highest = -1, topRow = 0, rowCount = 0;
    int32_t background = -1, track = -1;
};

class Tzor_ScrollButton;

class Tmirv_FriListForm : public Tzor_Form {
public:
    static constexpr int32_t ShownRows = 12;
    static constexpr int32_t ThumbStart = 78, ThumbEnd = 300;
    Tmirv_FriListForm();
    ~Tmirv_FriListForm() override;
    void Fill(const std::vector<std::string>& friends, uint8_t addMode);
    void CloseWindow();
    int32_t RowAt(int32_t x, int32_t y) const;
    // Marks or unmarks the friend on the row and brings the picked receivers in line.
    void Pick(int32_t row);
    // One row up (rows < 0) or down, the thumb following.
    void ScrollBy(int32_t rows);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<std::string> names;
    std::vector<bool> marks;
    uint8_t addMode = 1;
    int32_t rowCount = 0, rowsShown = 0, topRow = 0, selected = -1;
    int32_t background = -1, track = -1;
    // Stands at the start while the list fits; dragged, it picks the top row.
    Tzor_ScrollButton* thumb = nullptr;

private:
    void PlaceThumb();
    void DrawRow(int32_t r, uint16_t colour);
};
