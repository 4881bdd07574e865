#pragma once
// The item windows of the weapon upgrade, the learning-point conversion, the treasure map, the gun bullets
// and the bonus window: their openers and the stage's attribute-weapon tables that the other windows read.
void WireWeaponServices();
void UnwireWeaponServices();
// The learning-point conversion window of the shortcut bar's row.
void OpenLearningPointConversion();
