#pragma once
// Pictures of the world map's placed components, named as the base catalogue names them: a 96 × 144
// tree, a 144 × 144 house and a 48 × 96 stele in four frames whose lantern flickers (run-length entries).
#include <string>

namespace fixtures {

std::string ComponentTreePicture();
std::string ComponentHousePicture();
std::string ComponentStelePicture();
// "pic\Vosk_Com2.mrg" with the three under "tree01", "house02" and "stele".
std::string ComponentArchive();

}  // namespace fixtures
