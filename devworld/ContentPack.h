#pragma once
// The development world's content pack: the files that ship beside the program and the content server's tree,
// written with the project's own writers. It holds only what the game's road needs to be played and seen.

#include <string>
#include <vector>

namespace DevWorld {

struct ContentPackDirs {
    // What ships beside the program and the first run copies into the Caches folder: "res" (with the boot
    // resources), "ip.txt", "res_ver.txt", "gamedata.dat".
    std::string package;
    // The content server's document root: the version file and the patch tree, served as static files.
    std::string content;
};

// Writes the whole pack; false, with a log line naming the file, on any failure.
bool WriteContentPack(const ContentPackDirs& dirs);

// Where the pack puts the CJK fallback font, relative to the package folder, for the SDKs' texts.
std::string CjkFallbackFontPath();

// Paths below the content server's root, for the settings that name them (each starts with '/').
std::string VersionFileUrlPath();
std::string PatchBaseUrlPath();

// The application's registration with the development platform server (its "Info.txt" values).
inline constexpr const char* kAppId = "1101";
inline constexpr const char* kAppKey = "devworld-app-key";

// The ids the pack's master data defines and the stand-in game server's records refer to.
struct WorldIds {
    std::vector<int> heroTemplates; // the player's heroes
    std::vector<int> heroSkills;    // one per hero, same order
    int enemyTemplate = 0;
    int stageId = 0;         // the story stage played on the road
    int worldMapStageId = 0; // its button on the world map: the stage's number within its zone
    int worldMapZone = 0;    // the zone the button belongs to (stageId = zone * 1000 + worldMapStageId)
    // The versions the game server's version answer (packet 6) announces: the full package, the newest
    // patch (one above what the package ships) and the master data.
    int fullVersion = 0;
    int newestVersion = 0;
    int masterDataVersion = 0;
};
const WorldIds& Ids();

} // namespace DevWorld
