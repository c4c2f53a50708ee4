/*
 * Lays out the eleven cards from the hero ids in the user's gacha slots and later empties those
 * slots one at a time. SetupCards stores the nodes it finds in the members that the input and
 * open-all code read, so it has to run before they can act on a card, and kind has to be set
 * before it. SettleCard zeroes a slot; CheckAllOpened swaps the open-all button for the retry
 * panel once the slots read zero and no cover is showing.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/ChatText.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

// Lowest grade that counts as gold: grade 3 gets the normal mark, grade 4 the gold one.
constexpr int kGachaGoldGrade = 4;
// The source numbers run against the kinds: kind 1 sends 7 and kind 2 sends 6.
constexpr uint32_t kGachaNoticeSourceKind1 = 7;
constexpr uint32_t kGachaNoticeSourceKind2 = 6;
constexpr int kGachaGuestPlatform = 2;

// An empty pointer is ignored, so callers can pass a lookup result straight in.
void GachaCardsShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

} // namespace

Engine::PointerTo<UINode> UIViewGacha::Find(const char* name) const {
    UINode* owner = GetOwner().Get();
    return owner != nullptr ? owner->FindNode(name, false) : Engine::PointerTo<UINode>();
}

void UIViewGacha::SetupCards() {
    m_selectedCard = -1;
    questPopupPending = 1;
    m_background = Find("gacha_background");
    GachaCardsShow(m_background, true);
    const Engine::PointerTo<UINode> goldStart = Find("gold_eff_start");
    const Engine::PointerTo<UINode> normalStart = Find("normal_eff_start");
    // The two start effects switch only as a pair; if one is missing, or kind is neither 1 nor 2,
    // both stay as they are.
    if (goldStart && normalStart && (kind == 1 || kind == 2)) {
        GachaCardsShow(normalStart, kind == 1);
        GachaCardsShow(goldStart, kind == 2);
    }
    m_openAll = Find("gacha_all_open");
    const Engine::PointerTo<UINode> listNormal = Find("list_normal");
    const Engine::PointerTo<UINode> listGold = Find("list_gold");
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GameManager& manager = GameManager::GetInstance();
    for (int i = 0; i < kCardCount; ++i) {
        const std::string s = std::to_string(i);
        m_cards[i] = Find(("gacha_" + s).c_str());
        m_covers[i] = Find(("gacha_" + s + "_window").c_str());
        m_effects[i] = Find(("gacha_eff_" + s).c_str());
        // Card and cover start hidden, and nothing later in this method shows them, even for a
        // slot that holds a hero.
        GachaCardsShow(m_cards[i], false);
        GachaCardsShow(m_covers[i], false);
        if (m_cards[i] && m_covers[i]) {
            // The cover starts exactly on its card, which is the position the drag's overlap test
            // measures from.
            m_covers[i]->SetRect(m_cards[i]->GetRect());
        }
        // Id 0 is an empty slot. It ends like an id without a template: the nodes stay bound but
        // hidden, and the card is not filled.
        const uint32_t heroId = user != nullptr ? user->GetGachaCounter(i) : 0;
        const GPMDBHeroTemplateS* hero =
            heroId != 0 ? GPMDBManager::GetInstance().FindHeroTemplate(heroId) : nullptr;
        if (hero == nullptr) {
            continue;
        }
        if (m_cards[i]) {
            manager.FillHeroCard(m_cards[i], hero);
        }
        const bool gold = hero->GetGrade() >= kGachaGoldGrade;
        if (gold && m_covers[i]) {
            m_covers[i]->SetCutName("img_card_gold_front");
        }
        if (listNormal && listGold) {
            const Engine::PointerTo<UINode> goldMark = listGold->FindNode("gold_card_" + s, false);
            const Engine::PointerTo<UINode> normalMark = listNormal->FindNode("normal_card_" + s, false);
            if (goldMark && normalMark) {
                GachaCardsShow(goldMark, gold);
                GachaCardsShow(normalMark, !gold);
            }
        }
    }
    m_retry = Find("gacha_buy_retry");
    if (!m_retry) {
        return;
    }
    GachaCardsShow(m_retry, false);
    if (const Engine::PointerTo<UINode> boast = m_retry->FindNode("btn_boast_high", false)) {
        // The boast button is only ever hidden here; in the remaining cases it keeps its present
        // state.
        if (kind == 1 || manager.GetMessengerPlatform() == kGachaGuestPlatform ||
            manager.IsAlternateServerMode()) {
            GachaCardsShow(boast, false);
        }
    }
    if (const Engine::PointerTo<UINode> price = m_retry->FindNode("gacha_buy_retry_ruby", false)) {
        // Any kind other than 2 gets the x50 picture.
        price->SetCutName(kind == 2 ? "x250" : "x50");
    }
}

void UIViewGacha::SettleCard(int32_t index) {
    if (index < 0 || index >= kCardCount) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // The id is read before the slot is zeroed, since the notice needs it. A kind other than 1 or
    // 2 sends no notice, but the slot is still cleared.
    const uint32_t heroId = user->GetGachaCounter(index);
    if (kind == 1) {
        SendAcquisitionChatNotice(heroId, 0, kGachaNoticeSourceKind1, 0, 0);
    } else if (kind == 2) {
        SendAcquisitionChatNotice(heroId, 0, kGachaNoticeSourceKind2, 0, 0);
    }
    user->SetGachaCounter(index, 0);
}

void UIViewGacha::CheckAllOpened() {
    // Without a user the slot test is skipped and the covers alone decide.
    if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        for (int i = 0; i < kCardCount; ++i) {
            if (user->GetGachaCounter(i) != 0) {
                return;
            }
        }
    }
    for (int i = 0; i < kCardCount; ++i) {
        // A cover that was not found counts as open, so it cannot hold back the retry panel.
        if (m_covers[i] && !m_covers[i]->HasFlag(UINode::kFlagHidden)) {
            return;
        }
    }
    GachaCardsShow(m_openAll, false);
    GachaCardsShow(m_retry, true);
}

} // namespace Game
