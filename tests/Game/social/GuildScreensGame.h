/*
 * Builds guild records and server answers as raw bytes and runs a started, connected game on them.
 * StartGuild writes master rows, texts, layouts and a font before the game comes up, then ties
 * each layout file to its UI id and names the player. From there a test builds an answer with
 * GuildInfoAnswer and hands it to Deliver, which processes it at once, so the guild UI, the guild
 * data and the open layouts can be checked on the next line. Tests that need touches also call
 * UseGuildScreenPlay, after StartGuild, because it takes the running game's scene.
 */
#pragma once

// A started game for the guild screens: the guild entry, the own guild's panel, another guild's panel, the
// result popups and the guild message box are layouts written with the layout writer and named by UI id,
// guild skills come from the master-data writer, answers go through the packet parser and requests are
// read back at the game-server peer on 127.0.0.1.

#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/social/GCGuildData.h"
#include "Game/social/GuildUI.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace GuildScreensTests {

using GuildListsTests::LHidden;
using GuildListsTests::List;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::Bytes;
using TriggersII::NodeRef;

// These ids have to agree with the layouts registered in WriteLayouts, where the remaining guild
// popups use plain numbers from 36 to 45.
constexpr uint32_t kGuildEntryUI = 35;
constexpr uint32_t kOwnGuildUI = 42;
constexpr uint32_t kVisitGuildUI = 43;
constexpr uint32_t kGuildBoxUI = 420;

// The defaults describe a complete guild, so a test changes only the fields it is about. The
// master is Me, the name StartGuild gives the player, so by default the player leads the guild.
struct GuildFields {
    std::string name = "Owls";
    std::string master = "Me";
    uint32_t index = 812;
    uint32_t points = 1234;
    int8_t level = 4;
    int16_t mark = 5;
    uint8_t joinOption = 0;
    std::vector<uint8_t> skills = {0, 0, 0, 0, 0, 0};
    std::string introduction = "Hello";
    std::string notice = "Meet at nine";
};

inline GPPacketDataGuild GuildRecord(const GuildFields& f) {
    GPPacketDataGuild guild;
    guild.SetGuildIndex(f.index);
    guild.SetGuildPoints(f.points);
    guild.SetLevel(f.level);
    guild.SetMark(f.mark);
    guild.SetJoinOption(f.joinOption);
    // Only a pointer is passed, without a length, so a test that replaces the skills should keep
    // all six entries.
    guild.SetSkillLevels(f.skills.data());
    guild.SetName(f.name.c_str());
    guild.SetMasterName(f.master.c_str());
    guild.SetIntroduction(f.introduction.c_str());
    guild.SetNotice(f.notice.c_str());
    return guild;
}

// Answer 1330: the own flag, the guild record, the members by name.
inline PacketBuilder GuildInfoAnswer(bool own, const GuildFields& f,
                                     const std::vector<std::string>& members) {
    // The fixed part takes 394 bytes and each member 63 more, so two members make 520 bytes. The
    // packet is sized up front from the same list that is written below.
    PacketBuilder info(1330, 394 + 63 * members.size());
    info.U8(6, own ? 1 : 0);
    const GPPacketDataGuild guild = GuildRecord(f);
    // The record is copied as it stands from offset 7. The member count follows at 389, which
    // leaves 382 bytes for the record.
    for (size_t b = 0; b < GPPacketDataGuild::kSize; ++b) {
        info.U8(7 + b, guild.GetBytes()[b]);
    }
    // The count is a single byte, so an answer can announce at most 255 members.
    info.U8(389, static_cast<uint8_t>(members.size())).U32(390, 0);
    for (size_t i = 0; i < members.size(); ++i) {
        // Within a member's 63 bytes the state is at 1 and the name at 27. The second member
        // starts at 457, so its name is at 484.
        info.Text(394 + 63 * i + 27, members[i]).U8(394 + 63 * i + 1, 1);
    }
    return info;
}

// A play on the game manager's own scene that leaves every touch to the UI.
class GuildScreenPlay : public Game::BaseGamePlay {
public:
    GuildScreenPlay() : BaseGamePlay(1) {}
    // The scene has to be set before the play becomes current, which is why UseGuildScreenPlay
    // calls this first.
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

// Fixture for the guild screens. Its static helpers work on the game's singletons, so they are
// meant for use once StartGuild has run.
class GuildScreensGame : public GuildListsTests::GuildListsGame {
protected:
    // The current play shows the game manager's scene, so touches reach its layouts.
    void UseGuildScreenPlay() {
        Engine::PointerTo<GuildScreenPlay> play;
        play.Create()->UseScene(M().GetScene());
        // The play is registered under number 1, the number its constructor passes to the base,
        // and the switch that follows asks for that same number.
        Game::PlayModuleManager::GetInstance().SetPlay(1, play);
        Game::PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    }

    static constexpr const char* kInfoFile = "ui/guild_info.vyu";
    static constexpr const char* kVisitFile = "ui/guild_visit.vyu";
    static constexpr const char* kEntryFile = "ui/guild_entry.vyu";
    static constexpr const char* kBoxFile = "ui/guild_box.vyu";

    void StartGuild() {
        m_master.Add(5).U32(0, 1001).I16(283, 7);
        // Guild skills: kind 1 level 3 and kind 3 level 1 (kind 0 has no row).
        m_master.Add(28).U32(0, 1).U8(9, 1).U8(10, 3).Text(12, "Swift III");
        m_master.Add(28).U32(0, 2).U8(9, 3).U8(10, 1).Text(12, "Stout I");
        WriteTexts("ux/ui_text.txt", {{"!friend_invite1", "Welcome to "}, {"guild_create_name", "!"}});
        // Box titles are message-table texts.
        WriteTexts("ux/message_text.txt", {{"System", "System"}});
        WriteRows();
        WriteLayouts();
        // The font is taken from the machine's DejaVu files. If it is not installed, the copy
        // written here is empty and the setup carries on without reporting it.
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::ostringstream bytes;
        bytes << font.rdbuf();
        m_dir.Write("res/font/sans.ttf", bytes.str());
        StartConnected();
        // The list was filled by WriteLayouts, so that call has to come earlier; the ids are given
        // to the files only once the game is running.
        for (const auto& [id, file] : m_layoutFiles) {
            NameLayout(id, file);
        }
        // This name equals the default master in GuildFields and decides whether the player counts
        // as the guild's master.
        const GPUserName me("Me", 0);
        User().SetName(&me);
    }

    // The font path is the one StartGuild writes, without the leading res folder.
    static LayoutWriter::Node Text(const std::string& name, const std::string& text = "") {
        LayoutWriter::Node node = LNode(name, "Textbox");
        node.text = text;
        node.fontName = "font/sans.ttf";
        return node;
    }

    void WriteLayouts() {
        LayoutWriter::Node joinButton = LNode("guild_master_join_btn", "Button");
        joinButton.rect[0] = 3;
        joinButton.rect[1] = -2;
        LayoutWriter::Node introduceEdit = LNode("guild_master_introduce_chatting", "Editbox");
        introduceEdit.rect[2] = 4;
        // Nodes wrapped in LHidden start hidden, so finding one visible means the guild UI showed
        // it. The skill lines start with texts of their own, layout 1 to 3, so a line the UI left
        // alone can be told from one it wrote or emptied.
        LayoutWriter::Node info = LNode("guild_info", "",
                                        {Text("guild_info_name"),
                                         Text("guild_info_point"),
                                         Text("guild_info_level"),
                                         LNode("guild_info_mark", "Icon"),
                                         Text("guild_info_master_name"),
                                         Text("guild_info_introduce_user"),
                                         Text("guild_info_notify_user"),
                                         LHidden(LNode("guild_master_option")),
                                         LHidden(LNode("guild_btn_accept", "Button")),
                                         LHidden(Text("guild_btn_accept_text")),
                                         LHidden(LNode("guild_master_btn_dissolve", "Button")),
                                         LHidden(LNode("guild_master_levelup")),
                                         LHidden(LNode("guild_master_admin_btn", "Button")),
                                         LNode("guild_master_join_option", "Checkbox"),
                                         introduceEdit,
                                         LNode("guild_master_notice_chatting", "Editbox"),
                                         LHidden(LNode("guild_master_introduce_modify", "Button")),
                                         LHidden(LNode("guild_master_notice_modify", "Button")),
                                         Text("guild_skill_txt_1", "layout 1"),
                                         Text("guild_skill_txt_2", "layout 2"),
                                         Text("guild_skill_txt_3", "layout 3"),
                                         joinButton});
        Add(kOwnGuildUI, kInfoFile, info);
        Add(kVisitGuildUI, kVisitFile,
            LNode("guild_visit", "",
                  {LNode("guild_visit_mark", "Icon"), Text("guild_visit_info_name"),
                   Text("guild_visit_info_master_name"), Text("guild_visit_info_introduce_user"),
                   LNode("guild_visit_join", "Button"), LNode("guild_visit_cancel", "Button")}));
        Add(kGuildEntryUI, kEntryFile, LNode("guild_entry"));
        Add(kGuildBoxUI, kBoxFile, LNode("guild_box", "", {Text("txt_error_title"), Text("txt_error_msg")}));
        Add(36, "ui/guild_create.vyu", LNode("guild_create"));
        Add(37, "ui/guild_join.vyu", LNode("guild_join"));
        Add(38, "ui/guild_name_free.vyu", LNode("guild_name_free"));
        Add(39, "ui/guild_created.vyu", LNode("guild_created", "", {Text("guild_popup_guildname")}));
        // These three popups have the same shape, a single guild_name text, and differ only in the
        // id built into the file and root names.
        for (uint32_t id : {40u, 41u, 45u}) {
            Add(id, "ui/guild_" + std::to_string(id) + ".vyu",
                LNode("guild_popup_" + std::to_string(id), "", {Text("guild_name")}));
        }
        Add(44, "ui/guild_dissolved.vyu", LNode("guild_dissolved"));
    }
    // Writes the file now and remembers its id for later, because naming waits until the game has
    // started.
    void Add(uint32_t id, const std::string& file, const LayoutWriter::Node& root) {
        WriteNodes(file, root);
        m_layoutFiles.emplace_back(id, file);
    }

    static void Deliver(const PacketBuilder& packet) {
        // A refused packet fails the test, but the assertion leaves only this function: the packet
        // is not processed and the caller goes on. Such an assertion also needs the function to
        // return void.
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        Game::GameManager::GetInstance().ProcessReceivedPackets();
    }

    static Game::GuildUI& Guild() { return Game::GameManager::GetInstance().GetGuildUI(); }
    static GCGuildData& Data() { return GCGuildData::GetInstance(); }
    // The packet id is in bytes 2 and 3. It is read as signed, and the cast restores ids from
    // 0x8000 up.
    static uint16_t IdOf(const Bytes& packet) { return static_cast<uint16_t>(I16At(packet, 2)); }

    // The message a guild box shows, and the box closed again; "" when none is open.
    std::string TakeGuildBox() {
        // The texts are read before the box is closed, and closing it means the next call sees
        // only a box opened since. Calling this twice in a row is thus a way to check that just
        // one message came up.
        NodeRef box = OpenRoot(kBoxFile);
        if (!box) {
            return "";
        }
        EXPECT_EQ(TextOf(box->FindNode("txt_error_title", true)), "System");
        const std::string shown = TextOf(box->FindNode("txt_error_msg", true));
        Game::Action::CloseUIFile(box);
        return shown;
    }
    // Pairs of UI id and layout file in the order they were added.
    std::vector<std::pair<uint32_t, std::string>> m_layoutFiles;
};

} // namespace GuildScreensTests
