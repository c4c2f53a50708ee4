#include "Game/battle/GCSkillManager.h"

int GCSkillManager::ProcessModuleHandler(GCLocalUser* /*user*/, GCGame* /*game*/, GPMoveObject* /*caster*/,
                                         GPMoveObject* /*target*/, const GPMDBSkillTemplate* /*skill*/,
                                         const GPMDBSkillAbnormalTemplateS* /*module*/,
                                         const GPMDBSkillHitData* /*hitData*/, GPPacket610* /*skillResult*/,
                                         GPPacket600* /*passiveResult*/,
                                         const GPMDBSkillEffectTemplate* /*effect*/,
                                         uint8_t /*checkImmunity*/) {
    return 0;
}
