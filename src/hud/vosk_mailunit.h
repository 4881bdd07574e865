#pragma once
// Mail as the client sees it: the server keeps every mailbox; the client shows the list it sends (62),
// one letter (70), and asks for more. TVosk_Mail holds letters as parallel arrays; the list window shows
// the list record with read marks and sends read (58) and delete (66) requests; the read window shows
// one letter. Both drive the pigeon button's mail-window state (0 none, 1 list, 2 read, 3 compose).
//
// The readers of 62 and 70 work inside the message body only: an entry that runs past the end keeps
// what was read (62) or drops the message (70, also a title-and-text length below the 30-byte title).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_BirdButton;
class Tzor_Button;
class Tzor_Label;
class Tzor_ScrollButton;
class TVosk_ListBox;
class TVosk_Memo;
class TVosk_EditMailForm;

class TVosk_Mail {
public:
    static constexpr size_t TitleBytes = 30;

    void Clear();
    // Moves the entries after the index one place down; an index outside the list changes nothing.
    void Delete(int32_t index);
    // One entry of message 62 from the front of the body, whose L + 32 bytes (or what is left) are
    // removed; an entry cut short keeps what was read and still counts.
    void AddListEntry(std::string& body);
    // One entry of message 70 from the front of the body; RangeError when it is cut short or M < 30
    // (the body is then left as it was).
    void AddContent(std::string& body);

    std::vector<std::string> Senders, Titles, Bodies;
    std::vector<uint8_t> ReadFlags;
    int32_t Count = 0;
};

// The records and the reply helpers shared by the mail windows and the compose window.
struct MailModule {
    std::unique_ptr<TVosk_Mail> listRecord, readRecord;
};
MailModule& TheMailModule();

// The control panel's pigeon, null while there is no panel.
Tzor_BirdButton* MailPigeon();
void SetMailWindowState(uint8_t state);
uint8_t MailWindowState();
// "Re:" and the title's first 27 bytes, never splitting a double-byte character.
std::string ReplyTitle(const std::string& title);
// A sender name that names the service centre: its letters are answered as service letters.
bool IsServiceSender(const std::string& sender);
// The first and the last character of a name: look-alike marks become A1 B7, a leading or trailing
// blank or zero byte becomes 0x0A; a name that is one lone lead byte gives an empty text.
std::string CleanSenderName(const std::string& name);

class TVosk_ListMailForm : public Tzor_Form {
public:
    static constexpr int32_t VisibleRows = 8;
    static constexpr int32_t ThumbMin = 126, ThumbMax = 280;

    TVosk_ListMailForm();
    ~TVosk_ListMailForm() override;

    void Fill();
    void DeleteMarked();
    void ReplySelected();
    void WriteNew();
    void CloseWindow();
    void ScrollBy(int32_t rows);
    void PlaceThumb();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t background = -1;
    int32_t unread = 0;
    Tzor_Label* countLabel = nullptr;
    Tzor_Label* unreadLabel = nullptr;
    TVosk_ListBox* rows = nullptr;
    Tzor_ScrollButton* thumb = nullptr;
};

class TVosk_ReadMailForm : public Tzor_Form {
public:
    static constexpr int32_t ThumbMin = 111, ThumbMax = 233;

    // Takes sender and title from entry 0 of the read record; logic_error without one.
    TVosk_ReadMailForm();
    ~TVosk_ReadMailForm() override;

    void ShowEntry();
    void Reply();
    void CloseWindow();
    void ScrollBy(int32_t lines);
    void PlaceThumb();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void ChildChanged() override { PlaceThumb(); }

    int32_t background = -1;
    Tzor_Label* senderLabel = nullptr;
    Tzor_Label* titleLabel = nullptr;
    TVosk_Memo* text = nullptr;
    Tzor_ScrollButton* thumb = nullptr;
};

// The handlers' side: fill the list record from a 62 body and show it; fill the read record from a 70
// body and show entry 0 (RangeError for a body without a whole entry).
void ShowMailList(const std::string& body);
void ShowMailLetter(const std::string& body);
