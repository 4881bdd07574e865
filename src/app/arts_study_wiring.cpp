// The learning window's ties: the teaching effect of a scene's master opens it, and it reads the own
// character's spot, the main window's server kind, the sect directory and the command panel.
#include "account/zor_textinput.h"
#include "app/main_form.h"
#include "artwin/dask_studywugon.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_effects.h"

void WireArtsStudy();
void UnwireArtsStudy();

void WireArtsStudy() {
    EffectHooks& e = TheEffectHooks();
    e.studyWindowOpen = [] { return find<TDask_StudyWugon>() != nullptr; };
    e.ownMasterNumber = [] {
        const auto* role = find<Tzor_Role>();
        // Attribute 66 holds the own master's number; 0 is also the answer while there is no role.
        return role ? static_cast<int32_t>(role->Attr(66)) : 0;
    };
    e.openStudy = [](const TeachingOffer& offer) {
        TDask_StudyWugon* window = TDask_StudyWugon::Create();
        if (!window) return;
        std::vector<StudyOffer> offers;
        // The three lists run in parallel, so the shortest sets the count: 3 names, 3 skills and 2
        // limits give 2 offers, and no index runs past an end.
        const size_t n = std::min({offer.names.size(), offer.skills.size(), offer.limits.size()});
        for (size_t i = 0; i < n; ++i) offers.push_back({offer.names[i], offer.skills[i], offer.limits[i]});
        window->Open(std::move(offers), offer.ownMasterName, 0, offer.masterNumber);
    };

    StudyWindowHooks& s = TheStudyWindowHooks();
    s.defaultServerKind = [] {
        const auto* form = find<TForm1>();
        // Only the first element of serverKind decides; without a main form the answer is false.
        return form && form->serverKind[0] != 0;
    };
    s.askNumber = [](const std::string& prompt, std::function<void(bool, int32_t)> done) {
        // A maximum of 0 means no upper clamp, so the caller has to limit the number itself.
        // Without the input form, done is never called.
        if (auto* input = find<Tzor_TextInputForm>()) input->AskNumber(prompt, 0, std::move(done));
    };
}

void UnwireArtsStudy() {
    EffectHooks& e = TheEffectHooks();
    e.studyWindowOpen = nullptr;
    e.ownMasterNumber = nullptr;
    e.openStudy = nullptr;
    StudyWindowHooks& s = TheStudyWindowHooks();
    s.defaultServerKind = nullptr;
    s.askNumber = nullptr;
    // Runs after the hooks are emptied, so openStudy and askNumber are already unset while the
    // window closes.
    TDask_StudyWugon::CloseNow();
}
