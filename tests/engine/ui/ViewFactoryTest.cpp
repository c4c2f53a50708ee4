/*
 * Makes views by layout name, turns an existing view into another class and registers game
 * classes, checking the results mainly through the type name a view reports. Creating and
 * transforming go through the factory instance, while registering is a static call whose effect
 * survives the game manager's Finalize. A registration therefore has to be taken back with a null
 * function before the test ends, or a later test in the same process would get that class for the
 * name.
 */
#include "engine/ui/ViewFactory.h"

#include "engine/ui/UIButton.h"
#include "tests/engine/ui/UIFixture.h"

#include <string>

namespace {

using Engine::PointerTo;
using Engine::WeakPointerTo;
using Game::UIView;
using Game::ViewFactory;

class ViewFactoryTest : public TestSupport::UIFixture {};

// A game view class, as the game layer registers its own.
class CardView : public UIView {
public:
    const char* GetTypeName() const override { return "UIHeroCard"; }
};

TEST_F(ViewFactoryTest, NamesAreComparedExactly) {
    struct Case {
        const char* name;
        const char* typeName;
    };
    // Only an exact match picks a class: a different case, or one space at either end, falls back
    // to the plain UIView, as the empty name does. "Hero Card" is plain here only while no
    // registration for it is left over from another test.
    const Case cases[] = {
        {"Button", "UIButton"},  {"button", "UIView"},  {"Button ", "UIView"},
        {" Button", "UIView"},   {"", "UIView"},        {"Tooltip", "UITooltip"},
        {"Hero Card", "UIView"}, {"Unknown", "UIView"}, {"Hero Card Portrait", "UIView"},
    };
    for (const Case& c : cases) {
        PointerTo<UIView> view = ViewFactory::GetInstance().CreateView(c.name);
        ASSERT_TRUE(view) << c.name;
        EXPECT_STREQ(view->GetTypeName(), c.typeName) << c.name;
        EXPECT_FALSE(view->GetOwner()) << c.name;
    }
}

TEST_F(ViewFactoryTest, TransformingKeepsTheBaseFieldsAndEveryReference) {
    PointerTo<Game::UINode> node = MakeNode("n", Game::UIRect(0, 0, 1, 1), "Plain");
    PointerTo<UIView> view = node->GetView();
    view->SetCutFile("ux/a.vyc");
    view->SetCutId(12);
    view->SetColor(0.5f, 0.25f, 1, 0.75f);
    view->SetDarkness(0.5f);
    // Both references are taken before the transform, so the checks below can tell a change that
    // every holder sees from one that merely replaces `view`.
    WeakPointerTo<UIView> weak = view;
    PointerTo<UIView> other = view;

    ViewFactory::GetInstance().TransformView(view, "Button");
    EXPECT_STREQ(weak->GetTypeName(), "UIButton");
    EXPECT_TRUE(other == view);
    EXPECT_TRUE(node->GetView() == view);
    auto* button = dynamic_cast<Game::UIButton*>(view.Get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetCutFile(), "ux/a.vyc");
    EXPECT_EQ(button->GetCutId(), 12u);
    EXPECT_FLOAT_EQ(button->GetColor()[1], 0.25f);
    EXPECT_FLOAT_EQ(button->GetDarkness(), 0.5f);
    EXPECT_TRUE(button->GetOwner() == node);
    // Button fields start from their construction values.
    EXPECT_FALSE(button->IsPressed());
    // The base colour's red was set to 0.5 above, so a 1 here shows that the saved colour is not
    // filled from it.
    EXPECT_FLOAT_EQ(button->GetSavedColor()[0], 1);

    // Null references and unknown names are left alone.
    PointerTo<UIView> empty;
    ViewFactory::GetInstance().TransformView(empty, "Button");
    EXPECT_FALSE(empty);
    // CreateView answers an unknown name with a plain UIView, but a transform must keep the class
    // the view already has.
    ViewFactory::GetInstance().TransformView(view, "Nothing");
    EXPECT_STREQ(view->GetTypeName(), "UIButton");
}

TEST_F(ViewFactoryTest, GameViewsRegisterUnderKnownNamesOnly) {
    EXPECT_FALSE(ViewFactory::RegisterClass("Not a layout name", &ViewFactory::TransformTo<CardView>));
    // Known names are compared exactly; each registration is taken back.
    for (const char* known : {"RubyConsumeEvent ScrollView", "Chatting Box Live"}) {
        ASSERT_TRUE(ViewFactory::RegisterClass(known, &ViewFactory::TransformTo<CardView>)) << known;
        EXPECT_STREQ(ViewFactory::GetInstance().CreateView(known)->GetTypeName(), "UIHeroCard") << known;
        ASSERT_TRUE(ViewFactory::RegisterClass(known, nullptr)) << known;
    }
    EXPECT_FALSE(ViewFactory::RegisterClass("Chatting Box Live ", &ViewFactory::TransformTo<CardView>));
    // The refused registration left no entry behind, so the name still gives the plain view.
    EXPECT_STREQ(ViewFactory::GetInstance().CreateView("Chatting Box Live ")->GetTypeName(), "UIView");
    ASSERT_TRUE(ViewFactory::RegisterClass("Hero Card", &ViewFactory::TransformTo<CardView>));
    EXPECT_STREQ(ViewFactory::GetInstance().CreateView("Hero Card")->GetTypeName(), "UIHeroCard");
    // The registration outlives the instance.
    Game::GameManager::GetInstance().Finalize();
    EXPECT_STREQ(ViewFactory::GetInstance().CreateView("Hero Card")->GetTypeName(), "UIHeroCard");
    ASSERT_TRUE(ViewFactory::RegisterClass("Hero Card", nullptr));
    EXPECT_STREQ(ViewFactory::GetInstance().CreateView("Hero Card")->GetTypeName(), "UIView");
}

} // namespace
