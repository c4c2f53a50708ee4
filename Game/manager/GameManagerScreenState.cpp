// Screen state the screens hand each other through the game manager, and the small screen operations:
// the village deck, the gacha result hand-over, costume refresh and UI-text layouts.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITooltip.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Game {

namespace {

// How many deck slots are placed in the village; as many entries are read from the formation's X
// and Z arrays.
constexpr int kVillageDeckSlots = 5;
// The lowest hero grade counted as a high one.
constexpr int kGachaHighGrade = 4;
// Tied to the user's counter count, so the loop over the results cannot index past those slots.
constexpr int kGachaResultSlots = GCLocalUser::kGachaCounterCount;

// Copies the first four bytes, because a record inside a byte buffer need not be aligned for a
// direct 32-bit read.
uint32_t ScreenStateRecordU32(const uint8_t* record) {
    uint32_t value = 0;
    std::memcpy(&value, record, sizeof value);
    return value;
}

} // namespace

// Puts the values that screens leave for one another back to their starting state, so that nothing
// from an earlier use shows up in the next.
void GameManager::ResetSharedScreens() {
    m_testSignInMode = 0;
    m_cashEventHidden = 0;
    m_inventoryTab = 0;
    SetChatBlock(0, 0);
    m_pendingAttendanceDays = 0;
    m_dailyPackageChecked = 0;
    m_skipCount = 0;
    m_raidTargetId = 0;
    m_costumeShopHeroId = 0;
    m_gachaHighGradeCount = 0;
    m_boastShareFlag = 0;
    std::fill(m_fameMessageTarget, m_fameMessageTarget + kFameMessageTargetSize, uint8_t{0});
    m_fameMessagePlatform = 0;
    m_rubyConsumedAmount = 0;
    m_returnToLoginRequested = 0;
    m_accountChangeRequested = 0;
    m_pendingBillingVerify = 0;
    m_packageOfferId = 0;
    m_packageOfferValue = 0;
    m_packageTier = 0;
    m_heroGrowthMode = 0;
    m_elementHeroIdMin = 0;
    m_elementHeroIdMax = 0;
    std::fill(m_arenaPointCuts, m_arenaPointCuts + 10, 0);
    // Treats the three-dimensional array as one run of 4 * 8 * 5 = 160 numbers; the product must
    // follow the array's dimensions.
    std::fill(&m_siegePointCuts[0][0][0], &m_siegePointCuts[0][0][0] + 4 * 8 * 5, 0);
    // With a stored time of 0, IsRequestAllowed lets a request through as soon as the clock itself
    // has reached the guard period.
    std::fill(m_requestGuardTimes, m_requestGuardTimes + kRequestGuardSlots, 0u);
    m_towerBoast = TowerBoast();
}

// Index 1 and 2 choose the flag; any other index is ignored.
void GameManager::SetBillingVerifyFlag(int index, bool on) {
    if (index == 1) {
        m_delayedRequestPending = on ? 1 : 0;
    } else if (index == 2) {
        m_cancelNoticePending = on ? 1 : 0;
    }
}

// Pads the id with zeros to the full field before handing it on. SetFameMessageTarget copies a
// fixed number of bytes and would read past the end of a shorter string. An id that fills the
// field has no terminator.
void GameManager::SetMessageTarget(const char* userId) {
    uint8_t target[kFameMessageTargetSize] = {};
    if (userId != nullptr) {
        std::memcpy(target, userId, strnlen(userId, kFameMessageTargetSize));
    }
    SetFameMessageTarget(target);
}

// The record must have kFameMessageTargetSize readable bytes; null clears the target.
void GameManager::SetFameMessageTarget(const void* record) {
    if (record == nullptr) {
        std::fill(m_fameMessageTarget, m_fameMessageTarget + kFameMessageTargetSize, uint8_t{0});
        return;
    }
    std::memcpy(m_fameMessageTarget, record, kFameMessageTargetSize);
}

// The buffer is zeroed first, so the text ends in a terminator at any length and a null text
// leaves it empty.
void GameManager::SetBoastText(const char* text) {
    std::memset(m_shareLogText, 0, sizeof m_shareLogText);
    if (text == nullptr) {
        return;
    }
    // One byte is held back for the terminator.
    std::size_t length = strnlen(text, sizeof m_shareLogText - 1);
    if (length == sizeof m_shareLogText - 1 && text[length] != '\0') {
        // Cut before a character the buffer cannot hold whole: back over its continuation bytes.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            // If a three-byte character starts on the last usable byte, the cut falls on its
            // second byte. One step back reaches its first byte, which is then left out, so the
            // copy ends with the character before it.
            --length;
        }
    }
    std::memcpy(m_shareLogText, text, length);
}

// The UI text under the key is itself the layout's file name. Without a resource manager the
// result is a null pointer.
Engine::PointerTo<UINode> GameManager::OpenUIFileByUITextKey(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return Engine::PointerTo<UINode>();
    }
    const UTF8String text = resources->GetUIText(key);
    return Action::OpenUIFile(Engine::UTF8ToNarrowString(std::string(text.begin(), text.end())), false);
}

// Rebuilds the cards only while the costume view exists.
void GameManager::RefreshCostumeScrollView() {
    if (Engine::PointerTo<UICostumeScrollView> view = GetCostumeScrollView()) {
        view->BuildCards();
    }
}

// Hands a gacha answer to the user record and the result screen. A missing gacha view does not
// stop the results from being stored, but a missing root does.
void GameManager::ShowGachaResult(const Engine::PointerTo<UINode>& root, uint16_t gachaKind, int count,
                                  const uint8_t* records) {
    if (!root) {
        return;
    }
    UIViewGacha* gacha = nullptr;
    if (Engine::PointerTo<UINode> node = root->FindNode("gacha_main_ui", false)) {
        gacha = dynamic_cast<UIViewGacha*>(node->GetView().Get());
    }
    if (gacha != nullptr) {
        // Kind 4 becomes 1 on the view and kind 3 becomes 2; any other kind leaves the view's
        // value alone.
        if (gachaKind == 4) {
            gacha->kind = 1;
        } else if (gachaKind == 3) {
            gacha->kind = 2;
        }
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    uint32_t highGrades = 0;
    // Only the records the answer holds, and no more than the user's result slots.
    const int n = records == nullptr ? 0 : std::clamp(count, 0, kGachaResultSlots);
    for (int i = 0; i < n; ++i) {
        // Records lie kGachaRecordSize bytes apart and start with the hero id.
        const uint32_t heroId =
            ScreenStateRecordU32(records + kGachaRecordSize * static_cast<std::size_t>(i));
        if (user != nullptr) {
            // Slots from n on keep what they held before.
            user->SetGachaCounter(i, heroId);
        }
        const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroId);
        // An id without a template is stored all the same but not counted as high grade.
        if (hero != nullptr && hero->GetGrade() >= kGachaHighGrade) {
            ++highGrades;
        }
    }
    m_gachaHighGradeCount = highGrades;
    if (gacha != nullptr) {
        // Runs last, so that whatever the cards read of the kind, the slots and the high-grade
        // count belongs to this answer.
        gacha->SetupCards();
    }
}

// Switches to the given deck and places its heroes in the village. -1 places the current deck
// anew; the index already in use returns at once and changes nothing.
void GameManager::ApplyVillageDeck(int deckIndex) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (deckIndex != -1) {
        if (user == nullptr || deckIndex == user->GetCurrentDeckIndex()) {
            return;
        }
        user->SetCurrentDeckIndex(static_cast<uint8_t>(deckIndex));
    }
    if (user == nullptr) {
        return;
    }
    const uint32_t userIndex = user->GetUserIndex();
    // The old heroes go first, or the new ones would be added beside them.
    PlayRemoveAllHeroCharacters(userIndex);
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (BaseGamePlay* village = plays.GetVillagePlay().Get()) {
        // The village can be loaded without being the current play and then has to be cleared
        // separately.
        if (village != plays.GetCurrentPlay().Get()) {
            village->RemoveAllHeroCharacters(userIndex);
        }
    }
    const GPFormationPosition* places = GPFormationPositionTable::GetInstance().GetPosition(2, 1);
    // By now the old heroes are gone, so without a deck or positions none are put back.
    if (const GPDeck* deck = user->GetCurrentDeck(); deck != nullptr && places != nullptr) {
        for (int slot = 0; slot < kVillageDeckSlots; ++slot) {
            GPMoveObject* hero = deck->GetHero(slot);
            if (hero == nullptr) {
                // Deck and positions share the slot index, so an empty slot leaves its place free
                // and the heroes after it do not move up.
                continue;
            }
            const Engine::Vector3<float> position(places->GetXArray()[slot], 0.0f, places->GetZArray()[slot]);
            hero->SetPosition(position.x, position.y, position.z);
            PlayAddCharacter(user, hero, &position);
        }
    }
    // The skip holds for one call: it is used up here, and a pending boast waits for the next
    // call.
    if (m_towerBoast.IsSkipNextCheck()) {
        m_towerBoast.SetSkipNextCheck(false);
    } else if (m_towerBoast.IsPending()) {
        m_towerBoast.ShowPopup();
    }
    RefreshUIViewContents(false);
}

void GameManager::OnUserDataLoaded() {
    // Zero only refreshes the cached element range and the user record's copy of it.
    IsElementHero(0);
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // Done before the village refresh is requested, so that the refresh finds the heroes in
        // their saved order.
        user->SortHeroesBySavedOrder();
    }
    m_worldMapFocused = 0;
    RequestVillageRefresh();
}

// True while the owner's text equals the sticky text. Without an owner an empty text is compared.
bool UITooltip::IsUseBackUpMessage() const {
    const UINode* node = GetOwner().Get();
    const UIString text = node != nullptr ? node->GetText() : UIString();
    return text == m_stickyText;
}

} // namespace Game
