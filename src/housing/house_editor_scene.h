#pragma once
// The house layout editor's editing scene (kind 9): its frame, drawing, presses and arrow keys.
#include <cstdint>

class Tzor_MenuHandler;

// The game session's editor on the house drawer: the engine's placing slots and the opening step.
void AttachHouseEditor();

// The editing scene's frame: the press acts on the cell under the pointer.
void HouseEditorSceneUpdate();
void HouseEditorSceneDraw();
// A press or release on the scene (no window under the pointer) in scene kind 9; true when taken.
bool HouseEditorMouseDown(int32_t sceneKind, uint8_t button, const Tzor_MenuHandler& windows);
void HouseEditorMouseUp(int32_t sceneKind, uint8_t button);
// An arrow key (37..40) in scene kind 9 scrolls the editing view.
void HouseEditorArrowKey(uint16_t key);
