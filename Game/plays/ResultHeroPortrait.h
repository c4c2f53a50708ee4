#pragma once

namespace Game {

class UIHeroCardPortrait;
class UINode;

// Which model a result screen's hero portrait takes: the one the hero record carries, or the one of the
// hero's template.
enum class ResultHeroModel { Record, Template };

// Shows the local user's representative hero on a result screen's portrait node in the given pose and
// reloads the character. Null when the node holds no hero card portrait or the user has no representative
// hero; the portrait is then left as the layout has it.
UIHeroCardPortrait* ShowRepresentativeHero(UINode* node, ResultHeroModel model, int pose);

} // namespace Game
