// The game manager's own scene and the node search under its UI root, with layouts saved by the engine.
#include "Game/manager/GameManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "tests/engine/resources/ResourceManagerFixture.h"

#include <memory>
#include <string>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;

// Each test gets a manager of its own, installed as the instance the rest of the engine asks for,
// so a scene made in one test is not met again in the next.
class GameManagerSceneTest : public TestSupport::ResourceManagerFixture {
protected:
    void SetUp() override {
        ResourceManagerFixture::SetUp();
        m_manager = std::make_unique<Game::GameManager>();
        Game::GameManager::SetInstance(m_manager.get());
        m_manager->SetViewSize(kWidth, kHeight);
        Manager();
    }

    void TearDown() override {
        // The manager goes before the fixture it was set up on, the reverse of SetUp; its
        // destruction also takes it out of GetInstance.
        m_manager.reset();
        ResourceManagerFixture::TearDown();
    }

    // Builds a node without a parent. The rectangle starts at its upper left corner with y
    // pointing up, so (-1, 1, 2, 2) covers -1 to 1 on both axes.
    static PointerTo<UINode> Node(const std::string& name, const std::string& text = "") {
        PointerTo<UINode> node;
        node.Create()->SetName(name);
        node->SetRect(UIRect(-1, 1, 2, 2));
        node->SetText(Engine::UTF8ToU32String(text));
        return node;
    }

    // The layout of UI id 471: two panels, each with a node named "dup", and one "only" node.
    void WriteRootLayout() {
        PointerTo<UINode> root = Node("UI_Root");
        PointerTo<UINode> first = Node("first");
        PointerTo<UINode> second = Node("second");
        // Both panels hold a "dup", told apart by text alone, so the text of a found node shows
        // which panel was searched first.
        first->AddChild(Node("dup", "in first"), true);
        first->AddChild(Node("only"), true);
        second->AddChild(Node("dup", "in second"), true);
        root->AddChild(first, true);
        root->AddChild(second, true);
        Engine::MakeDirectories(Res("ui"));
        ASSERT_TRUE(Engine::SaveChunkedFile(Res("ui/root.vyu").c_str(), UINode::kTagLayoutRoot, root));
        Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 471, "ui/root.vyu");
    }

    std::unique_ptr<Game::GameManager> m_manager;
};

TEST_F(GameManagerSceneTest, WithoutAPlayTheOwnSceneIsMadeOnceWithItsCameraAndUIRoot) {
    // The layout and its name entry have to be in place before the first GetScene, because the
    // scene is made once and keeps the root it got then.
    WriteRootLayout();
    EXPECT_FALSE(m_manager->GetCurrentPlayCamera());
    PointerTo<Game::Scene>& scene = m_manager->GetScene();
    ASSERT_TRUE(scene);
    // Comparing addresses shows that the getter hands out the one pointer it holds, not a copy per
    // call.
    EXPECT_EQ(&m_manager->GetScene(), &scene);
    EXPECT_TRUE(m_manager->GetScene() == scene);
    const Engine::Camera* camera = scene->GetCamera().Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetPosition().y, -1000.0f);
    EXPECT_EQ(camera->GetForward().z, 1.0f);
    EXPECT_EQ(camera->GetUp().y, 1.0f);
    EXPECT_EQ(camera->GetDirection().y, 1.0f);
    EXPECT_EQ(camera->GetMode(), 0u);
    EXPECT_EQ(scene->GetUIRootName(), "ui/root.vyu");
    ASSERT_TRUE(scene->GetUIRoot());
    EXPECT_EQ(scene->GetUIRoot()->GetName(), "UI_Root");
}

TEST_F(GameManagerSceneTest, FindUINodeSearchesTheUIRootChildrenLastToFirst) {
    WriteRootLayout();
    struct Case {
        const char* name;
        bool found;
        const char* text;
    };
    // "second" is the root's last child, so its "dup" wins. "only" is missing there and the search
    // goes on to "first". The root itself can be found, case counts ("Dup" fails), and an empty
    // name matches nothing.
    const Case cases[] = {
        {"dup", true, "in second"}, {"only", true, ""}, {"UI_Root", true, ""},
        {"missing", false, ""},     {"Dup", false, ""}, {"", false, ""},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = m_manager->FindUINode(c.name);
        EXPECT_EQ(static_cast<bool>(node), c.found) << c.name;
        if (node) {
            const auto utf8 = Engine::U32StringToUTF8(node->GetText());
            EXPECT_EQ(std::string(utf8.begin(), utf8.end()), c.text) << c.name;
        }
    }
    // A screen opened later is searched first.
    PointerTo<UINode> screen = Node("popup");
    screen->AddChild(Node("dup", "in popup"), true);
    ASSERT_TRUE(Engine::SaveChunkedFile(Res("ui/popup.vyu").c_str(), UINode::kTagLayoutRoot, screen));
    // The popup is opened by path, without an entry in the name table. Its "dup" now hides the one
    // in "second", which won above.
    ASSERT_TRUE(m_manager->GetScene()->OpenUI("ui/popup.vyu", false, false));
    PointerTo<UINode> found = m_manager->FindUINode("dup");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetText(), Engine::UTF8ToU32String("in popup"));
}

TEST_F(GameManagerSceneTest, WithoutAUIRootNothingIsFound) {
    // Layout 471 names no file: the scene has no UI root.
    ASSERT_TRUE(m_manager->GetScene());
    EXPECT_FALSE(m_manager->GetScene()->GetUIRoot());
    // The scene exists but has no root, and the search has to answer an empty pointer for that.
    EXPECT_FALSE(m_manager->FindUINode("dup"));
}

} // namespace
