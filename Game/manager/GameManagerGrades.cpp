// Arena and siege grades from the point cuts of the setting table, read once and cached.
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

#include <string>

namespace Game {

namespace {

constexpr int kArenaGradeCuts = 7;
// Ten cuts are read and cached, but the grade search compares only the first seven.
constexpr int kArenaCutCount = 10;
constexpr int kSiegeKinds = 4;
constexpr int kSiegeLevels = 7;
constexpr int kSiegeCuts = 5;
// Stands in for a cut without a setting, so 10000 points or more still reach it.
constexpr int kSiegeUnsetCut = 10000;

std::string GradesSettingText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const UTF8String text = resources->GetSettingText(key);
    return std::string(text.begin(), text.end());
}

GameManager::ViewText GradesUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : GameManager::ViewText();
}

} // namespace

// The grade is the place of the first cut above the points, from 1 to 7. With cuts 100 and 200
// first, 150 points give 2, and exactly 100 also give 2. Passing all seven gives 8, or 9 for the
// top.
int GameManager::GetArenaGrade(int points, bool topRanked) {
    // The first cut doubles as the sign that the table was read; while it is 0, each call reads
    // the settings again.
    if (m_arenaPointCuts[0] == 0) {
        for (int k = 0; k < kArenaCutCount; ++k) {
            m_arenaPointCuts[k] =
                Engine::StringToInt(GradesSettingText("arena_point_cut_" + std::to_string(k + 1)));
        }
    }
    int grade = kArenaGradeCuts + 1;
    for (int k = 1; k <= kArenaGradeCuts; ++k) {
        if (m_arenaPointCuts[k - 1] > points) {
            grade = k;
            break;
        }
    }
    if (grade == kArenaGradeCuts + 1) {
        // With topRanked the points must equal the model's top points; otherwise reaching
        // kNoTopPoints is enough.
        const bool top =
            topRanked ? points == m_arenaModel.GetTopPoints() : points > ArenaModel::kNoTopPoints - 1;
        if (top) {
            grade = kArenaGradeCuts + 2;
        }
    }
    return grade;
}

GameManager::ViewText GameManager::GetArenaGradeText(int grade) {
    return GradesUIText("[@arena_lv_" + std::to_string(grade) + "]");
}

// Loads one level for all four kinds at once, so asking for another kind of that level later finds
// it cached. The level is used directly as an index, which leaves entry 0 of the array unused.
void GameManager::LoadSiegeGradeCuts(int kind, int level) {
    if (level < 1 || level > kSiegeLevels || kind < 0 || kind >= kSiegeKinds) {
        return;
    }
    if (m_siegePointCuts[kind][level][0] != 0) {
        return;
    }
    for (int k = 0; k < kSiegeKinds; ++k) {
        for (int j = 1; j <= kSiegeCuts; ++j) {
            // The level and the cut form one number: kind 1, level 3, cut 2 reads
            // "siege_point_cut_1_32".
            const std::string key =
                "siege_point_cut_" + std::to_string(k) + "_" + std::to_string(level * 10 + j);
            const std::string text = GradesSettingText(key);
            // A text that is its own key marks a cut the table leaves open.
            m_siegePointCuts[k][level][j - 1] = text == key ? kSiegeUnsetCut : Engine::StringToInt(text);
        }
    }
}

// Grade 1 is the best. The search starts at the highest cut: with cuts 10, 20, 30, 40, 50, 35
// points reach the third and give grade 3. Points below every cut give 6, as do a kind or level
// out of range.
int GameManager::GetSiegeGrade(int kind, int level, int points) {
    if (level < 1 || level > kSiegeLevels || kind < 0 || kind >= kSiegeKinds) {
        return 6;
    }
    LoadSiegeGradeCuts(kind, level);
    const int* cuts = m_siegePointCuts[kind][level];
    for (int j = kSiegeCuts; j >= 1; --j) {
        if (points >= cuts[j - 1]) {
            return kSiegeCuts + 1 - j;
        }
    }
    return 6;
}

// The reverse of GetSiegeGrade: the fewest points that hold a grade, so grade 1 reads the fifth
// cut and grade 5 the first. Grade 6 lies below all cuts and answers 1.
int GameManager::GetSiegeGradePoints(int kind, int level, int grade) {
    if (level < 1 || level > kSiegeLevels || kind < 0 || kind >= kSiegeKinds || grade < 1 || grade > 6) {
        return 0;
    }
    if (grade == 6) {
        return 1;
    }
    LoadSiegeGradeCuts(kind, level);
    return m_siegePointCuts[kind][level][kSiegeCuts - grade];
}

// The points needed for the next better grade: grade 3 reads the fourth cut, where grade 2 begins.
// Grade 1 has nothing above it and gives 0.
int GameManager::GetSiegeNextGradePoints(int kind, int level, int grade) {
    if (level < 1 || level > kSiegeLevels || kind < 0 || kind >= kSiegeKinds || grade < 2 || grade > 6) {
        return 0;
    }
    LoadSiegeGradeCuts(kind, level);
    return m_siegePointCuts[kind][level][kSiegeCuts + 1 - grade];
}

GameManager::ViewText GameManager::GetSiegeGradeText(int grade) {
    return GradesUIText("[@siege_lv_" + std::to_string(grade) + "]");
}

} // namespace Game
