#pragma once
// The mail compose window: receiver, title and a short text, Send and Cancel, the friends picker and
// the saved copies. One class serves every kind of letter; each window keeps the kind it was made for,
// so a window still open after another one closed sends what it was opened to send. Sending keeps a
// copy in the saved-mail file before anything goes out; a copy that cannot be written ends the send with
// the window open and its texts in place, while a bad saved-mail file is left untouched and the letter
// goes without its copy.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_ScrollButton;
class TVosk_Editor;
class TVosk_Memo;

enum class MailKind : uint8_t { Players, Organisation, Sect, Confession };

// "无标题" for an empty title; cut to 30 bytes by whole characters and padded with blanks to 30.
std::string PadMailTitle(const std::string& typed);
// Title, body, one blank, two blanks, the date-time text of `now` (days since 1899-12-30), one blank.
std::string LetterContent(const std::string& paddedTitle, const std::string& body, double now);
// The receivers of a receiver line. One receiver, the line itself, outside list mode; in list mode every
// piece that a comma ends, and a non-empty piece after the last comma as well (an empty line: none).
std::vector<std::string> MailReceivers(const std::string& line, bool listMode);
// The text area's lines joined, each without its end marker.
std::string MemoBody(const TVosk_Memo& memo);
// The local wall clock (the manual clock in tests) as days since 1899-12-30.
double MailNow();

class TVosk_EditMailForm : public Tzor_Form {
public:
    static constexpr int32_t ThumbMin = 111, ThumbMax = 233;
    static constexpr uint16_t ConfessionItem = 37280;
    static constexpr uint32_t ConfessionMoney = 100000;

    explicit TVosk_EditMailForm(MailKind kind);
    ~TVosk_EditMailForm() override;

    // The window of the kind, made and registered when there is none.
    static TVosk_EditMailForm& Open(MailKind kind);
    static TVosk_EditMailForm* Find(MailKind kind);

    void Send();
    void CloseWindow();
    void FocusTitle();
    void FocusBody();
    void OpenFriendPicker();
    void OpenSavedMails();
    void ScrollBy(int32_t lines);
    void PlaceThumb();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void ChildChanged() override { PlaceThumb(); }

    MailKind kind;
    int32_t background = -1, underline = -1;
    TVosk_Editor* receiver = nullptr;
    TVosk_Editor* title = nullptr;
    TVosk_Memo* text = nullptr;
    Tzor_Button* friendsButton = nullptr;
    Tzor_Button* savedButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;
    int32_t textLineCount = 0;
    uint8_t addMode = 0;
    uint8_t savedListOpen = 0;
    uint8_t receiverListMode = 0;
    uint16_t savedCount = 0;
    std::vector<std::string> savedTitles, savedBodies;

private:
    // The confession's board mark, when one is due; false (with the notice) when a new confession is
    // refused for want of the token item or the money.
    bool SendConfessionMark(const std::vector<std::string>& receivers, const std::string& typedTitle);
};

struct ComposeModule {
    std::array<TVosk_EditMailForm*, 4> windows{};
    std::string pendingBody;
    // The friends picker's receivers, in picking order.
    std::vector<std::string> picked;
};
ComposeModule& TheComposeModule();
// The picked receivers as the receiver line shows them: each name followed by a comma.
std::string PickedReceiverLine();

// The main window, made when absent, as a letter to players whose receiver is typed: one still open as
// a service-centre letter has the service flag put down and its friends and saved-copies buttons back,
// and the picks of an earlier friends-picker session are dropped (the line is no list of picks).
TVosk_EditMailForm& OpenPlayersLetter();
// Openers of the compose window by the road that opens it.
void OpenNewLetter();                                  // the pigeon: a blank letter to players
void OpenServiceLetter();                              // the command panel: to the service centre
void OpenOrganisationLetter();                         // message 152
void OpenSectLetter();                                 // the sect confirmation
void OpenConfessionLetter(const std::string& title);   // the confession board
