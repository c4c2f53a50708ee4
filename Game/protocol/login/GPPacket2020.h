#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Tutorial step done (retained for a resend).
class GPPacket2020 : public GPFriendsPacket<2020> {
public:
    int Set(uint32_t tutorialStep, uint8_t stepValue1, uint8_t stepValue2) {
        WriteU32("TutorialStep", tutorialStep);
        WriteU8("StepValue1", stepValue1);
        WriteU8("StepValue2", stepValue2);
        return 1;
    }
    void SetTutorialStep(uint32_t tutorialStep) { WriteU32("TutorialStep", tutorialStep); }
    void SetStepValue1(uint8_t stepValue1) { WriteU8("StepValue1", stepValue1); }
    void SetStepValue2(uint8_t stepValue2) { WriteU8("StepValue2", stepValue2); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint32_t GetTutorialStep() const { return ReadU32("TutorialStep"); }
    uint32_t GetStepValue1() const { return ReadU8("StepValue1"); }
    uint32_t GetStepValue2() const { return ReadU8("StepValue2"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
