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
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        for (uint32_t id = 472; id <= 477; ++id) {
            names.Add(id, SegmentFile(id));
            WriteTyped(SegmentFile(id), {"seg",
                                         "",
                                         {{"image", "Button"},
                                          {"text", "Textbox"},
                                          {"grade_04", "", {}, true},
                                          {"grade_05", "", {}, true},
                                          {"grade_06", "", {}, true}}});
        }
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteTyped("ui/chat.vyu", {"chat_root", "", {{"chat", "Chatting Box"}}});
        WriteTyped("ui/live.vyu", {"live_root", "", {{"live", "Chatting Box Live"}}});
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
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   m_dir.File("res/font/default.ttf"),
                                   std::filesystem::copy_options::overwrite_existing);
        // Heroes: grade 4, 4 hidden, 5, 5 hidden, 6. Items: grades 5, 6, 7.
        AddHero({.id = 41, .name = "Four", .grade = 4});
        AddHero({.id = 42, .name = "FourH", .grade = 4, .hidden = 1});
        AddHero({.id = 51, .name = "Five", .grade = 5});
        AddHero({.id = 52, .name = "FiveH", .grade = 5, .hidden = 1});
        AddHero({.id = 61, .name = "Six", .grade = 6});
        AddItem({.id = 705, .name = "Blade", .grade = 5});
        AddItem({.id = 706, .name = "Crown", .grade = 6});
        AddItem({.id = 707, .name = "Star", .grade = 7});
    }

    Game::GameManager& M() { return Game::GameManager::GetInstance(); }

    static Game::stChatting Record(int kind, const char* name, const char* text) {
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
        line.Create()->SetFontScale(0.25f);
        Game::BuildChatLine(record, line, width, 40.0f);
        m_lineParent->AddChild(line, false);
        return line;
    }
    static Engine::PointerTo<Game::UITextbox> TextboxOf(const NodePtr& node) {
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
