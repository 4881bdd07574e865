#pragma once
// The item windows of the weapon upgrade, the learning-point conversion, the treasure map, the gun bullets
// and the bonus window: their openers and the stage's attribute-weapon tables that the other windows read.
void WireWeaponServices();
void UnwireWeaponServices();
// The item rows' part (the bonus lists and the learning points); WireItemRows calls it after resetting
// the rows.
void WireWeaponItemRows();
