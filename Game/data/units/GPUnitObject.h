#pragma once

#include <cstdint>

#include "Game/data/units/GPMoveObject.h"

class GPMDBHeroTemplateS;

// A battle unit that is not one of the player's heroes (a monster, a summoned unit, another user's unit):
// object type 2 with a model scale and three spawn values.
class GPUnitObject : public GPMoveObject {
public:
    GPUnitObject();

    // The unit reset, object type 2, model scale 1.0, spawn value 1 to 0.
    void Reset();

    float GetModelScale() const { return m_modelScale; }
    void SetModelScale(float scale) { m_modelScale = scale; }
    uint32_t GetSpawnValue1() const { return m_spawnValue1; }
    void SetSpawnValue1(uint32_t value) { m_spawnValue1 = value; }
    uint32_t GetSpawnValue2() const { return m_spawnValue2; }
    void SetSpawnValue2(uint32_t value) { m_spawnValue2 = value; }
    uint32_t GetSpawnValue3() const { return m_spawnValue3; }
    void SetSpawnValue3(uint32_t value) { m_spawnValue3 = value; }
    // Game-clock time (ms) from which the unit may act.
    uint32_t GetReadyTime() const { return m_readyTime; }
    void SetReadyTime(uint32_t time) { m_readyTime = time; }

    // Sets the level and, with a template, the template's values.
    void InitFromTemplate(int16_t level, const GPMDBHeroTemplateS* heroTemplate);
    void SetTemplateValues(uint32_t templateID, uint8_t grade, int16_t critical, int16_t block,
                           int16_t spareStat, int16_t counterattack, int16_t intelligence, float attackRange,
                           float skillRange, int16_t attackSpeed, float moveSpeed, float secondSpeed);

private:
    float m_modelScale = 1.0f;
    uint32_t m_spawnValue1 = 0;
    // The spawn handler writes values 2 and 3 before anything reads them.
    uint32_t m_spawnValue2 = 0;
    uint32_t m_spawnValue3 = 0;
    uint32_t m_readyTime = 0;
};
