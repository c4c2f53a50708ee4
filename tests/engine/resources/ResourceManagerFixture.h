#pragma once

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/GLTest.h"
#include "devworld/NameTableWriter.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A data directory in a temporary folder with the name table the resource manager reads its table names
// from, a current GL context, and the process back in its starting state after each test (GLTest).
class ResourceManagerFixture : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_dir.Path().c_str());
        Engine::MakeDirectories(m_dir.File("res"));
        ASSERT_TRUE(Game::GameManager::GetInstance().InitializeFontLibrary());
        ASSERT_TRUE(NameTableWriter()
                        .Add(10008, "ux/ui_text_message.txt")
                        .Add(10009, "ux/ui_text_setting.txt")
                        .Add(10010, "ux/ui_text.txt")
                        .Add(10011, "ux/ui_text_tooltip.txt")
                        .Add(10012, "ux/unused.txt")
                        .Add(10013, "ux/ui_text_banned.txt")
                        .Add(10014, "ux/ui_text_tip.txt")
                        .Add(31001, ".vym")
                        .Add(31002, "char/hero_")
                        .Add(31003, "char/costume_")
                        .Write(m_dir.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Load();
    }

    // The singleton with the folder "res" and its pools.
    Game::ResourceManager& Manager() {
        Engine::PointerTo<Game::ResourceManager>& manager = Game::ResourceManager::GetInstance();
        if (!m_started) {
            manager->SetResourceFolder("res");
            manager->Initialize();
            m_started = true;
        }
        return *manager;
    }

    std::string Res(const std::string& name) const { return m_dir.File("res/" + name); }

    // A key/value file below the resource folder, written by the engine's own writer.
    void WriteTable(const std::string& name, const std::vector<std::pair<std::string, std::string>>& pairs) {
        Engine::KeyValueFile file;
        for (const auto& pair : pairs) {
            file.SetString(pair.first.c_str(), pair.second.c_str());
        }
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        ASSERT_TRUE(file.SaveAs(Res(name).c_str(), false));
        file.SetWriteBack(false);
    }

    TempDir m_dir;
    bool m_started = false;
};

} // namespace TestSupport
