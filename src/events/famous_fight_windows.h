#pragma once
// The famous-sect battle's war-chest windows, which the battle's NPC services open through the opener
// table (the camp window the match messages open and close themselves).
void AttachFamousFightWindows();
void DetachFamousFightWindows();
