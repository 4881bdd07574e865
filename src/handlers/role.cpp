/*
 * Passes each list's whole body to the own role, which reads the entries itself; nothing is parsed
 * here.
 */
#include "handlers/role.h"

#include "base/scene_need.h"
#include "player/zor_role.h"

void HandleAttributeList(const std::string& body) { NeedForMessage<Tzor_Role>().ReadAttributeList(body); }

void HandleStatusList(const std::string& body) { NeedForMessage<Tzor_Role>().ReadStatusList(body); }

void HandleSkillList(const std::string& body) { NeedForMessage<Tzor_Role>().ReadSkillList(body); }
