// The deck slot icons on a started game's deck screen: which deck and slot a node name gives, the hero or
// the slot number shown, a fallen hero's tint, and what a touch does: the hero's detail, or the deck
// requests 830 and 850 read at the game-server peer, and the raid decks' same-line refusal.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GPDeck.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroDeckIcon.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/screens/DeckScreenGame.h"

namespace DeckScreenTests {

namespace {

// Heroes: two templates of one line (group 31), two of other lines.
constexpr uint32_t kSlotKnight = 3001;
constexpr uint32_t kSlotKnightToo = 3002;
constexpr uint32_t kSlotMage = 3003;
constexpr uint32_t kSlotArcher = 3004;

class DeckSlotIconTest : public DeckScreenGame {
protected:
    void SetUp() override {
        m_slotNames = {"deck_1", "deck_2", "deck_3_riad_2", "deck_6", "deck_arena_5", "deck_1_riad_1"};
        DeckScreenGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, kSlotKnight, 31, 3);
        MasterData::AddHero(data, kSlotKnightToo, 31, 4);
        MasterData::AddHero(data, kSlotMage, 33, 3);
        MasterData::AddHero(data, kSlotArcher, 34, 3);
        Start(data);
    }

    GCHero* MakeHero(uint64_t uid, uint32_t templateId) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        hero->SetUID(uid);
        const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(templateId);
        hero->Init(templateId, 1, 5, 0, 0, 0, 0, 0, heroTemplate);
        hero->SetMaxLevel(30);
        EXPECT_TRUE(GCHeroPool::GetInstance().Add(hero, true));
        EXPECT_TRUE(User().AddHero(hero));
        return hero;
    }

    void OpenScreen() {
        m_screen = Game::Action::OpenUIFileById(kDeckScreenId, false);
        ASSERT_TRUE(m_screen);
        m_list = dynamic_cast<Game::UIHeroCardVerticalScrollView*>(
            m_screen->FindNode("hero_list", false)->GetView().Get());
        ASSERT_NE(m_list, nullptr);
    }

    Game::UIHeroDeckIcon* Icon(const std::string& name) {
        const PointerTo<UINode> node = m_screen->FindNode(name, false);
        return node ? dynamic_cast<Game::UIHeroDeckIcon*>(node->GetView().Get()) : nullptr;
    }

    // A press (or, with `drop`, a release) in the middle of the icon.
    bool TouchIcon(const std::string& name, bool drop = false, int button = 0) {
        const PointerTo<UINode> node = m_screen->FindNode(name, false);
        float x = 0;
        float y = 0;
        Center(node, x, y);
        Game::GameMouseInput input = Touch(x, y, drop ? 2 : 0);
        input.button = button;
        return node->GetView()->OnMouseInput(input, false);
    }

    TestSupport::GameServerPeer::Packet Wait(uint16_t id, size_t skip = 0) {
        TestSupport::GameServerPeer::Packet packet;
        EXPECT_TRUE(m_peer.WaitForPacket(id, &packet, skip)) << id;
        return packet;
    }

    PointerTo<UINode> m_screen;
    Game::UIHeroCardVerticalScrollView* m_list = nullptr;
};

} // namespace

TEST_F(DeckSlotIconTest, NodeNamesGiveTheDeckAndTheSlot) {
    struct Case {
        const char* name;
        bool known;
        uint32_t mode;
        uint32_t slot;
    };
    const std::vector<Case> cases = {
        {"deck_1", true, 0, 1},         {"deck_5", true, 0, 5},
        {"deck_1_riad_1", true, 1, 1},  {"deck_5_riad_1", true, 1, 5},
        {"deck_3_riad_2", true, 2, 3},  {"deck_arena_1", true, 4, 1},
        {"deck_arena_5", true, 4, 5},   {"deck_6", false, 0, 0},
        {"deck_0", false, 0, 0},        {"deck_1_raid_1", false, 0, 0},
        {"Deck_1", false, 0, 0},        {"deck_arena_6", false, 0, 0},
        {"deck_1_riad_3", false, 0, 0}, {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t mode = 77;
        uint32_t slot = 77;
        EXPECT_EQ(Game::UIHeroDeckIcon::ParseSlotName(c.name, mode, slot), c.known) << c.name;
        EXPECT_EQ(mode, c.known ? c.mode : 77u) << c.name;
        EXPECT_EQ(slot, c.known ? c.slot : 77u) << c.name;
    }
}

TEST_F(DeckSlotIconTest, SlotsShowTheirHeroTintedWhenFallenOrTheirNumber) {
    GCHero* knight = MakeHero(11, kSlotKnight);
    GCHero* mage = MakeHero(12, kSlotMage);
    GCHero* archer = MakeHero(13, kSlotArcher);
    User().GetDeck(User().GetCurrentDeckIndex())->SetHero(1, knight);
    User().GetDeck(User().GetCurrentDeckIndex())->SetHero(2, mage);
    User().GetDeck(5)->SetHero(3, archer);
    OpenScreen();
    // The hero list's load readies the current deck's heroes: the mage falls afterwards.
    mage->SetHeroState(2);
    Icon("deck_2")->Refresh();
    struct Case {
        const char* name;
        uint32_t hero;
        int number;
        float green;
    };
    const std::vector<Case> cases = {
        {"deck_1", kSlotKnight, 0, 1.0f},        {"deck_2", kSlotMage, 0, 0.5f},
        {"deck_3_riad_2", kSlotArcher, 0, 1.0f}, {"deck_arena_5", 0, 5, 1.0f},
        {"deck_1_riad_1", 0, 1, 1.0f},           {"deck_6", 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        Game::UIHeroDeckIcon* icon = Icon(c.name);
        ASSERT_NE(icon, nullptr) << c.name;
        const PointerTo<UINode> node = m_screen->FindNode(c.name, false);
        EXPECT_EQ(c.hero != 0 ? icon->heroTemplateId : 0u, c.hero) << c.name;
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(HiddenIn(node, "party_deck_num_" + std::to_string(n)), n != c.number)
                << c.name << " " << n;
        }
        const float* colour = node->GetView()->GetColor();
        EXPECT_EQ(colour[0], 1.0f) << c.name;
        EXPECT_EQ(colour[1], c.green) << c.name;
        EXPECT_EQ(colour[2], c.green) << c.name;
        EXPECT_TRUE(HiddenIn(node, "overlap_ban_small")) << c.name;
    }
    // No slot: every touch is refused.
    EXPECT_FALSE(TouchIcon("deck_6"));
}

TEST_F(DeckSlotIconTest, APlainTapOpensTheHeroDetailAndSelectsTheHero) {
    GCHero* knight = MakeHero(11, kSlotKnight);
    User().GetDeck(User().GetCurrentDeckIndex())->SetHero(1, knight);
    OpenScreen();
    // Not a touch of the screen's finger, and a release without a dragged hero: nothing.
    EXPECT_FALSE(TouchIcon("deck_1", false, 1));
    EXPECT_FALSE(TouchIcon("deck_1", true));
    EXPECT_EQ(m_list->GetSelectedHero(), nullptr);
    // An empty slot opens nothing.
    EXPECT_FALSE(TouchIcon("deck_2"));
    EXPECT_EQ(m_list->GetSelectedHero(), nullptr);

    EXPECT_FALSE(TouchIcon("deck_1"));
    EXPECT_EQ(m_list->GetSelectedHero(), knight);
    PointerTo<Game::Scene>& scene = M().GetScene();
    UINode::ChildList& layouts = scene->GetUIRoot()->GetChildren();
    EXPECT_EQ(layouts.Item(layouts.tail)->GetName(), "ui/l18.vyu");
}

TEST_F(DeckSlotIconTest, PlacingAHeroAsksTheServerAndLeavesTheIconAsItWas) {
    GCHero* knight = MakeHero(11, kSlotKnight);
    GCHero* knightToo = MakeHero(12, kSlotKnightToo);
    GCHero* mage = MakeHero(13, kSlotMage);
    MakeHero(14, kSlotArcher);
    const int deck = User().GetCurrentDeckIndex();
    User().GetDeck(deck)->SetHero(1, knight);
    User().GetDeck(4)->SetHero(2, knightToo);
    OpenScreen();

    // The list marks the slots for the mage: an empty slot gets it through 830; the icon waits.
    m_list->SetSelectedHero(mage, 0);
    m_list->UpdateReplaceableDeckSlots(1);
    EXPECT_FALSE(TouchIcon("deck_2"));
    TestSupport::GameServerPeer::Packet put = Wait(830);
    ASSERT_EQ(put.bytes.size(), 28u);
    EXPECT_EQ(put.bytes[6], static_cast<uint8_t>(deck));
    EXPECT_EQ(GPWire::LoadU32(put.bytes.data() + 7), 2u);
    EXPECT_EQ(GPWire::LoadU64(put.bytes.data() + 11), 13u);
    EXPECT_EQ(GPWire::LoadU32(put.bytes.data() + 19), 0u);
    EXPECT_EQ(put.bytes[23], 1);
    EXPECT_FALSE(m_list->IsMarkingSlots());
    EXPECT_EQ(m_list->GetSelectedHero(), nullptr);
    EXPECT_FALSE(HiddenIn(m_screen->FindNode("deck_2", false), "party_deck_num_2"));
    // The answer changes the deck and refreshes the slot's icon; only then does it show the hero.
    User().GetDeck(deck)->SetHero(2, mage);
    EXPECT_EQ(Icon("deck_2")->heroTemplateId, 0u);
    Icon("deck_2")->Refresh();
    EXPECT_EQ(Icon("deck_2")->heroTemplateId, kSlotMage);

    // A dragged hero of the slot hero's line replaces it through 850, and the touch counts as handled.
    M().selectedCardUID = 12;
    EXPECT_TRUE(TouchIcon("deck_1", true));
    TestSupport::GameServerPeer::Packet replace = Wait(850);
    ASSERT_EQ(replace.bytes.size(), 31u);
    EXPECT_EQ(replace.bytes[6], static_cast<uint8_t>(deck));
    EXPECT_EQ(GPWire::LoadU32(replace.bytes.data() + 7), 1u);
    EXPECT_EQ(GPWire::LoadU64(replace.bytes.data() + 11), 11u);
    EXPECT_EQ(GPWire::LoadU64(replace.bytes.data() + 19), 12u);
    EXPECT_EQ(M().selectedCardUID, 0u);
    EXPECT_EQ(Icon("deck_1")->heroTemplateId, kSlotKnight);
    // So does the list's marked hero of the same group; a raid-less deck's list lets go of it.
    m_list->SetSelectedHero(knightToo, 0);
    m_list->UpdateReplaceableDeckSlots(1);
    EXPECT_TRUE(TouchIcon("deck_1"));
    EXPECT_EQ(GPWire::LoadU64(Wait(850, 1).bytes.data() + 19), 12u);
    EXPECT_EQ(m_list->GetSelectedHero(), nullptr);

    // The second raid deck refuses a hero whose line sits in the first: a box, no request.
    M().selectedCardUID = 11;
    EXPECT_FALSE(TouchIcon("deck_3_riad_2", true));
    PointerTo<Game::Scene>& scene = M().GetScene();
    UINode::ChildList& layouts = scene->GetUIRoot()->GetChildren();
    EXPECT_EQ(TextOf(layouts.Item(layouts.tail), "txt_error_msg"), "hero_deck_add_error_same_raid");
    EXPECT_EQ(M().selectedCardUID, 0u);

    // The arena deck's requests carry deck 3; an unknown dragged uid does nothing and stays.
    M().selectedCardUID = 99;
    EXPECT_FALSE(TouchIcon("deck_arena_5", true));
    EXPECT_EQ(M().selectedCardUID, 99u);
    M().selectedCardUID = 14;
    EXPECT_FALSE(TouchIcon("deck_arena_5", true));
    TestSupport::GameServerPeer::Packet arena = Wait(830, 1);
    ASSERT_GE(arena.bytes.size(), 7u);
    EXPECT_EQ(arena.bytes[6], 3);
    EXPECT_EQ(GPWire::LoadU32(arena.bytes.data() + 7), 5u);
    EXPECT_EQ(GPWire::LoadU64(arena.bytes.data() + 11), 14u);
    EXPECT_EQ(m_peer.Count(830), 2u);
    EXPECT_EQ(m_peer.Count(850), 2u);
}

TEST_F(DeckSlotIconTest, TheDeckScreenEndToEnd) {
    GCHero* mage = MakeHero(13, kSlotMage);
    M().SetBattleMode(2);
    OpenScreen();
    Game::UINormalSelectDeck* wild =
        dynamic_cast<Game::UINormalSelectDeck*>(m_screen->FindNode("wildcard_list", false)->GetView().Get());
    ASSERT_NE(wild, nullptr);
    EXPECT_TRUE(HiddenIn(m_screen, "wildcard_hide"));

    // A marked slot's tap through the scene sends 830.
    m_list->SetSelectedHero(mage, 0);
    m_list->UpdateReplaceableDeckSlots(1);
    float x = 0;
    float y = 0;
    Center(m_screen->FindNode("deck_1", false), x, y);
    M().GetScene()->DispatchMouseInput(Touch(x, y, 0));
    M().GetScene()->DispatchMouseInput(Touch(x, y, 2));
    TestSupport::GameServerPeer::Packet put = Wait(830);
    ASSERT_GE(put.bytes.size(), 19u);
    EXPECT_EQ(GPWire::LoadU64(put.bytes.data() + 11), 13u);

    // Closing after the option byte changed sends it.
    User().SetOptionFlag(Game::UINormalSelectDeck::kOptionUseWildcard);
    Game::Action::CloseTopUIFile();
    TestSupport::GameServerPeer::Packet option = Wait(2990);
    ASSERT_GE(option.bytes.size(), 7u);
    EXPECT_EQ(option.bytes[6], Game::UINormalSelectDeck::kOptionUseWildcard);
}

} // namespace DeckScreenTests
