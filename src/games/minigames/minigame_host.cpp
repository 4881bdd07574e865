/*
 * Runs one mini-game at a time from a table row picked by id: a start prepares the scene and
 * creates the object, ticks, frames and input are passed on as the row's route bits allow, and an
 * end restores the scene, reports and frees the object. A game may end itself inside a call made
 * from here, so its calls for ticks, drawing and input are counted and an object dropped meanwhile
 * is destroyed only after the outermost one returns. Scene, messages and windows are reached
 * mostly through the services object. The dice tables and the casino hall sit beside this and use
 * none of the game object's state.
 */
#include "games/minigames/minigame_host.h"

#include <utility>

#include "base/global.h"
#include "games/minigames/fyx_carvebee.h"
#include "games/minigames/fyx_magicball.h"
#include "games/minigames/quen_catchman.h"
#include "games/windows/dask_casino.h"
#include "world/scene_input.h"

// The end hands this value to the row's report and stores back whatever the report leaves in its
// context.
int32_t MiniGameResult = 0;

// Counts the host's calls into the game; when the outermost one returns, a game that ended itself
// inside it is freed.
struct MiniGameHost::InGame {
    // Example: a key press raises the depth to 1, the game ends itself and its object moves to
    // doomed_, then the destructor brings the depth to 0 and destroys it.
    explicit InGame(MiniGameHost& h) : host(h) { ++host.depth_; }
    ~InGame() {
        if (--host.depth_ == 0) host.FreeDeferred();
    }
    // A copy would lower the depth a second time for one raise, and objects would be freed too
    // early.
    InGame(const InGame&) = delete;
    InGame& operator=(const InGame&) = delete;
    MiniGameHost& host;
};

// An object waiting in doomed_ and the one still held in game_ are different objects, so both have
// to be freed.
MiniGameHost::~MiniGameHost() {
    FreeDeferred();
    FreeGame();
}

// Level 20 gives 9 and level 21 gives 18. An art not learnt, or a level outside 1 to 300, gives 18
// as well.
int32_t BirdCountForLevel(std::optional<int32_t> level) {
    if (!level) return 18;
    const int32_t l = *level;
    if (l >= 1 && l <= 20) return 9;
    if (l >= 21 && l <= 45) return 18;
    if (l >= 46 && l <= 70) return 27;
    if (l >= 71 && l <= 300) return 36;
    return 18;
}

// Level 0 gives 1, level 39 gives 40, level 40 starts again at 1, and 49 or more gives 10.
int32_t PaperArgumentForLevel(std::optional<int32_t> level) {
    if (!level) return 1;
    const int32_t k = *level >= 49 ? 9 : *level % 40;
    return k + 1;
}

// The row's own a and b are the starting values; a kind other than Fixed overwrites what it
// computes.
MiniGameArgs MiniGameHost::ArgsFor(const MiniGameRow& row) const {
    MiniGameArgs a{row.id, row.a, row.b};
    switch (row.args) {
    case MiniGameArgKind::Fixed: break;
    case MiniGameArgKind::HitLevel:
        // The first match wins, so 50659 outranks the other two items. Holding none of them singly
        // gives 3.
        a.a = s_.HoldsExactlyOne(50659) ? 9 : s_.HoldsExactlyOne(50658) ? 7 : s_.HoldsExactlyOne(50657) ? 5 : 3;
        break;
    case MiniGameArgKind::BirdCount: {
        const int32_t birds = BirdCountForLevel(s_.ArtLevel(2503));
        // 27 birds give a = 3 and b = 27.
        a.a = birds / 9;
        a.b = birds;
        break;
    }
    case MiniGameArgKind::PaperLevel: a.a = PaperArgumentForLevel(s_.ArtLevel(3202)); break;
    }
    return a;
}

MiniGamePointer MiniGameHost::Pointer() const {
    // Screen point (100, 50) becomes area point (26, 46). Points left of or above the area come
    // out negative.
    return {pointerX_, pointerY_, pointerX_ - AreaX, pointerY_ - AreaY};
}

void MiniGameHost::StartMiniGame(int32_t id) {
    const MiniGameRow* row = MiniGameRowOf(id);
    // A row that needs no game passes without a class; that is how the quiz starts.
    if (!row || (row->needsGame && !row->game)) {
        s_.Log("mini-game " + std::to_string(id) + " refused: no such game in this client");
        // A scene effect that asked for it would otherwise wait at the head of the queue for ever.
        if (const auto head = s_.HeadEffect(); head && (head->kind == 18 || head->kind == 26)) {
            s_.SetMessageMode(1, false);
            s_.EndEffect();
            s_.SendOptionValue(5, 1);
        }
        return;
    }
    // A start over a game that still runs replaces it (reused rows keep theirs).
    const bool reuse = row->reuse && game_ && class_ == row->game;
    // If the old game itself asked for this start, its object only moves to doomed_ here, which
    // leaves game_ free for the new one.
    if (game_ && !reuse) FreeRunningGame();
    // A start over a running game keeps the mode saved before it: saving mode 3 would never leave it.
    if (!running_) SavedSceneMode = s_.SceneMode();
    // Rows that keep the scene mode have it saved all the same, so the end can set the saved mode
    // for every row.
    if (!row->keepsSceneMode) s_.SetSceneMode(3);
    MiniGameId = id;
    running_ = true;
    s_.Publish(MiniGameId, SavedSceneMode, LastMiniGameEndTime);
    if (row->sendsStart) s_.SendWeddingCommand(15);
    s_.HideSideWindows();
    s_.SetMessageMode(1, true);
    s_.FocusChat();
    switch (row->startExtra) {
    case MiniGameStartExtra::None: break;
    case MiniGameStartExtra::QuizRequest: s_.SendQuizRequest(); break;
    case MiniGameStartExtra::BirdCursors:
        s_.LoadBirdCursors();
        s_.SetCursor(16);
        break;
    case MiniGameStartExtra::HideCursor: s_.SetCursor(-1); break;
    }
    // The quiz stops here with running_ true and game_ null. EndMiniGame therefore tests running_,
    // while ticks and input test game_.
    if (!row->game) return;
    const MiniGameArgs args = ArgsFor(*row);
    if (reuse) {
        // A reused class without a restart function simply carries on with its present state.
        if (row->game->restart) {
            InGame call(*this);
            row->game->restart(game_, args);
        }
        return;
    }
    class_ = row->game;
    game_ = class_->create(args);
}

void MiniGameHost::FreeGame() {
    if (game_ && class_) class_->destroy(game_);
    game_ = nullptr;
    class_ = nullptr;
}

// Frees at once when no game call is on the stack. Otherwise object and class move to doomed_ as a
// pair, and both members are nulled so that later events no longer reach the old object. running_
// is left alone.
void MiniGameHost::FreeRunningGame() {
    if (depth_ == 0) return FreeGame();
    // Inside the game's own call: it is freed once that call has returned.
    if (game_) doomed_.push_back({std::exchange(game_, nullptr), std::exchange(class_, nullptr)});
}

void MiniGameHost::FreeDeferred() {
    // The list is taken over first, so a destroy that leads back here finds it empty and nothing
    // is freed twice.
    auto doomed = std::move(doomed_);
    doomed_.clear();
    for (auto [object, cls] : doomed)
        if (object && cls) cls->destroy(object);
}

// The end of a toy or home-board game: no report, no award and no change to the effect queue. The
// option value is sent only when the toy flag is not set.
void MiniGameHost::PracticeEnd(const MiniGameRow* row) {
    const bool toy = s_.ToyFlag();
    s_.SetSceneMode(SavedSceneMode);
    s_.ShowSideWindows();
    s_.SetMessageMode(1, false);
    if (row && row->resetsCursor) s_.DefaultCursor();
    if (row && row->freesQuiz) s_.FreeQuizWindow();
    FreeRunningGame();
    // Practice ends count for the report gap too: a real game ending within 10 s after one is not
    // "allowed".
    LastMiniGameEndTime = s_.Tick();
    if (!toy) s_.SendOptionValue(5, 1);
    s_.ClearPracticeFlags();
    // Only the catch games brought their own weather; the map's weather stays after the others.
    if (row && row->freesWeather) s_.FreeWeatherManager();
}

void MiniGameHost::EndMiniGame() {
    if (!running_) return;
    // Cleared before anything else, so a second end call, even one made from a service below,
    // returns at once and nothing is reported twice.
    running_ = false;
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    if (s_.ToyFlag() || s_.HomeFlag()) {
        PracticeEnd(row);
        s_.Publish(MiniGameId, SavedSceneMode, LastMiniGameEndTime);
        return;
    }
    s_.SetSceneMode(SavedSceneMode);
    s_.ShowSideWindows();
    s_.SetMessageMode(1, false);
    // Must come before the report reads the result. A forced 0 counts; only negative values mean
    // none.
    if (row && row->forcedResult >= 0 && s_.GameMaster()) MiniGameResult = row->forcedResult;
    const uint32_t now = s_.Tick();
    // Unsigned subtraction survives the tick counter's wrap: a last end at 4294967000 and a now of
    // 9704 differ by exactly 10000, which is allowed.
    const bool allowed = now - LastMiniGameEndTime >= ReportGapMs;
    // Copied before EndEffect runs, because the report, the branch and the choice of end request
    // below all depend on this effect.
    const std::optional<MiniGameEffect> head = s_.HeadEffect();
    const bool report = row && row->report &&
                        (row->when == MiniGameReportWhen::Always || (row->when == MiniGameReportWhen::Allowed && allowed));
    // Reports read the head effect; with the queue empty nothing is reported, the rest of the end runs.
    const bool needsEffect = row && row->finish == MiniGameFinish::Normal;
    // Table and event games may report without a head effect; the kind is then 0 and a branch does
    // nothing.
    if (report && (head || !needsEffect)) {
        MiniGameEndContext c;
        c.id = MiniGameId;
        c.result = MiniGameResult;
        c.kind = head ? head->kind : 0;
        c.sect = s_.Sect();
        c.gameMaster = s_.GameMaster();
        // Read while the object still exists; FreeRunningGame below may destroy it.
        if (game_ && class_ && class_->facts) c.facts = class_->facts(game_);
        // A value of 300 sends nothing, where a plain cast would have sent 44.
        c.award = [this](uint8_t kind, int32_t value) {
            // The award carries one byte: a value outside it is not a result the server can take.
            if (value >= 0 && value <= 255) s_.SendSkillAward(kind, static_cast<uint8_t>(value));
        };
        const int32_t position = head ? head->position : 0;
        c.branch = [this, position, has = head.has_value()](int32_t value) {
            if (has) s_.BranchOnResult(value, position);
        };
        c.notice = [this](const std::string& text) { s_.Notice(text); };
        row->report(c);
        MiniGameResult = c.result;
    }
    if (row && row->resetsCursor) s_.DefaultCursor();
    if (row && row->freesQuiz) s_.FreeQuizWindow();
    FreeRunningGame();
    if (row && row->freesWeather) s_.FreeWeatherManager();
    const MiniGameFinish finish = row ? row->finish : MiniGameFinish::NoRequest;
    // Leaves before EndEffect and before the time stamp, so such an end does not start a new
    // report gap.
    if (finish == MiniGameFinish::SharkOnly) {
        s_.SendWeddingCommand(19);
        s_.Publish(MiniGameId, SavedSceneMode, LastMiniGameEndTime);
        return;
    }
    // An effect of kind 18 gets no end request, but it is still finished below.
    if (finish == MiniGameFinish::Normal && !(head && head->kind == 18)) s_.SendWeddingCommand(19);
    s_.EndEffect();
    LastMiniGameEndTime = now;
    s_.SendOptionValue(5, 1);
    s_.RestoreInterruptedPointer();
    // Published last so that the scene controller receives the new end time.
    s_.Publish(MiniGameId, SavedSceneMode, LastMiniGameEndTime);
}

void MiniGameHost::TickMiniGame() {
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    // Object, row, route bit and function must all be there. The game may be gone after the call,
    // so nothing touches it afterwards.
    if (!game_ || !row || !(row->route & RouteUpdate) || !class_->update) return;
    InGame call(*this);
    class_->update(game_, Pointer());
}

void MiniGameHost::DrawMiniGame() {
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    if (!game_ || !row || !(row->route & RouteDraw) || !class_->draw) return;
    InGame call(*this);
    class_->draw(game_);
}

void MiniGameHost::MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    const uint16_t route = row ? row->route : 0;
    // Any other button maps to 0, which matches no route bit, so it never reaches a game.
    const uint16_t wanted = button == 0 ? RouteLeftPress : button == 1 ? RouteRightPress : 0;
    if (game_ && (route & wanted) && class_->mouseDown) {
        const bool area = route & RouteArea;
        InGame call(*this);
        class_->mouseDown(game_, {button, shift, area ? x - AreaX : x, area ? y - AreaY : y});
    }
    if (button == 0 && (route & RouteBirdCursor)) s_.SetCursor(17);
    if (button != 0) return;
    // The chat line stays usable during a game; with Ctrl the press goes to the windows.
    const bool onChatLine = x >= 281 && x < 617 && y >= 581 && y < 595;
    constexpr uint8_t Ctrl = 4;
    if (onChatLine && !(shift & Ctrl) && s_.SceneMode() != 5 && s_.ControlPanelShown()) {
        s_.FocusChat();
        return;
    }
    // A left press the game has already received still goes on to the windows.
    s_.PressOnWindows(button, shift, x, y);
}

void MiniGameHost::MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    if (button != 0) return;  // right releases reach no game
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    const uint16_t route = row ? row->route : 0;
    if (game_ && (route & RouteLeftRelease) && class_->mouseUp) {
        const bool area = route & RouteArea;
        InGame call(*this);
        class_->mouseUp(game_, {button, shift, area ? x - AreaX : x, area ? y - AreaY : y});
    }
    if (route & RouteBirdCursor) s_.SetCursor(16);
}

void MiniGameHost::MouseMove(uint8_t shift, int32_t x, int32_t y) {
    // Stored even when no game takes moves, because the next update reads its pointer from here.
    SetPointer(x, y);
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    if (!game_ || !row || !(row->route & RouteMove) || !class_->mouseMove) return;
    InGame call(*this);
    // Moves stay in screen coordinates even for rows with RouteArea, and the button is a plain 0.
    class_->mouseMove(game_, {0, shift, x, y});
}

void MiniGameHost::KeyDown(uint16_t key, uint8_t shift) {
    if (!game_) return;
    InGame call(*this);
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    if (row && (row->route & RouteKeys) && class_->keyDown) class_->keyDown(game_, key, shift);
    // The needle game's extra-life key and the keys of the two falling games go to the game object; one
    // freed inside its own routing above is gone here.
    if (!game_) return;
    // The object is an untyped pointer; comparing the address of its class table is what makes
    // each cast below valid.
    if (class_ == &CarveBeeClass) CarveBeeKey(static_cast<Tfyx_CarveBee*>(game_)->Lives, key, shift);
    else if (class_ == &CatchManClass) static_cast<TQuen_CatchManHandle*>(game_)->KeyDown(key);
    else if (class_ == &MagicBallClass) static_cast<Tfyx_MagicBall*>(game_)->KeyDown(key, shift);
}

void MiniGameHost::KeyUp(uint16_t key, uint8_t shift) {
    const MiniGameRow* row = MiniGameRowOf(MiniGameId);
    if (!game_ || !row || !(row->route & RouteKeys) || !class_->keyUp) return;
    InGame call(*this);
    class_->keyUp(game_, key, shift);
}

namespace {

// Any mode other than 0 and 1 gives null, and the dice calls below then do nothing.
MiniGameHost::DiceTable* ActiveDice(std::array<MiniGameHost::DiceTable, 2>& tables, int32_t mode) {
    return mode == 0 || mode == 1 ? &tables[static_cast<size_t>(mode)] : nullptr;
}

}  // namespace

void MiniGameHost::DrawDiceGame() {
    // The function is tested as well because a closed table leaves it empty, and calling an empty
    // std::function throws.
    if (auto* d = ActiveDice(diceTables, DiceMode); d && d->draw) d->draw();
}
void MiniGameHost::DiceMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    if (auto* d = ActiveDice(diceTables, DiceMode); d && d->mouseDown) d->mouseDown(button, shift, x, y);
}
void MiniGameHost::DiceMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    if (auto* d = ActiveDice(diceTables, DiceMode); d && d->mouseUp) d->mouseUp(button, shift, x, y);
}
void MiniGameHost::DiceMouseMove(uint8_t shift, int32_t x, int32_t y) {
    if (auto* d = ActiveDice(diceTables, DiceMode); d && d->mouseMove) d->mouseMove(shift, x, y);
}

bool MiniGameHost::TeamDiceRunning() {
    // The draw function doubles as the sign that the team table is open, so it has to be filled on
    // open and emptied on close.
    return DiceMode == 1 && s_.SceneMode() == 4 && static_cast<bool>(diceTables[1].draw);
}

// The pointer's action is kept before the kind pop-up shows, so the hall's close or the end of a game
// started from it gives it back.
void MiniGameHost::OpenHall(uint8_t mode) {
    KeepHallPointer();
    TDask_CasinoMenu::Open(mode);
}

bool MiniGameHost::HallShown() { return find<TDask_Casino>() != nullptr; }
