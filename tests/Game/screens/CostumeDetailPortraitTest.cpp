// The costume shop's detail portrait end to end on a started game with a real GL surface: the strip selects
// the costume the shop's hero wears, the shop has the portrait show that hero in it, and the model is drawn
// inside the portrait's rectangle.
#include "Game/data/records/GCCostumeList.h"
#include "Game/screens/UICostumeHeroInfoPortrait.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/shop/UICostumeShop.h"
#include "tests/Game/screens/HeroPortraitGame.h"

#include <GLES2/gl2.h>

namespace PortraitTests {

namespace {

class CostumeDetailPortraitTest : public HeroPortraitGame {
protected:
    void SetUp() override {
        HeroPortraitGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        WriteNodes("ui/costume_row.vyu",
                   Layout("row", "", {Layout("costume_card", "Costume Card", {}, {-0.8f, 0.5f, 1.6f, 1})}));
        LayoutWriter::Node strip = Layout("scr_costume_list", "Costume ScrollView", {}, {-4, -1, 8, 2});
        strip.flags |= Game::UINode::kFlagScrollX;
        strip.include = "ui/costume_row.vyu";
        WriteNodes(
            "ui/costume_shop.vyu",
            Layout("costume_shop", "",
                   {Layout("shop", "Costume Shop"), Layout("scr_same_hero_list", "", {}, {-4, 3, 8, 1}),
                    strip, Layout("costume_hero_detail", "Costume Hero Info Portrait", {}, {-1.5f, 2, 3, 3})},
                   {-4, 3, 8, 6}));
        GCCostumeList::GetInstance().Add(kCostume, 71);
        StartWithData();
        M().SetViewSize(kWidth, kHeight);
    }

    // Red pixels inside and outside the node's rectangle on the surface.
    std::pair<int, int> RedPixels(const NodePtr& node) {
        const Game::UIHost::PixelRect rect = M().GetScreenRectInPixels(node->GetScreenRect());
        int inside = 0;
        int outside = 0;
        for (int row = 0; row < kHeight; ++row) {
            for (int x = 0; x < kWidth; ++x) {
                const TestSupport::Rgba p = ReadPixel(x, kHeight - 1 - row);
                if (p[0] < 150 || p[1] > 80 || p[2] > 80) {
                    continue;
                }
                const bool in =
                    x >= rect.x && x < rect.x + rect.width && row >= rect.y && row < rect.y + rect.height;
                ++(in ? inside : outside);
            }
        }
        return {inside, outside};
    }
};

TEST_F(CostumeDetailPortraitTest, TheSelectedHerosWornCostumeIsDrawnInsideTheDetailPortrait) {
    M().SetCostumeShopHero(kHero);
    m_root = Game::Action::OpenUIFile("ui/costume_shop.vyu", false);
    auto* shop = ViewOf<Game::UICostumeShop>(m_root, "shop");
    auto* strip = ViewOf<Game::UICostumeScrollView>(m_root, "scr_costume_list");
    auto* detail = ViewOf<Game::UICostumeHeroInfoPortrait>(m_root, "costume_hero_detail");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(detail, nullptr);
    // No hero chosen: the shop's hero in the first card's look.
    ASSERT_TRUE(detail->GetSceneCharacter());
    EXPECT_EQ(detail->GetSceneCharacter()->GetMeshName(), "char/hero_0007.vym");

    // The hero wearing costume 3 is chosen: the strip selects its costume and the detail shows it.
    shop->SetSelectedHero(MakeHero(71, kHero, kCostume));
    M().RefreshCostumeScrollView();
    EXPECT_EQ(strip->GetSelectedCostumeID(), kCostume);
    EXPECT_EQ(CharacterCount(*detail), 1);
    ASSERT_TRUE(detail->GetSceneCharacter());
    EXPECT_EQ(detail->GetSceneCharacter()->GetMeshName(), "char/costume_0003.vym");
    EXPECT_EQ(detail->GetHeroTemplateId(), static_cast<int>(kHero));
    EXPECT_EQ(detail->GetCostumeId(), kCostume);

    M().Update(1.0 / 30);
    // The game's own scene, its UI with the open shop over it.
    M().RenderScene(M().GetScene());
    glFinish();
    const auto [inside, outside] = RedPixels(m_root->FindNode("costume_hero_detail", true));
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace

} // namespace PortraitTests
