#include "Game/data/units/GPUnitObject.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"

GPUnitObject::GPUnitObject() {
    SetType(2);
}

void GPUnitObject::Reset() {
    GPMoveObject::Reset();
    SetType(2);
    m_modelScale = 1.0f;
    m_spawnValue1 = 0;
}

void GPUnitObject::InitFromTemplate(int16_t level, const GPMDBHeroTemplateS* heroTemplate) {
    SetLevel(level);
    if (heroTemplate == nullptr) {
        return;
    }
    SetTemplateValues(heroTemplate->GetID(), heroTemplate->GetGrade(), heroTemplate->GetCritical(),
                      heroTemplate->GetBlock(), heroTemplate->GetSpareStat(),
                      heroTemplate->GetCounterattack(), heroTemplate->GetIntelligence(),
                      heroTemplate->GetAttackRange(), heroTemplate->GetSkillRange(),
                      static_cast<int16_t>(static_cast<uint16_t>(heroTemplate->GetAttackSpeed())),
                      heroTemplate->GetMoveSpeed(), heroTemplate->GetBodyWidth());
}

void GPUnitObject::SetTemplateValues(uint32_t templateID, uint8_t grade, int16_t critical, int16_t block,
                                     int16_t spareStat, int16_t counterattack, int16_t intelligence,
                                     float attackRange, float skillRange, int16_t attackSpeed,
                                     float moveSpeed, float secondSpeed) {
    SetTemplateID(templateID);
    SetGrade(grade);
    SetBaseCritical(critical);
    SetBaseBlock(block);
    SetBaseSpareStat(spareStat);
    SetBaseCounterattack(counterattack);
    SetBaseIntelligence(intelligence);
    SetAttackRange(attackRange);
    SetSkillRange(skillRange);
    SetBaseAttackSpeed(attackSpeed);
    SetMoveSpeed(moveSpeed);
    SetSecondSpeed(secondSpeed);
}
