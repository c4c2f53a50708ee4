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
    // The step due next; kNoStep while none is due (the step schedule comes with the tutorial controller).
    uint32_t FindNextStep() const { return kNoStep; }
    bool IsStep(uint32_t step, uint32_t subStep) const { return m_step == step && m_subStep == subStep; }
    // Runs the running step's handler when the arguments match: a step other than kNoStep must be the
    // running one, and then the running sub-step may not be above subStep (signed, so -1 matches only a
    // negative sub-step); kNoStep matches any step and sub-step. The handler's result; false without one.
    bool Process(uint32_t step, int32_t subStep);
    // Whether the tutorial claims the game event (a stage entered): 1101 while step 1 runs, 1103 while step
    // 4 runs; 1105 and 1201 start steps 5 and 18 unless the user's progress marks them done.
    bool OnGameEvent(int eventID);
    // Closes the guide: no step runs any more.
    void End();
    // Reports step 1..99 done (packet 2020) through the game connection; false for other steps or when
    // the connection did not take it.
    bool SendStepDone(uint32_t step, uint8_t done, uint8_t skipped);

private:
    // The handler of the running step; false for a step without one.
    bool RunStepHandler();

    uint32_t m_step = kNoStep;
    uint32_t m_subStep = 0;
};

// The tutorial battle play is current.
bool IsTutorialPlayActive();

} // namespace Game
