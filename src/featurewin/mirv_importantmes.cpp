/*
 * Queues notices for the scrolling line, giving each the blanks it needs in front and restarting
 * the scroll when the queue was empty.
 */
#include "featurewin/mirv_importantmes.h"

#include "base/frametick.h"
#include "base/global.h"

Tmirv_ImportantMes::~Tmirv_ImportantMes() { forget<Tmirv_ImportantMes>(this); }

void Tmirv_ImportantMes::AddNotice(const std::string& text, int32_t colour) {
    int64_t queued = 0;
    for (const Item& item : queue) queued += static_cast<int64_t>(item.text.size()) + item.gap;
    if (queue.empty()) {
        scrollPosition = 0;
        lastStepTick = FrameTick;
    }
    const int64_t left = queued - scrollPosition;
    // With 10 positions still to scroll the gap is 19; with 25 left, 4 is raised to 6.
    int32_t gap = left < LineChars ? static_cast<int32_t>(LineChars - left) : MinGap;
    if (gap < MinGap) gap = MinGap;
    queue.push_back({text, gap, colour});
}

void Tmirv_ImportantMes::SetStandingNotice(const std::string& text) {
    standingNotice = text;
    AddNotice(text, 0);
}
