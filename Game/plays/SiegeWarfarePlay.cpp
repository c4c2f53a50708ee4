/*
 * Runs a siege battle in which damage to the enemies becomes points. Each Update sums the user's
 * earlier points, the HP taken from the waves and the boss damage, eases the shown value towards
 * that sum and draws it as gauge, texts and icons. SetWaveHP supplies the starting HP of each
 * wave, without which a wave adds nothing. Load binds the gauge before it places the guild
 * members' markers, since both use the same scale. A delayed call opens the result screen from the
 * manager's point totals.
 */
#include "Game/plays/SiegeWarfarePlay.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/LimitlessTowerPlay.h"
#include "Game/plays/ResultHeroPortrait.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace Game {

namespace {

constexpr uint32_t kSiegeScene = 20004;
constexpr uint32_t kSiegeHudLayout = 383;
constexpr uint32_t kSiegeResultLayout = 384;
constexpr float kSiegeResultDelay = 4.0f;
constexpr float kSiegeDefaultStep = 1.0f;
constexpr int kSiegeResultPose = 9;
constexpr uint8_t kSiegeProfileOption = 1;
constexpr int kSiegeEnemySlots = 5;
constexpr const char* kSiegeMusic = "snd/bgm_01_siege.mp3";

// Matches the type name exactly and then casts without a further check, so typeName must be the
// name that View itself reports. A derived view reporting another name gives null, as do an empty
// node and a node without a view.
template <class View> View* SiegeViewOf(UINode* node, const char* typeName) {
    UIView* view = node != nullptr ? node->GetView().Get() : nullptr;
    return view != nullptr && std::strcmp(view->GetTypeName(), typeName) == 0 ? static_cast<View*>(view)
                                                                              : nullptr;
}

Engine::PointerTo<UINode> SiegeFindNode(UINode* parent, const std::string& name) {
    return parent != nullptr ? parent->FindNode(name, false) : Engine::PointerTo<UINode>();
}

// Characters outside ASCII become '?', one for each, so the number parser gets plain single-byte
// text of the same length.
std::string SiegeNarrow(const UINode::UIString& text) {
    std::string narrow;
    for (unsigned int c : text) {
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return narrow;
}

UINode::UIString SiegeText(const std::string& text) {
    return Engine::StringToU32String(text);
}

// The share of the maximum a value fills: clamped to 0..1; without a maximum any positive value fills it.
float SiegeShare(double value, int maximum) {
    // Handled apart to avoid dividing by zero. Otherwise 1500 of 6000 gives 0.25, 9000 of 6000
    // gives 1, and a negative value gives 0.
    if (maximum == 0) {
        return value > 0 ? 1.0f : 0.0f;
    }
    return static_cast<float>(std::clamp(value / maximum, 0.0, 1.0));
}

int SiegeClampToInt(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Places the node's centre at x, the rest of its rectangle unchanged.
void SiegeCentreAt(UINode* node, float x) {
    if (node == nullptr) {
        return;
    }
    UIRect rect = node->GetRect();
    rect.x = x - rect.width * 0.5f;
    node->SetRect(rect);
}

SiegeInfo& SiegeState() {
    return GameManager::GetInstance().GetSiegeInfo();
}

} // namespace

SiegeWarfarePlay::SiegeWarfarePlay() : BaseBattlePlay(kType) {
    Reset();
}

SiegeWarfarePlay::~SiegeWarfarePlay() {
    ReleaseScene();
    Finalize();
}

// Wave HP goes back to 0, which ComputeTotalPoints takes as not set, so no wave of an earlier
// battle adds points. The gauge geometry and the running count are left to BindPointHud.
void SiegeWarfarePlay::Reset() {
    BaseBattlePlay::Reset();
    m_lastHeroCharacter.Release();
    m_scene.Release();
    std::fill(std::begin(waveStartHP), std::end(waveStartHP), 0);
    maxPoints = kDefaultMaxPoints;
    damageGaugeIcon.Release();
    damageGaugeProfile.Release();
    myPointText.Release();
    myPointTotalText.Release();
    damageGauge.Release();
}

void SiegeWarfarePlay::Finalize() {
    BaseBattlePlay::Finalize();
    Reset();
}

// A wave outside 0 to kWaves - 1 is ignored here and reads as 0 in GetWaveHP.
void SiegeWarfarePlay::SetWaveHP(int wave, int hp) {
    if (wave >= 0 && wave < kWaves) {
        waveStartHP[wave] = hp;
    }
}

int SiegeWarfarePlay::GetWaveHP(int wave) const {
    return wave >= 0 && wave < kWaves ? waveStartHP[wave] : 0;
}

void SiegeWarfarePlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    LoadBattleScene(kSiegeScene, static_cast<int>(battleMapNumber));
    LoadBattleHud();
    OpenLayoutOnCurrentScene(kSiegeHudLayout);
    GameManager& manager = GameManager::GetInstance();
    manager.SetSiegeWaveWon(false);
    const SiegeInfo& siege = SiegeState();
    // Siege level 3 with castle level 2 looks up "siege_max_point_3_2"; the result replaces the
    // default maximum set by Reset.
    const std::string key = "siege_max_point_" + Engine::Int64ToString(siege.GetSiegeLevel(), 0) + "_" +
                            Engine::Int64ToString(siege.ownCastleLevel, 0);
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    const UTF8String setting = resources ? resources->GetSettingText(key) : UTF8String();
    maxPoints = Engine::StringToInt(std::string(setting.begin(), setting.end()));
    // Must run before PlaceMemberMarkers, which positions the markers with the gaugeX, gaugeWidth
    // and maxPoints known by then.
    BindPointHud();
    BindGaugeRiders();
    Scene* own = m_scene.Get();
    UINode* ownRoot = own != nullptr ? own->GetUIRoot().Get() : nullptr;
    if (Engine::PointerTo<UINode> day =
            SiegeFindNode(ownRoot, "img_siege_day_" + std::to_string(siege.ownCastleLevel))) {
        day->SetFlag(UINode::kFlagHidden, false);
    }
    PlaceMemberMarkers();
}

void SiegeWarfarePlay::BindPointHud() {
    GameManager& manager = GameManager::GetInstance();
    myPointText = manager.FindUINode("siege_my_point");
    myPointTotalText = manager.FindUINode("siege_my_point_total");
    pointStepDuration = kSiegeDefaultStep;
    Scene* own = m_scene.Get();
    // The scene can set the length of a count through the text of its battle_gauge node; without
    // that node it is 1.0.
    if (Engine::PointerTo<UINode> step =
            SiegeFindNode(own != nullptr ? own->GetUIRoot().Get() : nullptr, "battle_gauge")) {
        pointStepDuration = static_cast<float>(Engine::StringToFloat(SiegeNarrow(step->GetText())));
    }
    // Both ends start at the points the user already has, so nothing is animated until the sum
    // differs from them.
    pointAnimFrom = pointAnimTo = SiegeState().myPoints;
    gaugeX = gaugeWidth = 0;
    pointAnimStart = pointAnimDuration = 0;
    // Position and width are taken once, as the full extent of the gauge. ShowPoints later
    // overwrites the node's rectangle with the filled part, so reading them back from the node
    // would shrink the scale.
    damageGauge = manager.FindUINode("siege_damage_gauge");
    if (UINode* gauge = damageGauge.Get()) {
        gaugeX = gauge->GetRect().x;
        gaugeWidth = gauge->GetRect().width;
    }
}

void SiegeWarfarePlay::BindGaugeRiders() {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    damageGaugeProfile = manager.FindUINode("siege_damage_gauge_ondri");
    if (UINode* profile = damageGaugeProfile.Get()) {
        profile->SetFlag(UINode::kFlagHidden, true);
        if (user != nullptr && user->HasOptionFlag(kSiegeProfileOption)) {
            profile->SetFlag(UINode::kFlagHidden, false);
            if (UIOndriProfileIcon* icon = SiegeViewOf<UIOndriProfileIcon>(profile, "UIOndriProfileIcon")) {
                const OndriUserData& platform = manager.GetPlatformUser();
                icon->SetImageURL(platform.profileImageUrl.c_str(), platform.userId.c_str());
            }
        }
    }
    damageGaugeIcon = manager.FindUINode("siege_damage_gauge_icon");
    GCHero* hero = GetRepresentativeHero();
    if (UIIcon* icon = SiegeViewOf<UIIcon>(damageGaugeIcon.Get(), "UIIcon");
        icon != nullptr && hero != nullptr) {
        icon->SetCostumeHeroIcon(hero, true);
    }
}

void SiegeWarfarePlay::PlaceMemberMarkers() {
    markerCount = 0;
    SiegeState().ClearMarkerMembers();
    Scene* own = m_scene.Get();
    UINode* root = own != nullptr ? own->GetUIRoot().Get() : nullptr;
    const SiegeInfo& siege = SiegeState();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const std::string_view myName = user != nullptr ? std::string_view(user->GetName()) : std::string_view();
    for (int i = 0; i < SiegeInfo::kMaxMembers && markerCount < kMaxMarkers; ++i) {
        // Members without a hero and the user's own entry take no marker. If member 0 is the user
        // and member 1 has no hero, member 2 gets marker 1.
        const SiegeInfo::Member* member = siege.GetMember(i);
        // The nickname is read within its 36-byte field, terminated or not.
        if (member == nullptr || static_cast<int32_t>(member->GetHeroTemplateID()) < 1 ||
            member->GetNickname() == myName) {
            continue;
        }
        Engine::PointerTo<UINode> rank =
            SiegeFindNode(root, "siege_guildmember_rank_" + std::to_string(markerCount + 1));
        // Markers are numbered without gaps from 1, so the first missing node ends the placing.
        // The count is raised only after this test and thus covers just the markers found.
        if (!rank) {
            return;
        }
        ++markerCount;
        SiegeState().SetMarkerMember(markerCount, i);
        if (Engine::PointerTo<UINode> iconNode = rank->FindNode("siege_guildmember_icon", false)) {
            if (UIIcon* icon = SiegeViewOf<UIIcon>(iconNode.Get(), "UIIcon")) {
                icon->SetHeroIcon(GPMDBManager::GetInstance().FindHeroTemplate(member->GetHeroTemplateID()),
                                  true);
            }
        }
        // The tooltip's action text carries the marker number, which SetMarkerMember has just tied
        // to the member's index.
        if (Engine::PointerTo<UINode> tooltip = rank->FindNode("touch_tooltip_siege", false)) {
            tooltip->SetActionText(SiegeText(std::to_string(markerCount)));
        }
        rank->SetFlag(UINode::kFlagHidden, false);
        // Uses the same scale as the user's gauge: with gaugeX -200, width 400 and 1500 of 6000
        // points, the marker's centre lands at -100. Points beyond the maximum stay at the right
        // end.
        const double points = static_cast<int32_t>(member->GetPoints());
        SiegeCentreAt(rank.Get(), gaugeX + gaugeWidth * SiegeShare(points, maxPoints));
    }
}

void SiegeWarfarePlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
    PlaceCameraAtStart();
    Action::PlayBGM(kSiegeMusic, true);
}

// With 1000 earlier points, waves of 500 and 800 HP, wave index 1, 300 HP still standing and 50
// boss damage, the sum is 1000 + 500 + (800 - 300) + 50 = 2050. It is kept in 64 bits and clamped
// to int at the end.
int SiegeWarfarePlay::ComputeTotalPoints() const {
    GCClientManager& client = GCClientManager::GetInstance();
    const GCGame* stage = client.GetStageState();
    const long long wave = stage->GetWaveIndex();
    long long total = SiegeState().myPoints;
    for (int w = 0; w < kWaves; ++w) {
        if (waveStartHP[w] == 0) {
            continue;
        }
        if (w != wave) {
            // A finished wave counts its whole HP.
            total += waveStartHP[w];
            continue;
        }
        long long present = 0;
        GCLocalUser* user = client.GetUser();
        GPDeck* enemies = user != nullptr ? user->GetEnemyDeck() : nullptr;
        for (int slot = 0; enemies != nullptr && slot < kSiegeEnemySlots; ++slot) {
            if (const GPMoveObject* unit = enemies->GetHero(slot)) {
                present += unit->GetHP();
            }
        }
        total += waveStartHP[w] - present;
        // Stops at the current wave, so the HP already set for later waves is not counted as
        // earned.
        break;
    }
    return SiegeClampToInt(total + stage->GetBossDamage());
}

// Returns the value to show at this moment. A start of 0 means no count is running. Going from
// 1000 to 1600 with a step of 1.0 begun at 10.0, the value at 10.25 is 1150, and from 11.0 on it
// is 1600.
float SiegeWarfarePlay::AnimatePoints(int total, double now) {
    if (total != pointAnimTo) {
        pointAnimDuration += pointStepDuration;
        if (pointAnimStart == 0) {
            pointAnimFrom = pointAnimTo;
            pointAnimStart = now;
        } else {
            // A change during a running count keeps its end moment: start 10.0 with duration 1.0
            // becomes start 9.0 with duration 2.0, and both end at 11.0. The starting value also
            // stays, so only the target and the progress change.
            pointAnimStart -= pointStepDuration;
        }
        pointAnimTo = total;
    }
    if (pointAnimStart == 0) {
        return static_cast<float>(total);
    }
    const double f = pointAnimDuration > 0 ? (now - pointAnimStart) / pointAnimDuration : 1.0;
    if (f >= 1.0) {
        pointAnimStart = pointAnimDuration = 0;
        pointAnimFrom = pointAnimTo = total;
        return static_cast<float>(total);
    }
    return static_cast<float>(pointAnimFrom + f * (static_cast<double>(total) - pointAnimFrom));
}

// Takes the whole total, not the gain. The gauge is filled from its left edge, and the hero icon
// and the profile picture are both centred on the end of the filled part.
void SiegeWarfarePlay::ShowPoints(float value) {
    shownPoints = value;
    const float share = SiegeShare(value, maxPoints);
    const float end = gaugeX + share * gaugeWidth;
    if (UINode* gauge = damageGauge.Get()) {
        UIRect rect = gauge->GetRect();
        rect.x = gaugeX;
        rect.width = share * gaugeWidth;
        gauge->SetRect(rect);
    }
    SiegeCentreAt(damageGaugeIcon.Get(), end);
    SiegeCentreAt(damageGaugeProfile.Get(), end);
    // Fractions of a running count are cut off. With 1000 earlier points a value of 1150.8 shows a
    // gain of 150 and a total of 1150.
    const long long shown = static_cast<long long>(value);
    if (UINode* gain = myPointText.Get()) {
        gain->SetText(SiegeText(std::to_string(shown - SiegeState().myPoints)));
    }
    if (UINode* total = myPointTotalText.Get()) {
        total->SetText(SiegeText(std::to_string(shown)));
    }
}

void SiegeWarfarePlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseBattlePlay::Update(dt, scaledDt, realTotal, gameTotal);
    // Follows the base update, so the sum uses the enemies' HP as the base's work in this frame
    // left it.
    ShowPoints(AnimatePoints(ComputeTotalPoints(), realTotal));
}

void SiegeWarfarePlay::OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) {
    LimitlessTowerPlay::EndBattleSavingEffectState(*this, heroSideWins, unitSideWins, vibrate);
}

void SiegeWarfarePlay::SetCharacterDropItem(int index, int dropType) {
    SetDropItem(index, dropType);
}

void SiegeWarfarePlay::ShowHeroExpGauges(int) {
    HideAllHeroExpGauges();
}

void SiegeWarfarePlay::HideHeroExpGauges() {
    HideAllHeroExpGauges();
}

void SiegeWarfarePlay::OnShowClearDungeonAnimation() {
    LimitlessTowerPlay::QueueClearCameraWork();
}

void SiegeWarfarePlay::OnClearStageReward(int) {
    // Holds no reference to the play: the screen opens on whatever scene is current when it runs.
    Engine::DelayedCall::Push(GameManager::GetInstance().GetTaskQueue().Get(), kSiegeResultDelay,
                              &OpenResultScreen);
}

void SiegeWarfarePlay::OpenResultScreen() {
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<Scene> scene = manager.GetScene();
    if (!scene) {
        return;
    }
    scene->SetUIHidden(true);
    Engine::PointerTo<UINode> layout = scene->OpenUIById(kSiegeResultLayout, false, false);
    if (!layout) {
        return;
    }
    if (Engine::PointerTo<UINode> back = layout->FindNode("btn_go_siege", false)) {
        back->SetFlag(UINode::kFlagHidden, false);
    }
    const uint32_t before = manager.GetBattlePointsBefore();
    const uint32_t after = manager.GetBattlePointsAfter();
    // Both totals are unsigned, so the smaller is taken from the larger to avoid wrapping; 5000
    // before and 5600 after give 600.
    const uint32_t gain = after >= before ? after - before : before - after;
    if (Engine::PointerTo<UINode> total = layout->FindNode("siege_base_pt", false)) {
        total->SetText(SiegeText(Engine::AddThousandsSeparators(std::to_string(after))));
    }
    if (Engine::PointerTo<UINode> change = layout->FindNode("siege_new_pt", false)) {
        Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
        // The resource text goes in front of the gain; without a resource manager the gain stands
        // alone.
        UINode::UIString text = resources ? resources->GetUITextU32("siege_point_color") : UINode::UIString();
        text += SiegeText("(+" + Engine::AddThousandsSeparators(std::to_string(gain)) + ")");
        change->SetText(text);
    }
    // A missing node arrives as null, which the helper accepts. The temporary pointer lives until
    // the call returns, so the raw pointer stays valid throughout.
    ShowRepresentativeHero(layout->FindNode("siege_result_hero", false).Get(), ResultHeroModel::Template,
                           kSiegeResultPose);
}

} // namespace Game
