/*
 * Gathers template, model, costume and pose for a hero portrait and hands them over in one call,
 * then resets the character so that it is set up from the new ids.
 */
#include "Game/plays/ResultHeroPortrait.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/ui/UINode.h"

namespace Game {

UIHeroCardPortrait* ShowRepresentativeHero(UINode* node, ResultHeroModel model, int pose) {
    auto* portrait = node != nullptr ? dynamic_cast<UIHeroCardPortrait*>(node->GetView().Get()) : nullptr;
    GCHero* hero = GetRepresentativeHero();
    if (portrait == nullptr || hero == nullptr) {
        return nullptr;
    }
    int modelId = static_cast<int>(hero->GetModelID());
    // Only the model id depends on the choice; the costume comes from the hero record either way.
    // A template that is not found gives model 0.
    if (model == ResultHeroModel::Template) {
        const GPMDBHeroTemplateS* heroTemplate =
            GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID());
        modelId = heroTemplate != nullptr ? heroTemplate->GetModelID() : 0;
    }
    portrait->SetHeroModel(static_cast<int>(hero->GetTemplateID()), modelId,
                           static_cast<int>(hero->GetCostumeID()), pose);
    portrait->ResetCharacter();
    return portrait;
}

} // namespace Game
