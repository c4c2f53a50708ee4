/*
 * Orders the visited friend's 44-byte hero views in place, highest first, then has the hero list
 * on screen refill itself. The sort keys are read from the raw bytes anew for each comparison,
 * except the grade, which comes from the hero template table. The order of heroViews changes even
 * when no list is on screen, and selectedHeroView is an index into it, so an index taken before a
 * sort may name another hero afterwards.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/social/Friend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

namespace {

using FriendHeroViewBytes = std::array<uint8_t, 44>;

// The sort keys of one hero view: grade, level, enchant, template id and the byte after the enchant / 48.
struct FriendHeroViewKeys {
    // Stays false when the template id has no template; such a view has no grade to compare.
    bool known = false;
    int32_t grade = 0;
    int32_t level = 0;
    int32_t enchant = 0;
    uint32_t templateId = 0;
    int32_t lastKey = 0;
};

FriendHeroViewKeys FriendHeroViewKeysOf(const FriendHeroViewBytes& view) {
    FriendHeroViewKeys keys;
    std::memcpy(&keys.templateId, view.data(), sizeof keys.templateId);
    int16_t level = 0;
    std::memcpy(&level, view.data() + 4, sizeof level);
    keys.level = level;
    keys.enchant = static_cast<int8_t>(view[8]);
    // Whole division of a signed byte: 47 gives 0, 100 gives 2, and a stored 200 reads as -56 and
    // gives -1.
    keys.lastKey = static_cast<int8_t>(view[9]) / 48;
    if (const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(keys.templateId)) {
        keys.known = true;
        keys.grade = hero->GetGrade();
    }
    return keys;
}

// Whether the pair is out of order for a descending list: the first is smaller on the first differing key.
bool FriendHeroViewsOutOfOrder(const FriendHeroViewKeys& a, const FriendHeroViewKeys& b, int sortMode) {
    // A view without a template is never swapped, so it keeps its place and the views on either
    // side of it are sorted separately.
    if (!a.known || !b.known) {
        return false;
    }
    // Mode 7 puts level before grade: grade 5 level 10 ahead of grade 4 level 30 is then swapped
    // (10 < 30), while in other modes it stays (5 > 4). The 64-bit type holds signed keys and the
    // unsigned template id without wrapping.
    const int64_t first[5] = {sortMode == 7 ? a.level : a.grade, sortMode == 7 ? a.grade : a.level, a.enchant,
                              a.templateId, a.lastKey};
    const int64_t second[5] = {sortMode == 7 ? b.level : b.grade, sortMode == 7 ? b.grade : b.level,
                               b.enchant, b.templateId, b.lastKey};
    for (int i = 0; i < 5; ++i) {
        if (first[i] != second[i]) {
            return first[i] < second[i];
        }
    }
    return false;
}

} // namespace

void Friend::FillFriendHeroDeck(int deck) {
    heroDeckFilled = deck;
    // Neighbour swaps of whole records: one visited player's heroes are few.
    for (size_t pass = 1; pass < heroViews.size(); ++pass) {
        // Compares i + 1 with the size because size() - 1 would wrap on an empty list.
        for (size_t i = 0; i + 1 < heroViews.size(); ++i) {
            if (FriendHeroViewsOutOfOrder(FriendHeroViewKeysOf(heroViews[i]),
                                          FriendHeroViewKeysOf(heroViews[i + 1]), deck)) {
                std::swap(heroViews[i], heroViews[i + 1]);
            }
        }
    }
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    Engine::PointerTo<UINode> node =
        root != nullptr ? root->FindNode("friend_hero_deck_list", true) : Engine::PointerTo<UINode>();
    if (auto* list =
            node ? dynamic_cast<UIHeroCardVerticalScrollViewFriend*>(node->GetView().Get()) : nullptr) {
        list->FillFriendHeroes();
    }
}

} // namespace Game
