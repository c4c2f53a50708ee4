// The mail popup's button, the platform notice tabs and the VIP help.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

namespace {

constexpr int32_t kNoticeCategoryFirstTab = 2;
constexpr int32_t kNoticeCategorySecondTab = 244;
constexpr uint32_t kVipHelpBase = 510;
constexpr uint32_t kVipHelpDefault = 511;

// Closes the mail popup; an attendance event waiting behind it is shown in place, once.
void OnMailPopupButton(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                       const std::basic_string<unsigned int>& /*text*/) {
    Action::CloseTopUIFile();
    GameManager& manager = GameManager::GetInstance();
    if (!manager.IsAttendancePopupPending()) {
        return;
    }
    const int type = manager.GetPendingAttendanceQuestType();
    std::string mainKey = manager.SetAttendanceQuestTitles(type, true);
    std::string subKey = manager.SetAttendanceQuestTitles(type, false);
    manager.ShowAttendanceCheckEvent(type, std::move(mainKey), std::move(subKey), true);
    manager.ClearPendingAttendancePopup();
}

// The list follows the category the next time its content loads.
void SelectNoticeCategory(int32_t category) {
    if (ZelkitNotice* notice = GameManager::GetInstance().GetZelkitNotice()) {
        notice->noticeCategory = category;
    }
}

void OnNoticeButton1(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                     const std::basic_string<unsigned int>& /*text*/) {
    SelectNoticeCategory(kNoticeCategoryFirstTab);
}

void OnNoticeButton2(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                     const std::basic_string<unsigned int>& /*text*/) {
    SelectNoticeCategory(kNoticeCategorySecondTab);
}

void OnVipGradeHelp(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                    const std::basic_string<unsigned int>& /*text*/) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const uint32_t grade = user->GetVipGrade();
    Action::OpenUIFileById(grade >= 2 && grade <= 10 ? kVipHelpBase + grade : kVipHelpDefault, true);
}

} // namespace

std::span<const NodeNameTrigger> MailNoticeVipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"mail_popup_btn", &OnMailPopupButton},
        {"notice_Button_1", &OnNoticeButton1},
        {"notice_Button_2", &OnNoticeButton2},
        {"vip_grade_help", &OnVipGradeHelp},
    };
    return triggers;
}

} // namespace Game
