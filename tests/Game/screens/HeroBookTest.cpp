// The hero book on a started game: collected and missing entries, master and new marks, the three counts,
// the zone badges, a reload that replaces the page, and the clamp of its one item.
#include "Game/data/records/GCStageTable.h"
#include "Game/screens/UIHeroEncyclopediaScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "tests/Game/screens/HeroListGame.h"

#include <gtest/gtest.h>

namespace HeroListTests {
namespace {

class HeroBookTest : public HeroListGame {
protected:
    // Hero templates 3001..3009; the book's slots are set per test.
    void Start() {
        for (uint32_t id = 3001; id <= 3009; ++id) {
            AddHeroLine(id, id);
        }
        StartWithData();
    }

    static LayoutWriter::Node Entry(int slot) {
        char name[8];
        std::snprintf(name, sizeof name, "%03d", slot);
        LayoutWriter::Node button = ListNode("btn_herobook", "Button");
        button.flags |= Game::UINode::kFlagDisabled;
        LayoutWriter::Node master = ListNode("icon_master", "ImageView");
        master.flags |= Game::UINode::kFlagHidden;
        return ListNode(name, "Hero Icon",
                        {ListNode("icon", "Icon"), ListNode("icon_new", "ImageView"),
                         ListNode("holder", "", {button}), master});
    }
    // A page with zones 1, 2 and 5 of entries 001..003, and the screen around the book.
    void WriteBook() {
        std::vector<LayoutWriter::Node> zones;
        for (int zone : {1, 2, 5}) {
            std::vector<LayoutWriter::Node> nodes;
            for (int title : {1, 2, 5}) {
                nodes.push_back(ListNode("txt_zone0" + std::to_string(title), "Textbox"));
            }
            for (int slot = 1; slot <= 3; ++slot) {
                nodes.push_back(Entry(slot));
            }
            zones.push_back(ListNode("zone0" + std::to_string(zone), "", nodes));
        }
        LayoutWriter::Node page = ListNode("page", "", zones);
        page.rect[3] = 4;
        WriteNodes("ui/book_page.vyu", page);
        LayoutWriter::Node book = ListNode("book", "Hero Encyclopedia ScrollView");
        book.rect[3] = 2;
        book.flags = Game::UINode::kFlagScrollY;
        book.include = "ui/book_page.vyu";
        WriteNodes("ui/book.vyu",
                   ListNode("screen", "",
                            {book, ListNode("get_hero_num", "Textbox"),
                             ListNode("get_hero_total_num", "Textbox"), ListNode("master_num", "Textbox"),
                             ListNode("zone02_new", "ImageView"), ListNode("zone05_new", "ImageView")}));
    }
    // Slot of zone index z, slot index s holding the hero, with its three flags.
    static void Slot(int z, int s, uint32_t hero, bool collected, bool master, bool fresh) {
        GCStageTable& book = GCStageTable::GetInstance();
        book.SetStage(z, s, hero, hero, 0, 0);
        book.SetFlag1(z, s, collected ? 1 : 0);
        book.SetFlag2(z, s, master ? 1 : 0);
        book.SetFlag3(z, s, fresh ? 1 : 0);
    }
    static std::string Text(const NodeRef& root, const char* name) {
        const NodeRef node = root->FindNode(name, true);
        return node ? Engine::WStringToString(node->GetText()) : "<none>";
    }
    static NodeRef EntryOf(const NodeRef& root, int zone, int slot) {
        char name[8];
        std::snprintf(name, sizeof name, "%03d", slot);
        const NodeRef zoneNode = root->FindNode("zone0" + std::to_string(zone), true);
        return zoneNode ? zoneNode->FindNode(name, true) : NodeRef();
    }
};

TEST_F(HeroBookTest, EntriesCountsAndMarks) {
    Start();
    WriteBook();
    Slot(0, 0, 3001, true, false, false); // collected
    Slot(0, 1, 3002, false, true, false); // master flag without collection
    Slot(0, 2, 7777, true, false, false); // unknown to the master data
    Slot(1, 0, 3003, true, true, true);   // new in zone 2
    Slot(4, 2, 3004, true, false, true);  // new in zone 5
    Slot(9, 9, 3005, true, false, false); // a zone the layout lacks
    const NodeRef screen = OpenScreen("ui/book.vyu");

    const NodeRef collected = EntryOf(screen, 1, 1);
    ASSERT_TRUE(collected);
    EXPECT_TRUE(IsShown(collected));
    EXPECT_FLOAT_EQ(collected->GetView()->GetColor()[0], 1.0f);
    EXPECT_FALSE(collected->FindNode("btn_herobook", true)->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_EQ(dynamic_cast<Game::UIHeroIcon*>(collected->GetView().Get())->heroTemplateId, 3001u);

    const NodeRef missing = EntryOf(screen, 1, 2);
    EXPECT_FLOAT_EQ(missing->GetView()->GetColor()[0], 0.4f);
    EXPECT_TRUE(missing->FindNode("btn_herobook", true)->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_TRUE(IsShown(missing->FindNode("icon_master", true)));
    EXPECT_FALSE(IsShown(EntryOf(screen, 1, 3))) << "an id the master data lacks";
    EXPECT_FALSE(IsShown(EntryOf(screen, 2, 2))) << "an empty slot";

    EXPECT_EQ(Text(screen, "get_hero_num"), "3/4");
    EXPECT_EQ(Text(screen, "get_hero_total_num"), "(5/6)");
    EXPECT_EQ(Text(screen, "master_num"), "2");

    // Zone titles: only the zone's own.
    const NodeRef zone2 = screen->FindNode("zone02", true);
    EXPECT_TRUE(IsShown(zone2->FindNode("txt_zone02", true)));
    EXPECT_FALSE(IsShown(zone2->FindNode("txt_zone01", true)));

    // New marks were shown; zone 2's badge was cleared by the later zones, zone 5's stays; flags gone.
    EXPECT_TRUE(IsShown(EntryOf(screen, 2, 1)->FindNode("icon_new", true)));
    EXPECT_TRUE(IsShown(EntryOf(screen, 5, 3)->FindNode("icon_new", true)));
    EXPECT_FALSE(IsShown(screen->FindNode("zone02_new", true)));
    EXPECT_TRUE(IsShown(screen->FindNode("zone05_new", true)));
    EXPECT_FALSE(GCStageTable::GetInstance().IsThirdFlagSet(1, 0));
    EXPECT_FALSE(GCStageTable::GetInstance().IsThirdFlagSet(4, 2));

    // A second load (each resize) replaces the page rather than stacking another.
    auto* book = ViewAt<Game::UIHeroEncyclopediaScrollView>(screen, "book");
    ASSERT_NE(book, nullptr);
    book->OnUINodeLoaded();
    EXPECT_EQ(book->GetItems().count, 1u);
    EXPECT_EQ(screen->FindNode("book", true)->GetChildren().count, 1u);
}

TEST_F(HeroBookTest, AnEmptyBookCountsNothing) {
    Start();
    WriteBook();
    const NodeRef screen = OpenScreen("ui/book.vyu");
    EXPECT_EQ(Text(screen, "get_hero_num"), "0/0");
    EXPECT_EQ(Text(screen, "get_hero_total_num"), "(0/0)");
    EXPECT_EQ(Text(screen, "master_num"), "0");
    EXPECT_FALSE(IsShown(EntryOf(screen, 1, 1)));
}

// The book with an item of its own, placed by the test; its node's bounds are the node's rectangle, as a
// loaded layout gives them.
class BookProbe : public Game::UIHeroEncyclopediaScrollView {
public:
    void AddItem(const NodeRef& item) { m_items.InsertTail(Engine::IndexTo<Game::UINode>(item, 0)); }
    Engine::Rectangle<float, true> GetBoundingRect(bool* empty) override {
        if (empty != nullptr) {
            *empty = false;
        }
        return GetOwner()->GetRect();
    }
};

// The clamp on a book of upper edge 100 and height 50 and one item whose upper edge and height vary.
TEST_F(HeroBookTest, TheClampAlignsTheTopOrTheBottom) {
    Start();
    struct Case {
        float itemHeight;
        float itemTop;
        float expected;
    };
    const Case cases[] = {{200, 120, 0}, {200, 90, 10}, {200, 300, -50}, {40, 80, 20}, {40, 130, -30}};
    for (const Case& c : cases) {
        NodeRef view;
        view.Create()->SetRect(Game::UIRect(0, 100, 10, 50));
        Engine::PointerTo<BookProbe> book;
        book.Create();
        view->AttachView(Engine::PointerTo<Game::UIView>(book),
                         Game::UIHeroEncyclopediaScrollView::kLayoutTypeName);
        EXPECT_FLOAT_EQ(book->ClampScrollY(), 0.0f) << "no items";
        NodeRef item;
        item.Create()->SetRect(Game::UIRect(0, c.itemTop, 10, c.itemHeight));
        book->AddItem(item);
        EXPECT_FLOAT_EQ(book->ClampScrollY(), c.expected) << c.itemHeight << " at " << c.itemTop;
    }
}

// Scrolling keeps the page's size, so its measured screen rectangle moves with it instead of being measured
// again.
TEST_F(HeroBookTest, ScrollingMovesThePageTogetherWithItsMeasuredRectangle) {
    Start();
    NodeRef view;
    view.Create()->SetRect(Game::UIRect(0, 100, 10, 50));
    Engine::PointerTo<BookProbe> book;
    book.Create();
    view->AttachView(Engine::PointerTo<Game::UIView>(book),
                     Game::UIHeroEncyclopediaScrollView::kLayoutTypeName);
    NodeRef page;
    page.Create()->SetRect(Game::UIRect(0, 80, 10, 40));
    book->AddItem(page);
    const Game::UIRect measured = page->GetScreenRect(nullptr, false);
    book->SetScrollOffset(false, true, 0.0f, 30.0f);
    EXPECT_EQ(page->GetRect(), Game::UIRect(0, 50, 10, 40)) << "the offset plus half the page's height";
    const Game::UIRect cached = page->GetCachedScreenRect();
    EXPECT_FLOAT_EQ(cached.x, measured.x);
    EXPECT_FLOAT_EQ(cached.y, measured.y - 30.0f);
    EXPECT_FLOAT_EQ(cached.width, measured.width);
    EXPECT_FLOAT_EQ(cached.height, measured.height);
}

} // namespace
} // namespace HeroListTests
