#pragma once

class GPMoveObject;

// What the skill rules show on the current play: they reach the unit's character through the play's
// message slots, and do nothing without a current play.
namespace Game {

void PlayAddCharacterEffect(float speed, GPMoveObject* unit, int effectID, int flags);
void PlayRemoveCharacterEffect(GPMoveObject* unit, int effectID);
void PlayCharacterEndPose(GPMoveObject* unit);
void PlaySetCharacterAlpha(GPMoveObject* unit, float alpha);
void PlayRecreateCharacter(GPMoveObject* unit);
void PlayShowUnitNumber(GPMoveObject* unit, int amount, int kind);
// The current play's skill-attack message for the character showing the record.
void PlayOnCharacterSkillAttackBegin(GPMoveObject* record);

} // namespace Game
