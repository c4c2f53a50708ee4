// What a layer's input calls may close: the window the layer shows, the layer itself and the views under the
// press. Every input path (press, release, click, drag's end, wheel, pinch) survives what it calls freeing
// its own layer and tree, ends there cleanly, and a stack of layers closes one at a time, the one below
// taking the next click. Under AddressSanitizer a path that touched what it freed fails here.
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIZoomingScrollView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace ScreenWindowLifeTests {

using namespace Platform;

// A page over the game, 200 × 100, the only owner of its layer and its tree: a button at (10, 10, 40, 20), a
// tool bar along its bottom (0, 70, 200, 30) with one item, a plain view with a tap recogniser at
// (60, 10, 40, 20), a scroll view at (110, 10, 80, 50) over content twice its height and a zooming view at
// (10, 40, 40, 20). `close` says which of them closes the page: its layer, tree and all go at once.
class Page : public UIScrollViewDelegate {
public:
    Page() {
        tree = std::make_shared<UIView>(CGRect(0, 0, 200, 100));
        button = UIButton::buttonWithFrame({10, 10, 40, 20});
        button->setAction([this](UIButton&) { Act("button"); });
        tree->addSubview(button);
        auto bar = std::make_shared<UIToolbar>(CGRect(0, 70, 200, 30));
        auto item = std::make_shared<UIBarButtonItem>("close", [this] { Act("item"); });
        item->width = 40.0;
        bar->items.push_back(item);
        tree->addSubview(bar);
        auto tapped = std::make_shared<UIView>(CGRect(60, 10, 40, 20));
        tapped->setUserInteractionEnabled(true);
        tapped->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>(1, [this](UITapGestureRecognizer&) { Act("tap"); }));
        tree->addSubview(tapped);
        auto scroll = std::make_shared<UIScrollView>(CGRect(110, 10, 80, 50));
        scroll->setContentSize({80, 100});
        scroll->setDelegate(this);
        tree->addSubview(scroll);
        auto zooming = std::make_shared<UIZoomingScrollView>(CGRect(10, 40, 40, 20));
        zooming->setContentSize({40, 20});
        zooming->maximumZoomScale = 4.0;
        zooming->setDelegate(this);
        tree->addSubview(zooming);
        layer = std::make_unique<UIScreenWindow>(tree);
        layer->Show();
    }
    ~Page() override = default;

    void scrollViewDidScroll(UIScrollView& scroll) override {
        Act(dynamic_cast<UIZoomingScrollView*>(&scroll) != nullptr ? "zoom" : "scroll");
    }
    void scrollViewDidEndDragging(UIScrollView&, bool) override { Act("drag end"); }

    // The page closes as its window's owner closes it: the layer and the tree go, from inside the call.
    void Act(const std::string& what) {
        heard.push_back(what);
        if (what == close && closed != nullptr) {
            closed();
        }
    }

    std::shared_ptr<UIView> tree;
    std::shared_ptr<UIButton> button;
    std::unique_ptr<UIScreenWindow> layer;
    std::string close;
    std::function<void()> closed;
    std::vector<std::string> heard;
};

// The pages on the screen, in the order they came; one closing goes from the list (and with it its layer
// and tree) inside the input call that closes it.
class ScreenWindowLifeTest : public testing::Test {
protected:
    void SetUp() override { MainQueue::GetInstance().UseTestClock(1.0); }
    void TearDown() override { pages.clear(); }

    Page& Open(const std::string& close) {
        pages.push_back(std::make_unique<Page>());
        Page& page = *pages.back();
        page.close = close;
        page.closed = [this, at = &page] {
            std::erase_if(pages, [at](const std::unique_ptr<Page>& each) { return each.get() == at; });
        };
        return page;
    }
    bool Open(const Page* page) const {
        return std::any_of(pages.begin(), pages.end(),
                           [page](const std::unique_ptr<Page>& each) { return each.get() == page; });
    }

    std::vector<std::unique_ptr<Page>> pages;
};

TEST_F(ScreenWindowLifeTest, EveryInputPathEndsCleanlyWhenWhatItCallsClosesItsOwnLayer) {
    // What each path does, and the call that closes the page on the way.
    const struct {
        const char* name;
        const char* close;
        std::function<bool(UIScreenWindow&)> input;
        bool taken;
    } cases[] = {
        {"a release that taps a button", "button",
         [](UIScreenWindow& w) { return w.Press(30, 20) && w.Release(30, 20); }, true},
        {"a click on a tap recogniser", "tap", [](UIScreenWindow& w) { return w.Click(80, 20); }, true},
        {"a click on a tool bar item", "item", [](UIScreenWindow& w) { return w.Click(32, 85); }, true},
        {"a drag whose move scrolls", "scroll",
         [](UIScreenWindow& w) {
             w.Press(150, 50);
             w.MoveTo(150, 30);
             return true;
         },
         true},
        {"a drag's end", "drag end",
         [](UIScreenWindow& w) {
             w.Press(150, 50);
             w.MoveTo(150, 30);
             return w.Release(150, 30);
         },
         true},
        {"a release after a drag that scrolls on its last move", "scroll",
         [](UIScreenWindow& w) {
             w.Press(150, 50);
             return w.Release(150, 20);
         },
         true},
        {"a wheel turn", "scroll", [](UIScreenWindow& w) { return w.Scroll(150, 30, 0, 40); }, true},
        {"a pinch", "zoom", [](UIScreenWindow& w) { return w.Pinch(30, 50, 2.0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page& page = Open(c.close);
        const UIScreenWindow* layer = page.layer.get();
        const std::weak_ptr<const void> life = page.layer->GetLife();
        const std::weak_ptr<UIView> tree = page.tree;
        page.tree.reset();
        page.button.reset();
        EXPECT_EQ(c.input(*page.layer), c.taken);
        EXPECT_TRUE(pages.empty()) << "the page did not close";
        EXPECT_TRUE(life.expired());
        EXPECT_TRUE(tree.expired()) << "the path keeps the tree after its call";
        EXPECT_FALSE(UIScreenWindow::IsShownWindow(layer));
        // The frame after it finds nothing of it.
        UIScreenWindow::SyncShown();
        EXPECT_EQ(UIScreenWindow::WindowForTouchAt({30, 20}), nullptr);
        pages.clear();
    }
}

TEST_F(ScreenWindowLifeTest, APressWhoseLayoutClosesTheLayerEndsThere) {
    // A tree whose next layout pass closes its page (as a controller told of a new size may close itself).
    class ClosingView : public UIView {
    public:
        using UIView::UIView;
        std::function<void()> onLayout;
        void layoutSubviews() override {
            if (onLayout) {
                const std::function<void()> close = std::move(onLayout);
                close();
            }
        }
    };
    auto tree = std::make_shared<ClosingView>(CGRect(0, 0, 100, 100));
    auto button = UIButton::buttonWithFrame({10, 10, 40, 20});
    int presses = 0;
    button->setAction([&presses](UIButton&) { ++presses; });
    tree->addSubview(button);
    auto layer = std::make_unique<UIScreenWindow>(tree);
    layer->Show();
    const std::weak_ptr<const void> life = layer->GetLife();
    UIScreenWindow* shown = layer.get();
    tree->onLayout = [&layer] { layer.reset(); };
    tree->setNeedsLayout();
    tree.reset();
    EXPECT_FALSE(shown->Click(30, 20)) << "a tap reached a closed layer";
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(presses, 0) << "the click went on in a closed layer";
    EXPECT_FALSE(UIScreenWindow::IsShownWindow(shown));
}

TEST_F(ScreenWindowLifeTest, AStackOfPagesClosesOneAtATimeTheOneBelowTakingTheNextClick) {
    // Two pages over each other, each closed by its tool bar item: the top one goes, the one below stays
    // shown and takes the next click at the same place, and goes in turn.
    Page& below = Open("item");
    Page& above = Open("item");
    const Page* first = &below;
    const Page* second = &above;
    ASSERT_EQ(UIScreenWindow::WindowForTouchAt({32, 85}), above.layer.get());
    UIScreenWindow* top = UIScreenWindow::WindowForTouchAt({32, 85});
    EXPECT_TRUE(top->Press(32, 85));
    EXPECT_TRUE(top->Release(32, 85));
    EXPECT_FALSE(Open(second));
    ASSERT_TRUE(Open(first)) << "the page below went with the one above";
    EXPECT_EQ(below.heard, std::vector<std::string>{}) << "the page below heard the click on the one above";
    UIScreenWindow::SyncShown();
    ASSERT_EQ(UIScreenWindow::WindowForTouchAt({32, 85}), below.layer.get());
    EXPECT_TRUE(UIScreenWindow::WindowForTouchAt({32, 85})->Click(32, 85));
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(UIScreenWindow::WindowForTouchAt({32, 85}), nullptr);
}

} // namespace ScreenWindowLifeTests
} // namespace
