#pragma once
// The pet skill window's opener on the pet status window and the life-skill choice service.
void WirePetsSkill();
void UnwirePetsSkill();
