#pragma once
// Life-skill training, the tool in use, the hired owl, the headquarters NPC's talk, trainer companions,
// player marks, the weather, the three-picture effect and the important notice (type 188, sub-codes 54
// to 66; 96 is the second player mark). Each routine takes the whole body, sub-code at offset 0.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

class Tzor_Man;

// The weather the last 188/64 left: kind and strength.
struct WeatherState {
    uint8_t kind = 0, strength = 0;
};
WeatherState& TheWeatherState();

// The marks these messages set: the owl's flag and the characters the owl marked or that show the
// three-picture effect (the name marks A and B are on the player records, the own player's copies on
// the role).
struct TrainingOwlState {
    bool owlFlag = false;
    std::set<int32_t> owlMarked, tripleEffect;
};
TrainingOwlState& TheTrainingOwlState();

void HandleLifeSkillTraining(const std::string& body);  // 54
void HandleToolInUse(const std::string& body);          // 55
void HandleOwlFound(const std::string& body);           // 56
void HandleOwlMarksCleared(const std::string& body);    // 58
void HandleOwlMarksSet(const std::string& body);        // 59
void HandleOwlGone(const std::string& body);            // 60
void HandleHeadquartersNpcTalk(const std::string& body);  // 61
void HandleTrainerStates(const std::string& body);      // 62
void HandlePlayerMarksA(const std::string& body);       // 63
void HandleWeather(const std::string& body);            // 64
void HandleTripleEffect(const std::string& body);       // 65
void HandleImportantNotice(const std::string& body);    // 66
void HandlePlayerMarksB(const std::string& body);       // 96
