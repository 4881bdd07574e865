#pragma once
// Visiting the children left in care: one child at a time with its particulars and each parent's
// intimacy and last visit, the child itself walking and playing in the garden picture. The same server
// list also serves taking a grown-up child back: then the list goes to the shared list window instead.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;

struct ChildVisitRecord {
    static constexpr size_t Bytes = 63;
    uint16_t id = 0;
    uint8_t guardian = 0;  // 1 the mother, else the father
    uint8_t gender = 0;    // 1 boy, 2 girl
    uint8_t stage = 0;     // 1..5, 5 grown up
    uint8_t takenBack = 0;
    int32_t birth = 0;
    std::string name, father, mother;
    uint8_t fatherIntimacy = 0, motherIntimacy = 0;
};

struct ChildVisitTime {
    static constexpr size_t Bytes = 18;
    uint16_t id = 0;
    double father = 0, mother = 0;  // date and time of the last visit; below 1.0 never
};

// A count byte and that many records; nullopt when the text is too short for its count. Name lengths
// above 16 are cut to their fields.
std::optional<std::vector<ChildVisitRecord>> ParseChildVisitList(std::string_view text);
// A count byte and the records the text holds, at most that count.
std::vector<ChildVisitTime> ParseChildVisitTimes(std::string_view text);
// "没有探视过" below 1.0, else "yyyy/m/d,hh:mm"; a value no calendar holds gives an empty text.
std::string ChildVisitDateText(double value);
// trunc(intimacy / 16 * 100) + " %".
std::string ChildIntimacyText(uint8_t intimacy);
// The take-back list of the shared list window: per grown-up child "@#@", its taken-back flag,
// "@#@", its id and "@#@" and its name.
std::string ChildTakeBackLines(const std::vector<ChildVisitRecord>& children);

class TDask_ViewChild : public Tzor_Form {
public:
    static constexpr uint16_t BabyFigure = 10590;
    TDask_ViewChild();
    ~TDask_ViewChild() override;
    // Message 191/67: the window made and registered when none is open, then filled in the list
    // window's mode (1 visit, 2 take back).
    static void ShowInstance(int32_t mode, std::string_view text);

    void ShowChildren(int32_t mode, std::string_view text);
    void SelectChild(uint8_t stage, uint8_t gender);
    void SetVisitTimes(std::string_view text);
    std::string VisitTimeText(bool father, uint16_t childId) const;
    void PrevClick();
    void NextClick();
    void Close();

    // One step of the animation at the frame's millisecond tick.
    void Animate(uint32_t now);
    void StartSpeaking(uint32_t now);
    void NewExcursionPoints();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    struct Point {
        int32_t x = 0, y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };

    uint16_t shownIndex = 0;
    Tzor_Button* closeButton = nullptr;
    std::vector<ChildVisitTime> visitTimes;
    std::vector<ChildVisitRecord> children;
    int32_t backPicture = -1, lotePicture = -1, framePicture = -1;
    Tzor_Button* prevButton = nullptr;
    Tzor_Button* nextButton = nullptr;

    // ---- animation ----
    uint8_t frame = 0, actFrame = 0;
    uint8_t state = 1;  // 1 acting in place, 2 speaking, 3 walking, 4 away, 5 tired
    Point position, start, target;
    uint16_t figure = 0;
    uint32_t frameClock = 0, actClock = 0, moveClock = 0, speakClock = 0, awayClock = 0, bubbleClock = 0;
    int32_t idleCounter = 0, idleLimit = 0;
    bool idleDone = false;
    std::array<Point, 10> waypoints{};  // 1..6 the garden's points, 7..9 the excursion points
    int32_t lastWaypoint = 0;
    uint8_t action = 1;  // 1 walk, 2 other pose
    int32_t waypointVisits = 0, randomWalks = 0;
    bool excursion = false;
    int32_t excursionStep = 0;
    uint16_t speed = 100;
    bool hidden = false, bubble = false;

    std::string bubbleText, genderText, birthText, guardianText;
    std::string fatherIntimacyText, motherIntimacyText, fatherVisitText, motherVisitText;

private:
    // A new target (false when the child went away instead of walking on).
    bool NextTarget(uint32_t now);
    void Arrive(uint32_t now);
    void Walk(uint32_t now);
    int32_t RandomWaypoint();
    std::string CallText() const;
};
