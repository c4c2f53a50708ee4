#pragma once

#include "engine/core/PointerTo.h"

#include <cstddef>
#include <cstdint>

class GCHero;

namespace Game {

class UINode;

// The tutorial step machine: which guided step (1..99) runs and how far it has come. The sub-step values
// are labels each step picks, not a dense count. One instance lives in the game manager. Main thread only.
class Tutorial {
public:
    static constexpr uint32_t kNoStep = 0xFFFFFFFFu;
    static constexpr uint32_t kLastStep = 99;

    // Guide forgotten without closing anything; no step runs.
    void Reset() {
        m_guide = Engine::PointerTo<UINode>();
        m_step = kNoStep;
        m_subStep = 0;
    }
    // Stores both without running anything.
    void SetStep(uint32_t step, uint32_t subStep) {
        m_step = step;
        m_subStep = subStep;
    }
    uint32_t GetStep() const { return m_step; }
    uint32_t GetSubStep() const { return m_subStep; }
    void SetSubStep(uint32_t subStep) { m_subStep = subStep; }
    void NextSubStep() { ++m_subStep; }
    bool IsStep(uint32_t step, uint32_t subStep) const { return m_step == step && m_subStep == subStep; }
    bool IsRunning() const { return m_step != kNoStep; }
    const Engine::PointerTo<UINode>& GetGuide() const { return m_guide; }

    // Closes the layout holding the last guide; the pointer stays, so closing again is harmless.
    void CloseGuide();
    // Hides the village arrows and closes the guide, then starts the step unless it is 0, above 99 or done
    // by the user's progress, and runs its handler. The step, or kNoStep when refused.
    uint32_t Start(uint32_t step, uint32_t subStep);
    // Runs the running step's handler when the arguments match: a step other than kNoStep must be the
    // running one, and then the running sub-step may not be above subStep (signed, so -1 matches only a
    // negative sub-step); kNoStep matches any step and sub-step. The handler's result; false without one.
    bool Process(uint32_t step, int32_t subStep);
    // Closes the guide, no step runs, the back guide closes and the views refresh.
    void End();
    // Reports step 1..99 (packet 2020) through the game connection; false for other steps or when the
    // connection did not take it.
    bool SendStepDone(uint32_t step, uint8_t done, uint8_t skipped);
    // Whether entering the stage is a tutorial battle; 1105 and 1201 start steps 5 and 18 when not done.
    bool OnGameEvent(int stageId);
    // What decides the due step, read from the user's records.
    struct Progress {
        const uint8_t* flags = nullptr; // 100 progress bytes; null reads as all done
        int level = 0;
        bool heroAtLevel30 = false;
        bool heroReadyToEvolve = false; // grade below 6, level 30, enchant 5
        int heroCount = 0;
        bool inventoryQualifies = false; // an unequipped item of kind 1, 2 or 3
        uint32_t towerRecord = 10000;
        uint32_t latestStage = 0;
    };
    static Progress ReadProgress();
    // The first rule that holds, or kNoStep (also while a step runs).
    static uint32_t FindDueStep(const Progress& progress, bool running);
    // The step that is due by the user's progress, or kNoStep.
    uint32_t FindNextStep() const;
    // Starts the due step; true when one started.
    bool StartNextStep();
    // When a step is due: back to the village and true.
    bool HasNextStep();
    // Finishes a skip (confirmed by the server or decided after an error): the skip layouts and the guide
    // close, what the step left on screen is undone, the step ends, the game resumes and, outside the
    // battle modes, the village loads. False when no step runs.
    bool FinishSkip();
    // Whether the hero is one of the user's two starter heroes: the oldest of each starter template.
    bool IsStarterHero(const GCHero* hero) const;

private:
    // The handler of the running step; false for a step without one.
    bool RunStepHandler();
    // Guide layout by UI id or path; closeFirst closes the previous guide first.
    void OpenGuide(uint32_t layoutId, bool closeFirst);
    void OpenGuide(const char* path, bool closeFirst);
    // The sub-steps of a guided battle turn, one row each; false when no row has the current sub-step.
    struct GuidedTurnSubStep;
    bool RunGuidedTurnSubStep(const GuidedTurnSubStep* rows, size_t count);

    bool Step1();
    bool Step3();
    bool Step4();
    bool Step5Or18();
    bool Step6();
    bool Step7();
    bool Step10();
    bool Step14Or15();
    bool Step17();
    bool StepSingleGuides();
    bool Step30();
    bool Step32();
    bool Step33Or34();
    bool Step35Or36();

    Engine::PointerTo<UINode> m_guide;
    uint32_t m_step = kNoStep;
    uint32_t m_subStep = 0;
};

// The tutorial battle play is current.
bool IsTutorialPlayActive();

} // namespace Game
