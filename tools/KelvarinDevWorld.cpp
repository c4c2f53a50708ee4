// The development world's tool: writes the content pack (the package beside the program, the content
// server's tree in its own folder), starts the world's servers on free loopback ports, writes the program's
// server settings and serves until SIGINT or SIGTERM, or until a watched process ends.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

#include "devworld/ContentPack.h"
#include "devworld/GameServerPeer.h"
#include "devworld/TempDir.h"
#include "devworld/World.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kTag = "DevWorld";

// What the command line asks for. `road` holds the announced versions only once versionsGiven is
// set; otherwise main fills it from the patch tree.
struct Options {
    std::string package;
    std::string content;
    std::string settings;
    // 0 watches nothing; the option itself takes only numbers from 1 up.
    pid_t watch = 0;
    bool versionsGiven = false;
    DevWorld::RoadServer::Config road;
};

// Returns the exit status for a wrong command line, so that main can return the call directly.
int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --package DIR --content DIR [--settings FILE] [--watch PID] [--versions F,N,M]\n"
                 "  --package   folder of the program: the package is written there\n"
                 "  --content   folder the content server serves (version file, patch tree)\n"
                 "  --settings  the program's server settings to write (default: %s)\n"
                 "  --watch     stop when this process ends\n"
                 "  --versions  full-package, newest-patch and master-data versions the game server\n"
                 "              announces (default: those of the patch tree written)\n",
                 program, "$XDG_CONFIG_HOME/kelvarin/servers.txt");
    return 2;
}

// Reads a decimal number that must reach to the end of the text and lie between `low` and the
// largest 32-bit int, so callers can narrow it to int or pid_t. On failure `*out` keeps its value.
bool ParseWhole(const char* text, long long low, long long* out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like this call's.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // `end == text` catches text without digits, and `*end` catches a rest such as the x of "12x".
    if (errno != 0 || end == text || *end != '\0' || value < low || value > 0x7FFFFFFF) {
        return false;
    }
    *out = value;
    return true;
}

// Takes exactly three numbers: "120,125,98" gives full 120, newest 125 and master data 98. The
// config is written only after all three have parsed, so a refused text leaves it as it was.
bool ParseVersions(const std::string& text, DevWorld::RoadServer::Config* road) {
    long long values[3] = {};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t comma = text.find(',', start);
        // The first two numbers need a comma after them and the third must have none: "1,2" fails
        // at the second number, "1,2,3,4" at the third.
        if ((i < 2) != (comma != std::string::npos)) {
            return false;
        }
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!ParseWhole(part.c_str(), 0, &values[i])) {
            return false;
        }
        // After the third number comma is npos and this wraps to 0, but the loop ends there and
        // start is not read again.
        start = comma + 1;
    }
    road->fullVersion = static_cast<int>(values[0]);
    road->newestVersion = static_cast<int>(values[1]);
    road->masterDataVersion = static_cast<int>(values[2]);
    return true;
}

// Reads the arguments as pairs of name and value; a repeated option replaces the earlier value.
bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", name.c_str());
            return false;
        }
        const char* value = argv[++i];
        long long number = 0;
        if (name == "--package") {
            options->package = value;
        } else if (name == "--content") {
            options->content = value;
        } else if (name == "--settings") {
            options->settings = value;
        } else if (name == "--watch" && ParseWhole(value, 1, &number)) {
            options->watch = static_cast<pid_t>(number);
        } else if (name == "--versions" && ParseVersions(value, &options->road)) {
            options->versionsGiven = true;
        } else {
            // A known option with a bad value ends here too: the parse is part of its condition,
            // so `--watch 0` falls through to this branch.
            std::fprintf(stderr, "bad option %s %s\n", name.c_str(), value);
            return false;
        }
    }
    if (options->settings.empty()) {
        options->settings = DevWorld::World::DefaultSettingsPath();
    }
    // A missing package or content folder gets no message of its own; the usage text that main
    // prints names both as required.
    return !options->package.empty() && !options->content.empty() && !options->settings.empty();
}

bool Alive(pid_t pid) {
    // Signal 0 delivers nothing and only checks that the process exists. An error other than
    // ESRCH, such as EPERM for another user's process, still means that it is there.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Prints the game server's new requests, one line each, as they arrive (a connection's own, in order).
void ReportRequests(DevWorld::World& world, size_t* reported) {
    // The list covers the whole run, and `*reported` is how many of its ids earlier calls printed,
    // so the loop starts at the first new one.
    const std::vector<uint16_t> ids = world.Game().IdsOnAnyConnection();
    for (size_t i = *reported; i < ids.size(); ++i) {
        std::printf("kelvarin_devworld: game server received %u\n", static_cast<unsigned>(ids[i]));
    }
    if (ids.size() > *reported) {
        *reported = ids.size();
        // Output to a pipe or file is buffered, so without the flush a reader would see the
        // requests late.
        std::fflush(stdout);
    }
}

// Waits for SIGINT or SIGTERM (blocked since start), or for the watched process to end.
void Serve(DevWorld::World& world, const sigset_t& stops, pid_t watch) {
    const timespec tick{0, 100 * 1000 * 1000};
    size_t reported = 0;
    for (;;) {
        ReportRequests(world, &reported);
        // This wait also paces the loop: it returns -1 when the tenth of a second passes without a
        // stop signal, and the loop then checks the watched process and reports again.
        const int signal = ::sigtimedwait(&stops, nullptr, &tick);
        if (signal == SIGINT || signal == SIGTERM) {
            std::printf("kelvarin_devworld: %s, stopping\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
            return;
        }
        if (watch != 0 && !Alive(watch)) {
            std::printf("kelvarin_devworld: process %d ended, stopping\n", static_cast<int>(watch));
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        return Usage(argv[0]);
    }
    // Blocked before any server thread starts, so that only the wait below takes the stop signals.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    // The pack comes first: the versions below are read from the tree it writes, and the world
    // serves that tree.
    if (!DevWorld::WriteContentPack({options.package, options.content})) {
        Platform::Log(Platform::LogLevel::Error, kTag, "the content pack was not written; no world started");
        return 1;
    }
    if (!options.versionsGiven) {
        options.road = DevWorld::World::PatchVersionsOf(options.content);
    }
    int status = 0;
    try {
        DevWorld::World world({options.content, options.road});
        // The file is written once the world is up, and before "serving" is printed, so whoever
        // waits for that line finds the settings in place.
        if (!world.WriteSettingsFile(options.settings)) {
            return 1;
        }
        std::printf("kelvarin_devworld: serving\n"
                    "  package   %s\n"
                    "  content   %s (version file %s, patch base %s) from %s\n"
                    "  game      127.0.0.1:%u (versions %d, %d, %d)\n"
                    "  chat      127.0.0.1:%u\n"
                    "  platform  %s (CA %s)\n"
                    "  settings  %s\n",
                    options.package.c_str(), world.ContentBaseUrl().c_str(), world.VersionUrl().c_str(),
                    world.ContentUrl().c_str(), options.content.c_str(), world.GamePort(),
                    options.road.fullVersion, options.road.newestVersion, options.road.masterDataVersion,
                    world.ChatPort(), world.PlatformUrl().c_str(), world.CaFile().c_str(),
                    options.settings.c_str());
        std::fflush(stdout);
        Serve(world, stops, options.watch);
        // The settings name servers that are gone now: a program started later must not try them.
        if (TestSupport::TempDir::Read(options.settings) == world.SettingsText()) {
            std::error_code ignored;
            // With an error_code, remove reports a failure there instead of throwing, so a file
            // that cannot be deleted does not reach the handler below and change the exit status.
            std::filesystem::remove(options.settings, ignored);
        }
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Error, kTag, "the world did not start: %s", error.what());
        status = 1;
    }
    std::fflush(stdout);
    return status;
}
