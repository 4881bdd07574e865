#pragma once
// The projectiles as the stage meets them: the snowball pointer makes the ammunition manager before
// its throw goes out, and the scene's overlay pass draws the flying balls of the ships and of the
// ammunition manager.
namespace platform {
class Surface;
}
class Tzor_Cursor;

void AttachAmmunitionPointer(Tzor_Cursor& cursor);
// Once per frame in the scene's overlay pass, before the labels.
void DrawSeaAmmunition(platform::Surface& back);
