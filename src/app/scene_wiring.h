#pragma once
// The scene handlers' hooks into the stage controller, the options and the request builders.
class Tzor_StageCtrl;
namespace platform {
class Surface;
}

// Called once at start-up, after the stage controller is made: fills SceneHooks(). The own role the
// handlers fill is the game session's (app/game_session.h).
void WireSceneHandlers(Tzor_StageCtrl& stage);
// The scene controller's frame (the stage controller's sceneTick).
void TickScene();
// The scene's two draw passes (the stage controller's drawScene).
void DrawSceneOnStage(platform::Surface& back);
// True when DrawSceneOnStage will write every pixel of `back` (the lit composite of a screen-sized
// scene): the stage then need not clear it first.
bool SceneCoversBack(platform::Surface& back);
// The game session's directories (sects, organisations) are made anew with each session: their own
// slots are set once the session has made them.
void WireSessionDirectories();
