#include "Game/plays/tutorial/Tutorial.h"

namespace Game {

bool Tutorial::Step1() {
    return false;
}
bool Tutorial::Step3() {
    return false;
}
bool Tutorial::Step4() {
    return false;
}
bool Tutorial::Step5Or18() {
    return false;
}
bool Tutorial::Step6() {
    return false;
}
bool Tutorial::Step7() {
    return false;
}
bool Tutorial::Step10() {
    return false;
}
bool Tutorial::Step14Or15() {
    return false;
}
bool Tutorial::Step17() {
    return false;
}
bool Tutorial::StepSingleGuides() {
    return false;
}
bool Tutorial::Step30() {
    return false;
}
bool Tutorial::Step32() {
    return false;
}
bool Tutorial::Step33Or34() {
    return false;
}
bool Tutorial::Step35Or36() {
    return false;
}

} // namespace Game
