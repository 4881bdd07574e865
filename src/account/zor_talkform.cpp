/*
 * Runs the conversation window: pages of dialogue with the speaker's portrait and name, and
 * numbered answers to click. A caller fills in speaker, text and answers and then uses one of the
 * Show methods; the first Draw settles on the starting page. Update paints the window on each
 * pass, and the arrows call NextPage. The conversation ends in Finish or in a clicked answer, and
 * both release the modal state, end the running scene effect and clear the event pack's flags.
 * currentPage, hasAnswers and scriptMode together decide whose turn it is.
 */
#include "account/zor_talkform.h"

#include <algorithm>
#include <cmath>

#include "base/bytes.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "platform/surface.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t TkWhite = 0xFFFF, TkRed = 0xF800;
constexpr int32_t TkAnswerWrap = 40;  // bytes per answer line

Tzor_MenuHandler* TkManager() { return find<Tzor_MenuHandler>(); }

// The range is checked before the narrowing, which would turn 65537 into NPC 1. Callers test the
// found flag of the result.
Tzor_NpcData::Face TkFindNpc(int32_t number) {
    const auto* data = find<Tzor_NpcData>();
    if (!data || number < 0 || number > 65535) return {};
    return data->FaceOf(static_cast<uint16_t>(number));
}

// Number 12 gives the picture "s12"; 0 gives -1, which Draw takes as a sign to use the figure
// instead.
int32_t TkPortraitPic(int32_t portraitNumber) {
    return portraitNumber == 0 ? -1 : Painter().FindPic("s" + std::to_string(portraitNumber));
}

// The effect that opened the window is over: the scene controller moves to the next one.
void TkEndSceneEffect() {
    // A conversation that no scene effect opened must not push the scene forward, hence the test
    // of effectRunning.
    if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->effectRunning) scene->EndEffect();
}

// The event pack no longer waits on a dialogue, nor on the fight it might close with.
void TkClearEventFlag() {
    if (auto* pack = find<TVosk_EventPack>()) pack->dialogueOpen = pack->CloseFight = false;
}

// The NPC's figure standing in the portrait box: frame 0, facing 5, kind 2; false without a sprite composer.
bool TkDrawFigure(int32_t figure, int32_t x, int32_t y, const UiRect& clip) {
    auto* composer = find<Tmainrole>();
    if (!composer) return false;
    composer->DrawFigureToSurface(x, y, 0, PicRect{clip.left, clip.top, clip.right, clip.bottom},
                                  platform::BackSurface().View(), 0, 5, 2, figure);
    return true;
}

}  // namespace

// For sex 2 the face bytes start at 128, so 128 becomes frame 1. The special face codes come in
// pairs 127 apart and share frames of group 4: 11 and 138 give 1, 12 and 139 give 3, 13 and 140
// give 5, up to 18 and 145 with 10. Every other code falls back to group 0 and the face byte.
PortraitFrame OwnPortraitFrame(uint8_t sex, uint8_t faceByte, int32_t faceCode) {
    const int32_t frame = sex == 2 ? faceByte - 127 : faceByte;
    if (faceCode == 11 || faceCode == 138) return {4, 1};
    if (faceCode == 12 || faceCode == 139) return {4, 3};
    if (faceCode >= 13 && faceCode <= 18) return {4, faceCode - 8};
    if (faceCode >= 140 && faceCode <= 145) return {4, faceCode - 135};
    return {0, frame};
}

// The top bit of the face byte carries the sex: 130 gives sex 2, 3 gives sex 1. The result is
// empty as long as the role, the player list or the own entry in it is lacking.
std::optional<std::pair<int32_t, int32_t>> OwnSexAndPortrait() {
    const auto* role = find<Tzor_Role>();
    auto* players = find<Tzor_PlayerManager>();
    if (!role || !players) return std::nullopt;
    const Tzor_Player* own = players->GetPlayer(players->IndexOfId(role->id));
    if (!own) return std::nullopt;
    return std::pair<int32_t, int32_t>{(own->face & 0x80) != 0 ? 2 : 1, own->face};
}

int32_t OwnPortraitPicture() {
    const auto own = OwnSexAndPortrait();
    const auto* db = find<Tzor_CachePicDB>();
    if (!own || !db) return -1;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->OwnCharacter() : nullptr;
    // Without an own character on the scene the face code is 0, which selects the ordinary frame.
    const PortraitFrame f = OwnPortraitFrame(static_cast<uint8_t>(own->first), static_cast<uint8_t>(own->second),
                                             man ? man->GetFace() : 0);
    return db->GetFramePic(own->first - 1, f.group, f.frame);
}

Tzor_TalkForm::Tzor_TalkForm() {
    SetBounds(100, 100, 591, 339);
    background = Painter().FindPic("tlk002");
    picture = background;
    for (int32_t i = 0; i < MaxAnswers; ++i) {
        // These are screen coordinates, so SetBounds has to come first. With the window at 100 the
        // second rectangle spans 345 to 362. SetAnswer replaces them; until then the first marks
        // where the player's own pages are written.
        answerRects[static_cast<size_t>(i)] = {left + 205, top + 228 + 17 * i, left + 400, top + 245 + 17 * i};
        answerColors[static_cast<size_t>(i)] = TkWhite;
    }
    auto arrow = [this](int32_t x, int32_t y) {
        auto* b = new Tzor_Button(this);
        b->SetBounds(x, y, 36, 20);
        b->picture = Painter().FindPic("arr202");
        b->OnClick = [this] { NextPage(); };
        return b;
    };
    // Both arrows turn the page; SetArrows shows one of them at most, the one beside the text
    // being read.
    upperArrow = arrow(490, 190);
    lowerArrow = arrow(490, 300);
}

Tzor_TalkForm::~Tzor_TalkForm() { forget<Tzor_TalkForm>(this); }

// Empties only the pages in use. Portrait, figure, closeCallback and scriptMode keep their values,
// so a caller starting a different conversation has to set them.
void Tzor_TalkForm::Clear() {
    for (auto& a : answers) a.clear();
    speakerName.clear();
    for (int32_t i = 0; i < std::min(pageCount, MaxPages); ++i) pages[static_cast<size_t>(i)].clear();
    pageCount = 0;
    answerCount = 0;
    hasAnswers = false;
}

// Centres the name on left + 102, counting 3.4 pixels of half width per byte: 6 bytes give 20.4,
// cut to 20, so the name starts at left + 82.
void Tzor_TalkForm::SetSpeaker(const std::string& name) {
    speakerName = name;
    nameY = top + 211;
    nameX = left + 102 - static_cast<int32_t>(std::trunc(3.4 * static_cast<double>(name.size())));
}

// With both at -1 Draw leaves the portrait box empty on the NPC's pages.
void Tzor_TalkForm::SetNoNpc() { portrait = figure = -1; }

void Tzor_TalkForm::SetNpc(int32_t portraitNumber, int32_t figureNumber) {
    portrait = TkPortraitPic(portraitNumber);
    figure = figureNumber;
}


// An unknown NPC clears both values, so that the previous speaker's face does not stay.
void Tzor_TalkForm::SetPortraitByNpcNumber(int32_t npcNumber) {
    const Tzor_NpcData::Face npc = TkFindNpc(npcNumber);
    if (!npc.found) {
        portrait = figure = -1;
        return;
    }
    portrait = TkPortraitPic(npc.portrait);
    figure = npc.figure;
}

// Fills page 0, the page Update shows while answers are set. pageCount is left alone; ShowModal
// sets it.
void Tzor_TalkForm::SetText(const std::string& text) { pages[0] = text.substr(0, PageBytes); }

// Call in index order from 0: each rectangle starts 2 below the one before, and answerCount
// becomes index + 1, so setting a lower index again drops the later answers. A first answer of 50
// bytes takes two rows, from top + 230 to top + 260, and the second begins at top + 262.
void Tzor_TalkForm::SetAnswer(int32_t index, const std::string& text) {
    if (index < 0 || index >= MaxAnswers) return;
    const auto i = static_cast<size_t>(index);
    answers[i] = text;
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t rows = length / TkAnswerWrap + (length % TkAnswerWrap ? 1 : 0);
    const int32_t top0 = index == 0 ? top + 230 : answerRects[i - 1].bottom + 2;
    answerRects[i] = {left + 205, top0, left + 520, top0 + 15 * rows};
    answerCount = index + 1;
    hasAnswers = true;
}

void Tzor_TalkForm::SetAnswers(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size() && i < MaxAnswers; ++i) SetAnswer(static_cast<int32_t>(i), texts[i]);
}

void Tzor_TalkForm::Show() {
    Tzor_MenuHandler* manager = TkManager();
    if (!manager) {
        SetVisible(true);
        return;
    }
    manager->QueueShow(this);
    manager->SetModal(true, this);
}

void Tzor_TalkForm::ShowPages(const std::vector<std::string>& texts) {
    pageCount = std::min<int32_t>(static_cast<int32_t>(texts.size()), MaxPages);
    currentPage = 0;
    for (int32_t i = 0; i < pageCount; ++i)
        pages[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)].substr(0, PageBytes);
    firstDraw = true;
    Show();
}

// A page needs both a text and a speaker: three texts with two speakers make two pages. The
// speakers of later pages are consulted only while scriptMode is on, which this method does not
// switch on.
void Tzor_TalkForm::ShowScript(const std::vector<int32_t>& speakers, const std::vector<std::string>& texts) {
    if (speakers.empty()) return;
    SetPortraitByNpcNumber(speakers[0]);
    firstDraw = true;
    pageCount = std::min<int32_t>(static_cast<int32_t>(std::min(texts.size(), speakers.size())), MaxPages);
    pageSpeakers = speakers;
    const Tzor_NpcData::Face npc = TkFindNpc(speakers[0]);
    if (npc.found) SetSpeaker(npc.name);
    currentPage = 0;
    for (int32_t i = 0; i < pageCount; ++i)
        pages[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)].substr(0, PageBytes);
    Show();
}

// For a question with answers, set beforehand through SetText and SetAnswer. A pageCount of 1
// makes the current page the last one, so the answers appear at once.
void Tzor_TalkForm::ShowModal(AnswerCallback callback) {
    pageCount = 1;
    currentPage = 0;
    firstDraw = true;
    closeCallback = std::move(callback);
    if (Tzor_MenuHandler* manager = TkManager()) {
        manager->SetModal(true, this);
        manager->SetFocus(this);
    } else {
        SetVisible(true);
    }
}

namespace {
// A page without a speaker entry counts as speaker 0, the player.
int32_t TkSpeakerOf(const std::vector<int32_t>& speakers, int32_t page) {
    return page >= 0 && page < static_cast<int32_t>(speakers.size()) ? speakers[static_cast<size_t>(page)] : 0;
}
}  // namespace

// Outside a script the turns alternate: pages 0, 2 and 4 are the player's, 1 and 3 the NPC's. Once
// answers are set, the text is always the NPC's.
bool Tzor_TalkForm::PlayersTurn() const {
    if (hasAnswers) return false;
    if (scriptMode) return TkSpeakerOf(pageSpeakers, currentPage) == 0;
    return currentPage % 2 == 0;
}

void Tzor_TalkForm::SetArrows() {
    const bool lastPage = currentPage >= pageCount - 1;
    bool upper = false, lower = false;
    // Here the only way on is a click on an answer. The next branch repeats the turn test instead
    // of calling PlayersTurn, which is false whenever answers are set.
    if (lastPage && hasAnswers) {
        // both hidden
    } else if (scriptMode ? TkSpeakerOf(pageSpeakers, currentPage) == 0 : currentPage % 2 == 0) {
        lower = true;
    } else {
        upper = true;
    }
    upperArrow->SetVisible(upper);
    lowerArrow->SetVisible(lower);
}

// An empty page 0 lets the NPC speak first: "" and "Hello" start on page 1. The search stops at
// the last page even if that is empty, so currentPage stays in range.
void Tzor_TalkForm::FindFirstPage() {
    currentPage = 0;
    while (currentPage < pageCount - 1 && pages[static_cast<size_t>(currentPage)].empty()) ++currentPage;
    SetArrows();
}

// closeCallback is not called here; only a chosen answer reports back.
void Tzor_TalkForm::Finish() {
    if (Tzor_MenuHandler* manager = TkManager()) {
        manager->QueueHide(this);
        manager->SetModal(false, nullptr);
    } else {
        SetVisible(false);
    }
    TkEndSceneEffect();
    TkClearEventFlag();
    scriptMode = false;
}

// Empty pages are passed over: from "A" in "A", "", "B" it goes to page 2, which is the player's
// turn again. If only empty pages remain, the conversation ends.
void Tzor_TalkForm::NextPage() {
    if (currentPage >= pageCount - 1) return Finish();
    ++currentPage;
    while (currentPage < pageCount && pages[static_cast<size_t>(currentPage)].empty()) ++currentPage;
    if (currentPage >= pageCount) return Finish();
    if (scriptMode) {
        const int32_t speaker = TkSpeakerOf(pageSpeakers, currentPage);
        // On the player's pages the NPC's portrait and name are kept unchanged, as Draw and Update
        // show the player's own there.
        if (speaker != 0) {
            SetPortraitByNpcNumber(speaker);
            const Tzor_NpcData::Face npc = TkFindNpc(speaker);
            if (npc.found) SetSpeaker(npc.name);
        }
    }
    SetArrows();
}

void Tzor_TalkForm::Draw() {
    if (firstDraw) {
        firstDraw = false;
        FindFirstPage();
    }
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    const UiRect box{left + 50, top + 58, left + 170, top + 178};
    const int32_t own = OwnPortraitPicture();
    if (PlayersTurn() || portrait == -2) {
        // In a script with an NPC speaking, this is reached only with portrait -2. The figure is
        // tried first, and the own portrait stands in when there is no composer to draw it.
        if (!(scriptMode && !PlayersTurn() && TkDrawFigure(figure, left + 110, top + 158, box)))
            p.DrawPic(own, box.left, box.top, true);
    } else if (portrait == -1) {
        if (figure >= 0) TkDrawFigure(figure, left + 110, top + 158, box);
    } else {
        p.DrawPic(portrait, box.left, box.top, false);
    }
}

void Tzor_TalkForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const bool answersShown = hasAnswers && currentPage >= pageCount - 1;
    if (answersShown)
        for (int32_t i = 0; i < answerCount; ++i)
            answerColors[static_cast<size_t>(i)] =
                answerRects[static_cast<size_t>(i)].Holds(manager.pointerX, manager.pointerY) ? TkRed : TkWhite;
    // Must precede the PlayersTurn call below: the first Draw may move currentPage to the first
    // filled page. It also lays the background under the texts.
    Draw();
    UiPainter& p = Painter();
    const bool players = PlayersTurn();
    const auto* role = find<Tzor_Role>();
    const std::string ownName = role ? role->GetName() : std::string();
    if (players || portrait == -2) {
        const int32_t x = left + 102 - static_cast<int32_t>(std::trunc(3.4 * static_cast<double>(ownName.size())));
        p.DrawText(0, x, top + 211, 0, TkWhite, 0, 200, 20, ownName, true);
    } else {
        p.DrawText(0, nameX, nameY, 0, TkWhite, 0, 200, 20, speakerName, true);
    }
    // With answers set, page 0 is shown whatever currentPage is.
    if (hasAnswers) {
        p.DrawText(0, left + 205, top + 48, 0, TkWhite, 0, 335, 20, pages[0], true);
    } else if (currentPage >= 0 && currentPage < pageCount) {
        const std::string& text = pages[static_cast<size_t>(currentPage)];
        // The player's words appear in the lower part, where the first answer would stand, and the
        // NPC's in the upper part.
        if (players) p.DrawText(0, answerRects[0].left, answerRects[0].top, 0, TkWhite, 0, 335, 20, text, true);
        else p.DrawText(0, left + 205, top + 48, 0, TkWhite, 0, 335, 20, text, true);
    }
    if (answersShown) {
        for (int32_t i = 0; i < answerCount; ++i) {
            const UiRect& r = answerRects[static_cast<size_t>(i)];
            const uint16_t c = answerColors[static_cast<size_t>(i)];
            p.DrawText(0, r.left, r.top, 0, c, 0, 335, 17, std::to_string(i + 1) + ".", true);
            p.DrawText(0, r.left + 18, r.top, 0, c, 0, 335, 17, answers[static_cast<size_t>(i)], true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// Without answers a click does nothing here, as the arrows turn the pages. A click beside all
// answers leaves the window open.
void Tzor_TalkForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!hasAnswers) return;
    chosenAnswer = -1;
    for (int32_t i = 0; i < answerCount; ++i)
        if (answerRects[static_cast<size_t>(i)].Holds(x, y)) chosenAnswer = i;
    if (chosenAnswer < 0) return;
    Tzor_MenuHandler* manager = TkManager();
    // Released before the callback, so that a window the callback makes modal keeps that state.
    if (manager) manager->SetModal(false, nullptr);
    // Called through a copy, since the callback may set up another conversation here and replace
    // closeCallback while it runs.
    AnswerCallback callback = closeCallback;
    // The index counts from 0 although the list is numbered from 1: clicking "2." passes 1.
    if (callback) callback(chosenAnswer);
    if (manager) manager->QueueHide(this);
    else SetVisible(false);
    TkClearEventFlag();
    TkEndSceneEffect();
    scriptMode = false;
}
