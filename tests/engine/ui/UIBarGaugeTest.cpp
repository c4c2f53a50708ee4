// Bar gauges from a saved layout: the end-cap scale, values shown by the node's horizontal scale, and
// animations with delays, laps, both directions and keepFull.
#include "engine/ui/UIBarGauge.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <vector>

namespace {

using Engine::PointerTo;
using Game::UIBarGauge;
using Game::UINode;
using Game::UIRect;

class UIBarGaugeTest : public TestSupport::WidgetFixture {
protected:
    // A nine-slice bar 80 texels wide (the frame cut, 8-texel caps): the caps take a fifth.
    void SetUp() override {
        WidgetFixture::SetUp();
        WriteFrameSet();
        PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
        PointerTo<UINode> bar = MakeNode("exp", UIRect(-2, 1, 80 / 14.4f, 0.5f), "BarGauge");
        bar->SetFlags(0);
        bar->GetView()->SetCutFile("ux/frame.vyc");
        bar->GetView()->SetCutId(1);
        root->AddChild(bar, true);
        SaveLayout("ui/gauge.vyu", root);
        m_screen = OpenLayout("ui/gauge.vyu");
        ASSERT_TRUE(m_screen);
        m_node = m_screen->FindNode("exp", false);
        m_gauge = ViewOf<UIBarGauge>(m_node);
        ASSERT_NE(m_gauge, nullptr);
    }

    void TearDown() override {
        m_gauge = nullptr;
        m_node.Release();
        m_screen.Release();
        WidgetFixture::TearDown();
    }

    float ScaleX() const {
        float x = 0;
        float y = 0;
        m_node->GetLocalScale(x, y);
        return x;
    }
    bool Hidden() const { return m_node->HasFlag(UINode::kFlagHidden); }

    // Frames of dt until the animation stands still (or `most` frames); the values shown after each.
    std::vector<float> Run(double dt, int most = 200) {
        std::vector<float> shown;
        for (int i = 0; i < most && m_gauge->GetValue() != m_gauge->GetTargetValue(); ++i) {
            m_screen->Update(dt, 0);
            shown.push_back(m_gauge->GetValue());
        }
        return shown;
    }

    static int Wraps(const std::vector<float>& shown) {
        int wraps = 0;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            wraps += shown[i] == 0 && shown[i - 1] > 0 ? 1 : 0;
        }
        return wraps;
    }

    PointerTo<UINode> m_screen;
    PointerTo<UINode> m_node;
    UIBarGauge* m_gauge = nullptr;
};

TEST_F(UIBarGaugeTest, ALoadedGaugeMeasuresItsCapsAndShowsItsLayoutWidthUntilSet) {
    EXPECT_NEAR(m_gauge->GetMinScale(), 0.2f, 1e-5);
    ASSERT_EQ(m_widgets->contentRequests.size(), 1u);
    EXPECT_EQ(m_widgets->contentRequests[0].viewType, "UIBarGauge");
    EXPECT_TRUE(m_widgets->contentRequests[0].afterLoad);
    m_screen->Update(0.5, 0);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_FALSE(Hidden());
    m_screen->RefreshContents();
    ASSERT_EQ(m_widgets->contentRequests.size(), 2u);
    EXPECT_FALSE(m_widgets->contentRequests[1].afterLoad);
}

TEST_F(UIBarGaugeTest, ValuesScaleTheNodeAndZeroHidesIt) {
    struct Case {
        float value;
        bool hidden;
        float scale;
    };
    const Case cases[] = {
        {0.5f, false, 0.6f}, {0.0f, true, 0.6f}, {1.0f, false, 1.0f}, {0.01f, false, 0.208f}};
    for (const Case& c : cases) {
        m_gauge->SetValue(c.value);
        EXPECT_EQ(Hidden(), c.hidden) << c.value;
        EXPECT_NEAR(ScaleX(), c.scale, 1e-5) << c.value;
        EXPECT_EQ(m_gauge->GetTargetValue(), c.value);
    }
}

TEST_F(UIBarGaugeTest, AnAnimationWaitsForItsDelayThenMovesLinearly) {
    m_gauge->SetValue(0.2f);
    m_gauge->StartValueAnimation(0.8f, 0.5f, 1.0f, true);
    m_screen->Update(0.25, 0);
    m_screen->Update(0.25, 0);
    EXPECT_EQ(m_gauge->GetValue(), 0.2f);
    m_screen->Update(0.1, 0);
    EXPECT_NEAR(m_gauge->GetValue(), 0.3f, 1e-6);
    EXPECT_NEAR(ScaleX(), 0.2f + 0.8f * 0.3f, 1e-6);
    const std::vector<float> shown = Run(0.1);
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(m_gauge->GetValue(), 0.8f);
    EXPECT_EQ(m_gauge->GetDelay(), 0.0f);

    // Down below the current value: stops exactly at the target.
    m_gauge->StartValueAnimation(0.25f, 0, 2.0f, true);
    Run(0.1);
    EXPECT_EQ(m_gauge->GetValue(), 0.25f);
}

TEST_F(UIBarGaugeTest, TargetsAboveOneRunInLapsThatAlwaysWrapToAnEmptyBar) {
    struct Case {
        float start;
        float target;
        bool keepFull;
        int wraps;
        float end;
    };
    const Case cases[] = {
        {0.5f, 2.5f, true, 2, 0.5f},
        {0.5f, 2.5f, false, 2, 0.5f},
        {0.25f, 1.75f, true, 1, 0.75f},
        // Started from a full bar, the first lap is already done: the bar wraps at once.
        {1.0f, 2.5f, true, 2, 0.5f},
    };
    for (const Case& c : cases) {
        m_gauge->SetValue(c.start);
        m_gauge->StartValueAnimation(c.target, 0, 1.0f, c.keepFull);
        std::vector<float> shown{c.start};
        const std::vector<float> frames = Run(0.1);
        shown.insert(shown.end(), frames.begin(), frames.end());
        ASSERT_LT(frames.size(), 200u) << c.start << " -> " << c.target;
        EXPECT_EQ(Wraps(shown), c.wraps) << c.start << " -> " << c.target;
        EXPECT_NEAR(m_gauge->GetValue(), c.end, 1e-5) << c.start << " -> " << c.target;
        EXPECT_FALSE(Hidden());
    }
}

TEST_F(UIBarGaugeTest, ReachingExactlyOneEmptiesTheBarUnlessKeptFull) {
    for (const bool keepFull : {true, false}) {
        m_gauge->SetValue(0.5f);
        m_gauge->StartValueAnimation(1.0f, 0, 1.0f, keepFull);
        Run(0.1, 20);
        EXPECT_EQ(m_gauge->IsFinished(), !keepFull);
        EXPECT_EQ(m_gauge->GetValue(), keepFull ? 1.0f : 0.0f);
        EXPECT_EQ(Hidden(), !keepFull);
        // Finished on the way up: further frames change nothing.
        m_screen->Update(0.1, 0);
        EXPECT_EQ(m_gauge->GetValue(), keepFull ? 1.0f : 0.0f);
        // The next animation starts from the previous target, a full bar.
        m_gauge->StartValueAnimation(0.5f, 1.0f, 1.0f, true);
        EXPECT_EQ(m_gauge->GetValue(), 1.0f);
        EXPECT_FALSE(Hidden());
        EXPECT_FALSE(m_gauge->IsFinished());
    }
}

TEST_F(UIBarGaugeTest, ASecondAnimationJumpsToTheFirstsTarget) {
    m_gauge->SetValue(0.1f);
    m_gauge->StartValueAnimation(0.9f, 0, 0.5f, true);
    m_screen->Update(0.2, 0);
    EXPECT_NEAR(m_gauge->GetValue(), 0.2f, 1e-6);
    m_gauge->StartValueAnimation(0.3f, 0, 1.0f, true);
    EXPECT_EQ(m_gauge->GetValue(), 0.9f);
    EXPECT_NEAR(ScaleX(), 0.2f + 0.8f * 0.9f, 1e-6);
}

TEST_F(UIBarGaugeTest, PressesInsideAreConsumed) {
    const UIRect rect = m_node->GetScreenRect(nullptr, true);
    const float x = rect.x + rect.width * 0.5f;
    const float y = rect.y - rect.height * 0.5f;
    EXPECT_TRUE(m_screen->OnMouseInput(Touch(x, y, true, false, false)));
    EXPECT_FALSE(m_screen->OnMouseInput(Touch(x, y, false, false, true)));
    EXPECT_FALSE(m_screen->OnMouseInput(Release(x, y)));
    EXPECT_FALSE(m_screen->OnMouseInput(Touch(rect.x - 0.1f, y, true, false, false)));
}

} // namespace
