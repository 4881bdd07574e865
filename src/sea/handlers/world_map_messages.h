#pragma once
// Type 149, the world map's marks: the places the server points out when the map is opened.
#include <string>

// n records of 6 bytes (u16 map number, u16 x, u16 y), n = the body's length div 6, at most 10 kept;
// the region map, when it exists, takes them over too.
void HandleWorldMapMarks(const std::string& body);
