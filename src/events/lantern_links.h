#pragma once
// Joins the rocket fireworks and the riddle lanterns to the particles and the timed quiz, and ends the
// lanterns, the money shower and the characters' fire slots with the game.
void WireFireworks();
void UnwireFireworks();
