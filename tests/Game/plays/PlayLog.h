#pragma once

#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"

#include <memory>
#include <string>
#include <vector>

namespace PlayTests {

// A play on the real base that notes the life-cycle steps the manager asks of it, with the play type the
// manager reports at that moment ("load@3" is a Load while type 3 is current). The base still runs.
class LoggingPlay : public Game::BaseGamePlay {
public:
    ~LoggingPlay() override { Note("destroyed"); }

    void Attach(std::string name, std::shared_ptr<std::vector<std::string>> log) {
        m_name = std::move(name);
        m_log = std::move(log);
    }

    const char* GetTypeName() const override { return "LoggingPlay"; }
    void Load(int width, int height) override {
        Note("load " + std::to_string(width) + "x" + std::to_string(height));
        BaseGamePlay::Load(width, height);
    }
    void Unload() override {
        Note("unload");
        BaseGamePlay::Unload();
    }
    void Finalize() override {
        Note("finalize");
        BaseGamePlay::Finalize();
    }
    void OnPlayModuleLoaded() override {
        Note("loaded");
        BaseGamePlay::OnPlayModuleLoaded();
    }
    void OnResize(int width, int height) override {
        Note("resize " + std::to_string(width) + "x" + std::to_string(height));
        BaseGamePlay::OnResize(width, height);
    }

private:
    void Note(const std::string& what) {
        if (!m_log) {
            return;
        }
        m_log->push_back(m_name + " " + what + "@" +
                         std::to_string(Game::PlayModuleManager::GetInstance().GetCurrentPlayType()));
    }

    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_log;
};

// Installs a logging play in the manager's place for `type`.
inline LoggingPlay* InstallLoggingPlay(Game::PlayType type, const std::string& name,
                                       const std::shared_ptr<std::vector<std::string>>& log) {
    Engine::PointerTo<LoggingPlay> play;
    LoggingPlay* object = play.Create();
    object->Attach(name, log);
    Game::PlayModuleManager::GetInstance().SetPlay(type, play);
    return object;
}

} // namespace PlayTests
