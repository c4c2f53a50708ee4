#pragma once

#include "devworld/TempDir.h"

#include <functional>
#include <memory>

namespace Platform {
class GLContext;
}

namespace TestSupport {

// A game started through its entry points on a headless context, for benchmarks and programs that are
// not Google Test fixtures: a data folder whose name table holds the UI root layout 471, then
// GameInitialize; `prepare`, when given, writes more into the folder first (a name table it writes replaces
// the root-only one and must hold 471 too). Started() is false when no headless context could be made. The
// destructor ends the game and resets the process state.
class HeadlessGame {
public:
    explicit HeadlessGame(int width = 1136, int height = 640,
                          const std::function<void(const TempDir&)>& prepare = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool Started() const { return m_context != nullptr; }
    const TempDir& Dir() const { return m_dir; }

private:
    std::unique_ptr<Platform::GLContext> m_context;
    TempDir m_dir;
};

} // namespace TestSupport
