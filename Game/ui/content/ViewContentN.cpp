// Fills of the names beginning with 'n': the hero enchant screen's preview of one attempt (progress
// before and after, enchant level, critical chance, stat gains of a success, the gauges and the three
// badges of particular target and material pairs).
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UIBarGauge.h"

namespace Game {

namespace {

using namespace ViewContent;

// The VIP benefit row of the enchant progress a VIP player gains.
constexpr uint32_t kEnchantVipBenefit = 6;
// At this grade and above FillEnchantAfterPoint hides its label and FillEnchantAfterPointVip shows
// its own; the two tests are opposites, so with a target chosen exactly one of the two labels is
// shown.
constexpr int kEnchantVipGrade = 3;
constexpr uint32_t kEnchantCertainRate = 10000;

// The pieces of one enchant attempt the rows read, all progress in whole percent.
struct EnchantPreview {
    GPMoveObject* target = nullptr;
    // May be the same object as target; IsOtherMaterial filters that case out before the badges
    // compare the two heroes.
    GPMoveObject* material = nullptr;
    // Null when the lookup returned no row; fail then stays 0 and the fills fall back to showing
    // no gain.
    const GPMDBHeroEnchantTemplate* rate = nullptr;
    // Null leaves both bonuses at 0 and counts as being below the VIP grade.
    const GCLocalUser* user = nullptr;
    int points = 0; // p
    int fail = 0;   // g
    int bonusA = 0; // the VIP bonus while no progress was made yet
    // Read by the next-level number and the full gauge, while the VIP label and the after gauge
    // read bonusA.
    int bonusB = 0; // the VIP bonus always
};

// Called anew for each fill, so nothing is cached between views. The pointers are borrowed and may
// each be null; a fill checks the ones it reads.
EnchantPreview ReadEnchantPreview(UIHandler& handler) {
    EnchantPreview preview;
    preview.rate = handler.FindEnchantHeroViews(&preview.target, &preview.material);
    preview.user = GCClientManager::GetInstance().GetUser();
    if (preview.target != nullptr) {
        // Each part is cut to whole percent before the parts are added: 1290 stored points read as
        // 12, and a fail gain of 1290 as another 12, so the preview says 24.
        preview.points = preview.target->GetEnchantPoint() / 100;
    }
    if (preview.rate != nullptr) {
        preview.fail = static_cast<int>(preview.rate->GetFailEnchantPoint() / 100);
    }
    if (preview.user != nullptr) {
        preview.bonusB =
            GPMDBManager::GetInstance().GetVipBenefitValue(kEnchantVipBenefit, preview.user->GetVipGrade()) /
            100;
        // Tested on the truncated value, so 1 to 99 stored points still count as no progress.
        preview.bonusA = preview.points == 0 ? preview.bonusB : 0;
    }
    return preview;
}

Text PreviewPercentText(int value) {
    return Bytes(std::to_string(value) + "%");
}

// The rate is in hundredths of a percent and the tests run from high to low, so the first match
// wins: 10000 gives the 100 text, 2500 the 025 text, 1199 the 006 text and 599 the 000 text.
const char* CriticalKey(uint32_t rate) {
    if (rate / 100 == 100) {
        return "txt_critical_100";
    }
    if (rate >= 2500) {
        return "txt_critical_025";
    }
    if (rate >= 1200) {
        return "txt_critical_012";
    }
    return rate >= 600 ? "txt_critical_006" : "txt_critical_000";
}

enum class EnchantStat { MaxHP, Attack, Defence };

// Reading the live hero and the computed one through this one function makes sure that the gain
// compares the same stat on both sides.
int32_t EnchantStatOf(const GPMoveObject& hero, EnchantStat stat) {
    switch (stat) {
    case EnchantStat::MaxHP:
        return hero.GetBaseMaxHP();
    case EnchantStat::Attack:
        return hero.GetBaseAttack();
    case EnchantStat::Defence:
        return hero.GetBaseDefence();
    }
    return 0;
}

// "+" and what one more enchant level adds to the target's stat, on a hero made from its template.
void FillEnchantStatGain(const NodeRef& node, const GPMoveObject* target, EnchantStat stat) {
    // Without a target, as without a template below, the node keeps its earlier text.
    if (target == nullptr) {
        return;
    }
    const int32_t before = EnchantStatOf(*target, stat);
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(target->GetTemplateID());
    if (heroTemplate == nullptr) {
        return;
    }
    // A throwaway hero carries the target's template and level with the enchant raised by one, so
    // the target itself is not touched. Init sets the level and enchant before the stats are taken
    // from the template.
    GCHero after;
    after.Init(target->GetTemplateID(), 0, target->GetLevel(), 0,
               static_cast<uint8_t>(target->GetEnchant() + 1), 0, 0, 0, heroTemplate);
    after.InitStatsFromTemplate(heroTemplate, 1.0f);
    // Widened before subtracting, so the difference of two 32-bit stats cannot overflow.
    const long long gain = static_cast<long long>(EnchantStatOf(after, stat)) - before;
    SetText(node, Bytes("+" + std::to_string(gain)));
}

void FillEnchantAfterPoint(const NodeRef& node, const EnchantPreview& e) {
    // Tested before the target, so a VIP player's view hides this label even while no target is
    // chosen.
    if (e.user != nullptr && e.user->GetVipGrade() >= kEnchantVipGrade) {
        Hide(node);
        return;
    }
    if (e.target == nullptr) {
        return;
    }
    // Without a rate row there is no gain to add, and the label repeats the present progress.
    if (e.rate == nullptr) {
        SetText(node, PreviewPercentText(e.points));
    } else {
        const int t = e.points + e.fail;
        // Capped at a full bar: 70 points and a fail gain of 45 make 115, shown as 100%.
        SetText(node, PreviewPercentText(t >= 100 ? 100 : t));
    }
    Show(node);
}

void FillEnchantAfterPointVip(const NodeRef& node, const EnchantPreview& e) {
    if (e.target == nullptr) {
        return;
    }
    if (e.user == nullptr || e.user->GetVipGrade() < kEnchantVipGrade) {
        Hide(node);
        return;
    }
    // With a VIP bonus of 10 and a fail gain of 20, a target at 0 shows 30%, while one at 40 shows
    // 60% because bonusA is 0 once there is progress.
    const int t = e.points + e.bonusA + e.fail;
    SetText(node, PreviewPercentText(t > 100 ? 100 : t));
    Show(node);
}

void FillAfterGauge(const NodeRef& node, const EnchantPreview& e) {
    auto* gauge = ViewOf<UIBarGauge>(node);
    if (gauge == nullptr || e.target == nullptr) {
        return;
    }
    const int t = e.points + e.bonusA + e.fail;
    // A total that fills the bar is left to FillAfterGaugeMax, so this gauge gives way.
    if (t >= 100) {
        Hide(node);
        return;
    }
    SetGauge(node, e.points / 100.0);
    // At a total of 0 the gauge is set to 0 but its visibility is left as it was.
    if (t >= 1) {
        // With 30 points, a fail gain of 20 and no bonus, the first value is the total 0.5 and the
        // third the gain alone, 0.2.
        gauge->StartValueAnimation(static_cast<float>(t / 100.0), 0.0f,
                                   static_cast<float>((e.fail + e.bonusA) / 100.0), true);
        Show(node);
    }
}

void FillAfterGaugeMax(const NodeRef& node, const EnchantPreview& e) {
    auto* gauge = ViewOf<UIBarGauge>(node);
    if (gauge == nullptr || e.target == nullptr) {
        return;
    }
    if (e.rate == nullptr) {
        SetGauge(node, 0.001);
        Hide(node);
        return;
    }
    // Counterpart of FillAfterGauge for attempts that reach the next level: 70 points, a bonus of
    // 10 and a fail gain of 20 make exactly 100 and show it.
    if (e.points + e.bonusB + e.fail < 100) {
        Hide(node);
        return;
    }
    // Works on the stored points, which keeps the hundredths: 7050 gives 0.705, where the
    // truncated percent would give 0.70.
    SetGauge(node, e.target->GetEnchantPoint() / 10000.0);
    gauge->StartValueAnimation(1.0f, 0.0f, static_cast<float>(e.rate->GetFailEnchantPoint() / 10000.0), true);
    Show(node);
}

void FillFailReward(const NodeRef& node, const EnchantPreview& e) {
    if (e.rate == nullptr) {
        return;
    }
    // Shown in stored points and not in percent, so a fail gain of 1250 reads +1250.
    uint32_t v = e.rate->GetFailEnchantPoint();
    if ((e.target != nullptr && e.target->GetEnchantPoint() == 100) ||
        e.rate->GetSuccessRate() == kEnchantCertainRate) {
        v = 0;
    }
    SetText(node, Bytes("+" + std::to_string(v)));
}

// True guarantees a material that may be dereferenced, but says nothing of the target, which can
// still be null; callers that read the target check it themselves.
bool IsOtherMaterial(const EnchantPreview& e) {
    return e.material != nullptr && e.material != e.target;
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_n(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'n');
    // Names outside this set leave before the hero lookup is made. The last else below relies on
    // the set: a name added here needs its own branch, or it is filled as the VIP label.
    if (name != "num_enchant_critical" && name != "num_enchant_point" && name != "num_enchant_after_point" &&
        name != "num_enchant_after_point_vip") {
        return;
    }
    NodeRef node = NodeOf(view);
    const EnchantPreview e = ReadEnchantPreview(*this);
    if (name == "num_enchant_critical") {
        if (e.target != nullptr && e.rate != nullptr) {
            SetText(node, UIText(CriticalKey(e.rate->GetCriticalRate())));
        } else {
            // Cleared, unlike the progress label below, so that the critical text of an earlier
            // pair does not stay when the pair is incomplete.
            SetText(node, Text());
        }
    } else if (name == "num_enchant_point") {
        if (e.target != nullptr) {
            SetText(node, PreviewPercentText(e.points));
        }
    } else if (name == "num_enchant_after_point") {
        FillEnchantAfterPoint(node, e);
    } else {
        FillEnchantAfterPointVip(node, e);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_n_2(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'n');
    if (name != "num_hero_enchant" && name != "num_hero_enchant_after" && name != "num_before_gauge_bar" &&
        name != "num_after_gauge_bar" && name != "num_after_gauge_bar_max" &&
        name != "num_success_reward_heart_point") {
        return;
    }
    NodeRef node = NodeOf(view);
    const EnchantPreview e = ReadEnchantPreview(*this);
    if (name == "num_hero_enchant") {
        if (e.target != nullptr) {
            SetNumber(node, e.target->GetEnchant());
        }
    } else if (name == "num_hero_enchant_after") {
        if (e.target == nullptr) {
            return;
        }
        // A failed attempt alone can raise the level when its gain fills the bar: 85 points, a
        // bonus of 5 and a fail gain of 10 make 100, so enchant 2 is shown as 3.
        const bool levelUp = e.rate != nullptr && e.points + e.bonusB + e.fail >= 100;
        SetNumber(node, e.target->GetEnchant() + (levelUp ? 1 : 0));
    } else if (name == "num_before_gauge_bar") {
        if (e.target != nullptr) {
            SetGauge(node, e.target->GetEnchantPoint() / 10000.0);
        }
    } else if (name == "num_after_gauge_bar") {
        FillAfterGauge(node, e);
    } else if (name == "num_after_gauge_bar_max") {
        FillAfterGaugeMax(node, e);
    } else {
        // Only num_success_reward_heart_point can arrive here, as the name test at the top let no
        // other remaining name through.
        FillEnchantStatGain(node, e.target, EnchantStat::MaxHP);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_n_3(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'n');
    if (name != "num_success_reward_attack_point" && name != "num_success_reward_defend_point" &&
        name != "num_fail_reward" && name != "num_success_possibility" &&
        name != "num_success_possibility_02" && name != "num_success_possibility_03") {
        return;
    }
    NodeRef node = NodeOf(view);
    const EnchantPreview e = ReadEnchantPreview(*this);
    if (name == "num_success_reward_attack_point") {
        FillEnchantStatGain(node, e.target, EnchantStat::Attack);
    } else if (name == "num_success_reward_defend_point") {
        FillEnchantStatGain(node, e.target, EnchantStat::Defence);
    } else if (name == "num_fail_reward") {
        FillFailReward(node, e);
    } else if (name == "num_success_possibility") {
        GameManager& manager = GameManager::GetInstance();
        // With either hero list closed the badge keeps its present state and is not hidden.
        if (!manager.GetHeroCardVerticalScrollView() || !manager.GetHeroCardEnchantVerticalScrollView()) {
            return;
        }
        // IsOtherMaterial and the target test stand first because the later terms dereference both
        // heroes.
        const bool maxedPair = IsOtherMaterial(e) && e.target != nullptr && e.target->GetEnchant() == 5 &&
                               e.material->GetEnchant() == 5 && e.target->GetLevel() == 30 &&
                               e.material->GetLevel() == 30 && e.target->GetGrade() == e.material->GetGrade();
        ShowIf(node, maxedPair);
    } else if (name == "num_success_possibility_02") {
        // Only the upgrade row is wanted here, so no hero pointers are asked for; the material
        // comes from the enchant preview.
        const GPMDBHeroUpgradeTemplate* upgrade = FindUpgradeHeroViews(nullptr, nullptr);
        ShowIf(node, IsOtherMaterial(e) && upgrade != nullptr &&
                         upgrade->GetMaterialTemplateID() == e.material->GetTemplateID());
    } else {
        // Badge for a material made from the same template as the target, whatever the level or
        // enchant of either.
        ShowIf(node, e.target != nullptr && IsOtherMaterial(e) &&
                         e.target->GetTemplateID() == e.material->GetTemplateID());
    }
}

} // namespace Game
