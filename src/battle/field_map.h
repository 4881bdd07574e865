#pragma once
// The battlefield map: at the set-up of a battle the battlefield is taken from one of the ten battle
// layers of a scene. The battle number names the scene and the layer; the layer gives the field's size,
// origin and view limits and the four attribute bytes of every cell, which some battle modes change
// (camp areas swapped, exits added or drawn at random, cells blocked). The conference battles and the
// open field's event battles also open with a short dialogue picked from the sects of the two sides.
//
// Also the sect table of the battle screen: each sect code's name, sect master NPC and greeting texts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "battle/kesh_fight.h"

class TKesh;
class TKesh_Fight;
struct InteriorArea;

// ---- the sect table ----
// The sect's name (GBK); empty for a code outside the table.
std::string SectName(int32_t code);
int32_t SectMasterNpc(int32_t code);
// same 0: the greeting text between different sects; same 1: within one sect; anything else 0.
int32_t SectGreeting(int32_t code, int32_t same);

// The same three for a participant: an NPC (id 100,000,000 or more) by the sect byte of its NPC data
// record, the own character by its own sect, anyone else by the scene's character list (empty or 0 when
// the character is not on the scene). A name the table lacks falls back to the character's sect name.
std::string FighterSectName(int32_t id, int32_t npcIndex);
int32_t FighterSectMasterNpc(int32_t id, int32_t npcIndex);
int32_t FighterSectGreeting(int32_t id, int32_t npcIndex, int32_t same);

// ---- the battlefield ----
// The scene a battle number names and the layer it reads, by battle mode. `layer` is null when the
// battle keeps the layer it had; `scene` is empty when no scene is loaded (the loaded one is read).
struct FieldMapScene {
    std::string scene;
    std::optional<int32_t> layer;
};
FieldMapScene FieldMapSceneFor(uint8_t mode, int32_t battleNumber);

// Writes the battle's opening dialogue into the talk list (modes 6 and 9; other modes leave it).
void BattleSetUpDialogue(TKesh_Fight& fight);

// Builds the battlefield of battle `battleNumber` into the battle state. A layer outside 0..9, a missing
// layer or a field too tall for the cell grid leaves the battlefield unbuilt and sets the screen's layer
// to 255, which ends the battle on its next frame instead of reading past the scene's layers. A scene the
// data does not hold is logged (the scene loaded before is read); a layer that holds no battlefield gets a
// plain field instead (PlainBattleLayer), so that the battle the server runs can still be seen and played.
void BattleLoadFieldMap(TKesh& screen, TKesh_Fight& fight, int32_t battleNumber);
// Steps 3 on of the load: the battlefield from the scene's battle layer, under the battle's mode rules.
void BattleFieldFromLayer(TKesh& screen, TKesh_Fight& fight, int32_t battleNumber, const InteriorArea& layer);

// The field of a battle whose scene the data lacks: as large as the usual battlefield (41 x 41 cells, 800 x
// 640 pixels), every cell usable ground of move cost 1, no camp areas or exits.
InteriorArea PlainBattleLayer();

// Whether the battle mode's lines (camp areas, exits) run through the cell.
// Layer cell [column][row]: the scene stores a battle layer with the column as the outer index. A cell
// beyond the layer's grid or its stored cells reads as `outside`.
TKesh_Fight::DeployCell BattleLayerCell(const InteriorArea& layer, int32_t row, int32_t column,
                                        TKesh_Fight::DeployCell outside);
bool FieldMapOpenLineCell(const TKesh_Fight& fight, int32_t row, int32_t column);

// The field's highest cell index for its height: one cell per 16 pixels.
inline int32_t CellCountFromHeight(int32_t fieldHeight) { return fieldHeight / 16; }
