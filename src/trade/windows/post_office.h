#pragma once
// The post office's delivery jobs: the list of offered rewards, one job taken with a click, and the
// carried job item handed in at a post-office NPC. The object is features/trade/quen_escort.h's
// TQuen_PostOfficeHandle; its window uses the escort agency's list control with single choice.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TQuen_BodyGaurdListBox;

class TQuen_PostOfficeWorkForm : public Tzor_Form {
public:
    TQuen_PostOfficeWorkForm();
    ~TQuen_PostOfficeWorkForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // The reward at the anchor is accepted (none for a negative anchor or a reward of 0).
    void JobClicked(int32_t anchor);
    TQuen_BodyGaurdListBox* list = nullptr;

private:
    int32_t background_ = -1;
};

namespace postoffice {
// The object of a visit, made when absent.
void Create();
// The first post-office job item on bag page 3, remembered in the object.
bool FindJobItem();
// Message 77 kind 1: the job window with one line per reward, unless a job item is carried.
void ShowJobList(const std::vector<std::string>& lines);
// NPC service 12: the carried job item goes to the server, or the notice and the object goes.
void DeliverJobItem();
// The window and the object go.
void Close();
}  // namespace postoffice
