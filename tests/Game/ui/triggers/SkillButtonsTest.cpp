// The battle's skill buttons in a started game's skill preview: the preview is entered through its own
// button and its local start packet, and the skill buttons then post the preview's attacks locally.
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kPreviewHero = 601;
constexpr uint32_t kPreviewDummy = 1101;

class SkillButtonsTest : public TriggerTests::TriggersGame {
protected:
    // Hero 601 casts skill 701 as its first active skill, which hits once; its second active skill does
    // not exist.
    void StartPreviewGame() {
        MasterData::AddHero(m_master, kPreviewHero).U32(269, 701).U32(273, 801);
        MasterData::AddHero(m_master, kPreviewDummy);
        MasterData::AddSkill(m_master, 701);
        m_master.Add(13).U32(0, kPreviewHero).I32(4, 701).I32(26, 5);
        StartConnected();
    }
    // The ids of the packets waiting in the received queue, taken out.
    static std::vector<uint16_t> TakeQueuedIds() {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        std::vector<uint16_t> ids;
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            EXPECT_EQ(buffer->source, GCPacketSource::Local);
            ids.push_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8));
            parser.GetFreePool()->Push(buffer);
        }
        return ids;
    }
    uint8_t& SkillUsed() { return M().GetButtonChainFields().skillUsedFlag; }
};

TEST_F(SkillButtonsTest, InTheSkillPreviewTheButtonsPostThePreviewsOwnAttacks) {
    StartPreviewGame();
    // Outside a preview the player-skill buttons have no units to act with.
    for (const char* button : {"btn_skill03", "btn_skill04"}) {
        EXPECT_TRUE(TriggerName(button)) << button;
        EXPECT_TRUE(TakeQueuedIds().empty()) << button;
    }
    EXPECT_EQ(SkillUsed(), 0);

    Handler().heroBookHeroID = kPreviewHero;
    ASSERT_TRUE(TriggerName("btn_skill_freeview"));
    EXPECT_EQ(M().GetSkillPreviewHeroId(), kPreviewHero);
    M().ProcessReceivedPackets();
    M().ProcessReceivedPackets();
    const GPMoveObject* hero = User().GetGuestHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(User().GetGuestUnit(), nullptr);
    EXPECT_EQ(hero->GetTemplateID(), kPreviewHero);

    struct Case {
        const char* button;
        std::vector<uint16_t> posted;
    };
    const Case cases[] = {
        {"btn_skill03", {500}},
        {"btn_skill04", {520}},
        {"btn_skill01", {610}},
        {"btn_skill02", {}}, // its skill does not exist: nothing worked out, the button still counts
    };
    for (const Case& c : cases) {
        SkillUsed() = 0;
        EXPECT_TRUE(TriggerName(c.button)) << c.button;
        EXPECT_EQ(TakeQueuedIds(), c.posted) << c.button;
        EXPECT_EQ(SkillUsed(), 1) << c.button;
    }

    // The exit button ends the preview and goes back to the village; the buttons are quiet again.
    ASSERT_TRUE(TriggerName("btn_skillpreview_exit"));
    M().ProcessReceivedPackets();
    EXPECT_EQ(User().GetGuestHero(), nullptr);
    EXPECT_EQ(User().GetGuestUnit(), nullptr);
    SkillUsed() = 0;
    EXPECT_TRUE(TriggerName("btn_skill03"));
    EXPECT_TRUE(TakeQueuedIds().empty());
    EXPECT_EQ(SkillUsed(), 0);
}

} // namespace
