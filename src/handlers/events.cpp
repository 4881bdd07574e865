#include "handlers/events.h"

#include "base/bytes.h"
#include "base/global.h"
#include "features/events/vosk_event.h"
#include "world/zor_scene.h"

void HandleEventAnswer(const std::string& body) {
    if (auto* pack = find<TVosk_EventPack>()) pack->HandleEventAnswer(body);
}

void HandleEventOutcome(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t outcome = in.U8();
    in.Require();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    if (outcome == 1) scene->AnswerQuestion(true);
    else if (outcome == 2 || outcome == 3) scene->AnswerQuestion(false);
}
