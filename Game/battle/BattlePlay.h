#pragma once

class GPMoveObject;

namespace Game {

// The current play's skill-attack message for the character showing the record.
void PlayOnCharacterSkillAttackBegin(GPMoveObject* record);

} // namespace Game
