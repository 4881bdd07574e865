#pragma once
// The costume change list and the self-castration notice. The list is opened on a costume kind by the use
// of a costume item (from the bag, the shortcut bar or a child's item menu); the player picks a look, sees
// it animated and confirms: the choice goes out as an item request and the item leaves the bag or the
// child's inventory. The notice warns before handing over to the password window (action 4).
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;

class Tmirv_CutBBInfoForm : public Tzor_Form {
public:
    static constexpr uint8_t ChildMenu = 10;  // the opening value of a child's item menu
    static constexpr int32_t Kinds = 7;

    Tmirv_CutBBInfoForm();
    ~Tmirv_CutBBInfoForm() override;

    // The openers: made when none is open, registered, then Open.
    static Tmirv_CutBBInfoForm& OpenInstance(int32_t kind, uint8_t value);
    // The kind a bag or shortcut use of a costume item opens on: 58012..58016 their own kinds, 48018 the
    // other sex's leads (200 for a male character, 100 otherwise); 0 for any other item.
    static int32_t OpeningKind(uint16_t item, int64_t sex);
    void Open(int32_t kind, uint8_t value);
    void Confirm();
    void Close();

    // Entries of a kind (0 for a kind outside 1..7), an entry's text and its hit rectangle on the screen.
    static int32_t EntryCount(int32_t kind);
    static std::string EntryText(int32_t kind, int32_t entry);
    UiRect EntryRect(int32_t entry) const;
    // The preview look of an entry: above 9999 an NPC figure, else a player look code.
    static int32_t PreviewLook(int32_t kind, int32_t entry);
    // The costume item a kind stands for.
    static uint16_t ItemOfKind(int32_t kind);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    uint32_t lastFrame = 0;
    int32_t frameCounter = 0;
    uint8_t value = 0;
    uint8_t kind = 1;
    uint8_t selected = 0;
    int32_t background = -1;

private:
    void DrawPreview();
};

class Tmirv_CastrateInfo : public Tzor_Form {
public:
    Tmirv_CastrateInfo();
    ~Tmirv_CastrateInfo() override;

    // The command's opener after its checks: made when none is open, registered and shown modal.
    static Tmirv_CastrateInfo& OpenInstance();
    void ShowModal();
    void Proceed();
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    int32_t background = -1;
};
