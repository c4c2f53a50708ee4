/*
 * Turns plain descriptions of mails into the bytes of a server answer, feeds them to a running
 * game and reads the resulting rows back by node name. StartMail must run first: it writes the
 * master data, texts and row layout and only then starts the connected game. After that a test may
 * deliver an answer and open the screen in either order, because both meet in the one mailbox
 * reached through the client manager. The clock is shared state too, since it decides which mails
 * still get a row.
 */
#pragma once

// A started game for the mail screen: the screen and its row layout written with the layout writer, the UI
// and mail texts as real key/value files, heroes, items and boxes in the master data, and the mailbox
// filled by the real mail-list handler from answer bytes pushed through the packet parser.

#include "Game/data/records/GPMail.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIPostScrollView.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <algorithm>
#include <string>
#include <vector>

namespace MailTests {

using GuildListsTests::LHidden;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::Bytes;
using TriggersII::NodeRef;

// One mail of a mail-list answer; every field defaulted.
struct MailFields {
    // Tests fill this struct with designated initializers, which C++ accepts only in declaration
    // order, so moving a field can break callers. The order is not that of the packet: topaz
    // stands before seconds here but after it in MailList.
    uint64_t id = 0;
    std::string sender = "";
    int16_t reason = 0;
    uint32_t textValue = 0;
    int32_t gems = 0;
    int32_t gold = 0;
    int16_t keys = 0;
    int16_t fame = 0;
    int32_t randomBox = 0;
    int32_t selectBox = 0;
    int32_t hero = 0;
    int32_t item = 0;
    int32_t topaz = 0;
    // Seconds left when the answer arrives.
    int32_t seconds = 3600;
};

// `total` is independent of the number of mails carried, so a test can announce 77 mails while
// sending ten.
struct MailListFields {
    std::vector<MailFields> mails = {};
    uint32_t total = 0;
    uint32_t serverCount = 0;
    std::vector<uint8_t> tabFlags = {};
};

class MailGame : public GuildListsTests::GuildListsGame {
protected:
    // The name is used twice, when the row file is written and inside the mail_list node; both
    // must agree or the list has no row layout to load.
    static constexpr const char* kMailRowFile = "ui/mail_row.vyu";
    static constexpr const char* kMailScreenFile = "ui/mail_screen.vyu";
    static constexpr uint32_t kMailScreenId = 230;

    void StartMail() {
        AddHero({.id = 501, .name = "Arlen", .nick = "Brave", .grade = 4, .icon = 9});
        AddHero({.id = 502, .name = "Bryn", .nick = "Swift", .grade = 2, .icon = 11});
        AddItem({.id = 601, .name = "Sword", .grade = 3, .icon = 17});
        m_master.Add(17).U32(4, 701).I16(8, 1).I16(10, 4).Text(12, "Gold Chest");
        m_master.Add(17).U32(4, 702).I16(8, 1).I16(10, 3).Text(12, "Iron Chest");
        m_master.Add(17).U32(4, 703).I16(8, 2).I16(10, 4).Text(12, "Item Chest");
        m_master.Add(17).U32(4, 704).I16(8, 2).I16(10, 1).Text(12, "Wood Chest");
        // One record for each type: type 3 becomes id 803 with the text "Pick3".
        for (uint8_t type = 1; type <= 5; ++type) {
            m_master.Add(23).U32(0, 800u + type).U8(4, type).Text(5, "Pick" + std::to_string(type));
        }
        // A sender that starts with '@' is shown through the key present_sender_ plus the rest of
        // the name: "@event" reads "Event Team", and a bare "@" ends at the key present_sender_
        // itself, "Nobody".
        WriteTexts("ux/ui_text.txt", {{"day", "d"},
                                      {"hour", "h"},
                                      {"minute", "m"},
                                      {"post_limitless_reward_day", "forever"},
                                      {"present_sender_event", "Event Team"},
                                      {"present_sender_", "Nobody"},
                                      {"post_count_color", "[#ffcc00]"},
                                      {"mail_max_count", "full"},
                                      {"mail_normal_count", "normal"},
                                      {"present_reward_vip_add", "VIP {REWARD}"},
                                      {"present_reward_svip_upgrade", "SVIP up"},
                                      {"gem", "Gems"},
                                      {"gold", "Gold"},
                                      {"error", "ERR"},
                                      {"random_box", "+box"},
                                      {"raid_box_rank_play", "RaidPlay"},
                                      {"siege_box_lv_6", "Siege6"},
                                      {"ui_herocontrol_enchant_01_00", "*"}});
        WriteTexts("ux/ui_text_mail.txt", {{"mail_reward_count", "{COUNT} {REWARDNAME}"},
                                           {"mail_reward_none_count", "({REWARDNAME})"},
                                           {"mail_reward_event_type", "Event: {REWARD}"},
                                           {"mail_reward_fame_exchange", "Fame from friend {REWARD}"},
                                           {"mail_reward_cash_present", "Gift {REWARD}"},
                                           {"mail_reward_siegewarfare", "Siege {REWARD}"},
                                           {"mail_reward_raid_play", "Raid {REWARD}"},
                                           {"mail_reward_achieve_level_up", "Lv {HERONAME}!"},
                                           {"mail_reward_coupon", "Coupon {REWARD}"}});
        WriteMailRow();
        StartConnected();
        // Set after the start, so that mail lifetimes count from kNow whatever time the start left
        // behind.
        SetClock(kNow);
    }

    // The client clock in whole seconds, as the frames that follow keep counting it.
    void SetClock(uint32_t seconds) {
        // Both managers hold a time, so they are set together. The millisecond product is 32-bit
        // unsigned and wraps from 4294968 seconds on, far above kNow.
        M().SetNetworkClocksForTest(seconds, seconds);
        GCClientManager::GetInstance().SetTimeSec(seconds);
        GCClientManager::GetInstance().SetTimeMs(seconds * 1000u);
    }

    void WriteMailRow() {
        WriteNodes(kMailRowFile,
                   LNode("mail_row", "",
                         {LNode("txt_user_name", "Textbox"), LNode("post_sender_icon", "Icon"),
                          LNode("post_sender_hero_icon", "Icon"), LNode("mail_gift", "ImageView"),
                          LNode("reward_icon", "Icon"), LNode("mail_gift_siege", "ImageView"),
                          LNode("mail_reason1", "Textbox"), LNode("reward_num", "Textbox"),
                          LNode("num_date", "Textbox"), LHidden(LNode("img_itemselection", "ImageView"))}));
    }

    // The mail screen: the list 4 high over its scroll bar (thumb track 4 high), the receive-all button,
    // the gauges, tab marks, counts and page box.
    LayoutWriter::Node MailScreen() {
        LayoutWriter::Node thumb = LNode("hide_scroll_bar", "ImageView");
        // y is the top edge and grows upwards, so a top of 2 with height 4 spans 2 to -2. The list
        // keeps this height as its track and computes the thumb's size from it.
        thumb.rect[1] = 2;
        thumb.rect[3] = 4;
        std::vector<LayoutWriter::Node> children = {
            LNode("scrollbar_mail", "", {thumb}),
            GuildListsTests::List("mail_list", "Post ScrollView", kMailRowFile),
            LNode("btn_receive_all", "Button"),
            LNode("enchant_gauge_sub", "BarGauge"),
            LNode("enchant_gauge_main", "BarGauge"),
            LNode("mail_count", "Textbox"),
            LNode("mail_max_count", "Textbox"),
            LNode("page_dummy", "",
                  {LNode("txt_mail_page_min", "Textbox"), LNode("txt_mail_page_max", "Textbox")})};
        for (int tab = 1; tab <= 5; ++tab) {
            children.push_back(LNode("new_tab_mail_0" + std::to_string(tab), "ImageView"));
        }
        return LNode("mail_screen", "", children);
    }

    // Needs the row file from StartMail, because the list node refers to it. Each call opens
    // another screen, so two can be open at once over the same mailbox.
    NodeRef OpenMailScreen() {
        WriteNodes(kMailScreenFile, MailScreen());
        return Game::Action::OpenUIFile(kMailScreenFile, false);
    }

    static Game::UIPostScrollView* PostList(const NodeRef& screen) {
        return ViewAt<Game::UIPostScrollView>(screen, "mail_list");
    }

    // The mail-list answer (2501) as the server sends it.
    static PacketBuilder MailList(const MailListFields& f) {
        // A fixed part of 24 bytes, then 106 for each mail: the second mail starts at 130, and two
        // mails make 236. Within a mail the sender has the 36 bytes from 8 up to 44, and topaz
        // ends exactly at 106.
        PacketBuilder p(2501, 24 + 106 * f.mails.size());
        // Flags take bytes 7 to 11; the limit of five keeps a longer vector from running into the
        // server count at 12.
        for (size_t i = 0; i < f.tabFlags.size() && i < 5; ++i) {
            p.U8(7 + i, f.tabFlags[i]);
        }
        p.U32(12, f.serverCount).U32(16, static_cast<uint32_t>(f.mails.size())).U32(20, f.total);
        for (size_t i = 0; i < f.mails.size(); ++i) {
            const MailFields& m = f.mails[i];
            const size_t at = 24 + 106 * i;
            p.U64(at, m.id).Text(at + 8, m.sender).U16(at + 44, static_cast<uint16_t>(m.reason));
            p.U32(at + 46, m.textValue).U32(at + 58, static_cast<uint32_t>(m.gems));
            p.U32(at + 62, static_cast<uint32_t>(m.gold)).U16(at + 66, static_cast<uint16_t>(m.keys));
            p.U16(at + 68, static_cast<uint16_t>(m.fame)).U32(at + 70, static_cast<uint32_t>(m.randomBox));
            p.U32(at + 74, static_cast<uint32_t>(m.selectBox)).U32(at + 78, static_cast<uint32_t>(m.hero));
            // A negative lifetime survives the cast: -30 travels as 4294967266 and is -30 again
            // when read as a signed 32-bit value. This is how a test sends a mail that has already
            // expired.
            p.U32(at + 82, static_cast<uint32_t>(m.item)).U32(at + 90, static_cast<uint32_t>(m.seconds));
            p.U32(at + 102, static_cast<uint32_t>(m.topaz));
        }
        return p;
    }

    // Delivers the answer through the parser's queue as the connection would.
    void DeliverMailList(const MailListFields& f) {
        const PacketBuilder p = MailList(f);
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(p.Data(), static_cast<int>(p.Size()),
                                                             GCPacketSource::GameServer));
        // The push only queues the bytes; the handler runs here, so the mailbox and the open lists
        // are up to date on return.
        M().ProcessReceivedPackets();
    }

    // Call it only after StartMail, which brings the user. The reference is to the live box, and a
    // change made through it leaves the rows of open lists alone until something refreshes them.
    static GPMailBox& Box() { return *GCClientManager::GetInstance().GetUser()->GetMailBox(); }

    // The row whose sender text reads `name`; null when none.
    static NodeRef RowOf(Game::UIPostScrollView& list, const std::string& name) {
        for (int i = 0; i < list.GetRowCount(); ++i) {
            const NodeRef row = list.GetRow(i);
            if (TextOf(row->FindNode("txt_user_name", true)) == name) {
                return row;
            }
        }
        return {};
    }
    static std::string RowText(const NodeRef& row, const std::string& child) {
        // The placeholder makes a comparison fail with a readable text where a missing row would
        // otherwise be dereferenced.
        return row ? TextOf(row->FindNode(child, true)) : "<no row>";
    }
    template <class View> static View* RowView(const NodeRef& row, const std::string& child) {
        // Null stands for a missing row, a missing child or a view of another type.
        const NodeRef node = row ? row->FindNode(child, true) : NodeRef();
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }
    static std::string CutOf(const NodeRef& row, const std::string& child) {
        const Game::UIView* view = RowView<Game::UIView>(row, child);
        return view != nullptr ? view->GetCutName() : "<no view>";
    }
    static bool RowHidden(const NodeRef& row, const std::string& child) {
        return Hidden(row ? row->FindNode(child, true) : NodeRef());
    }

    // A mail sent with 100 seconds runs out at 100100, so SetClock(kNow + 150) expires it but not
    // one sent with 200.
    static constexpr uint32_t kNow = 100000;
};

} // namespace MailTests
