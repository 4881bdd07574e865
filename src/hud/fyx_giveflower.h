#pragma once
// The flower window: the player writes a love message (or picks a classic phrase) and sends the flower to
// a character clicked on the map or a player named. The flower request goes to the server, the message
// travels as a love-channel chat line that starts with the receiver's id, and the own message window
// echoes it.
#include <cstdint>
#include <string>

#include "ui/vosk_memo.h"
#include "ui/zor_listbox.h"
#include "ui/zor_popform.h"

class Tzor_Button;
class Tzor_Label;
class Tzor_ScrollButton;
class Tfyx_GiveFlowerForm;

class Tfyx_Memo : public TVosk_Memo {
public:
    Tfyx_Memo(Tfyx_GiveFlowerForm& owner, Tzor_GrBasic* parent);
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

private:
    Tfyx_GiveFlowerForm& owner_;
};

// The phrase list: four rows of at most 52 bytes from the first visible line.
class Tfyx_ListBox : public Tzor_ListBox {
public:
    static constexpr int32_t RowHeight = 18, CharWidth = 12, Rows = 4, MaxBytes = 52, Width = 440;
    explicit Tfyx_ListBox(Tzor_GrBasic* parent);
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The phrase index (0-based) a press at (x, y) hits, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    void ScrollUp();
    void ScrollDown();
    int32_t ThumbTop() const;
    void ThumbMoved(int32_t thumbTop);

    int32_t firstVisible = 0;
    std::function<void(int32_t phrase)> OnChoose;
};

class Tfyx_ListBoxForm : public Tzor_PopForm {
public:
    Tfyx_ListBoxForm();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void PlaceThumb();

    Tfyx_ListBox* list = nullptr;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;
};

class Tfyx_GiveFlowerForm : public Tzor_Form {
public:
    enum SendKind : uint8_t { None = 0, ByClick = 1, ByName = 2 };

    Tfyx_GiveFlowerForm();
    ~Tfyx_GiveFlowerForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Label back to its hint, memo cleared, window queued to show with the memo focused.
    void Open();
    // Frees the pop-up and the window (from the close button: queued).
    void Close();
    void TogglePhrases();
    void ChoosePhrase(int32_t index);
    void SendByClick();
    void SendByName();
    // The pick's and the name dialog's ends.
    void Picked();
    void AnswerName(bool ok, const std::string& name);
    void ScrollMemo(int32_t by);
    void PlaceMemoThumb();
    void MemoThumbMoved();

    uint16_t flowerItem = 0;
    SendKind sendKind = None;
    std::string message;
    bool phraseListOpen = false;
    Tfyx_ListBoxForm* phrasePop = nullptr;
    Tfyx_Memo* memo = nullptr;
    Tzor_Label* label = nullptr;
    Tzor_Button* closeButton = nullptr;
    Tzor_Button* phraseButton = nullptr;
    Tzor_Button* clickButton = nullptr;
    Tzor_Button* nameButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;

private:
    void Deliver(int32_t receiverId, const std::string& receiverName);
    int32_t background_ = -1;
};

// The last gift: the receiver id (4 bytes) followed by the message, and the receiver's name.
struct LastFlowerGift {
    std::string idAndMessage;
    std::string receiverName;
};
LastFlowerGift& TheLastFlowerGift();

// Using a flower: the window made (and registered) when absent, the item set, opened.
void OpenFlowerWindow(uint16_t itemNumber);
// A battle or an abort hides the window and its phrase list; a window not shown is not queued again.
void HideFlowerWindow();
