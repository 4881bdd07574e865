#pragma once
// Two small picture windows: the prize picture (a short prize-box animation after a key item is used,
// acknowledged to the server when it closes by itself) and the help window (13 topics, each one or more
// full-screen pictures).
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TRald_ShowBmp : public Tzor_Form {
public:
    static constexpr uint32_t OpenAfterMs = 1000;
    static constexpr uint32_t CloseAfterMs = 2400;

    TRald_ShowBmp();
    ~TRald_ShowBmp() override;

    // Kind 0..3; the window goes modal.
    void Open(int32_t aKind);
    // The acknowledgement of the kind ([49][127], [49][153], [49][131], [49][177]), the modal state ends,
    // the window is queued for freeing.
    void CloseAndReport();
    static std::string Acknowledgement(int32_t kind);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t kind = 0;
    uint32_t startTime = 0;
    int32_t boxClosed = -1, boxOpen = -1, bigBox = -1;
    bool reported = false;
};

class Tzor_NewInfoForm : public Tzor_Form {
public:
    static constexpr int32_t TopicCount = 13;
    static constexpr int32_t SectHelpTopic = 12;  // "组织说明", the thirteenth
    Tzor_NewInfoForm();
    ~Tzor_NewInfoForm() override;

    // The picture name of the page now due (topic index k, the page counter of topic 2, the display).
    static std::string PageName(int32_t topic, int32_t page, bool simplified);
    UiRect EntryRect(int32_t index) const;  // screen rectangle of topic `index`

    // OK: the selected topic's first picture, or for the organisation topic the sect help pages.
    void ShowTopic();
    void LoadPage();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // While a page shows, a right press turns it as a left press does.
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t selected = 0;
    bool showing = false;
    int32_t pageCounter = 0;  // topic 2's pages
    int32_t fullPicture = -1;

private:
    // The next page of topic 2, or back to the list after its last page and for every other topic.
    void TurnPage();
};
