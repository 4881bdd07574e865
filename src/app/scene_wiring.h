#pragma once
// The scene handlers' hooks into the stage controller, the options and the request builders.
class Tzor_StageCtrl;
namespace platform {
class Surface;
}

// Called once at start-up, after the stage controller is made: fills SceneHooks() and makes the own
// role record the handlers fill.
void WireSceneHandlers(Tzor_StageCtrl& stage);
// The scene controller and its managers of the game stage (the stage controller's makeScene and
// freeScene); the stage gives the own character's id.
void MakeSceneWithManagers(Tzor_StageCtrl* stage);
void FreeSceneWithManagers();
// The scene controller's frame (the stage controller's sceneTick).
void TickScene();
// The scene's two draw passes (the stage controller's drawScene).
void DrawSceneOnStage(platform::Surface& back);
