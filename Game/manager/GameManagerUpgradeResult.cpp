// The item upgrade result popup, with its offer of one more upgrade.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/triggers/ActionUI.h"

#include <cstdio>
#include <cstring>

namespace Game {

namespace {

using ManagerViews::NodeRef;

constexpr int kUpgradeAccessoryType = 4;
// Accessories have one fixed price, while other item types read theirs from the settings by grade.
constexpr int kUpgradeAccessoryTopaz = 1800;

int UpgradeSettingInt(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

} // namespace

// Opens the popup, selects the item and fills the nodes from its template. The offer of another
// upgrade depends on item type, grade and offerNext.
void GameManager::ShowItemUpgradeResult(int itemTemplateId, uint64_t itemUid, bool offerNext) {
    const NodeRef root = Action::OpenUIFileById(kItemUpgradeResultUIId, false);
    if (!root) {
        return;
    }
    // Done before the node check, so the item is selected even when the layout turns out to be
    // incomplete.
    SetSelectedItem(itemUid, itemTemplateId);

    const NodeRef icon = root->FindNode("img_item_icon", true);
    const NodeRef name = root->FindNode("txt_item_name", true);
    const NodeRef stat1 = root->FindNode("txt_item_desc_type1", true);
    const NodeRef stat1Value = root->FindNode("txt_item_desc_type1_num", true);
    const NodeRef stat2 = root->FindNode("txt_item_desc_type2", true);
    const NodeRef stat2Value = root->FindNode("txt_item_desc_type2_num", true);
    const NodeRef oneMore = root->FindNode("6item_onemore", true);
    const NodeRef reCount = root->FindNode("img_item_upgrade_re_count", true);
    // The count picture is not required here; its absence is handled at the end.
    if (!icon || !name || !stat1 || !stat1Value || !stat2 || !stat2Value || !oneMore) {
        return;
    }
    const GPMDBItemTemplate* item =
        GPMDBManager::GetInstance().FindItemTemplate(static_cast<uint32_t>(itemTemplateId));
    if (item == nullptr) {
        return;
    }
    const int grade = item->GetGrade();
    const int type = item->GetItemType();
    const uint32_t id = static_cast<uint32_t>(itemTemplateId);
    if (UIItemIcon* view = ManagerViews::ViewOf<UIItemIcon>(icon)) {
        view->SetIcon(item->GetIconID());
        view->SetGrade(grade);
    }
    stat1->SetText(GetItemMainStatName(id));
    stat1Value->SetText(GetItemMainStatValueText(id, 0));
    stat2->SetText(GetItemSubStatName(id));
    stat2Value->SetText(GetItemSubStatValueText(id));
    // The length is capped at 80 bytes, so a name field without a terminator is not read past that
    // point.
    name->SetText(Engine::UTF8ToU32String(std::string(item->GetName(), strnlen(item->GetName(), 80))));

    // Accessories are offered from grade 5 on, whatever offerNext says. Other types need offerNext
    // and at least grade 6, so a grade 5 weapon-type item gets no offer.
    const bool offered = type == kUpgradeAccessoryType ? grade >= 5 : offerNext && grade >= 6;
    ManagerViews::Show(oneMore, offered);
    if (NodeRef topaz = oneMore->FindNode("img_topaz_count", true)) {
        // An accessory gives x1800. Another item of grade 6 reads special_upgrade_item_topaz_6.
        const int count = type == kUpgradeAccessoryType
                              ? kUpgradeAccessoryTopaz
                              : UpgradeSettingInt("special_upgrade_item_topaz_" + std::to_string(grade));
        char cut[32];
        std::snprintf(cut, sizeof cut, "x%d", count);
        topaz->SetCutName(cut);
    }
    if (NodeRef accessory = root->FindNode("txt_item_desc_accessory", true)) {
        ManagerViews::Show(accessory, false);
        FillAccessoryDescription(root, item, 0);
    }
    if (NodeRef gem = root->FindNode("txt_item_desc_gem", true)) {
        ManagerViews::Show(gem, false);
        FillGemDescription(root, item, id, 0);
    }
    if (NodeRef close = root->FindNode("btn_itemupgrade_result_close", true)) {
        // Carries offerNext to the close button as its action text.
        close->SetActionText(Engine::StringToU32String(offerNext ? "1" : "0"));
    }
    if (reCount) {
        m_upgradeResultGrade = static_cast<uint8_t>(grade);
        // Only grades 6 and 7 have a picture here; for others the cut is not changed. The grade is
        // remembered only when the count node exists, otherwise it is reset to 0 so that no
        // earlier result lingers.
        if (grade == 7) {
            reCount->SetCutName("X2400");
        } else if (grade == 6) {
            reCount->SetCutName("x180");
        }
    } else {
        m_upgradeResultGrade = 0;
    }
}

} // namespace Game
