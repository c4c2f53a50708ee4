// Icons cut from numbered sheets on a started game: file names, texture regions and pivots per sheet family,
// the layout's own picture for icon 0, the hero and costume sheets with their fall-backs, and a sheet drawn
// from a real PNG file.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "engine/render/GLTexture.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/screens/IconViewsGame.h"
#include "devworld/PNGWriter.h"

namespace {

using IconViewsTests::NodeRef;

// Checks how an icon view turns a number into a sheet file, a texture region and a pivot. MakeIcon
// builds a node outside any layout, attaches a view from the factory and reports it as loaded; the
// tests then choose a sheet and a number and read the result back. SetIconSheet and
// SetSheetNumberDigits only prepare, and SetIcon applies them. Master data and files are written
// before StartWithData.
class IconSheetsTest : public IconViewsTests::IconViewsGame {
protected:
    // A loaded "Icon" node of its own.
    Game::UIIcon* MakeIcon() {
        // A fresh node replaces the previous one, so no sheet or flag carries over from it.
        m_node.Create()->SetName("icon");
        m_node->AttachView(Game::ViewFactory::GetInstance().CreateView("Icon"), "Icon");
        auto* icon = dynamic_cast<Game::UIIcon*>(m_node->GetView().Get());
        if (icon != nullptr) {
            icon->OnUINodeLoaded();
        }
        return icon;
    }
    // Keeps the node, and with it the view whose plain pointer MakeIcon returns.
    NodeRef m_node;
};

// Numbers start at 1 and fill one sheet after another. With 8 by 8 cells, 64 is the last cell of
// sheet 1 and 65 the first of sheet 2.
TEST_F(IconSheetsTest, NumbersPickTheSheetFileRegionAndPivot) {
    StartWithData();
    Game::UIIcon* icon = MakeIcon();
    ASSERT_NE(icon, nullptr);
    struct Case {
        const char* prefix;
        int rows, columns, digits, number;
        const char* file;
        float u, v, size, pivotU, pivotV;
    };
    // Number 10 on 8 by 8 is index 9: column 1, row 1. Its corner is 1/8 plus an inset of 1/512,
    // 0.126953125; its size is 1/8 less an inset on both sides, 0.12109375; its pivot is the
    // cell's centre, 1.5/8 = 0.1875. With one cell per sheet the number itself becomes the file
    // number, padded to the given digits.
    const Case cases[] = {
        {"ux/ux_icon_item_", 8, 8, 2, 1, "ux/ux_icon_item_01.png", 0.001953125f, 0.001953125f, 0.12109375f,
         0.0625f, 0.0625f},
        {"ux/ux_icon_item_", 8, 8, 2, 10, "ux/ux_icon_item_01.png", 0.126953125f, 0.126953125f, 0.12109375f,
         0.1875f, 0.1875f},
        {"ux/ux_icon_item_", 8, 8, 2, 64, "ux/ux_icon_item_01.png", 0.876953125f, 0.876953125f, 0.12109375f,
         0.9375f, 0.9375f},
        {"ux/ux_icon_item_", 8, 8, 2, 65, "ux/ux_icon_item_02.png", 0.001953125f, 0.001953125f, 0.12109375f,
         0.0625f, 0.0625f},
        {"ux/ux_icon_quest_", 4, 4, 2, 6, "ux/ux_icon_quest_01.png", 0.251953125f, 0.251953125f, 0.24609375f,
         0.375f, 0.375f},
        {"ux/img_heroicon/ux_icon_hero_", 1, 1, 3, 7, "ux/img_heroicon/ux_icon_hero_007.png", 0.001953125f,
         0.001953125f, 0.99609375f, 0.5f, 0.5f},
        // No padding, and a number longer than the digits is written whole.
        {"s_", 1, 1, 0, 123, "s_123.png", 0.001953125f, 0.001953125f, 0.99609375f, 0.5f, 0.5f},
        {"s_", 1, 1, 2, 123, "s_123.png", 0.001953125f, 0.001953125f, 0.99609375f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" #") + std::to_string(c.number));
        icon->SetIconSheet(c.prefix, c.rows, c.columns);
        icon->SetSheetNumberDigits(c.digits);
        // This call comes last because the file, region and pivot are worked out here from the
        // sheet and digits set before it.
        icon->SetIcon(c.number);
        EXPECT_EQ(icon->GetTextureFile(), c.file);
        const float* rect = icon->GetTextureRect();
        EXPECT_FLOAT_EQ(rect[0], c.u);
        EXPECT_FLOAT_EQ(rect[1], c.v);
        EXPECT_FLOAT_EQ(rect[2], c.size);
        EXPECT_FLOAT_EQ(rect[3], c.size);
        EXPECT_FLOAT_EQ(icon->GetPivot()[0], c.pivotU);
        EXPECT_FLOAT_EQ(icon->GetPivot()[1], c.pivotV);
        EXPECT_FLOAT_EQ(icon->GetPixelsPerUnit(), 115.2f);
    }
}

// Covers the order of calls: what loading remembers, what a number replaces and what 0 brings
// back.
TEST_F(IconSheetsTest, IconZeroShowsTheLayoutsCutAndSheetsChangeOnlyWithTheNextIcon) {
    StartWithData();
    m_node.Create()->SetName("icon");
    m_node->AttachView(Game::ViewFactory::GetInstance().CreateView("Icon"), "Icon");
    auto* icon = dynamic_cast<Game::UIIcon*>(m_node->GetView().Get());
    ASSERT_NE(icon, nullptr);
    // The cut has to be set before the load, since loading is when the view remembers it as the
    // layout's picture.
    icon->SetCutFile("ui_atlas.cut");
    icon->SetCutName("frame_empty");
    icon->OnUINodeLoaded();

    icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
    icon->SetIcon(3);
    // A numbered icon clears the cut, so the two picture sources are not set together.
    EXPECT_EQ(icon->GetCutFile(), "");
    // Copied, because the pointer leads to the view's current values and would not show a change.
    const std::vector<float> shownRect(icon->GetTextureRect(), icon->GetTextureRect() + 4);
    // A new sheet alone changes nothing on screen; a sheet without rows or columns is refused.
    icon->SetIconSheet("ux/ux_icon_shop_", 3, 3);
    EXPECT_EQ(icon->GetTextureFile(), "ux/ux_icon_item_01.png");
    EXPECT_EQ(std::vector<float>(icon->GetTextureRect(), icon->GetTextureRect() + 4), shownRect);
    for (const auto& [rows, columns] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{-1, 4}}) {
        icon->SetIconSheet("bad_", rows, columns);
        // A refused call leaves the last accepted sheet in place, here the shop sheet that is not
        // yet on screen.
        EXPECT_EQ(icon->GetSheetPrefix(), "ux/ux_icon_shop_") << rows << "x" << columns;
    }

    // Icon 0, and numbers below it, bring the layout's picture back.
    for (int number : {0, -5}) {
        icon->SetIcon(3);
        icon->SetIcon(number);
        // A negative number is stored as 0, not as given.
        EXPECT_EQ(icon->GetIcon(), 0);
        EXPECT_EQ(icon->GetTextureFile(), "");
        EXPECT_EQ(icon->GetCutFile(), "ui_atlas.cut");
        EXPECT_EQ(icon->GetCutName(), "frame_empty");
    }
    // Loaded again after a numbered icon (a screen resize), the view has no layout picture left.
    icon->SetIcon(3);
    // This load remembers the cut names as they are now, and the numbered icon has just emptied
    // them. Icon 0 then has nothing to restore.
    icon->OnUINodeLoaded();
    icon->SetIcon(0);
    EXPECT_EQ(icon->GetCutFile(), "");
    EXPECT_EQ(icon->GetCutName(), "");
    // Reset keeps the layout's picture names and restores the default sheet.
    icon->SetIconSheet("ux/ux_icon_letter_", 2, 2);
    icon->Reset();
    EXPECT_EQ(icon->GetSheetPrefix(), "ux_icon_");
    EXPECT_EQ(icon->GetSheetRows(), 8);
    EXPECT_EQ(icon->GetSheetColumns(), 8);
    EXPECT_EQ(icon->GetSheetNumberDigits(), 2);
}

// A costume's own icon is used when there is one; costume id 0, a costume whose icon is 0 and an
// unknown costume show the hero's icon instead.
TEST_F(IconSheetsTest, HeroAndCostumeIconsFallBackToTheHeroSheet) {
    AddHero({.id = 501, .name = "Valk", .icon = 77});
    // Costume 31 has icon 5 and costume 32 has icon 0; 33 is left out on purpose to be the missing
    // one.
    m_master.Add(25).U32(0, 31).U32(107, 5);
    m_master.Add(25).U32(0, 32).U32(107, 0);
    StartWithData();
    Game::UIIcon* icon = MakeIcon();
    ASSERT_NE(icon, nullptr);
    GCHero hero;
    hero.SetTemplateID(501);
    struct Case {
        const char* what;
        bool costume;
        uint32_t costumeId;
        bool small;
        const char* file;
    };
    // Large icons have a file each, so icon 77 gives 077. Small ones share sheets of 64: 77 falls
    // in 65 to 128, sheet 02, and costume icon 5 in sheet 01.
    const Case cases[] = {
        {"hero", false, 0, false, "ux/img_heroicon/ux_icon_hero_077.png"},
        {"hero, small", false, 0, true, "ux/ux_icon_hero_s_02.png"},
        {"costume", true, 31, false, "ux/img_costume_hero_icon/ux_icon_hero_costume_005.png"},
        {"costume, small", true, 31, true,
         "ux/img_costume_hero_icon/small_size/ux_icon_hero_costume_s_01.png"},
        {"costume id 0", true, 0, false, "ux/img_heroicon/ux_icon_hero_077.png"},
        {"costume without icon", true, 32, false, "ux/img_heroicon/ux_icon_hero_077.png"},
        {"missing costume", true, 33, false, "ux/img_heroicon/ux_icon_hero_077.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default sheet, so the small sheets keep its two digits.
        icon->SetIconSheet("ux_icon_", 8, 8);
        icon->SetSheetNumberDigits(2);
        // Hidden before each case, so the check below proves that setting an icon shows the node
        // again.
        m_node->SetFlag(Game::UINode::kFlagHidden, true);
        hero.SetCostumeID(c.costumeId);
        if (c.costume) {
            icon->SetCostumeHeroIcon(&hero, c.small);
        } else {
            icon->SetHeroIcon(GPMDBManager::GetInstance().FindHeroTemplate(501), c.small);
        }
        EXPECT_EQ(icon->GetTextureFile(), c.file);
        EXPECT_FALSE(m_node->HasFlag(Game::UINode::kFlagHidden));
    }
    // Without a hero template the node is hidden and the view goes back to its default sheet, with
    // no texture file left.
    icon->SetHeroIcon(nullptr, false);
    EXPECT_TRUE(m_node->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_EQ(icon->GetSheetPrefix(), "ux_icon_");
    EXPECT_EQ(icon->GetSheetNumberDigits(), 2);
    EXPECT_EQ(icon->GetTextureFile(), "");
    icon->SetHeroIcon(GPMDBManager::GetInstance().FindHeroTemplate(501), false);
    EXPECT_FALSE(m_node->HasFlag(Game::UINode::kFlagHidden));
    // The costume call hides the node too, but leaves the sheet as the last icon set it.
    icon->SetCostumeHeroIcon(nullptr, false);
    EXPECT_TRUE(m_node->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_EQ(icon->GetSheetPrefix(), "ux/img_heroicon/ux_icon_hero_") << "no hero keeps the sheet";
}

// Icon 70 is index 69, cell 5 of the second sheet, so the file written here must be number 02.
TEST_F(IconSheetsTest, ACellOfARealSheetLoadsItsTexture) {
    TestSupport::PNGWriter png;
    png.width = 64;
    png.height = 64;
    // Three samples per pixel, each 200, make a plain grey picture.
    png.samples.assign(64 * 64 * 3, 200);
    m_dir.Write("res/ux/ux_icon_item_02.png", png.Encode());
    StartWithData();
    Game::UIIcon* icon = MakeIcon();
    ASSERT_NE(icon, nullptr);
    icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
    icon->SetIcon(70);
    // Holding this reference keeps the texture alive, so an equal address below means the same
    // object and not a new one in its place.
    Engine::PointerTo<Engine::GLTexture> texture = icon->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetImageWidth(), 64);
    EXPECT_EQ(texture->GetImageHeight(), 64);
    // Another icon of the same sheet keeps the loaded texture.
    icon->SetIcon(71);
    EXPECT_EQ(icon->GetTexture().Get(), texture.Get());
    // Icon 71 is cell 6 in the first row of that sheet: 6/8 plus the inset of 1/512.
    EXPECT_FLOAT_EQ(icon->GetTextureRect()[0], 6.0f / 8.0f + 0.001953125f);
}

} // namespace
