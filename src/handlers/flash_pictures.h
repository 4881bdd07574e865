#pragma once
// Small extended events of type 50: the martial-arts conference window (86), a martial art or
// experience gained (117, 118) and the flash pictures characters wear (130). Each takes the whole body,
// sub-code first.
#include <string>

void HandleConferenceWindow(const std::string& body);
void HandleArtGained(const std::string& body);
void HandleArtExperience(const std::string& body);
void HandleFlashPictures(const std::string& body);
// "yyyy/m/d , hh:mm:ss" of a date counted in days since 30 December 1899.
std::string ConferenceDateText(double days);
