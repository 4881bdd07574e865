#pragma once
// The server's weather switch and the sky lanterns players release (type 184, sub-codes 164 and 1).
// Each routine takes the whole body, sub-code at offset 0. The announced weather of 188/64 is handled
// with the other 188 sub-codes (training_owl_messages).
#include <string>

// 164: the automatic snow is switched on; the scene's weather manager learns whether this map snows.
void HandleWeatherSwitch(const std::string& body);
// 1: lantern item u16, map u16, sender id i32, x i32, y i32, 8-byte wish, then the sender's name.
void HandleSkyLantern(const std::string& body);
