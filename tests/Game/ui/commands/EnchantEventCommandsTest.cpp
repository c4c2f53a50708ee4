// The event hero popup and the item enchant material pick in a started game: event and hero records from
// the master-data writer, the popup and the enchant screen as typed layouts. A chained "&Test code11."
// shows whether the chain ran.
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/NativeBridge.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {
namespace EnchantEventTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

constexpr const char* kProbe = "&Test code11.";
constexpr const char* kEventPopup = "ux/ui_popup_hero_event.vyu";

size_t Probes() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

class EnchantEventTest : public DetailTests::DetailGame {
protected:
    // An event (section 33): id, flag, kind and the hero template it names.
    void AddEvent(uint32_t id, uint8_t flag, uint32_t kind, uint32_t heroTemplate) {
        m_master.Add(33).U32(0, id).U8(4, flag).U32(5, kind).U32(9, heroTemplate);
    }

    void Start() {
        StartWithData();
        TestSupport::ResetBridge();
    }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command) {
        const size_t before = Probes();
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(kProbe));
        return Probes() > before;
    }

    static ViewNode EventPopup(int containers) {
        ViewNode popup{.name = "hero_event"};
        for (int n = 0; n < containers; ++n) {
            popup.children.push_back(
                {.name = "ContainerView_19" + std::to_string(n + 2), .type = "Hero Icon"});
        }
        return popup;
    }

    GPItem* MakeItem(uint64_t uid, uint32_t templateId) {
        GCItemPool& pool = GCItemPool::GetInstance();
        GPItem* item = pool.Acquire(true);
        item->SetUID(uid);
        item->SetTemplateID(templateId);
        item->SetLevel(1);
        item->SetItemType(1);
        EXPECT_TRUE(pool.Add(item, true));
        return item;
    }
};

TEST_F(EnchantEventTest, TheEventHeroPopupShowsAtMostSixRunningEventHeroes) {
    // Eight hero events in id order, with an event of another kind and a stopped one among them.
    for (uint32_t n = 0; n < 8; ++n) {
        const uint32_t hero = 3001 + n;
        AddHero({.id = hero,
                 .name = "Hero",
                 .grade = static_cast<uint8_t>(n % 6 + 1),
                 .icon = static_cast<int16_t>(40 + n)});
        AddEvent(100 + 2 * n, 1, 5, hero);
    }
    AddEvent(101, 1, 4, 3001);
    AddEvent(103, 0, 5, 3002);
    Start();

    struct Case {
        int containers;
        int filled;
    };
    for (const Case c : {Case{7, 6}, Case{1, 1}}) {
        SCOPED_TRACE(c.containers);
        WriteViewTree(kEventPopup, EventPopup(c.containers));
        EXPECT_TRUE(Run("Event Hero Popup."));
        const NodeRef popup = OpenRoot(kEventPopup);
        ASSERT_TRUE(popup);
        for (int n = 0; n < c.containers; ++n) {
            auto* icon = ViewAt<Game::UIHeroIcon>(popup, "ContainerView_19" + std::to_string(n + 2));
            ASSERT_NE(icon, nullptr) << n;
            if (n < c.filled) {
                EXPECT_EQ(icon->GetIcon(), 40 + n) << n;
                EXPECT_EQ(icon->GetGrade(), n % 6 + 1) << n;
            } else {
                // An icon never given a picture reads 0.
                EXPECT_EQ(icon->GetIcon(), 0) << n;
                EXPECT_EQ(icon->GetGrade(), 0) << n;
            }
        }
        Game::Action::CloseTopUIFile();
    }
}

} // namespace EnchantEventTests
} // namespace
