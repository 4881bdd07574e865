#pragma once
// The pointer's pick by which the player chooses the other party of a pet trade: the command window
// arms it (Tzor_Cursor::BeginPickTarget(PickPetTradeTarget)); it runs on the next click.
//
// A character without a pet is asked for (message 151/21) and the pick ends; one with a pet gets the
// refusal notice and the pick ends; an NPC gets the hint and the pick stays armed, as it does for the
// own character and for characters the scene does not know.
void PickPetTradeTarget();
