#pragma once
// The ship windows around the ship control window: the ferry's panel in the control panel's place during
// a ferry journey, the crew information pop-up, the crew job window and the invitation window, and what
// the ship's crew model and the pointer ask of them.
void AttachShipWindows();
void DetachShipWindows();
