/*
 * Prepares the files and master rows a chat test needs and hands the test helpers that build a
 * line and look into it. SetUp writes files and rows but does not start the game: a derived
 * fixture may add its own texts and rows and then calls StartWithData. Record and BuildLine then
 * turn a chat record into a laid-out line node, and Pieces, LayoutOf, Find and TextboxOf read back
 * what was built. The lines of one test share the parent node in m_lineParent, which BuildLine
 * opens on first use.
 */
#pragma once

// A started game for the chat lines: the segment layouts 472-477 (a "text" box over an "image" button,
// three hidden grade icons), a real DejaVu font as the default font so that widths are measured, the chat
// texts and a master data with heroes and items of every grade that matters.

#include "Game/manager/ChatLine.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/ChatText.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/manager/ViewPopupsGame.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ChatTests {

using NodePtr = Engine::PointerTo<Game::UINode>;

class ChatGame : public ViewPopupsTests::ViewPopupsGame {
protected:
    static std::string SegmentFile(uint32_t id) { return "ui/seg" + std::to_string(id) + ".vyu"; }

    void SetUp() override {
        ViewPopupsGame::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed parent set-up still
        // returns here. Without this check the writes below would run on a half-prepared
        // directory.
        if (HasFatalFailure()) {
            return;
        }
        // One writer gathers the popup names, the six segment names and id 532, and is written
        // once after the loop. A name added after Write would not be in gamedata.dat.
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        for (uint32_t id = 472; id <= 477; ++id) {
            names.Add(id, SegmentFile(id));
            // The fields are name, view type, rectangle, children, hidden and stretch. The image
            // is stretched, because its rectangle is the background that the tests measure. The
            // grade icons have no view and start hidden; their width of 0.2 is the base of the
            // icon width expected in the segment tests.
            WriteSized(SegmentFile(id), {"seg",
                                         "",
                                         {0, 0, 0, 0},
                                         {{"image", "Button", {0, 0, 0.1f, 0.1f}, {}, false, true},
                                          {"text", "Textbox", {0, 0.1f, 0.1f, 0.2f}},
                                          {"grade_04", "", {0, 0.1f, 0.2f, 0.1f}, {}, true},
                                          {"grade_05", "", {0, 0.1f, 0.2f, 0.1f}, {}, true},
                                          {"grade_06", "", {0, 0.1f, 0.2f, 0.1f}, {}, true}}});
        }
        names.Add(532, "ui/battle_start.vyu");
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteSized(
            "ui/chat.vyu",
            {"chat_root", "", {-4, 3, 8, 6}, {{"chat", "Chatting Box", {-2, 1.5f, 4, 3}, {}, false, true}}});
        WriteTyped("ui/live.vyu", {"live_root", "", {{"live", "Chatting Box Live"}}});
        // The values are short and distinct, so a composed text tells which keys it came from:
        // "N1F" is chat_normal followed by chat_get_hero_or_item_first.
        WriteTexts("ux/ui_text.txt", {{"chat_normal", "N1"},
                                      {"chat_guild", "G2"},
                                      {"chat_announce", "A3"},
                                      {"chat_gm", "M4"},
                                      {"chat_system", "S5"},
                                      {"chat_name", "[#ff0000]"},
                                      {"chat_get_hero_or_item_first", "F"},
                                      {"chat_get_hero_or_item_middle_where", "W"},
                                      {"chat_get_hero_or_item_make", "K"},
                                      {"chat_get_hero_or_item_middle_use", "U"},
                                      {"chat_get_hero_or_item_last", "L"}});
        std::filesystem::create_directories(m_dir.File("res/font"));
        // The copy needs this font at this path on the machine; copy_file throws when the source
        // is missing, which fails the test during set-up.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   m_dir.File("res/font/default.ttf"),
                                   std::filesystem::copy_options::overwrite_existing);
        // Heroes: grade 4, 4 hidden, 5, 5 hidden, 6. Items: grades 5, 6, 7.
        AddHero({.id = 41, .name = "Four", .grade = 4});
        // Heroes 41 and 42 share grade 4 and differ in the hidden flag, as 51 and 52 do at grade
        // 5, so a different result within a pair comes from that flag.
        AddHero({.id = 42, .name = "FourH", .grade = 4, .hidden = 1});
        AddHero({.id = 51, .name = "Five", .grade = 5});
        AddHero({.id = 52, .name = "FiveH", .grade = 5, .hidden = 1});
        AddHero({.id = 61, .name = "Six", .grade = 6});
        AddItem({.id = 705, .name = "Blade", .grade = 5});
        AddItem({.id = 706, .name = "Crown", .grade = 6});
        AddItem({.id = 707, .name = "Star", .grade = 7});
    }

    // A layout node with its view type (empty: none), rectangle, children and hidden flag.
    struct SizedNode {
        std::string name;
        std::string type;
        Game::UIRect rect;
        // A vector of the still incomplete SizedNode is allowed as a member since C++17. The
        // defaults let a leaf be written with its first three fields.
        std::vector<SizedNode> children = {};
        bool hidden = false;
        // Stretched to its rectangle rather than keeping its view's natural size.
        bool stretch = false;
    };
    void WriteSized(const std::string& file, const SizedNode& tree) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        // On failure the assertion leaves only this helper, and the caller carries on. ASSERT
        // macros also need a function that returns void.
        ASSERT_TRUE(Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot,
                                            BuildSized(tree)));
    }
    static NodePtr BuildSized(const SizedNode& tree) {
        NodePtr node;
        node.Create()->SetName(tree.name);
        node->SetRect(tree.rect);
        if (!tree.type.empty()) {
            node->AttachView(Game::ViewFactory::GetInstance().CreateView(tree.type), tree.type);
        }
        node->SetFlag(Game::UINode::kFlagHidden, tree.hidden);
        // Both keep flags are the inverse of stretch: a node that does not ask for stretching gets
        // the two together.
        node->SetFlag(Game::UINode::kFlagKeepWidth | Game::UINode::kFlagKeepHeight, !tree.stretch);
        for (const SizedNode& child : tree.children) {
            node->AddChild(BuildSized(child), true);
        }
        return node;
    }

    Game::GameManager& M() { return Game::GameManager::GetInstance(); }

    static Game::stChatting Record(int kind, const char* name, const char* text) {
        // Only type, name and message are filled in. A test that needs the route or link fields
        // sets them on the returned record.
        Game::stChatting record;
        record.type = kind;
        record.name = U32(name);
        record.message = U32(text);
        return record;
    }

    // A new line node of font scale 0.25 built from the record, under an open layout so that it measures
    // as the chat box's lines do.
    NodePtr BuildLine(const Game::stChatting& record, float width = 4.0f) {
        if (!m_lineParent) {
            m_lineParent = Game::Action::OpenUIFile("ui/live.vyu", false);
        }
        NodePtr line;
        // The scale is set before the line is built because the pieces take it over from the line
        // node; set later, it would miss the text pieces already made.
        line.Create()->SetFontScale(0.25f);
        Game::BuildChatLine(record, line, width, 40.0f);
        m_lineParent->AddChild(line, false);
        return line;
    }
    static Engine::PointerTo<Game::UITextbox> TextboxOf(const NodePtr& node) {
        // A null node, a node without a view and a view of another class all end as an empty
        // pointer, since dynamic_cast of null gives null.
        auto* textbox = node ? dynamic_cast<Game::UITextbox*>(node->GetView().Get()) : nullptr;
        return textbox != nullptr ? Engine::PointerTo<Game::UITextbox>(textbox)
                                  : Engine::PointerTo<Game::UITextbox>();
    }
    static std::vector<NodePtr> Pieces(const NodePtr& line) {
        std::vector<NodePtr> out;
        for (const NodePtr& child : line->GetChildren()) {
            out.push_back(child);
        }
        return out;
    }
    // The segment layout a piece includes ("" for a plain text piece).
    static std::string LayoutOf(const NodePtr& piece) {
        return piece->GetFileReference() ? piece->GetFileReference()->GetFileName() : std::string();
    }
    static NodePtr Find(const NodePtr& node, const char* name) { return node->FindNode(name, false); }

    NodePtr m_lineParent;
};

} // namespace ChatTests
