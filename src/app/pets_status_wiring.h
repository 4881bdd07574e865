#pragma once
// The pet status and growth point windows: their opener on the command panel and what they need of the
// figure composer and the forbidden-word list.
void WirePetStatus();
void UnwirePetStatus();
