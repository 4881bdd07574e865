#pragma once
// The headquarters layout editor, its saved designs and building windows, and the headquarters drawer's
// walls, siege damage and beasts, wired to the messages, the command panel, the scene and the battle.
class Tzor_MsgSender;

void WireHqEditor();
void UnwireHqEditor();
// The drawer's view of where it stands; made with the game session.
void WireHqEditorSession();
// The builder's editor switch (147/11 and 147/12).
void WireHqEditorSender(Tzor_MsgSender& sender);
// The frame of scene kind 7: the editor's input step and the editing scene's drawing.
void HqEditorSceneUpdate();
