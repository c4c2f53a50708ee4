#pragma once

#include <cstdint>

namespace Game {

// The tutorial controller: which step (and sub-step) runs.
class Tutorial {
public:
    static constexpr uint32_t kNoStep = 0xFFFFFFFFu;

    // No step runs.
    void Reset() {
        m_step = kNoStep;
        m_subStep = 0;
    }
    // kNoStep: no step runs.
    void SetStep(uint32_t step, uint32_t subStep) {
        m_step = step;
        m_subStep = subStep;
    }
    uint32_t GetStep() const { return m_step; }
    uint32_t GetSubStep() const { return m_subStep; }
    bool IsRunning() const { return m_step != kNoStep; }
    bool IsStep(uint32_t step, uint32_t subStep) const { return m_step == step && m_subStep == subStep; }
    // Whether the tutorial claims the game event: 1101 while step 1 runs, 1103 while step 4 runs.
    bool OnGameEvent(int eventID) const {
        return (eventID == 1101 && m_step == 1) || (eventID == 1103 && m_step == 4);
    }

private:
    uint32_t m_step = kNoStep;
    uint32_t m_subStep = 0;
};

// The tutorial battle play is current.
bool IsTutorialPlayActive();

} // namespace Game
