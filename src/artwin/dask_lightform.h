#pragma once
// The designer's window along the bottom of the screen: the sound choice, listening, the preview, OK
// and Cancel, and the page buttons of the picture view. OK sends the finished design (150/4 a normal
// art, 150/9 a joint move, 150/12 a light change) after the player confirms it.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TDask_WugonPop;

class TDask_LightForm : public Tzor_Form {
public:
    TDask_LightForm();
    ~TDask_LightForm() override;

    // Draws SoundCount different sounds of 1..120 and lists them sorted as text.
    void FillSounds(int32_t soundCount);
    void ChooseSound(int32_t row);
    void OpenSoundList();
    void ListenClick();
    void PreviewClick();
    void OkClick();
    // The answer of the OK question: the design (OK) or the cancel request (Cancel) goes out, then the
    // designer closes.
    void AnswerOk(bool ok);
    void CancelClick();
    // The scene kind returns, the sound list and the window go, and the designer with them.
    static void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t, int32_t, int32_t) override {}
    void MouseUp(uint8_t, int32_t, int32_t) override {}

    // The display name of self-art sound 1..120 (GBK); empty for another number.
    static std::string SoundDisplayName(int32_t sound);

    uint8_t SavedSceneKind = 0;
    int32_t FramePicture = -1, HighlightPicture = -1;
    TDask_WugonPop* SoundList = nullptr;
    std::string SoundText;
    // Sound numbers as decimal text, sorted as text.
    std::vector<std::string> OfferedSounds;
    std::string SoundName;
    uint8_t SoundNumber = 0;
};
