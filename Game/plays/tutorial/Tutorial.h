#pragma once

#include <cstdint>

namespace Game {

// The tutorial controller: which step (and sub-step) runs.
class Tutorial {
public:
    static constexpr uint32_t kNoStep = 0xFFFFFFFFu;

    // kNoStep: no step runs.
    void SetStep(uint32_t step, uint32_t subStep) {
        m_step = step;
        m_subStep = subStep;
    }
    uint32_t GetStep() const { return m_step; }
    uint32_t GetSubStep() const { return m_subStep; }
    bool IsRunning() const { return m_step != kNoStep; }

private:
    uint32_t m_step = kNoStep;
    uint32_t m_subStep = 0;
};

} // namespace Game
