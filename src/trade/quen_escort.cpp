/*
 * Turns the payments of the two job services into text lines and passes them to each service's
 * list window.
 */
#include "trade/quen_escort.h"

#include "base/gbk.h"
#include "trade/windows/escort_agency.h"
#include "trade/windows/post_office.h"

std::string EscortJobLine(int32_t payment) {
    // 1000 gives "报酬 1000 元的工作", 1001 gives "报酬1001 元的工作".
    return "报酬"_gbk + (payment < 1001 ? " " : "") + std::to_string(payment) + " " + "元的工作"_gbk;
}

namespace {
std::vector<std::string> EscortLines(const std::vector<int32_t>& payments) {
    std::vector<std::string> lines;
    for (int32_t p : payments) lines.push_back(EscortJobLine(p));
    return lines;
}
}  // namespace

void TQuen_BodyGaurdHandle::ShowJobList() {
    // The lines are rebuilt whole, so showing the list again adds no duplicates.
    jobLines = EscortLines(payments);
    escortvisit::ShowJobList(jobLines);
}

void TQuen_PostOfficeHandle::ShowJobList() {
    jobLines = EscortLines(payments);
    postoffice::ShowJobList(jobLines);
}
