/*
 * Carries out the answer to the violet-oil question: it reads the manual's martial art from its
 * item record, has the study check approve it, finds the manual in the bag again and sends the use
 * request. The question must be stored before the answer arrives, since the item comes from there
 * alone.
 */
#include "itemwin/manual_study.h"

#include "base/bytes.h"
#include "base/global.h"
#include "features/tablegames/bolk_unit.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {
constexpr size_t ArtOffset = 174;  // the manual's martial art in its item record
constexpr uint8_t StudyUse = 7;
}  // namespace

ManualStudyHooks& TheManualStudyHooks() {
    static ManualStudyHooks hooks;
    return hooks;
}

ManualStudyQuestion& TheManualStudyQuestion() {
    static ManualStudyQuestion question;
    return question;
}

StudiedManual& TheStudiedManual() {
    static StudiedManual studied;
    return studied;
}

void StudyWithVioletOilAnswered(bool yes) {
    ManualStudyQuestion* question = &TheManualStudyQuestion();
    const auto* table = find<Tzor_ItemTable>();
    const std::string& record = table ? table->GetItemRecord(question->item) : std::string();
    // The art takes bytes 174 and 175, so a record under 176 bytes, or no item table, ends here.
    if (record.size() < ArtOffset + 2) return;
    const uint16_t art = bytes::GetU16(record, ArtOffset);
    // Must be set before canStudyManual runs, which reads it; a failed check takes it back.
    if (yes) question->violetOil = true;
    const ManualStudyHooks& h = TheManualStudyHooks();
    if (!h.canStudyManual || !h.canStudyManual(art)) {
        if (yes) question->violetOil = false;
        return;
    }
    // The manual may have left the bag while the question was open: then there is nothing to study.
    const int32_t slot = FindBagSlotOfItem(question->item);
    if (slot < 0) return;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->SendUseItem(StudyUse, slot, yes ? VioletOilItem : 0);
    TheStudiedManual() = {question->item, question->value, question->uses};
}
