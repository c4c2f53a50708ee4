// The guild triggers in a started game: the creation form and search, joining and leaving, the master's
// decisions, the notice and introduction, level-up and skills. Layouts are typed trees opened in the scene,
// guild records are the packet records, master data comes from the master-data writer, and every request
// is read back at the kit server on 127.0.0.1.
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/screens/UIIcon.h"
#include "Game/social/GCGuildData.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEditbox.h"
#include "tests/Game/ui/triggers/TriggersIIGame.h"

#include <cstring>

namespace {

using TriggersII::Bytes;
using TriggersII::NodeRef;
using TriggersII::U;
using TriggersII::ViewNode;

// Builds one group with txt_guild_error_0 to txt_guild_error_10 and a title. The creation screen
// holds it inline and popup 394 is made of nothing else, so both places answer to the same node
// names. No text is declared hidden here: a test that finds one hidden has seen the trigger hide
// it.
ViewNode ErrorTexts(const std::string& name) {
    ViewNode group{.name = name};
    for (int n = 0; n <= 10; ++n) {
        group.children.push_back({.name = "txt_guild_error_" + std::to_string(n)});
    }
    group.children.push_back({.name = "txt_guild_create_error_title"});
    return group;
}

ViewNode Popup(const std::string& name, std::vector<ViewNode> children) {
    return {.name = name, .children = std::move(children)};
}

class GuildTriggersTest : public TriggersII::TriggersGame {
protected:
    // Each test calls this before it touches the game. Popup trees and master data are written
    // before the connected start, and the UI ids are bound to their files after it. A test that
    // needs a further resource follows the same order, as the banned-word tests do: write the
    // file, call this, then name the layout.
    void Start() {
        // The confirmation popups of the guild screens.
        const std::pair<uint32_t, ViewNode> popups[] = {
            {94, Popup("p94",
                       {{.name = "guild_name"}, {.name = "guild_join_btn_send_normal", .type = "Button"}})},
            {95, Popup("p95",
                       {{.name = "guild_name"}, {.name = "guild_join_btn_send_request", .type = "Button"}})},
            {104, Popup("p104",
                        {{.name = "guild_name"}, {.name = "guild_join_btn_send_request", .type = "Button"}})},
            {96, Popup("p96",
                       {{.name = "guild_name"}, {.name = "guild_join_cancel_btn_send", .type = "Button"}})},
            {98, Popup("p98", {{.name = "guild_name"},
                               {.name = "guild_member_btn_dropout_send", .type = "Button"}})},
            {97, Popup("p97", {{.name = "guild_master_btn_dissolve_send", .type = "Button"}})},
            {99, Popup("p99", {{.name = "guild_member_name"},
                               {.name = "guild_master_btn_accept_send", .type = "Button"}})},
            {100, Popup("p100", {{.name = "guild_member_name"},
                                 {.name = "guild_master_btn_reject_send", .type = "Button"}})},
            // The expel popup of this layout has no send button.
            {101, Popup("p101", {{.name = "guild_member_name"}})},
            {105, Popup("p105", {{.name = "before_guild_level"},
                                 {.name = "after_guild_level"},
                                 {.name = "guild_point"},
                                 {.name = "guild_master_lv_send", .type = "Button"}})},
            {107, Popup("p107", {{.name = "guild_skill_learn_name"},
                                 {.name = "guild_skill_learn_point"},
                                 {.name = "guild_master_skill_buy_send", .type = "Button"},
                                 {.name = "player_skill_learn_icon",
                                  .children = {{.name = "icon_guild_skill", .type = "Icon", .hidden = true},
                                               {.name = "icon_guild_skill_learn"},
                                               {.name = "guild_master_skill_buy", .type = "Button"}}}})},
            {394, ErrorTexts("p394")},
        };
        // The file name is derived from the id, so 94 becomes ui/guild_94.vyu. The map keeps the
        // pair for the binding below and for the popup lookups, which recognise a popup by its
        // file.
        for (const auto& [id, tree] : popups) {
            const std::string file = "ui/guild_" + std::to_string(id) + ".vyu";
            WriteViewTree(file, tree);
            m_popupFiles[id] = file;
        }
        // Guild levels for the level-up test, with the level in column 0 and its points in column
        // 1. A level 4 guild is shown the 1500 of row 5, and a level 5 guild finds no row 6.
        // Adding a row 6 would break the case that expects no popup.
        m_master.Add(26).U8(0, 4).U32(1, 900);
        m_master.Add(26).U8(0, 5).U32(1, 1500);
        // The one skill row: columns 9 and 10 hold kind 3 and level 2, which the skill test asks
        // for as "3\r\n2". Column 5 is the point price and column 12 the name that its popup
        // shows.
        m_master.Add(28).U32(0, 1).U32(5, 250).U8(9, 3).U8(10, 2).Text(12, "Sharper blades").U32(76, 17);
        StartConnected();
        for (const auto& [id, file] : m_popupFiles) {
            NameLayout(id, file);
        }
    }

    // The popup of the UI id when it is the last layout opened.
    NodeRef OpenedPopup(uint32_t id) {
        // Looks at the top layout alone. The result is an empty reference when nothing is open or
        // another layout lies above the popup, so callers assert on it before reading nodes.
        const std::vector<std::string> open = OpenLayouts();
        if (open.empty() || open.back() != m_popupFiles[id]) {
            return NodeRef();
        }
        return OpenRoot(m_popupFiles[id]);
    }
    // Counts the open copies wherever they lie in the stack, which lets a test state that a popup
    // was closed or never opened.
    size_t CountPopups(uint32_t id) { return static_cast<size_t>(CountOpen(m_popupFiles[id])); }

    // Fills the player's own guild by raw record offsets: join option at 15, level at 31, name at
    // 54, notice at 126, introduction at 254. The texts are copied without a terminator and
    // without a length check, so a notice has to fit the 128 bytes before the introduction begins.
    void SetOwnGuild(uint8_t joinOption, int8_t level, const char* notice = "",
                     const char* introduction = "") {
        GPPacketDataGuild guild;
        uint8_t* bytes = guild.GetBytes();
        bytes[15] = joinOption;
        bytes[31] = static_cast<uint8_t>(level);
        std::memcpy(bytes + 54, "Owls", 4);
        std::memcpy(bytes + 126, notice, std::strlen(notice));
        std::memcpy(bytes + 254, introduction, std::strlen(introduction));
        GCGuildData::GetInstance().SetMyGuild(&guild);
    }
    // The flags value decides how the guild is joined: 1 leads to the free-join popup and 0 to the
    // request popup, as the search-list test shows.
    static GPPacketDataSimpleGuild SimpleGuild(const char* name, int8_t flags) {
        GPPacketDataSimpleGuild guild;
        guild.Set(1, name, "Master", 0, flags);
        return guild;
    }
    static void SetMaster(bool master) { Game::GameManager::GetInstance().GetGuildUI().SetMaster(master); }

    std::map<uint32_t, std::string> m_popupFiles;
};

// --- Creation, naming and search ---

ViewNode CreationScreen(bool withCreateButton) {
    // The tab button sits inside "tabs" so that its grandparent is the screen itself. The tab
    // trigger needs that depth: with a button that has no grandparent it ends before it clears the
    // agreements.
    ViewNode screen{.name = "guild_screen",
                    .children = {{.name = "guild_search"},
                                 {.name = "tabs",
                                  .children = {{.name = "guild_info_btn1", .type = "Button"},
                                               {.name = "guild_name_condition_btn", .type = "Button"},
                                               {.name = "guild_notice_condition_btn", .type = "Button"}}},
                                 {.name = "guild_btn_name_check", .type = "Button"},
                                 {.name = "editbox_guild_name", .type = "Editbox"},
                                 {.name = "editbox_guild_description", .type = "Editbox"},
                                 ErrorTexts("errors")}};
    // The create button is optional because the tab changes the look of the name check button only
    // when both buttons are present.
    if (withCreateButton) {
        screen.children.push_back({.name = "guild_btn_create", .type = "Button"});
    }
    return screen;
}

// A button counts as usable when it exists, is not disabled and shows its press effect. A missing
// node or one without a button view yields false, so an expected false does not prove that the
// button is there.
bool Usable(const NodeRef& button) {
    const Game::UIButton* view =
        button ? dynamic_cast<const Game::UIButton*>(button->GetView().Get()) : nullptr;
    return button && !button->HasFlag(Game::UINode::kFlagDisabled) && view != nullptr &&
           view->GetPressEffect();
}

TEST_F(GuildTriggersTest, TheCreationTabGreysBothButtonsLimitsTheBoxesAndClearsTheAgreements) {
    Start();
    struct Case {
        bool withCreateButton;
        bool checkUsable;
    };
    // With one button only neither changes its look.
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        const NodeRef screen = OpenTree("ui/guild_screen.vyu", CreationScreen(c.withCreateButton));
        // Both agreements are set before the tap, so finding them false afterwards proves that the
        // tap cleared them.
        M().SetGuildNameRuleAgreed(true);
        M().SetGuildNoticeRuleAgreed(true);
        Trigger(Node(screen, "guild_info_btn1"));
        EXPECT_EQ(Usable(Node(screen, "guild_btn_name_check")), c.checkUsable);
        if (c.withCreateButton) {
            EXPECT_FALSE(Usable(Node(screen, "guild_btn_create")));
        }
        // The limits are set by the tab tap. The name check test never taps the tab and puts
        // eleven characters into the same box.
        EXPECT_EQ(ViewAt<Game::UIEditbox>(screen, "editbox_guild_name")->GetMaxLength(), 8);
        EXPECT_EQ(ViewAt<Game::UIEditbox>(screen, "editbox_guild_description")->GetMaxLength(), 30);
        EXPECT_FALSE(M().IsGuildNameRuleAgreed());
        EXPECT_FALSE(M().IsGuildNoticeRuleAgreed());
        // Each round opens the same file again. Closing it here keeps the next round's triggers
        // from meeting the old screen.
        Game::Action::CloseUIFile(screen);
    }
    // A tab without a grandparent ends before the agreements.
    M().SetGuildNameRuleAgreed(true);
    M().SetGuildNoticeRuleAgreed(true);
    Trigger(Loose("guild_info_btn1"));
    EXPECT_TRUE(M().IsGuildNameRuleAgreed());
    EXPECT_TRUE(M().IsGuildNoticeRuleAgreed());
}

TEST_F(GuildTriggersTest, TheTwoAgreementsArmTheNameCheckAndThenTheCreateButton) {
    Start();
    struct Case {
        std::vector<const char*> taps;
        bool checkUsable;
        bool createUsable;
    };
    // The name rule alone arms the check button, the notice rule alone arms nothing, and both
    // together arm the create button as well. The last two rows differ in tap order to show that
    // the order has no effect.
    const Case cases[] = {
        {{"guild_name_condition_btn"}, true, false},
        {{"guild_notice_condition_btn"}, false, false},
        {{"guild_notice_condition_btn", "guild_name_condition_btn"}, true, true},
        {{"guild_name_condition_btn", "guild_notice_condition_btn"}, true, true},
    };
    for (const Case& c : cases) {
        const NodeRef screen = OpenTree("ui/guild_screen.vyu", CreationScreen(true));
        // The agreements live in the game object and outlast the screen. This tap clears them and
        // greys both buttons, so that no case inherits the agreements of the one before.
        Trigger(Node(screen, "guild_info_btn1"));
        for (const char* tap : c.taps) {
            Trigger(Node(screen, tap));
        }
        EXPECT_EQ(Usable(Node(screen, "guild_btn_name_check")), c.checkUsable) << c.taps.size();
        EXPECT_EQ(Usable(Node(screen, "guild_btn_create")), c.createUsable) << c.taps.size();
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(GuildTriggersTest, TheNameCheckShowsError0ForAnEmptyNameAndElseSendsNineCharacters) {
    Start();
    const NodeRef screen = OpenTree("ui/guild_screen.vyu", CreationScreen(true));
    Node(screen, "editbox_guild_name")->SetText(U(""));
    // The loose node is not part of the screen, so the trigger has to find the name box and the
    // error texts through the open layout.
    Trigger(Loose("guild_btn_name_check"));
    // The name check shows its error in the group on the screen itself, whereas creating opens
    // popup 394 for the same texts.
    EXPECT_FALSE(Hidden(Node(screen, "txt_guild_error_0")));
    EXPECT_TRUE(Hidden(Node(screen, "txt_guild_error_1")));
    EXPECT_TRUE(SentIds().empty());

    Node(screen, "editbox_guild_name")->SetText(U("Nightowls12"));
    Trigger(Loose("guild_btn_name_check"));
    const Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1302);
    // Six bytes come before the name and its field is 36 bytes wide, which gives 42. "Nightowls12"
    // has eleven characters, and the first nine arrive.
    EXPECT_EQ(sent.size(), 42u);
    EXPECT_EQ(TextAt(sent, 6, 32), "Nightowls");
}

TEST_F(GuildTriggersTest, CreatingChecksNameMarkAndDescriptionInOrderBeforeSending) {
    Start();
    struct Case {
        const char* name;
        int mark;
        const char* description;
        int error; // -1: sent
    };
    // Each row repairs the fault that stopped the row before it. The first has all three faults
    // and reports 0, which shows that the name is judged first; then mark -1 reports 1 and an
    // empty description reports 2. Mark 0 is a valid choice, so the last row is sent.
    const Case cases[] = {
        {"", -1, "", 0},
        {"Owls", -1, "", 1},
        {"Owls", 3, "", 2},
        {"Owls", 0, "We hoot", -1},
    };
    for (const Case& c : cases) {
        const NodeRef screen = OpenTree("ui/guild_screen.vyu", CreationScreen(true));
        Node(screen, "editbox_guild_name")->SetText(U(c.name));
        Node(screen, "editbox_guild_description")->SetText(U(c.description));
        M().SetSelectedGuildMark(c.mark);
        Trigger(Loose("guild_btn_create"));
        if (c.error >= 0) {
            const NodeRef popup = OpenedPopup(394);
            ASSERT_TRUE(popup) << c.error;
            for (int n = 0; n <= 2; ++n) {
                // Hidden must equal "not the expected number", so exactly one of the first three
                // texts is visible. For error 1, texts 0 and 2 are hidden and text 1 is shown.
                EXPECT_EQ(Hidden(Node(popup, "txt_guild_error_" + std::to_string(n))), n != c.error)
                    << c.error;
            }
            EXPECT_TRUE(SentIds().empty());
            Game::Action::CloseUIFile(popup);
        } else {
            const Bytes sent = SentOne();
            EXPECT_EQ(Id(sent), 1305);
            // The size is the sum of the fields: 6 bytes in front, 36 for the name, 128 for the
            // description from offset 42, and 2 for the mark at 170.
            EXPECT_EQ(sent.size(), 172u);
            EXPECT_EQ(TextAt(sent, 6, 32), "Owls");
            EXPECT_EQ(TextAt(sent, 42, 128), "We hoot");
            EXPECT_EQ(I16At(sent, 170), 0);
        }
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(GuildTriggersTest, TheRenameBoxArmsAndDisarmsTheRenameButton) {
    Start();
    const NodeRef screen =
        OpenTree("ui/rename.vyu", {.name = "rename",
                                   .children = {{.name = "guildname_change_checkbtn", .type = "Checkbox"},
                                                {.name = "guildname_change_btn", .type = "Button"}}});
    const NodeRef box = Node(screen, "guildname_change_checkbtn");
    const NodeRef button = Node(screen, "guildname_change_btn");
    // The unchecked state comes first, on a button the layout left untouched, so the trigger has
    // to take the press effect away before the second round can give it back.
    for (const bool checked : {false, true}) {
        // The test sets the checked flag itself; the trigger reads the state of the box and does
        // not toggle it. The rename button is blocked by suppressing its action, not by the
        // disabled flag the creation buttons use.
        box->SetFlag(Game::UINode::kFlagChecked, checked);
        Trigger(box);
        EXPECT_EQ(button->HasFlag(Game::UINode::kFlagActionSuppressed), !checked);
        EXPECT_EQ(dynamic_cast<Game::UIButton*>(button->GetView().Get())->GetPressEffect(), checked);
    }
}

TEST_F(GuildTriggersTest, TheSearchSendsFiftyCharactersEmptiesTheBoxAndRefreshesAreDamped) {
    Start();
    const NodeRef screen =
        OpenTree("ui/guild_find.vyu",
                 {.name = "find", .children = {{.name = "guild_search_editbox", .type = "Editbox"}}});
    const NodeRef box = Node(screen, "guild_search_editbox");
    TriggerName("guild_search_refresh");
    // The second refresh follows at once and is swallowed, so exactly one request is read back.
    TriggerName("guild_search_refresh");
    const Bytes refresh = SentOne();
    EXPECT_EQ(Id(refresh), 1326);
    // Refresh and name search share request 1326. The byte at offset 6 tells them apart: 6 for a
    // refresh, 2 for a search by name.
    EXPECT_EQ(U8At(refresh, 6), 6);
    // Lets the guard of the refresh run out. Otherwise the silence after the empty box could come
    // from the guard and would say nothing about the empty text.
    PassSeconds(3);
    box->SetText(U(""));
    Trigger(box);
    EXPECT_TRUE(SentIds().empty()) << "an empty box sends nothing";
    box->SetText(U("Owls"));
    Trigger(box);
    const Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1326);
    EXPECT_EQ(U8At(sent, 6), 2);
    EXPECT_EQ(TextAt(sent, 7, 32), "Owls");
    EXPECT_TRUE(box->GetText().empty());
    // The search used the guild slot: refreshes within two seconds of it send nothing.
    TriggerName("guild_search_refresh");
    TriggerName("guild_search_refresh");
    EXPECT_TRUE(SentIds().empty());
}

// --- Joining, visiting and leaving ---

// A guild list with one row per name; the rows get their names once the layout is open.
ViewNode GuildList(const std::string& name, const std::vector<std::string>& rows) {
    // The type gives the node the guild scroll view that FillRows and the arrange test cast to.
    // Each row holds one "guildname" text, from which the join and cancel triggers learn the
    // chosen guild.
    ViewNode list{.name = name, .type = "Guild ScrollView"};
    for (size_t i = 0; i < rows.size(); ++i) {
        list.children.push_back({.name = "row", .children = {{.name = "guildname"}}});
    }
    return list;
}

// Writes the names into the rows and then selects one; -1 stands for no selection. There must be
// at least as many names as rows in the list, since the index is not checked. The list must be a
// guild scroll view, because the cast result is used directly.
NodeRef FillRows(const NodeRef& screen, const std::string& listName, const std::vector<std::string>& rows,
                 int selected) {
    NodeRef list = screen->FindNode(listName, false);
    int i = 0;
    for (NodeRef& row : list->GetChildren()) {
        row->FindNode("guildname", false)->SetText(U(rows[static_cast<size_t>(i++)]));
    }
    dynamic_cast<Game::UIGuildScrollView*>(list->GetView().Get())->SetSelectedIndex(selected);
    return list;
}

TEST_F(GuildTriggersTest, JoiningFromTheSearchListOpensTheFreeOrRequestPopupWithTheName) {
    Start();
    GCGuildData& data = GCGuildData::GetInstance();
    data.AddSearchGuild(SimpleGuild("Free", 1));
    data.AddSearchGuild(SimpleGuild("Asks", 0));
    // "Gone" has a row on the screen but no record in the search data. Selecting it finds no guild
    // to judge, so no popup opens, just as with no selection at all.
    const std::vector<std::string> rows = {"Free", "Asks", "Gone"};
    struct Case {
        int selected;
        uint32_t popup; // 0: none
        const char* send;
    };
    const Case cases[] = {
        {0, 94, "guild_join_btn_send_normal"},
        {1, 95, "guild_join_btn_send_request"},
        {2, 0, nullptr},
        {-1, 0, nullptr},
    };
    for (const Case& c : cases) {
        const NodeRef screen = OpenTree(
            "ui/guild_list.vyu", {.name = "list", .children = {GuildList("guild_scroll_search", rows)}});
        FillRows(screen, "guild_scroll_search", rows, c.selected);
        // A case without a popup has no id to look up, so the number of open layouts is compared
        // instead. That catches a wrong popup of whatever kind.
        const size_t before = OpenLayouts().size();
        Trigger(Loose("guild_join_btn"));
        if (c.popup == 0) {
            EXPECT_EQ(OpenLayouts().size(), before) << c.selected;
        } else {
            const NodeRef popup = OpenedPopup(c.popup);
            ASSERT_TRUE(popup) << c.selected;
            EXPECT_EQ(TextOf(Node(popup, "guild_name")), rows[static_cast<size_t>(c.selected)]);
            // The send button carries the guild name as its action text. The send trigger takes
            // the name from there, so this text links the two taps.
            EXPECT_EQ(TriggersII::Utf8(Node(popup, c.send)->GetActionText()),
                      rows[static_cast<size_t>(c.selected)]);
            Game::Action::CloseUIFile(popup);
        }
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(GuildTriggersTest, TheVisitPanelOpensTheFreeJoinOrItsOwnRequestPopup) {
    Start();
    struct Case {
        uint8_t joinOption;
        uint32_t popup;
    };
    // Option 0 leads to the request popup, while 1 and 3 both lead to the free join. The visit
    // panel uses 104 for requests where the search list uses 95.
    const Case cases[] = {{1, 94}, {0, 104}, {3, 94}};
    for (const Case& c : cases) {
        GPPacketDataGuild visited;
        visited.GetBytes()[15] = c.joinOption;
        GCGuildData::GetInstance().SetVisitGuild(&visited);
        // The name comes in as the trigger's argument. The visited record supplies the join option
        // and is given no name here.
        TriggerName("guild_visit_join", "Owls");
        const NodeRef popup = OpenedPopup(c.popup);
        ASSERT_TRUE(popup) << int(c.joinOption);
        EXPECT_EQ(TextOf(Node(popup, "guild_name")), "Owls");
        Game::Action::CloseUIFile(popup);
    }
}

TEST_F(GuildTriggersTest, ANameWithCommandCharactersTravelsEscapedAndArrivesWhole) {
    Start();
    GCGuildData::GetInstance().AddSearchGuild(SimpleGuild("A&B\r\n%C", 1));
    const NodeRef screen = OpenTree("ui/guild_list.vyu",
                                    {.name = "list", .children = {GuildList("guild_scroll_search", {"x"})}});
    FillRows(screen, "guild_scroll_search", {"A&B\r\n%C"}, 0);
    Trigger(Loose("guild_join_btn"));
    const NodeRef popup = OpenedPopup(94);
    ASSERT_TRUE(popup);
    const NodeRef send = Node(popup, "guild_join_btn_send_normal");
    const std::string kept = TriggersII::Utf8(send->GetActionText());
    // The stored action text must not hold the raw ampersand or line break characters of the name.
    // The percent sign is not in this check; it is covered by the request below, which has to
    // carry the name unchanged.
    EXPECT_EQ(kept.find_first_of("&\r\n"), std::string::npos) << kept;
    Trigger(send);
    const Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1308);
    EXPECT_EQ(sent.size(), 43u);
    EXPECT_EQ(TextAt(sent, 6, 32), "A&B\r\n%C");
    // The byte after the 36-byte name field is the way of joining: 1 for a free join, and 2 for a
    // request in the send-button test.
    EXPECT_EQ(U8At(sent, 42), 1);
    EXPECT_EQ(CountPopups(94), 0u) << "the send closes its popup";
}

TEST_F(GuildTriggersTest, SendButtonsSendTheirRequestAndCloseTheirPopup) {
    Start();
    struct Case {
        const char* button;
        uint32_t popup;
        uint16_t id;
        size_t size;
        size_t kindAt;
        uint8_t kind;
    };
    // A kindAt of 0 means that the request has no kind byte, and a size of 6 means that it has no
    // name either. Leaving the guild is such a bare request, while withdrawing an application
    // carries the name alone.
    const Case cases[] = {
        {"guild_join_btn_send_request", 95, 1308, 43, 42, 2},
        {"guild_join_cancel_btn_send", 96, 1332, 42, 0, 0},
        {"guild_member_btn_dropout_send", 98, 1314, 6, 0, 0},
    };
    for (const Case& c : cases) {
        // The popup is opened by its id and not through its trigger, so the name that the trigger
        // would have put on the send button is set by hand below.
        const NodeRef popup = Game::Action::OpenUIFileById(c.popup, false);
        ASSERT_TRUE(popup);
        const NodeRef send = Node(popup, c.button);
        send->SetActionText(U("Owls"));
        Trigger(send);
        const Bytes sent = SentOne();
        EXPECT_EQ(Id(sent), c.id);
        EXPECT_EQ(sent.size(), c.size);
        if (c.size > 6) {
            EXPECT_EQ(TextAt(sent, 6, 32), "Owls");
        }
        if (c.kindAt != 0) {
            EXPECT_EQ(U8At(sent, c.kindAt), c.kind);
        }
        EXPECT_EQ(CountPopups(c.popup), 0u) << c.button;
    }
}

TEST_F(GuildTriggersTest, InformationWithdrawalAndLeavingAskTheServer) {
    Start();
    SetOwnGuild(0, 1);
    TriggerName("guild_join_normal_info");
    Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1329);
    EXPECT_EQ(U8At(sent, 42), 1);
    // The request for the player's own guild goes out with an empty name although "Owls" is
    // stored. The byte at 42 is 1 here.
    EXPECT_EQ(TextAt(sent, 6, 32), "");

    // The cancel button looks the selected row up among the requested guilds, a different list
    // from the search results, so the record has to be added there.
    GCGuildData::GetInstance().AddRequestedGuild(SimpleGuild("Asks", 0));
    const NodeRef screen = OpenTree("ui/guild_invite.vyu",
                                    {.name = "list", .children = {GuildList("guild_scroll_invite", {"x"})}});
    FillRows(screen, "guild_scroll_invite", {"Asks"}, 0);
    Trigger(Loose("guild_join_cancel_btn"));
    const NodeRef popup = OpenedPopup(96);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(Node(popup, "guild_name")), "Asks");
    Trigger(Node(popup, "guild_join_cancel_btn_send"));
    sent = SentOne();
    EXPECT_EQ(Id(sent), 1332);
    EXPECT_EQ(TextAt(sent, 6, 32), "Asks");

    TriggerName("guild_member_btn_dropout");
    const NodeRef leave = OpenedPopup(98);
    ASSERT_TRUE(leave);
    // This name comes from the player's own guild record set at the start of the test, since the
    // trigger was given none.
    EXPECT_EQ(TextOf(Node(leave, "guild_name")), "Owls");
}

TEST_F(GuildTriggersTest, TwoVisitCancelsWithinASecondSendOneWithdrawal) {
    Start();
    TriggerName("guild_visit_cancel", "Owls");
    TriggerName("guild_visit_cancel", "Owls");
    // Comparing the whole list proves both the id and the count: the second tap sends nothing. The
    // id is the one the cancel popup sends.
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{1332});
}

// --- The master's administration ---

TEST_F(GuildTriggersTest, MemberDecisionsGoThroughTheirPopupAndTheServerJudgesTheSender) {
    Start();
    struct Case {
        const char* button;
        uint32_t popup;
        const char* send;
        bool master;
        const char* member;
        uint16_t id; // 0: nothing sent
        size_t size;
        int accept; // -1: no flag
    };
    // Accept and reject share request 1311 and differ in the byte at 42, 1 against 0. The third
    // row shows that an empty member name is sent too and is not stopped on the client.
    const Case cases[] = {
        {"guild_master_btn_accept", 99, "guild_master_btn_accept_send", true, "Bela", 1311, 43, 1},
        {"guild_master_btn_reject", 100, "guild_master_btn_reject_send", true, "Bela", 1311, 43, 0},
        {"guild_master_btn_accept", 99, "guild_master_btn_accept_send", true, "", 1311, 43, 1},
        // The buttons show only to the master; a send that reaches the trigger goes out all the same.
        {"guild_master_btn_accept", 99, "guild_master_btn_accept_send", false, "Bela", 1311, 43, 1},
    };
    for (const Case& c : cases) {
        // The master flag belongs to the game's guild UI and stays as it was left, so each case
        // sets its own.
        SetMaster(c.master);
        TriggerName(c.button, c.member);
        const NodeRef popup = OpenedPopup(c.popup);
        ASSERT_TRUE(popup) << c.button;
        EXPECT_EQ(TextOf(Node(popup, "guild_member_name")), c.member);
        Trigger(Node(popup, c.send));
        const std::vector<Bytes> sent = TakeRequests();
        // This has to be an assertion that ends the test, because the lines below read the first
        // request.
        ASSERT_EQ(sent.size(), c.id != 0 ? 1u : 0u) << c.button << c.master;
        if (c.id != 0) {
            EXPECT_EQ(Id(sent[0]), c.id);
            EXPECT_EQ(sent[0].size(), c.size);
            bool padded = false;
            // Reads the full 36 bytes of the name field, up to the accept byte at 42, and also
            // checks that the rest of the field after the name is filled with zeros.
            EXPECT_EQ(TextAt(sent[0], 6, 36, &padded), c.member);
            EXPECT_TRUE(padded);
            EXPECT_EQ(U8At(sent[0], 42), c.accept);
        }
        EXPECT_EQ(CountPopups(c.popup), 0u);
    }
}

TEST_F(GuildTriggersTest, AnExpelPopupWithoutSendButtonOpensAndSendsNothing) {
    Start();
    SetMaster(true);
    TriggerName("guild_master_btn_expel", "Bela");
    const NodeRef popup = OpenedPopup(101);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(Node(popup, "guild_member_name")), "Bela");
    EXPECT_TRUE(SentIds().empty());
    // The popup has no such button, so the send trigger is fired by name. It needs no popup to
    // work from and takes the member from its argument.
    TriggerName("guild_master_btn_expel_send", "Bela");
    const Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1317);
    EXPECT_EQ(TextAt(sent, 6, 32), "Bela");
}

TEST_F(GuildTriggersTest, DissolvingAndTheJoinSwitchFollowTheMasterFlagAndTheGuard) {
    Start();
    SetMaster(true);
    TriggerName("guild_master_btn_dissolve");
    const NodeRef popup = OpenedPopup(97);
    ASSERT_TRUE(popup);
    Trigger(Node(popup, "guild_master_btn_dissolve_send"));
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{1323});

    // The own guild is set to free join, so the switch has to ask for the opposite, 0. The two
    // taps that follow fall within the same second and count as one.
    SetOwnGuild(1, 1);
    TriggerName("guild_master_join_btn");
    TriggerName("guild_master_join_btn");
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u) << "the second switch within a second sends nothing";
    EXPECT_EQ(Id(sent[0]), 1320);
    EXPECT_EQ(U8At(sent[0], 6), 3);
    EXPECT_EQ(U8At(sent[0], 263), 0) << "a free-join guild asks to take requests";
}

TEST_F(GuildTriggersTest, ArrangingTheManagementListStoresTheLastOrder) {
    Start();
    const NodeRef screen =
        OpenTree("ui/guild_members.vyu",
                 {.name = "members", .children = {GuildList("guild_scroll_memberrequest", {})}});
    auto* list = ViewAt<Game::UIGuildScrollView>(screen, "guild_scroll_memberrequest");
    ASSERT_NE(list, nullptr);
    // Button 2 stores option 1 and button 1 stores option 0. Going to 1 first makes the later 0 a
    // real change. The list can stay empty, as the option alone is compared.
    TriggerName("guild_master_arrange_2");
    EXPECT_EQ(list->GetArrangeOption(), 1);
    TriggerName("guild_master_arrange_1");
    EXPECT_EQ(list->GetArrangeOption(), 0);
}

// --- Notice and introduction ---

ViewNode GuildInfoPage(bool withIntroductionBox) {
    // The page starts in its reading state: the write buttons are shown, the back and modify nodes
    // are hidden. The tests read the flips of these flags, so the starting values matter.
    ViewNode page{.name = "guild_info_page",
                  .children = {{.name = "guild_master_notice_chatting", .type = "Editbox"},
                               {.name = "guild_master_notice_back", .hidden = true},
                               {.name = "guild_master_notice_write", .type = "Button"},
                               {.name = "guild_master_notice_modify", .hidden = true},
                               {.name = "guild_master_introduce_back", .hidden = true},
                               {.name = "guild_master_introduce_write", .type = "Button"},
                               {.name = "guild_master_introduce_modify", .hidden = true}}};
    if (withIntroductionBox) {
        page.children.push_back({.name = "guild_master_introduce_chatting", .type = "Editbox"});
    }
    return page;
}

TEST_F(GuildTriggersTest, AFinishedTextIsFilteredShownAndSentWithItsKind) {
    // The word list must be on disk before the game starts, and its id can be named only
    // afterwards.
    m_dir.Write("res/ux/banned_words.txt", "dragon\n");
    Start();
    NameLayout(10013, "ux/banned_words.txt");
    SetMaster(true);
    const NodeRef page = OpenTree("ui/guild_info.vyu", GuildInfoPage(true));
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        uint8_t kind;
        size_t offset;
    };
    // The filter ignores case and puts one star for each letter: "DRAGON" matches the listed
    // "dragon" and becomes six stars. The second text holds no listed word and passes unchanged.
    const Case cases[] = {
        {"guild_master_notice_chatting", "Beware the DRAGON", "Beware the ******", 2, 135},
        {"guild_master_introduce_chatting", "Owls hoot", "Owls hoot", 1, 7},
    };
    for (const Case& c : cases) {
        const NodeRef box = Node(page, c.box);
        auto* editbox = dynamic_cast<Game::UIEditbox*>(box->GetView().Get());
        ASSERT_NE(editbox, nullptr);
        // The box has to be in editing state first, or the check that the trigger ends the editing
        // would pass without any work done.
        ASSERT_TRUE(editbox->AttachWithIME());
        box->SetText(U(c.typed));
        // The count is taken after the text is set and just before the trigger, so that a task
        // queued by leaving the keyboard would show up as a difference.
        const uint32_t queued = M().GetTaskQueue()->GetTasks().count;
        Trigger(box);
        // Leaving the keyboard queues no second run of the box's action.
        EXPECT_FALSE(editbox->IsEditing());
        EXPECT_EQ(M().GetTaskQueue()->GetTasks().count, queued);
        EXPECT_FALSE(box->HasFlag(Game::UINode::kFlagActionSuppressed));
        EXPECT_EQ(TextOf(box), c.shown);
        EXPECT_FALSE(Hidden(Node(page, "guild_master_notice_modify")));
        EXPECT_FALSE(Hidden(Node(page, "guild_master_introduce_modify")));
        const Bytes sent = SentOne();
        EXPECT_EQ(Id(sent), 1320);
        // Request 1320 has one fixed layout for all its kinds. The introduction lies at 7, the
        // notice at 135, the join option at 263 and the skill kind at 264, each text being 128
        // bytes wide. The byte at 6 names the kind: 1 introduction, 2 notice, 3 join switch, 5
        // level-up, 6 skill.
        EXPECT_EQ(sent.size(), 270u);
        EXPECT_EQ(U8At(sent, 6), c.kind);
        EXPECT_EQ(TextAt(sent, c.offset, 128), c.shown);
    }
}

TEST_F(GuildTriggersTest, WriteCancelDeleteAndSaveWorkOnTheBoxAndTheStoredText) {
    m_dir.Write("res/ux/banned_words.txt", "dragon\n");
    Start();
    NameLayout(10013, "ux/banned_words.txt");
    SetMaster(true);
    // The stored notice differs from the draft typed later, so the box shows clearly which of the
    // two it was given.
    SetOwnGuild(0, 1, "Meet at dusk", "Owls hoot");
    const NodeRef page = OpenTree("ui/guild_info.vyu", GuildInfoPage(false));
    // Write shows the back node even without the introduction box.
    Trigger(Node(page, "guild_master_introduce_write"));
    EXPECT_TRUE(Hidden(Node(page, "guild_master_introduce_write")));
    EXPECT_FALSE(Hidden(Node(page, "guild_master_introduce_back")));

    const NodeRef notice = Node(page, "guild_master_notice_chatting");
    notice->SetText(U("draft"));
    // Delete empties the box and leaves the stored notice alone, which is why the cancel after it
    // can still bring the stored text back.
    TriggerName("guild_master_notice_delete");
    EXPECT_EQ(TextOf(notice), "");
    TriggerName("guild_master_notice_cancel");
    EXPECT_EQ(TextOf(notice), "Meet at dusk") << "cancel restores the stored text after a delete";
    TriggerName("guild_master_notice_delete");
    TriggerName("guild_master_notice_save");
    Bytes sent = SentOne();
    EXPECT_EQ(U8At(sent, 6), 2);
    bool padded = false;
    EXPECT_EQ(TextAt(sent, 135, 128, &padded), "");
    EXPECT_TRUE(padded) << "an emptied notice goes out as an all-zero field";

    // A listed word is used on purpose. The filter runs when the box finishes its input, and
    // setting the text here bypasses that, so the word reaches the request as it is.
    notice->SetText(U("dragon"));
    TriggerName("guild_master_notice_save");
    sent = SentOne();
    EXPECT_EQ(TextAt(sent, 135, 128), "dragon") << "save sends the box as it stands, unfiltered again";

    // The buttons show only to the master; the server judges a save that reaches the trigger.
    SetMaster(false);
    TriggerName("guild_master_notice_save");
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{1320});
}

// --- Level-up and skills ---

TEST_F(GuildTriggersTest, TheLevelUpPopupShowsTheNextLevelsPointsUnlessThereIsNone) {
    Start();
    SetMaster(true);
    struct Case {
        int8_t level;
        bool opens;
    };
    // Level 4 has a following row in the master data, level 5 has none and so opens no popup.
    const Case cases[] = {{4, true}, {5, false}};
    for (const Case& c : cases) {
        SetOwnGuild(0, c.level);
        // Each tap after the slot's second.
        PassSeconds(3);
        TriggerName("guild_master_lv");
        const NodeRef popup = OpenedPopup(105);
        // Compares the presence of the popup with the expectation in both directions; the block
        // below then runs only for the case that opened one.
        ASSERT_EQ(static_cast<bool>(popup), c.opens) << int(c.level);
        if (popup) {
            EXPECT_EQ(TextOf(Node(popup, "before_guild_level")), "4");
            EXPECT_EQ(TextOf(Node(popup, "after_guild_level")), "5");
            EXPECT_EQ(TextOf(Node(popup, "guild_point")), "1500");
            Trigger(Node(popup, "guild_master_lv_send"));
            const Bytes sent = SentOne();
            EXPECT_EQ(Id(sent), 1320);
            EXPECT_EQ(U8At(sent, 6), 5);
            EXPECT_EQ(CountPopups(105), 0u);
        }
    }
}

TEST_F(GuildTriggersTest, ASkillBuyOpensItsPopupOnlyWhileTheTooltipIsHiddenAndSendsTheKind) {
    Start();
    SetMaster(true);
    const NodeRef screen =
        OpenTree("ui/guild_skills.vyu", {.name = "skills", .children = {{.name = "guild_skill_tooltip"}}});
    const NodeRef tooltip = Node(screen, "guild_skill_tooltip");
    // The tooltip starts out shown, and the trigger must refuse the purchase although kind, level
    // and master flag are all in order.
    tooltip->SetFlag(Game::UINode::kFlagHidden, false);
    PassSeconds(3);
    TriggerName("guild_master_skill_buy", "3\r\n2");
    EXPECT_EQ(CountPopups(107), 0u) << "the shown tooltip takes the tap";

    tooltip->SetFlag(Game::UINode::kFlagHidden, true);
    // Waits out the guard, so that the second tap is judged by the hidden tooltip and not by its
    // distance from the first.
    PassSeconds(3);
    // The argument holds the kind on the first line and the level on the second, here kind 3 at
    // level 2, which matches the one skill row.
    TriggerName("guild_master_skill_buy", "3\r\n2");
    const NodeRef popup = OpenedPopup(107);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(Node(popup, "guild_skill_learn_name")), "Sharper blades");
    EXPECT_EQ(TextOf(Node(popup, "guild_skill_learn_point")), "250");
    // The layout declares this icon hidden and the other one shown. Both must therefore be changed
    // by the trigger for these two checks to pass.
    EXPECT_FALSE(Hidden(Node(popup, "icon_guild_skill")));
    EXPECT_TRUE(Hidden(Node(popup, "icon_guild_skill_learn")));
    // The popup holds a node with the same name as the button that opens it. The trigger hides and
    // disables this copy so that it cannot be tapped to buy again.
    const NodeRef copy = Node(popup, "guild_master_skill_buy");
    EXPECT_TRUE(Hidden(copy));
    EXPECT_TRUE(Flag(copy, Game::UINode::kFlagDisabled));
    auto* icon = ViewAt<Game::UIIcon>(popup, "icon_guild_skill");
    ASSERT_NE(icon, nullptr);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the sheet file and leaves the rest of the name open.
    EXPECT_EQ(icon->GetSheetFile().rfind("ux/ux_icon_guildskill_", 0), 0u) << icon->GetSheetFile();

    Trigger(Node(popup, "guild_master_skill_buy_send"));
    const Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1320);
    EXPECT_EQ(U8At(sent, 6), 6);
    // The kind 3 from the first line of the argument is what goes out here.
    EXPECT_EQ(U8At(sent, 264), 3);
    EXPECT_EQ(CountPopups(107), 0u);

    // Without this wait the guard alone could keep the popup away, and the check of the missing
    // level would pass for the wrong reason.
    PassSeconds(3);
    TriggerName("guild_master_skill_buy", "3");
    EXPECT_EQ(CountPopups(107), 0u) << "a single line is level 0, which the master data lacks";
}

} // namespace
