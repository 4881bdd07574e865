#pragma once
// Joins the rocket fireworks, the money shower and the riddle lanterns to the messages and scene
// changes that start and end them.
void WireFireworks();
void UnwireFireworks();
