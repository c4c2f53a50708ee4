// Error boxes by result code, the shared text popups, the guest sign-in retry, and the result popups of a
// shop purchase and of a single cash-shop draw.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

#include <cstdlib>
#include <string>

namespace Game {

namespace {

using NodeRef = Engine::PointerTo<UINode>;

// One code's message key of an error family.
struct PopupsCodeKey {
    int code;
    const char* key;
};

// Scans the table in order and returns the key of the first entry with the code. A code without an
// entry gives null, which ShowErrorBox turns into an empty message under the normal title. N is
// deduced from the array, so adding a row needs no count to be changed.
template <size_t N> const char* PopupsKeyOf(const PopupsCodeKey (&table)[N], int code) {
    for (const PopupsCodeKey& entry : table) {
        if (entry.code == code) {
            return entry.key;
        }
    }
    return nullptr;
}

constexpr PopupsCodeKey kEquipItemErrors[] = {{1, "equip_item_error_client"},
                                              {2, "equip_item_error_client"},
                                              {3, "equip_item_error_type"},
                                              {4, "equip_item_error_already"},
                                              {5, "equip_item_error_client"}};

constexpr PopupsCodeKey kPostErrors[] = {
    {1, "post_error_request"},         {2, "post_error_request"},         {3, "post_error_request"},
    {4, "post_error_request"},         {5, "post_error_full_key"},        {6, "post_error_full_ruby"},
    {7, "post_error_full_gold"},       {8, "post_error_full_fame"},       {9, "post_error_full_hero"},
    {10, "post_error_full_inventory"}, {11, "post_error_daily_max_fame"}, {16, "topaz_max_msg"}};

// Read only after the switch in ShowBuyItemError, which returns for 4, 8, 18, 19, 21, 23 and 24; a
// row added here for one of those would never be reached. Codes 3, 7, 15 and 17 have neither a
// case nor a row and give an empty message.
constexpr PopupsCodeKey kBuyItemErrors[] = {
    {1, "post_error_request"},       {2, "cash_error_do_not"},         {5, "cash_error_do_not_fame"},
    {6, "cash_error_do_not_gold"},   {9, "cash_error_full_inventory"}, {10, "cash_error_full_key"},
    {11, "cash_error_full_energy"},  {12, "cash_error_full_gold"},     {13, "cash_error_full_ruby"},
    {14, "cash_error_already_have"}, {16, "post_error_request"}};

constexpr PopupsCodeKey kQuestErrors[] = {{1, "quest_error_all_reward"},
                                          {2, "quest_error_not"},
                                          {3, "quest_error_full_hero"},
                                          {4, "quest_error_not"},
                                          {5, "quest_error_full_inventory"},
                                          {6, "quest_error_not"},
                                          {7, "quest_error_not"},
                                          {8, "quest_error_fail"},
                                          {9, "quest_error_not_quest"},
                                          {10, "quest_error_invalid"},
                                          {11, "quest_error_complete"},
                                          {12, "quest_error_not"},
                                          {13, "quest_error_not"},
                                          {14, "quest_error_full_key"},
                                          {15, "quest_error_full_gold"},
                                          {16, "quest_error_full_ruby"},
                                          {17, "quest_error_full_fame"}};

GameManager::ViewText PopupsUIText(const char* key) {
    return ResourceManager::GetInstance()->GetUITextU32(key);
}

// The engine flag says hidden, so the argument is inverted here. A null node is skipped, which
// lets callers pass the result of PopupsFind straight in when a layout may lack the node.
void PopupsShow(const NodeRef& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

NodeRef PopupsFind(UINode* root, const char* name) {
    return root != nullptr ? root->FindNode(name, true) : NodeRef();
}

// Without a local user the byte is 0, the same value the callers below treat as a tutorial not yet
// done, so they then show the tutorial button.
uint8_t PopupsTutorialByte(int index) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetTutorialFlag(index) : uint8_t{0};
}

// The node's view as the class, or null.
template <class View> View* PopupsViewOf(const NodeRef& node) {
    // Null covers three cases: no node, a node without a view, and a view of another class. The
    // pointer is borrowed, so use it only while the node is held.
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

// The icon node refilled and shown; its item or hero icon set when the template exists.
template <class Icon> void PopupsFillIcon(UINode* root, const char* name, bool known, int icon, int grade) {
    NodeRef node = PopupsFind(root, name);
    if (!node) {
        return;
    }
    // Runs before the icon is set and also when the template is unknown, so an unknown id still
    // leaves the node visible, just without an icon and grade written here.
    node->UpdateViewContents();
    PopupsShow(node, true);
    if (Icon* view = PopupsViewOf<Icon>(node); view != nullptr && known) {
        view->SetIcon(icon);
        view->SetGrade(grade);
    }
}

// The item's name and stat lines in a result layout, at item level 0.
void PopupsFillItemLines(GameManager& manager, UINode* root, uint32_t itemId, const GPMDBItemTemplate* item) {
    // strnlen stops at 80 bytes, so a name with no terminator in that range is cut there and not
    // read further. With no item the layout's own name text stays.
    if (NodeRef name = PopupsFind(root, "txt_item_name_shop"); name && item != nullptr) {
        name->SetText(Engine::UTF8ToU32String(std::string(item->GetName(), strnlen(item->GetName(), 80))));
    }
    const struct {
        const char* node;
        GameManager::ViewText text;
    } lines[] = {{"txt_item_desc_type1", manager.GetItemMainStatName(itemId)},
                 {"txt_item_desc_type1_num", manager.GetItemMainStatValueText(itemId, 0)},
                 {"txt_item_desc_type2", manager.GetItemSubStatName(itemId)},
                 {"txt_item_desc_type2_num", manager.GetItemSubStatValueText(itemId)}};
    for (const auto& line : lines) {
        if (NodeRef node = PopupsFind(root, line.node)) {
            node->SetText(line.text);
        }
    }
}

// Shows the one grade star "grade_1".."grade_6" of the grade; the others keep their state.
void PopupsShowGradeStar(UINode* root, int grade) {
    // A grade of 5 reveals grade_5 only; a grade outside 1 to 6 reveals nothing. No star is hidden
    // here, so calling this twice on one layout with different grades would leave two stars
    // showing.
    for (int g = 1; g <= 6; ++g) {
        NodeRef star = PopupsFind(root, ("grade_" + std::to_string(g)).c_str());
        if (star && g == grade) {
            PopupsShow(star, true);
        }
    }
}

// The portrait of the result, searched from the scene's UI root.
void PopupsSetPortrait(GameManager& manager, uint32_t heroId, const GPMDBHeroTemplateS* hero) {
    // Both callers open their popup first, because the search goes through the manager and not
    // through the popup's root; run earlier, it could not find a node that comes with the popup.
    NodeRef node = manager.FindUINode("hero_reward_result_shop");
    if (UIHeroCardPortrait* portrait = PopupsViewOf<UIHeroCardPortrait>(node)) {
        portrait->SetHeroModel(static_cast<int>(heroId), hero != nullptr ? hero->GetModelID() : 0, 9);
        portrait->ResetCharacter();
    }
}

// Makes the hero retry button usable again once the result has been on screen for a second.
void EnableHeroRetryButton() {
    // Runs from the task queue, so the popup or the whole scene may be gone by now. It holds no
    // pointer from the time of the push but looks up the scene and the button afresh, and does
    // nothing when either is missing.
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    if (!scene || !scene->GetUIRoot()) {
        return;
    }
    NodeRef node = scene->GetUIRoot()->FindNode("hero_retry_btn", true);
    if (UIButton* button = PopupsViewOf<UIButton>(node)) {
        button->SetPressEffect(true);
        node->SetFlag(UINode::kFlagDisabled, false);
    }
}

} // namespace

// --- The error boxes ---

void GameManager::ShowErrorBox(const char* titleKey, const char* messageKey, bool postError) {
    // Opens the shared box first and then fills its two texts. It gives up without a scene, a
    // layout or either text node. titleKey must be a real key, while messageKey may be null.
    Scene* scene = GetScene().Get();
    NodeRef root = scene != nullptr ? scene->OpenUIById(kErrorBoxUIId, false, false) : NodeRef();
    if (!root) {
        return;
    }
    NodeRef title = root->FindNode("txt_error_title", true);
    NodeRef message = root->FindNode("txt_error_msg", true);
    if (!title || !message) {
        return;
    }
    title->SetText(PopupsUIText(titleKey));
    message->SetText(messageKey != nullptr ? PopupsUIText(messageKey) : ViewText());
    // A post error ends a running receive-all: the button is enabled again and the active mark
    // cleared, so the player can start another one.
    if (postError) {
        SetPostReceiveAllEnabled(true);
        m_receiveAllActive = 0;
    }
}

void GameManager::ShowEquipItemError(int code) {
    ShowErrorBox("equip_item_error", PopupsKeyOf(kEquipItemErrors, code), false);
}

void GameManager::ShowPostError(int code) {
    ShowErrorBox("post_error", PopupsKeyOf(kPostErrors, code), true);
}

void GameManager::ShowBuyItemError(int code, int subCode) {
    // Codes with their own layout or message return from inside the switch; the rest break out to
    // the table and the shared error box. Only code 18 looks at subCode.
    switch (code) {
    case 4:
        Action::OpenUIFileById(404, false);
        return;
    case 8:
        Action::OpenUIFileById(405, false);
        return;
    case 18:
        // Sub-code 3 opens no popup and refreshes the token instead. Sub-code 2 has a fixed key,
        // and the others build theirs from the number: 7 gives err_msg_corra_7, so a new sub-code
        // needs a text with that key.
        if (subCode == 3) {
            RefreshMoorloToken();
        } else if (subCode == 2) {
            ShowMessageBox(kErrorBoxUIId, "system_buyitem", "err_msg_arena_NeedCrystal");
        } else {
            ShowMessageBox(kErrorBoxUIId, "system_buyitem", "err_msg_corra_" + std::to_string(subCode));
        }
        return;
    case 19:
        Action::OpenUIFileById(538, false);
        return;
    case 21:
        Action::OpenUIFileById(537, false);
        return;
    case 23:
        Action::OpenUIFileById(539, false);
        return;
    case 24:
        Action::OpenUIFileById(540, false);
        return;
    default:
        break;
    }
    ShowErrorBox("buy_item_error", PopupsKeyOf(kBuyItemErrors, code), false);
}

void GameManager::ShowHeroDeckAddError(int code) {
    const char* key = nullptr;
    // Codes 1 to 7 share one message and 8 has its own. Any other code, such as 0 or 9, keeps key
    // null and shows the title with an empty message.
    if (code >= 1 && code <= 7) {
        key = "hero_deck_add_error_same";
    } else if (code == 8) {
        key = "hero_deck_add_error_same_raid";
    }
    ShowErrorBox("hero_deck_add_error", key, false);
}

void GameManager::ShowQuestError(int code) {
    ShowErrorBox("quest_error", PopupsKeyOf(kQuestErrors, code), false);
}

void GameManager::OpenPopup406() {
    Action::OpenUIFileByIdNoBack(406, false, false);
}

void GameManager::OpenPopup407() {
    Action::OpenUIFileById(407, false);
}

void GameManager::OpenPopup408() {
    Action::OpenUIFileById(408, false);
}

void GameManager::RetryGuestSignIn(const std::string& accountId, bool requestGuestAccount) {
    // A live connection needs no new login, so the player goes directly to the village; otherwise
    // the login is tried again with the address loaded below.
    if (GameNetClient::GetInstance().IsConnected()) {
        Action::GoToVillage();
    } else {
        // The address file replaces these with the server settings' own; without the file (a first start)
        // they already are, so the retry never goes to an empty host.
        std::string host = GetServerHost();
        int port = ServerSettings::GetInstance().GetGameServerPort();
        std::string userId;
        std::string password;
        std::string characterName;
        // The password and character name are loaded so that the save below can write them back
        // unchanged; the account id saved is the caller's.
        LoadServerAddress(host, port, userId, password, characterName);
        // The account id goes into the file only after a login that worked; it is never logged.
        if (RetryServerLogin(true, host.c_str(), port, accountId.c_str(), requestGuestAccount)) {
            SaveServerAddress(host, port, accountId, password, characterName);
        }
    }
    // Reached on both paths, also after a login that failed, so the banner does not stay open.
    NativeCloseBanner();
}

// --- Result popups ---

void GameManager::ShowShopPurchaseResult(int32_t kind, uint32_t id) {
    // Kind 0 means id is an item template; any other kind means it is a hero template. Each branch
    // opens its own layout and fills it, and nothing happens without a scene.
    Scene* scene = GetScene().Get();
    if (scene == nullptr) {
        return;
    }
    if (kind == 0) {
        const uint8_t itemTutorial = PopupsTutorialByte(6);
        NodeRef root = scene->OpenUIById(372, true, false);
        if (!root) {
            return;
        }
        const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(id);
        PopupsFillIcon<UIItemIcon>(root.Get(), "img_item_icon_shop", item != nullptr,
                                   item != nullptr ? item->GetIconID() : 0,
                                   item != nullptr ? item->GetGrade() : 0);
        PopupsFillItemLines(*this, root.Get(), id, item);
        if (PopupsFind(root.Get(), "txt_item_desc_accessory")) {
            FillAccessoryDescription(root, item, 0);
        }
        if (PopupsFind(root.Get(), "txt_item_desc_gem")) {
            FillGemDescription(root, item, id, 0);
        }
        PopupsShow(PopupsFind(root.Get(), "ruby_item_retry_btn"), false);
        // While the item tutorial byte is 0, the tutorial button replaces the close button,
        // leaving the player to go on through the tutorial.
        if (itemTutorial == 0) {
            PopupsShow(PopupsFind(root.Get(), "tutorial_btn"), true);
            PopupsShow(PopupsFind(root.Get(), "hero_close_btn"), false);
        }
        // Without this return the item id would go on to be looked up as a hero id.
        return;
    }
    const uint8_t heroTutorial = PopupsTutorialByte(3);
    NodeRef root = scene->OpenUIById(370, true, false);
    if (!root) {
        return;
    }
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(id);
    PopupsShow(PopupsFind(root.Get(), "hero_retry_btn"), false);
    PopupsFillIcon<UIHeroIcon>(root.Get(), "img_hero_icon_shop", hero != nullptr,
                               hero != nullptr ? hero->GetIconID() : 0,
                               hero != nullptr ? hero->GetGrade() : 0);
    if (NodeRef name = PopupsFind(root.Get(), "txt_hero_name_shop")) {
        name->SetText(GetHeroTemplateNameText(hero));
    }
    PopupsSetPortrait(*this, id, hero);
    if (hero != nullptr) {
        PopupsShowGradeStar(root.Get(), hero->GetGrade());
    }
    if (heroTutorial == 0) {
        PopupsShow(PopupsFind(root.Get(), "tutorial_btn"), true);
        PopupsShow(PopupsFind(root.Get(), "hero_close_btn"), false);
    }
    // While byte 13 is 0, a hero that passes IsElementHero also opens layout 371 after the result
    // and reports tutorial step 13. This needs the hero popup to have opened, as the method
    // returns earlier without it.
    if (PopupsTutorialByte(13) == 0 && IsElementHero(id)) {
        Action::OpenUIFileById(371, false);
        m_tutorial.SendStepDone(13, 1, 0);
    }
}

void GameManager::ShowCashShopDrawResult(bool show, uint32_t cashItemId, uint32_t itemTemplateId,
                                         uint32_t heroTemplateId, uint8_t noRetry, bool shopTab8) {
    // Item comes first, then hero, then a layout for neither; if both ids are set the item wins
    // the popup. After the popup comes either the gold sound or the chat notice, and these do not
    // depend on the popup having opened.
    if (!show) {
        return;
    }
    Scene* scene = GetScene().Get();
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBCashItemTemplate* cash = master.FindCashItemTemplate(cashItemId);
    // An unknown cash item gets -1, which matches no kind below. The notice is not sent in that
    // case, so -1 is never cast to unsigned.
    const int cashKind = cash != nullptr ? cash->GetKind() : -1;
    if (itemTemplateId != 0) {
        const uint8_t itemTutorial = PopupsTutorialByte(6);
        NodeRef root = scene != nullptr ? scene->OpenUIById(359, true, false) : NodeRef();
        if (root) {
            const GPMDBItemTemplate* item = master.FindItemTemplate(itemTemplateId);
            PopupsFillIcon<UIItemIcon>(root.Get(), "img_item_icon_shop", item != nullptr,
                                       item != nullptr ? item->GetIconID() : 0,
                                       item != nullptr ? item->GetGrade() : 0);
            // The draw-again buttons show only once the item tutorial is done.
            NodeRef ruby = PopupsFind(root.Get(), "ruby_item_retry_btn");
            // Kinds 11, 13 and 14 use this button and kind 12 the fame one, so at most one of the
            // two shows. For kind 13 with a tutorial byte of 1, ruby shows and fame is hidden.
            PopupsShow(ruby, cash != nullptr && (cashKind == 11 || cashKind == 13 || cashKind == 14) &&
                                 itemTutorial != 0);
            NodeRef fame = PopupsFind(root.Get(), "fame_item_retry_btn");
            PopupsShow(fame, cash != nullptr && cashKind == 12 && itemTutorial != 0);
            PopupsFillItemLines(*this, root.Get(), itemTemplateId, item);
            if (PopupsFind(root.Get(), "txt_item_desc_accessory")) {
                FillAccessoryDescription(root, item, 0);
            }
            if (PopupsFind(root.Get(), "txt_item_desc_gem")) {
                FillGemDescription(root, item, itemTemplateId, 0);
            }
            if (itemTutorial == 0) {
                PopupsShow(PopupsFind(root.Get(), "tutorial_btn"), true);
                PopupsShow(PopupsFind(root.Get(), "hero_close_btn"), false);
                m_tutorial.End();
            }
        }
    } else if (heroTemplateId != 0) {
        const uint8_t heroTutorial = PopupsTutorialByte(3);
        const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(heroTemplateId);
        NodeRef root = scene != nullptr ? scene->OpenUIById(360, true, false) : NodeRef();
        if (root) {
            PopupsFillIcon<UIHeroIcon>(root.Get(), "img_hero_icon_shop", hero != nullptr,
                                       hero != nullptr ? hero->GetIconID() : 0,
                                       hero != nullptr ? hero->GetGrade() : 0);
            if (NodeRef name = PopupsFind(root.Get(), "txt_hero_name_shop")) {
                name->SetText(GetHeroFullName(heroTemplateId));
            }
            NodeRef jobIcon = PopupsFind(root.Get(), "job_icon_shop");
            NodeRef jobText = PopupsFind(root.Get(), "txt_hero_job_shop");
            if (jobIcon && jobText) {
                SetJobIcon(jobIcon, hero);
                if (hero != nullptr) {
                    jobText->SetText(GetJobNameText(hero->GetJob()));
                }
            }
            // Draw again only with the hero tutorial done and the answer allowing it.
            const bool retryAllowed = heroTutorial != 0 && noRetry == 0;
            NodeRef heroRetry = PopupsFind(root.Get(), "hero_retry_btn");
            // Kind 1 offers this button and kind 2 the fame one. With kind 1, a tutorial byte of 1
            // and noRetry 0 it shows; noRetry 1 hides both.
            PopupsShow(heroRetry, cash != nullptr && cashKind == 1 && retryAllowed);
            NodeRef fameRetry = PopupsFind(root.Get(), "fame_hero_retry_btn");
            PopupsShow(fameRetry, cash != nullptr && cashKind == 2 && retryAllowed);
            PopupsSetPortrait(*this, heroTemplateId, hero);
            if (hero != nullptr) {
                PopupsShowGradeStar(root.Get(), hero->GetGrade());
            }
            // The button starts disabled, and EnableHeroRetryButton turns it on a second later, so
            // a tap in that first second does not start another draw.
            if (UIButton* button = PopupsViewOf<UIButton>(heroRetry)) {
                button->SetPressEffect(false);
                heroRetry->SetFlag(UINode::kFlagDisabled, true);
            }
            if (heroTutorial == 0) {
                PopupsShow(PopupsFind(root.Get(), "tutorial_btn"), true);
                PopupsShow(PopupsFind(root.Get(), "hero_close_btn"), false);
                m_tutorial.End();
            }
        }
        // Queued even when the popup did not open; the callback looks for the button itself and
        // copes with its absence.
        OnItemBuyingResultDelay();
    } else if (scene != nullptr) {
        scene->OpenUIById(shopTab8 ? 489 : 361, false, false);
    }
    if (itemTemplateId == 0 && heroTemplateId == 0) {
        Action::PlaySound("/snd/ui/event_gold.wav");
        return;
    }
    if (cash == nullptr) {
        return;
    }
    // Maps the cash kind to the route of the notice: 1 to 2, 2 to 3, 11 to 4, 12 to 5. Kinds
    // without a case, such as 13, keep 1, and 91 to 95 are replaced by 109 after the switch.
    uint32_t route = 1;
    switch (cashKind) {
    case 1:
        route = 2;
        break;
    case 2:
        route = 3;
        break;
    case 11:
        route = 4;
        break;
    case 12:
        route = 5;
        break;
    default:
        break;
    }
    if (cashKind >= 91 && cashKind <= 95) {
        route = 109;
    }
    SendAcquisitionChatNotice(heroTemplateId, itemTemplateId, route, static_cast<uint32_t>(cashKind), 0);
}

void GameManager::OnItemBuyingResultDelay() {
    // Pushes a free function with no arguments, so no pointer into the popup is held during the
    // second's wait.
    Engine::DelayedCall::Push(GetTaskQueue().Get(), 1.0f, &EnableHeroRetryButton);
}

} // namespace Game
