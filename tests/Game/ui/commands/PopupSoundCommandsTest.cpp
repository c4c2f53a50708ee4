// The P commands in a started game: sounds and music from a resource folder on OpenAL Soft's null output,
// effects of a written mesh file in a layout's scene view, the post tab's request at a kit peer on
// 127.0.0.1, and the pause layout named in the name table. A chained "&Test code11." shows whether the
// chain ran.
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UISceneView.h"
#include "platform/audio/AudioEngine.h"
#include "tests/Game/ui/triggers/TriggersGame.h"
#include "tests/engine/render/MeshModels.h"
#include "devworld/MeshFixture.h"
#include "devworld/Mp3Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace PopupSoundTests {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

constexpr const char* kPopupProbe = "&Test code11.";
constexpr uint32_t kPauseLayout = 339;

const char* const kPauseButtons[] = {
    "battlefield_pause_button_worldmap",      "battlefield_pause_button_tower",
    "battlefield_pause_button_exit_siege",    "battlefield_pause_button_siege",
    "battlefield_pause_button_exit_arena",    "battlefield_pause_button_arena",
    "battlefield_pause_button_friend_battle", "battlefield_pause_button_exit_raid",
    "battlefield_pause_button_raid",
};

class PopupSoundCommandsTest : public TriggerTests::TriggersGame {
protected:
    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        const size_t before = TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
        Handler().OnTriggerAction(
            Engine::WeakPointerTo<Game::UINode>(node), command,
            Engine::StringToU32String(text.empty() ? kPopupProbe : text + "\r\n" + kPopupProbe));
        return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size() > before;
    }

    void WriteEffect(const std::string& file) {
        Engine::PointerTo<TestSupport::MeshFixture::Node> model =
            TestSupport::MeshFixture::Node::Named("Root");
        TestSupport::MeshFixture::Node::Add(model, MeshModels::CrossedSquaresNode("box", 0.5f));
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        ASSERT_TRUE(TestSupport::MeshFixture::SaveMeshFile(m_dir.File("res/" + file), model));
    }

    static Game::SceneEffect* PlayedEffect(const NodeRef& node) {
        Game::UISceneView* view = node ? dynamic_cast<Game::UISceneView*>(node->GetView().Get()) : nullptr;
        if (view == nullptr || !view->PeekScene()) {
            return nullptr;
        }
        return view->PeekScene()->FindEffect("SceneViewEffect").Get();
    }

    // Every effect the command placed leaves the view's scene.
    static void ClearEffects(const NodeRef& node) {
        Game::UISceneView* view = dynamic_cast<Game::UISceneView*>(node->GetView().Get());
        Game::Scene* scene = view != nullptr ? view->PeekScene().Get() : nullptr;
        if (scene == nullptr) {
            return;
        }
        for (Engine::IndexTo<Game::SceneEffect> effect = scene->FindEffect("SceneViewEffect"); effect.Get();
             effect = scene->FindEffect("SceneViewEffect")) {
            scene->RemoveEffect(effect);
        }
    }

    static Platform::AudioEngine& Audio() { return Platform::AudioEngine::GetInstance(); }
};

// Sound effects need "wav" and music "mp3", compared lower-cased; another kind ends the command before its
// chain. A missing file of the right kind plays nothing and the chain runs.
TEST_F(PopupSoundCommandsTest, SoundsOfAnotherKindEndTheCommandWithoutItsChain) {
    WriteSound("snd/LOUD.WAV");
    StartWithData();
    OpenTree("ui/cards.vyu", {.name = "cards", .children = {{.name = "allopen_card_3"}}});
    struct Case {
        const char* command;
        std::string text;
        bool chain;
        int played;
    };
    const Case cases[] = {
        {"Play sound.", "snd/a.mp3", false, 0},
        {"Play sound.", "snd/noextension", false, 0},
        {"Play sound.", "", false, 0},
        {"Play sound.", "snd/LOUD.WAV", true, 1},
        {"Play sound.", "snd/missing.wav", true, 0},
        {"Play sound Gacha.", "3\r\nsnd/a.ogg", false, 0},
        {"Play sound Gacha.", "3\r\nsnd/LOUD.WAV", true, 1},
        {"Play bgm.", "snd/music.wav", false, 0},
        {"Play bgm.", "", false, 0},
    };
    for (const Case& c : cases) {
        const int playing = Audio().GetPlayingCount();
        EXPECT_EQ(Run(c.command, c.text), c.chain) << c.command << " " << c.text;
        EXPECT_EQ(Audio().GetPlayingCount() - playing, c.played) << c.command << " " << c.text;
    }
}

// The card's sound plays only while the card is there and shown.
TEST_F(PopupSoundCommandsTest, TheGachaSoundPlaysOnlyWhileItsCardIsShown) {
    WriteSound("snd/open.wav");
    StartWithData();
    const NodeRef cards =
        OpenTree("ui/cards.vyu", {.name = "cards", .children = {{.name = "allopen_card_3"}}});
    struct Case {
        const char* suffix;
        bool hidden;
        int played;
    };
    const Case cases[] = {{"3", false, 1}, {"3", true, 0}, {"4", false, 0}};
    for (const Case& c : cases) {
        NodeOf(cards, "allopen_card_3")->SetFlag(Game::UINode::kFlagHidden, c.hidden);
        const int playing = Audio().GetPlayingCount();
        EXPECT_TRUE(Run("Play sound Gacha.", std::string(c.suffix) + "\r\nsnd/open.wav")) << c.suffix;
        EXPECT_EQ(Audio().GetPlayingCount() - playing, c.played) << c.suffix << " " << c.hidden;
    }
}

// One line loops, a second line loops only for 1; the same file with the same flag does not start again
// (each step stops the engine's music first, so a start is seen).
TEST_F(PopupSoundCommandsTest, MusicLoopsByItsSecondLineAndTheSameFileAndFlagDoNotRestart) {
    for (const char* file : {"res/snd/bgm.mp3", "res/snd/BGM.MP3"}) {
        m_dir.Write(file, TestSupport::SilentMp3(400, false));
    }
    StartWithData();
    struct Step {
        std::string text;
        bool started;
    };
    const Step steps[] = {
        {"snd/bgm.mp3", true},      {"snd/bgm.mp3", false},      {"snd/bgm.mp3\r\n1", false},
        {"snd/bgm.mp3\r\n0", true}, {"snd/bgm.mp3\r\n2", false}, {"snd/bgm.mp3\r\n1", true},
        {"snd/BGM.MP3", true},
    };
    for (const Step& s : steps) {
        Audio().StopMusic();
        EXPECT_TRUE(Run("Play bgm.", s.text)) << s.text;
        EXPECT_EQ(Audio().IsMusicPlaying(), s.started) << s.text;
    }
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/BGM.MP3");
}

// Line 1 names the scene view ("self" or the nearest of the name), line 2 "loop" or "stay", line 3 the
// scale (divided by the node's own), line 4 1 for a mirror image.
TEST_F(PopupSoundCommandsTest, EffectsPlayInSceneViewsWithTheirOptionsAndNowhereElse) {
    WriteEffect("eff/x.vym");
    StartWithData();
    const NodeRef page = OpenTree("ui/effects.vyu", {.name = "effects",
                                                     .children = {{.name = "view", .type = "SceneView"},
                                                                  {.name = "label", .type = "Textbox"},
                                                                  {.name = "button"}}});
    const NodeRef view = NodeOf(page, "view");
    const NodeRef button = NodeOf(page, "button");
    view->SetScale(2.0f);
    struct Case {
        const char* command;
        std::string text;
        bool fromView;
        bool loop;
        bool removeAtEnd;
        float scale;
        bool mirrored;
        bool depth;
    };
    const Case cases[] = {
        {"Play effect to node.", "eff/x.vym\r\nself\r\nstay\r\n2\r\n1", true, false, false, 1.0f, true,
         false},
        {"Play effect to node.", "eff/x.vym\r\nview", false, false, true, 0.5f, false, false},
        // A looping effect never ends, so it is not removed at an end.
        {"Play effect to node.", "eff/x.vym\r\nview\r\nloop\r\n3\r\n0", false, true, false, 1.5f, false,
         false},
        {"Play effect to node enable depth.", "eff/x.vym\r\nview\r\nother", false, false, true, 0.5f, false,
         true},
    };
    for (const Case& c : cases) {
        ClearEffects(view);
        EXPECT_TRUE(Run(c.command, c.text, c.fromView ? view : button)) << c.text;
        Game::SceneEffect* effect = PlayedEffect(view);
        ASSERT_NE(effect, nullptr) << c.text;
        EXPECT_EQ(effect->GetFileName(), "eff/x.vym");
        EXPECT_EQ(effect->IsLooping(), c.loop) << c.text;
        EXPECT_EQ(effect->IsRemovedAtEnd(), c.removeAtEnd) << c.text;
        EXPECT_FLOAT_EQ(effect->GetScaleA(), c.scale) << c.text;
        EXPECT_EQ(effect->IsFlipped(), c.mirrored) << c.text;
        EXPECT_EQ(effect->IsEarlyPass(), c.depth) << c.text;
    }
    // A text node, a missing node and no triggering node play nothing; the chain runs all the same.
    ClearEffects(view);
    EXPECT_TRUE(Run("Play effect to node.", "eff/x.vym\r\nlabel", button));
    EXPECT_TRUE(Run("Play effect to node.", "eff/x.vym\r\nnowhere", button));
    EXPECT_TRUE(Run("Play effect to node.", "eff/x.vym\r\nview"));
    EXPECT_EQ(PlayedEffect(view), nullptr);
}

// A new tab starts at page 1 and asks for it once; the current tab asks nothing; no line is tab 0.
TEST_F(PopupSoundCommandsTest, APostTabIsRequestedOncePerNewTab) {
    StartConnected();
    M().SetMailTab(0);
    M().SetMailPage(4);
    TakeRequests();
    struct Step {
        std::string text;
        int tab;
        bool sent;
    };
    const Step steps[] = {{"0", 0, false}, {"2", 2, true}, {"2", 2, false}, {"", 0, true}, {"0x3", 3, true}};
    for (const Step& s : steps) {
        EXPECT_TRUE(Run("Post select to tab.", s.text)) << s.text;
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        EXPECT_EQ(M().GetMailTab(), s.tab) << s.text;
        if (!s.sent) {
            EXPECT_TRUE(sent.empty()) << s.text;
            continue;
        }
        EXPECT_EQ(M().GetMailPage(), 1) << s.text;
        ASSERT_EQ(sent.size(), 1u) << s.text;
        ASSERT_EQ(sent[0].size(), 14u);
        EXPECT_EQ(Id(sent[0]), 2500);
        EXPECT_EQ(U32At(sent[0], 6), static_cast<uint32_t>(s.tab));
        EXPECT_EQ(U32At(sent[0], 10), 0u);
        M().SetMailPage(4);
    }
}

// The pause layout shows the buttons of the play mode and the game pauses; without its two base buttons
// the game goes on.
TEST_F(PopupSoundCommandsTest, PausingShowsTheButtonsOfThePlayModeAndNeedsTheBaseButtons) {
    StartWithData();
    ViewNode pause{.name = "pause"};
    for (const char* button : kPauseButtons) {
        pause.children.push_back({.name = button, .hidden = true});
    }
    NameTree(kPauseLayout, pause);
    struct Case {
        uint32_t mode;
        bool friendBattle;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {2, false, {"battlefield_pause_button_worldmap"}},
        {7, false, {"battlefield_pause_button_worldmap"}},
        {3, false, {"battlefield_pause_button_tower"}},
        {4, false, {"battlefield_pause_button_exit_siege", "battlefield_pause_button_siege"}},
        {6, false, {"battlefield_pause_button_exit_arena", "battlefield_pause_button_arena"}},
        {6, true, {"battlefield_pause_button_friend_battle"}},
        {9, false, {"battlefield_pause_button_exit_raid", "battlefield_pause_button_raid"}},
        {5, false, {}},
    };
    for (const Case& c : cases) {
        User().SetPlayMode(c.mode);
        M().GetArenaModel().SetFriendBattle(c.friendBattle);
        EXPECT_TRUE(Run("Pause game.", "")) << c.mode;
        EXPECT_TRUE(GCClientManager::GetInstance().IsBattleSyncPaused()) << c.mode;
        const NodeRef root = OpenRoot("ui/id339.vyu");
        ASSERT_TRUE(root) << c.mode;
        std::vector<std::string> shown;
        for (const char* button : kPauseButtons) {
            if (!Hidden(root, button)) {
                shown.push_back(button);
            }
        }
        EXPECT_EQ(shown, c.shown) << c.mode << " " << c.friendBattle;
        Game::Action::CloseTopUIFile();
        Game::Action::UnpauseGame();
    }
    // Without the tower button the layout opens but the game does not pause.
    NameTree(kPauseLayout, {.name = "pause", .children = {{.name = "battlefield_pause_button_worldmap"}}});
    User().SetPlayMode(2);
    EXPECT_TRUE(Run("Pause game.", ""));
    EXPECT_FALSE(GCClientManager::GetInstance().IsBattleSyncPaused());
    EXPECT_TRUE(Run("Pause game No UI.", ""));
    EXPECT_TRUE(GCClientManager::GetInstance().IsBattleSyncPaused());
}

// Both pop-up commands close the top layout and show what the quest-clear result holds (here the level-up).
TEST_F(PopupSoundCommandsTest, BothPopupCommandsCloseTheTopLayoutForTheQuestClearResult) {
    StartWithData();
    NameTree(400, {.name = "level_up"});
    for (const char* command : {"Pop-up quest clear.", "Pop-up hero master."}) {
        const size_t before = OpenLayouts().size();
        OpenTree("ui/top.vyu", {.name = "top"});
        M().SetLevelUpPopupPending(true);
        EXPECT_TRUE(Run(command, "")) << command;
        const std::vector<std::string> open = OpenLayouts();
        ASSERT_EQ(open.size(), before + 1) << command;
        EXPECT_EQ(open.back(), "ui/id400.vyu") << command;
        Game::Action::CloseTopUIFile();
    }
}

} // namespace PopupSoundTests
} // namespace
