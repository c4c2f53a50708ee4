#pragma once

#include "Game/plays/BaseGamePlay.h"

#include <cstdint>

namespace Game {

// Play type 13, between two modes: a random loading page with its progress gauge while the target play
// loads behind it, at least 0.3 s (or two rendered frames without a page), then one task hands over. While
// it is current, the events that build a battle reach the play being loaded.
class LoadingPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 13;
    // The page stays up at least this long; the gauge is full then.
    static constexpr float kMinimumSeconds = 0.3f;
    static constexpr uint32_t kLoadingSceneId = 20008;
    static constexpr uint32_t kPageLayoutNameId = 470;

    LoadingPlay() : BaseGamePlay(kType) {}
    ~LoadingPlay() override;

    // Call after ChangePlay(13, ...) made this play current. The page kind is not used: the page is drawn
    // at random. Loads the target at once.
    void StartLoading(int pageKind, PlayType targetType);

    // Forwarded to the play being loaded.
    void SetLocalUser(GCLocalUser* user) override;
    void AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) override;
    void AddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* position) override;
    void MoveCharacter(int index, const Engine::Vector3<float>& destination) override;
    void ResetCharacterPosition(int index) override;

    const char* GetTypeName() const override { return "LoadingPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void Render() override;
    // The target's scene while there is a target, so UI opened during loading goes there.
    Engine::PointerTo<Scene>& GetScene() override;
    int FindHeroObject(long long uid) override;
    int FindUnitObject(long long uid) override;

    PlayType GetTargetType() const { return m_targetType; }
    const Engine::PointerTo<BaseGamePlay>& GetTargetPlay() const { return m_targetPlay; }
    float GetLoadingTime() const { return m_loadingTime; }
    int GetRenderCount() const { return m_renderCount; }

    // Draw the loading page; quick switches clear it between the ChangePlay and StartLoading.
    uint8_t pageShown = 1;

private:
    void ResetOwnFields();

    float m_loadingTime = 0;
    int m_renderCount = 0;
    PlayType m_targetType = 0;
    Engine::PointerTo<BaseGamePlay> m_targetPlay;
    // One hand-over task per StartLoading.
    uint8_t m_taskQueued = 0;
};

} // namespace Game
