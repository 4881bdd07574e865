#pragma once
// Wedding invitations: the sending window (one typed or picked name, or the whole friend list as far as
// the cards reach), its friend pop-up, and the delivery list the server's report fills ("成功" for the
// delivered names, "失败" appended for those it could not deliver).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "featurewin/friend_pick_pop.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;
class Tzor_ScrollButton;

inline constexpr uint16_t InvitationCardItem = 40386;
inline constexpr size_t InvitationNameBytes = 16;

// Entries to the end of the text, each a length byte and the name; an entry cut short at the end gives
// the bytes that are there and ends the list.
std::vector<std::string> ParseInvitationNames(std::string_view text);
// The send-invitations payload (byte 4, then length byte and bytes per name) for the whole friend list:
// friends whose trimmed name is empty or whose name is longer than 16 bytes are skipped; the walk stops
// once more names than cards, or more than 50, are taken (so cards + 1 and 51 at most).
std::string InviteAllPayload(const std::vector<std::string>& friends, int32_t cards);
// The invitation cards on bag page 3, whatever their state.
int32_t CountInvitationCards();

// The friend list of the sending window: a pick puts the name into its editor.
// The wedding invitation's friend pop-up: its pictures go on without the colour key.
class TDask_InvitPop : public Tmirv_SearchFriPop {
public:
    TDask_InvitPop() { keyedPictures_ = false; }

protected:
    void Picked(int32_t index) override;
};

class TDask_SendInvitation : public Tzor_Form {
public:
    TDask_SendInvitation();
    ~TDask_SendInvitation() override;
    // Command 8014's window: made and registered when missing, then opened with the editor focused.
    static TDask_SendInvitation& OpenInstance();

    void Open();
    void DropDownClick();
    void PickFriend(int32_t index);
    void OkClick();
    void SendToAllFriends();
    void Close();
    // The link that invites the whole friend list, in window coordinates.
    UiRect LinkBox() const { return {left + 43, top + 70, left + 158, top + 86}; }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t framePicture = -1;
    Tzor_Editor* editor = nullptr;
    Tzor_Button* dropDownButton = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    TDask_InvitPop* pop = nullptr;
};

class TDask_RcvInvit : public Tzor_Form {
public:
    static constexpr int32_t RowsFit = 12;
    TDask_RcvInvit();
    ~TDask_RcvInvit() override;
    // The delivery report: a window made when missing; an open one is emptied and filled anew.
    static void ShowInstance(std::string_view names);

    void ShowRecipients(std::string_view names);
    void AddFailedRecipients(std::string_view names);
    void ScrollUp();
    void ScrollDown();
    void ThumbDrag();
    void PlaceThumb();
    void Close();
    // The shown row (0-based) whose box holds the screen point, -1 none.
    int32_t RowAt(int32_t x, int32_t y) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t trackPicture = -1;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    int32_t entryCount = 0;
    int32_t selected = -1;
    int32_t rowsShown = 0;
    int32_t firstEntry = 0;
    Tzor_ScrollButton* thumb = nullptr;
    std::vector<std::string> names, statuses;

private:
    void Append(std::string_view text, const std::string& status);
};
