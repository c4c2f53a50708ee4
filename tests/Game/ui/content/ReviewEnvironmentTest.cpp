// The after-patch step against the alternate (review) server: the friend invitation buttons hide when their
// layout loads, and the cash package event writes no reminder into the settings.
#include "Game/session/ServerSettings.h"
#include "engine/core/KeyValueFile.h"
#include "tests/Game/ui/content/ContentFixture.h"

namespace {

using ContentTests::NodeRef;

class ReviewEnvironmentTest : public ContentTests::ContentGame {};

TEST_F(ReviewEnvironmentTest, TheAlternateServerHidesTheFriendInvitationAndSkipsTheCashEvent) {
    StartWithData();
    M().GetPlatformUser().userId = "p2";
    const struct { bool alternate; } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alternate);
        ServerSettings::GetInstance().SetAlternateServerMode(c.alternate);
        M().ApplyAfterPatchSettings();
        const NodeRef root = Open({.name = "village",
                                   .children = {{.name = "btn_friend_invite", .type = "Button"},
                                                {.name = "btn_friend_invite_event"}}});
        Fill(root, "btn_friend_invite", true);
        EXPECT_EQ(IsHidden(root, "btn_friend_invite"), c.alternate);
        EXPECT_EQ(IsHidden(root, "btn_friend_invite_event"), c.alternate);
        ASSERT_TRUE(M().GetSettingsFile());
        M().GetSettingsFile()->SetInt("Event.CashPackageNewp2", -1);
        M().UpdateCashPackageEvent(0, 12);
        EXPECT_EQ(M().GetSettingsFile()->GetInt("Event.CashPackageNewp2", -1) == -1, c.alternate);
    }
}

} // namespace
