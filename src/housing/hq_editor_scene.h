#pragma once
// The headquarters layout editor in the scene, and the headquarters drawer's walls, siege damage and
// beasts: the drawer's engine slots, the builder's editor switch and the editing scene's frame.
#include <cstdint>
#include <utility>

#include "housing/house_layouts.h"

class Tzor_MsgSender;

// The drawer's view of where it stands, its beasts and hit pieces, and the effect strips; made with the
// game session.
void AttachHeadquartersEditor();
// The builder's editor switch (147/11 and 147/12).
void AttachHeadquartersSender(Tzor_MsgSender& sender);
// The frame of scene kind 7: the editor's input step and the editing scene's drawing.
void HqEditorSceneUpdate();
// Where the headquarters drawer stands: its map, the scene kind and the battle that runs.
KSceneRef HqEditorSceneRef();
// Whether the building toolbar is open.
bool HqToolbarOpen();
// Shutdown: the editor's remembered buttons start afresh.
void ResetHeadquartersEditor();
