#pragma once
// The shared input dialogs: the plain modal dialog for a number or a text (with a hidden
// password editor a caller may swap in, shown masked), the suggestion dialog with its drop-down, the text
// dialog with a friend or organisation picker, and the digits-only editor that keeps its value.
//
//   the<Tzor_TextInputForm>().AskNumber("数量"_gbk, 99, [](bool ok, int32_t n) { ... });
//
// What the window manager needs of them: the plain input dialog and the suggestion input dialog answer
// Cancel when another window takes the modal state from them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

#include "ui/fyx_airlightlist.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menu.h"
#include "ui/zor_popform.h"
#include "ui/zor_scroll.h"

// Where the dialogs' suggestions and names come from that live above this layer; app/ wires them. An
// unset source gives no names.
struct TextInputSources {
    Hook<std::vector<std::string>()> friendNames{"TextInputSources.friendNames"};     // the per-character friend list, in order
    Hook<int32_t()> ownCharacterId{"TextInputSources.ownCharacterId"};                   // the friend file's name
};
TextInputSources& TheTextInputSources();

class Tzor_TextInputForm : public Tzor_Form {
public:
    using NumberCallback = std::function<void(bool ok, int32_t number)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;
    using TaggedNumberCallback = std::function<void(bool ok, int32_t number, int32_t tag)>;
    using TaggedTextCallback = std::function<void(bool ok, const std::string& text, int32_t tag)>;

    Tzor_TextInputForm();
    ~Tzor_TextInputForm() override;

    void Draw() override;
    // Hiding wipes both editors (the password editor may hold a password).
    void SetVisible(bool on) override;

    // A number, right aligned, digits only; maximum 0: no upper clamp.
    void AskNumber(const std::string& aPrompt, int32_t maximum, NumberCallback callback);
    void AskText(const std::string& aPrompt, TextCallback callback);
    void AskTextTagged(int32_t aTag, const std::string& aPrompt, TaggedTextCallback callback);
    // Clamped to minimum..maximum (0: no clamp on that side).
    void AskNumberTagged(int32_t aTag, const std::string& aPrompt, int32_t minimum, int32_t maximum,
                         TaggedNumberCallback callback);
    // Right after AskText: the masked password editor takes the answer instead of the editor.
    void UsePasswordEditor();
    // AskText with the password editor: the answer is typed masked; the editor is shown again once
    // answered. The callback's text is wiped after the callback returns.
    void AskPassword(const std::string& aPrompt, TextCallback callback);

    // Ends the modal state; reads the visible editor (the editor first); text: the plain then the tagged
    // text callback; number: the value or -1, the plain then the tagged number callback.
    void OK();
    // Ends the modal state and answers (false, -1) for a number or (false, "") for a text through the
    // plain callback of the mode; the tagged callbacks are not called.
    void Cancel();
    // Hidden and answered with Cancel.
    void GiveWayToModal(Tzor_MenuHandler& manager) override;

    bool numberMode = false;  // the editor takes digits only
    int32_t tag = 0;
    std::string prompt;
    int32_t promptWidth = 20;
    uint16_t promptColor = 0x0841, promptBackColor = 0;
    NumberCallback numberCallback;
    TextCallback textCallback;
    TaggedNumberCallback taggedNumberCallback;
    TaggedTextCallback taggedTextCallback;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
    Tzor_Editor* editor = nullptr;
    Tzor_PasswdEditor* passwordEditor = nullptr;

private:
    // Steps 2 to 5 of every ask: clear both editors, focus the editor, modal, password editor hidden.
    void Open();
    void SetPrompt(const std::string& text);
};

class TDask_TextInputPop;

// Made per use and freed when it closes; the window manager's modal hand-over answers it with Cancel.
class TDask_TextInputForm : public Tzor_Form {
public:
    using NumberCallback = std::function<void(bool ok, int32_t number)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;

    static constexpr int32_t CategoryCount = 6;
    struct Category {
        const char* label;
        int32_t x, y;
    };
    static const Category Categories[CategoryCount];
    // The place names of a category of source 5 (GBK).
    static std::vector<std::string> PlaceNames(int32_t category);

    // Source 0..6: none, organisations, friends, nearby players, prlfile\LookUpItem.txt, place names,
    // authorised names. Makes the drop-down (registered when a window manager exists) and the suggestions.
    explicit TDask_TextInputForm(uint8_t source = 0);
    ~TDask_TextInputForm() override;
    // Its one maker: a new window of that source in the global (freeing an earlier one), registered when
    // a window manager exists. Its openers ask it only while none is open.
    static TDask_TextInputForm& Open(uint8_t source);

    void Draw() override;
    // Source 5: a press on a category label picks it and opens the drop-down.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void AskText(const std::string& aPrompt, TextCallback callback);
    // Suggestion index (0-based) into the editor.
    void Select(int32_t index);
    void OKClick();
    // Once only: closes, then answers (false, "") (or (false, -1) in number mode).
    void CancelClick();
    void DropDownClick();
    // Answers Cancel, which closes it.
    void GiveWayToModal(Tzor_MenuHandler& manager) override;
    // Once only: ends the modal state, leaves the window manager with its drop-down, clears the global and
    // is freed at the next queue pass (it is usually called from one of its own handlers).
    void Close();
    // Refills the suggestions from the source (source 5: the current category).
    void FillSuggestions();

    bool numberMode = false;
    NumberCallback numberCallback;
    TextCallback textCallback;
    uint8_t source = 0;
    uint8_t category = 0;
    std::vector<std::string> suggestions;
    std::string prompt;
    int32_t frame = -1;  // "yes003"
    Tzor_Button* dropButton = nullptr;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
    Tzor_Editor* editor = nullptr;
    TDask_TextInputPop* dropDown = nullptr;

private:
    bool closed_ = false;
};

// The suggestion dialog's drop-down: up to 8 rows, arrows and a thumb.
class TDask_TextInputPop : public Tzor_PopForm {
public:
    static constexpr int32_t Rows = 8;
    static constexpr int32_t ThumbTop = 20, ThumbBottom = 168;

    explicit TDask_TextInputPop(TDask_TextInputForm& owner);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    ScrollControls Scrolls() const override { return {upButton, downButton, thumb}; }

    void SetItemCount(int32_t count);
    void ScrollUp();
    void ScrollDown();
    void PlaceThumb();
    void ThumbMoved();
    UiRect RowRect(int32_t i) const;

    int32_t count = 0;
    int32_t rowsShown = 0;
    int32_t offset = 0;
    int32_t track = -1;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;

private:
    TDask_TextInputForm& owner_;
};

// The text input dialog with a friend and organisation picker; one instance made at start-up.
class Tfyx_TextInputForm : public Tzor_Form {
public:
    using NumberCallback = std::function<void(bool ok, int32_t number)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;

    Tfyx_TextInputForm();
    ~Tfyx_TextInputForm() override;

    void Draw() override;
    // Picker mode: 0 friends, 1 none, 2 organisations.
    void AskText(const std::string& aPrompt, uint8_t mode, TextCallback callback);
    void OKClick();
    void CancelClick();
    void PickerClick();
    // A name chosen in the picker: with the simplified display the editor shows it converted and the
    // dialog keeps it as listed.
    void Pick(const std::string& name);
    // The friend file of the own character (".frd" records or ".txt" lines) into the picker.
    void FillFromFriendFile();

    bool numberMode = false;
    NumberCallback numberCallback;
    TextCallback textCallback;
    std::string prompt;
    uint8_t pickerOpen = 0;
    uint8_t pickerMode = 1;
    std::string pickedName;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
    Tzor_Editor* editor = nullptr;
    Tzor_Button* pickerButton = nullptr;
    // The friend (or organisation) picker: the list pop-up on "add007", 16 rows, each online friend
    // marked in its second column; made on first use and kept.
    Tfyx_AirLightList* picker = nullptr;
};

// The organisation commands of the command menu that ask through these dialogs: dissolving asks for the
// password (typed masked) and sends it; merging asks for the other organisation's name with the
// organisation picker and refuses the own organisation's name with a notice.
void AskDissolveOrganisation();
void AskMergeOrganisation(uint16_t ownOrganisationId);

// A digits-only editor that keeps its value (0 for an empty text).
class TDask_Editor : public Tzor_Editor {
public:
    using Tzor_Editor::Tzor_Editor;
    void InsertChar(uint8_t c) override;
    void KeyDown(uint16_t& key, uint8_t shift) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t value = 0;
    // The sea-supply window's field check, wired by it: the current field id (0: none), and
    // the check of a field.
    static Hook<int32_t*()> seaSupplyCurrentField;
    static Hook<void(int32_t field)> seaSupplyCheckField;

private:
    void Recompute();
};
