// The SDK views' windows on the desktop: shown while up, covering what their views cover, painted from the
// tree and pressing the button under a click.
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include "tests/support/DesktopPictureCheck.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A pixel of the desktop window's picture.
TestSupport::PicturePixel ScreenPixelAt(const Platform::UIScreenWindow& window, int x, int y) {
    return TestSupport::PixelAt(*window.GetPicture(), x, y);
}

TEST(WindowScreenTest, AWindowUpShowsWhatItsViewsCoverAndClicksPressItsButtons) {
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
    auto panel = std::make_shared<Platform::UIView>(Platform::CGRect(40, 100, 200, 120));
    panel->setBackgroundColor({1, 0, 0, 1});
    window->addSubview(panel);
    auto button = std::make_shared<Platform::UIButton>(Platform::CGRect(20, 60, 100, 40));
    button->setBackgroundColor({0, 0, 1, 1});
    button->setTitle("OK");
    button->setTitleColor(Platform::UIColor::White());
    int presses = 0;
    button->setAction([&](Platform::UIButton&) { ++presses; });
    panel->addSubview(button);
    Platform::UIWindowScreen& screen = Platform::UIWindowScreen::GetInstance();

    // Not yet made visible: nothing on the desktop.
    screen.Sync();
    EXPECT_EQ(screen.GetScreenWindow(*window), nullptr);

    window->makeKeyAndVisible();
    screen.Sync();
    Platform::UIScreenWindow* shown = screen.GetScreenWindow(*window);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsShown());
    ASSERT_TRUE(shown->GetPicture().has_value());
    EXPECT_EQ(shown->GetPicture()->GetWidth(), 200);
    EXPECT_EQ(shown->GetPicture()->GetHeight(), 120);
    const TestSupport::PicturePixel red = ScreenPixelAt(*shown, 5, 5);
    EXPECT_EQ((std::vector<int>{red.r, red.b, red.a}), (std::vector<int>{255, 0, 255}));
    const TestSupport::PicturePixel blue = ScreenPixelAt(*shown, 25, 65);
    EXPECT_EQ((std::vector<int>{blue.r, blue.b}), (std::vector<int>{0, 255}));

    // A click outside the button is nobody's; on it, the button's action runs.
    EXPECT_FALSE(shown->Click(5, 5));
    EXPECT_TRUE(shown->Click(70, 80));
    EXPECT_EQ(presses, 1);
    // A hidden button takes no click.
    button->setHidden(true);
    EXPECT_FALSE(shown->Click(70, 80));
    EXPECT_EQ(presses, 1);

    // The panel moves: the desktop window follows it.
    panel->setFrame(Platform::CGRect(0, 0, 100, 50));
    screen.Sync();
    ASSERT_EQ(screen.GetScreenWindow(*window), shown);
    EXPECT_EQ(shown->GetPicture()->GetWidth(), 100);

    // A window taken down, by hiding it, lowering it or emptying it, leaves the desktop.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        window->makeKeyAndVisible();
        window->setWindowLevel(Platform::kUIWindowLevelNormal);
        if (panel->superview() == nullptr) {
            window->addSubview(panel);
        }
        screen.Sync();
        ASSERT_NE(screen.GetScreenWindow(*window), nullptr);
        if (way == 0) {
            window->setHidden(true);
        } else if (way == 1) {
            window->setWindowLevel(Platform::kUIWindowLevelNormal - 1.0);
        } else {
            panel->removeFromSuperview();
        }
        screen.Sync();
        EXPECT_EQ(screen.GetScreenWindow(*window), nullptr);
    }
}

// A backdrop over the whole window keeps clicks from the views it covers, as within one view; a label
// over a button lets its clicks through.
TEST(WindowScreenTest, AClickGoesToTheTopmostViewThatTakesTouchesOnly) {
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
    auto button = std::make_shared<Platform::UIButton>(Platform::CGRect(20, 60, 100, 40));
    button->setBackgroundColor({0, 0, 1, 1});
    int presses = 0;
    button->setAction([&](Platform::UIButton&) { ++presses; });
    window->addSubview(button);
    auto label = std::make_shared<Platform::UILabel>(Platform::CGRect(20, 60, 100, 40));
    label->setText("OK");
    window->addSubview(label);
    window->makeKeyAndVisible();
    Platform::UIWindowScreen& screen = Platform::UIWindowScreen::GetInstance();
    screen.Sync();
    Platform::UIScreenWindow* shown = screen.GetScreenWindow(*window);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Click(50, 20));
    EXPECT_EQ(presses, 1) << "through the label";

    auto backdrop = std::make_shared<Platform::UIImageView>(Platform::CGRect(0, 0, 320, 480));
    backdrop->setBackgroundColor({0, 0, 0, 0.5});
    backdrop->setUserInteractionEnabled(true);
    window->addSubview(backdrop);
    screen.Sync();
    shown = screen.GetScreenWindow(*window);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->Click(50, 80));
    EXPECT_EQ(presses, 1) << "the backdrop keeps it";
    backdrop->setUserInteractionEnabled(false);
    EXPECT_TRUE(shown->Click(50, 80));
    EXPECT_EQ(presses, 2);
    window->setHidden(true);
    screen.Sync();
}

TEST(WindowScreenTest, LabelsPaintTheirTextInTheirColour) {
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
    auto label = std::make_shared<Platform::UILabel>(Platform::CGRect(0, 0, 120, 30));
    label->setText("Notice");
    label->setFont(Platform::UIFont::boldSystemFontOfSize(20));
    label->setTextColor({0, 1, 0, 1});
    window->addSubview(label);
    window->makeKeyAndVisible();
    Platform::UIWindowScreen::GetInstance().Sync();
    Platform::UIScreenWindow* shown = Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->GetPicture().has_value());
    int ink = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x) {
            const TestSupport::PicturePixel p = ScreenPixelAt(*shown, x, y);
            ink += p.a > 128 && p.g > 200 && p.r < 50 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 40);
}

// A view that centres itself in its superview whenever it lays out, as the SDKs' alerts do.
class CentringView : public Platform::UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override {
        if (superview() != nullptr) {
            const Platform::CGRect& outer = superview()->bounds();
            setCenter({outer.size.width / 2.0, outer.size.height / 2.0});
        }
        ++layouts;
    }
    int layouts = 0;
};

TEST(WindowScreenTest, AResizedScreenTakesWhatCoveredItAlongAndTheLayersFollow) {
    Platform::ScreenFacts::GetInstance().SetBounds(568, 320);
    // The alerts' window: it covers the screen, its backdrop covers it, the alert centres itself.
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 568, 320));
    auto backdrop = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 568, 320));
    backdrop->setBackgroundColor({0, 0, 0, 0.5});
    window->addSubview(backdrop);
    auto alert = std::make_shared<CentringView>(Platform::CGRect(0, 0, 200, 100));
    alert->setBackgroundColor({1, 1, 1, 1});
    backdrop->addSubview(alert);
    // A banner's window covers a strip only: it keeps its size.
    auto banner = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 568, 40));
    auto strip = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 568, 40));
    strip->setBackgroundColor({0, 0, 1, 1});
    banner->addSubview(strip);
    // A presenting controller's view in no window, covering the screen, with a view of its own size inside.
    auto presenter = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 568, 320));
    auto presented = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 568, 320));
    auto corner = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 568, 40));
    presenter->addSubview(presented);
    presented->addSubview(corner);
    window->makeKeyAndVisible();
    banner->makeKeyAndVisible();
    window->layoutIfNeeded();
    Platform::UIWindowScreen& screen = Platform::UIWindowScreen::GetInstance();
    screen.Sync();
    Platform::UIScreenWindow* shown = screen.GetScreenWindow(*window);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(alert->frame(), Platform::CGRect(184, 110, 200, 100));

    // The layer lies over the whole screen, as the alerts' window covers it.
    EXPECT_EQ(shown->GetScreenFrame(), Platform::CGRect(0, 0, 568, 320));

    const int layoutsBefore = alert->layouts;
    Platform::UIWindow::SetScreenSize(1136, 640, {presenter.get()});
    EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetWidth(), 1136);
    EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetHeight(), 640);
    EXPECT_EQ(window->frame(), Platform::CGRect(0, 0, 1136, 640));
    EXPECT_EQ(backdrop->frame(), Platform::CGRect(0, 0, 1136, 640));
    EXPECT_EQ(banner->frame(), Platform::CGRect(0, 0, 568, 40));
    EXPECT_EQ(strip->frame(), Platform::CGRect(0, 0, 568, 40));
    EXPECT_EQ(presenter->frame(), Platform::CGRect(0, 0, 1136, 640));
    EXPECT_EQ(presented->frame(), Platform::CGRect(0, 0, 1136, 640));
    EXPECT_EQ(corner->frame(), Platform::CGRect(0, 0, 568, 40)) << "only what covered the screen grows";

    // The next turn lays the alert out on the new screen and shows the window over all of it.
    screen.Sync();
    EXPECT_GT(alert->layouts, layoutsBefore);
    EXPECT_EQ(alert->frame(), Platform::CGRect(468, 270, 200, 100));
    ASSERT_EQ(screen.GetScreenWindow(*window), shown);
    ASSERT_TRUE(shown->GetPicture().has_value());
    EXPECT_EQ(shown->GetPicture()->GetWidth(), 1136);
    EXPECT_EQ(shown->GetPicture()->GetHeight(), 640);
    EXPECT_EQ(shown->GetScreenFrame(), Platform::CGRect(0, 0, 1136, 640));
    // The same size again changes nothing.
    Platform::UIWindow::SetScreenSize(1136, 640);
    EXPECT_FALSE(alert->needsLayout());
}

TEST(WindowScreenTest, APageInAWindowUpRidesOverItsPictureUntilTheWindowGoes) {
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
    auto panel = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 320, 480));
    auto slot = std::make_shared<Platform::UIOverlayView>(Platform::CGRect(0, 44, 320, 436));
    std::vector<std::string> placements;
    slot->setPlacement([&](const Platform::UIOverlayPlacement& placement) {
        placements.push_back(std::to_string(static_cast<int>(placement.frame.origin.y)) +
                             (placement.visible ? " on" : " off"));
    });
    panel->addSubview(slot);
    window->addSubview(panel);
    window->makeKeyAndVisible();
    Platform::UIWindowScreen& screen = Platform::UIWindowScreen::GetInstance();
    screen.Sync();
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.back(), "44 on");

    // Hidden in the tree, then the window taken down: off screen each time.
    placements.clear();
    slot->setHidden(true);
    screen.Sync();
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.back(), "44 off");
    slot->setHidden(false);
    screen.Sync();
    EXPECT_EQ(placements.back(), "44 on");
    window->setHidden(true);
    screen.Sync();
    EXPECT_EQ(placements.back(), "44 off");
}

// A panel whose layout passes after its first place its parts inside an animation block, the way the SDK's
// alerts place themselves.
class PlacingPanel : public Platform::UIView {
public:
    enum class Way {
        // Takes its parts out and puts the same ones back.
        kSamePartsBack,
        // Adds its last part again, where it already is.
        kLastPartAgain,
        // Builds a new part in its first animated pass, made at the top left and placed below.
        kNewPartInABlock,
    };
    PlacingPanel(const Platform::CGRect& frame, Way way) : Platform::UIView(frame), m_way(way) {}

    void layoutSubviews() override {
        ++passes;
        const auto place = [this] {
            if (m_way == Way::kSamePartsBack) {
                const std::vector<std::shared_ptr<Platform::UIView>> parts = subviews();
                for (const auto& part : parts) {
                    part->removeFromSuperview();
                }
                for (const auto& part : parts) {
                    addSubview(part);
                }
            } else if (m_way == Way::kLastPartAgain) {
                addSubview(subviews().back());
            } else if (m_placedOnce && !m_built) {
                m_built = true;
                auto part = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 40, 20));
                part->setBackgroundColor({0, 1, 0, 1});
                addSubview(part);
                part->setFrame({150, 300, 40, 20});
            }
            for (const auto& part : subviews()) {
                part->setFrame(part->frame());
            }
        };
        if (m_placedOnce) {
            Platform::UIView::Animate(0.4, 0.0, 0, place);
        } else {
            place();
        }
        m_placedOnce = true;
    }

    int passes = 0;

private:
    Way m_way;
    bool m_placedOnce = false;
    bool m_built = false;
};

TEST(WindowScreenTest, ALayoutPassThatChangesNothingAsksForNoOtherAndWhatItMakesAppearsWhereItIsPlaced) {
    struct Case {
        const char* name;
        PlacingPanel::Way way;
        // Passes over the frames: the first, the one asked for, and one more after a pass that changed the
        // panel's parts.
        int passes;
    };
    const Case cases[] = {{"the same parts put back", PlacingPanel::Way::kSamePartsBack, 2},
                          {"the last part added again", PlacingPanel::Way::kLastPartAgain, 2},
                          {"a part made inside the block", PlacingPanel::Way::kNewPartInABlock, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
        queue.UseTestClock(0.0);
        auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
        auto panel = std::make_shared<PlacingPanel>(Platform::CGRect(0, 0, 320, 480), c.way);
        panel->setBackgroundColor({0, 0, 1, 1});
        for (int i = 0; i < 2; ++i) {
            auto part = std::make_shared<Platform::UIView>(Platform::CGRect(20, 40 + 60 * i, 100, 40));
            part->setBackgroundColor({1, 0, 0, 1});
            panel->addSubview(part);
        }
        panel->setNeedsLayout();
        window->addSubview(panel);
        window->makeKeyAndVisible();
        Platform::UIWindowScreen& screen = Platform::UIWindowScreen::GetInstance();
        const auto frame = [&] {
            queue.AdvanceClock(1.0 / 60.0);
            queue.Drain();
            screen.Sync();
        };
        frame();
        // Asked once more, as a turn of the screen would: that pass runs inside an animation.
        panel->setNeedsLayout();
        std::vector<std::shared_ptr<Platform::UIView>> before;
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE(i);
            frame();
            Platform::UIScreenWindow* shown = screen.GetScreenWindow(*window);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(TestSupport::ViewsNotAtTheirFrames(*window), std::vector<std::string>{});
            EXPECT_TRUE(TestSupport::PictureIsTheWindowsViews(*shown, *window));
            if (i == 2) {
                before = TestSupport::TreeViews(window);
            } else if (i > 2) {
                EXPECT_EQ(TestSupport::TreeViews(window), before);
                EXPECT_EQ(TestSupport::PendingLayouts(*window), std::vector<std::string>{});
            }
        }
        EXPECT_EQ(panel->passes, c.passes);
        if (c.way == PlacingPanel::Way::kNewPartInABlock) {
            ASSERT_EQ(panel->subviews().size(), 3u);
            const Platform::UIImage& picture = *screen.GetScreenWindow(*window)->GetPicture();
            const std::uint8_t* green = &picture.GetPixels()[(310u * 320u + 170u) * 4u];
            EXPECT_EQ((std::vector<int>{green[0], green[1], green[2]}), (std::vector<int>{0, 255, 0}));
        }
        window->setHidden(true);
        screen.Sync();
    }
}

} // namespace

// The parts a page shows: the frame itself while nothing lies over it (whole points or not), else the
// uncovered parts only.
// On a screen of two and three pixels a point the parts of a page left uncovered are still worked out in
// points: a band over the top of its place leaves the rest of the place, and a band half a point high
// (a pixel) covers the whole point row it lies in.
TEST(WindowScreenTest, AtTheScreensScaleAPageShowsWhereNothingIsPaintedOverItsPlace) {
    struct Case {
        double scale;
        double bandHeight;
        // The uncovered rest of the place, from its top.
        double restTop;
    };
    const Case cases[] = {{2.0, 20.0, 64.0}, {3.0, 20.0, 64.0}, {2.0, 0.5, 45.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", a band " + std::to_string(c.bandHeight) +
                     " high");
        Platform::ScreenFacts::GetInstance().SetScale(c.scale);
        Platform::UIWindow::SetScreenSize(320, 480);
        auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
        auto panel = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 320, 480));
        auto slot = std::make_shared<Platform::UIOverlayView>(Platform::CGRect(0, 44, 320, 100));
        std::optional<Platform::UIOverlayPlacement> placed;
        slot->setPlacement([&placed](const Platform::UIOverlayPlacement& placement) { placed = placement; });
        panel->addSubview(slot);
        auto band = std::make_shared<Platform::UIView>(Platform::CGRect(0, 44, 320, c.bandHeight));
        band->setBackgroundColor({0, 0, 1, 1});
        panel->addSubview(band);
        window->addSubview(panel);
        window->makeKeyAndVisible();
        Platform::UIWindowScreen::GetInstance().Sync();
        ASSERT_TRUE(placed.has_value());
        ASSERT_TRUE(placed->visible);
        // The parts cover the rest of the place exactly: none under the band, all of the rest.
        double area = 0.0;
        for (const Platform::CGRect& part : placed->parts) {
            EXPECT_GE(part.GetMinY(), c.restTop) << "a part under the band";
            EXPECT_LE(part.GetMaxY(), 144.0);
            area += part.size.width * part.size.height;
        }
        EXPECT_DOUBLE_EQ(area, 320.0 * (144.0 - c.restTop)) << "the parts leave some of the rest out";
        window->setHidden(true);
        Platform::UIWindowScreen::GetInstance().Sync();
    }
}

TEST(WindowScreenTest, APageShowsWholeUntilAViewLiesOverPartOfIt) {
    struct Case {
        const char* name;
        Platform::CGRect slot;
        bool covered; // a band painted after the page over its top 20 points
    };
    const Case cases[] = {
        {"whole points, nothing over it", {0, 44, 320, 436}, false},
        {"half points, nothing over it", {10.5, 44.25, 200.5, 100}, false},
        {"whole points, a band over its top", {0, 44, 320, 436}, true},
        {"half points, a band over its top", {10.5, 44.25, 200.5, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
        auto panel = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 320, 480));
        auto slot = std::make_shared<Platform::UIOverlayView>(c.slot);
        std::optional<Platform::UIOverlayPlacement> placed;
        slot->setPlacement([&placed](const Platform::UIOverlayPlacement& placement) { placed = placement; });
        panel->addSubview(slot);
        if (c.covered) {
            auto band = std::make_shared<Platform::UIView>(Platform::CGRect(0, 44, 320, 20));
            band->setBackgroundColor({0, 0, 1, 1});
            panel->addSubview(band);
        }
        window->addSubview(panel);
        window->makeKeyAndVisible();
        Platform::UIWindowScreen::GetInstance().Sync();
        ASSERT_TRUE(placed.has_value());
        EXPECT_TRUE(placed->visible);
        EXPECT_EQ(placed->frame, c.slot);
        EXPECT_EQ(placed->IsWhole(), !c.covered);
        ASSERT_FALSE(placed->parts.empty());
        if (c.covered) {
            for (const Platform::CGRect& part : placed->parts) {
                EXPECT_GE(part.GetMinY(), 64) << "no part under the band";
            }
        }
        window->setHidden(true);
        Platform::UIWindowScreen::GetInstance().Sync();
    }
}
