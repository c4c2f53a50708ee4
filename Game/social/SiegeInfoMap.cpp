// The siege map: the main level's layout and, per castle, its winner's name plate and mark and the own
// castle's effect, in the siege world map play's scene.
#include "Game/social/SiegeInfo.h"

#include <cstring>
#include <string>

#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/SiegeWorldMapPlay.h"
#include "Game/protocol/siege/SiegeCastleRecord.h"
#include "Game/screens/UIIcon.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

// The map answer's castle records are copied into the game manager whole.
static_assert(sizeof(SiegeCastleRecord) == SiegeCastleRecord::kSize, "a castle record is its 43 bytes");

using SiegeMapNode = Engine::PointerTo<UINode>;

// Added to the measured name width so that the plate is wider than its text.
constexpr float kSiegeMapPlateMargin = 0.7f;

// The search is recursive, and a null parent gives a null node.
SiegeMapNode SiegeMapFind(const SiegeMapNode& under, const std::string& name) {
    return under ? under->FindNode(name, true) : SiegeMapNode();
}

void SiegeMapShow(const SiegeMapNode& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// The node below which the map's castles are found: the parent of "siege_map" in the siege world map
// play's scene; null without the play, its scene or the node.
SiegeMapNode SiegeMapWorkingNode() {
    // Each step down from the play to the parent node is checked, so a map that is not open ends
    // in a null result.
    const Engine::PointerTo<BaseGamePlay>& play = PlayModuleManager::GetInstance().GetSiegeWorldMapPlay();
    Scene* scene = play ? play->GetScene().Get() : nullptr;
    SiegeMapNode root = scene != nullptr ? scene->GetUIRoot() : SiegeMapNode();
    SiegeMapNode map = SiegeMapFind(root, "siege_map");
    UINode* parent = map ? map->GetParent().Get() : nullptr;
    return parent != nullptr ? SiegeMapNode(parent) : SiegeMapNode();
}

} // namespace

// Redraws the whole map from the castle records in the game manager. Nodes that the layout lacks
// are skipped one by one, so a castle may have only some of them.
void SiegeInfo::UpdateSiegeMap() {
    // Runs before the node check, so it happens even when the map is not on screen.
    FillSiegeMap();
    const SiegeMapNode work = SiegeMapWorkingNode();
    if (!work) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const int mainLevel = manager.GetOptionSiegeWareMainLevel();
    // SetUIFileToNode takes the node's name, not the node, so this lookup only makes sure it
    // exists below the map. Main level 2 loads "ui_siege_level_2.vyu".
    if (SiegeMapFind(work, "btn_siege_main_level")) {
        Action::SetUIFileToNode("ux/mode_siege/ui_siege_level_" + std::to_string(mainLevel) + ".vyu",
                                "btn_siege_main_level");
    }
    for (int i = 0; i < GameManager::kSiegeCastleCount; ++i) {
        const SiegeCastleRecord& castle = manager.GetSiegeCastles()[i];
        const int level = static_cast<int>(castle.GetCastleLevel());
        // Node names carry the castle's own level, not its place in the array, so the records may
        // come in any order. Level 3 uses "siege_mark_3".
        const std::string suffix = std::to_string(castle.GetCastleLevel());
        // Cuts for kinds 0 to 3 are requested for each castle, whether or not its nodes are in the
        // layout.
        for (int kind = 0; kind < 4; ++kind) {
            manager.LoadSiegeGradeCuts(kind, level);
        }
        float plateWidth = 0.0f;
        // Assumed until the name node proves otherwise: an empty guild name clears it, and the
        // mark and the plate below depend on it. This is why the name is handled first.
        bool winner = true;
        if (SiegeMapNode name = SiegeMapFind(work, "siege_winner_guildname_" + suffix)) {
            // Shown first so that a name hidden by an earlier update comes back once the castle
            // has a winner.
            SiegeMapShow(name, true);
            name->SetText(Engine::UTF8ToU32String(std::string(castle.GetWinnerGuildName())));
            // The width is read after the text is set, because the plate is sized to the new name.
            // Without a textbox view only the margin remains.
            auto* box = dynamic_cast<UITextbox*>(name->GetView().Get());
            plateWidth = (box != nullptr ? box->GetTextWidth() : 0.0f) + kSiegeMapPlateMargin;
            if (castle.GetWinnerGuildName().empty()) {
                SiegeMapShow(name, false);
                winner = false;
            }
        }
        if (SiegeMapNode mark = SiegeMapFind(work, "siege_mark_" + suffix)) {
            UIView* view = mark->GetView().Get();
            // A winner with a negative mark number gets the question flag too, but keeps its name
            // and plate.
            if (!winner || castle.GetWinnerMark() < 0) {
                if (view != nullptr) {
                    view->SetCutFile("ux/uc_flag_00.vyc");
                    view->SetCutName("flag_question");
                }
            } else if (auto* icon = dynamic_cast<UIIcon*>(view)) {
                icon->SetIconSheet("ux/ux_icon_guildmark_", 8, 8);
                // Marks count from 0 and icons here from 1, so mark 0 uses icon 1.
                icon->SetIcon(castle.GetWinnerMark() + 1);
            }
        }
        if (SiegeMapNode plate = SiegeMapFind(work, "siege_winner_image_" + suffix)) {
            UIRect rect = plate->GetRect();
            // Half the width to the left centres the plate on its origin: a text width of 4.0
            // gives a width of 4.7 and an x of -2.35.
            rect.x = -0.5f * plateWidth;
            rect.width = plateWidth;
            plate->SetRect(rect);
            SiegeMapShow(plate, winner);
        }
        // Set for every castle on each pass, so the effect leaves the old castle when
        // ownCastleLevel changes.
        SiegeMapShow(SiegeMapFind(work, "siege_eff_" + suffix), level == ownCastleLevel);
    }
}

} // namespace Game
