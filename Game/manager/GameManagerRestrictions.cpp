// The account restriction table and its message box.
#include <string>

#include "Game/manager/GameManager.h"
#include "Game/manager/LocalDateTime.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr uint32_t kRestrictionBoxUIId = 530;
// The kind whose box gets the "FinishApp" action on its button.
constexpr uint32_t kRestrictionBlockKind = 6;

// The message shown in "txt_ment1" for the kinds that have one; null keeps the layout's text.
const char* RestrictionMessageKey(uint32_t kind) {
    switch (kind) {
    case 2:
        return "msgbox_restriction_chatting_msg";
    case 3:
        return "msgbox_restriction_arena_msg";
    case 4:
        return "msgbox_restriction_siege_msg";
    case 5:
        return "msgbox_restriction_limitless_msg";
    case kRestrictionBlockKind:
        return "msgbox_restriction_block_msg";
    default:
        return nullptr;
    }
}

Engine::PointerTo<UINode> RestrictionBoxNode(UINode& box, const char* name) {
    return box.FindNode(name, false);
}

} // namespace

// Keeps one end per type: a later call for the same type replaces the earlier end.
void GameManager::SetRestriction(uint32_t type, const GPDateTime& end) {
    m_restrictions[type] = end;
}

// Compares the stored end with the current time. A type without a record gives false as well, so
// false alone does not prove that a restriction is running.
bool GameManager::IsRestrictionOver(uint32_t type) const {
    const auto found = m_restrictions.find(type);
    if (found == m_restrictions.end()) {
        return false;
    }
    // The record's fields are signed 16-bit on the wire.
    auto field = [](uint32_t value) { return static_cast<int>(static_cast<int16_t>(value)); };
    const GPDateTime& end = found->second;
    // Each field is narrowed before the comparison: a stored 65535 counts as -1, not as a large
    // number.
    const int year = field(end.GetYear());
    const int month = field(end.GetMonth());
    const int day = field(end.GetDay());
    const int hour = field(end.GetHour());
    const int minute = field(end.GetMinute());
    const int second = field(end.GetSecond());
    // Without a clock of its own the manager compares with the present time; with one, that
    // clock's time is used instead.
    if (!m_restrictionClock) {
        return CompareNowWithDate(year, month, day, hour, minute, second, true);
    }
    GPDateTime now;
    // A clock value that cannot be turned into local time counts as not over.
    if (!now.SetLocalTime(m_restrictionClock())) {
        return false;
    }
    return CompareDateTimeWithDate(now, year, month, day, hour, minute, second, true);
}

// Opens the restriction box for a type with a stored end and fills in its texts. Each node is
// looked up and checked by itself, so a layout that lacks one still gets the others filled.
void GameManager::ShowRestrictionMessage(uint32_t type) {
    const auto found = m_restrictions.find(type);
    if (found == m_restrictions.end()) {
        return;
    }
    // The scene can be null, in which case no box is opened and the method ends.
    Scene* scene = GetScene().Get();
    Engine::PointerTo<UINode> box =
        scene != nullptr ? scene->OpenUIById(kRestrictionBoxUIId, false, false) : Engine::PointerTo<UINode>();
    if (!box) {
        return;
    }
    if (Engine::PointerTo<UINode> front = RestrictionBoxNode(*box, "txt_ment2")) {
        front->SetTextByKey("msgbox_restriction_date_front");
    }
    if (const char* key = RestrictionMessageKey(type)) {
        if (Engine::PointerTo<UINode> message = RestrictionBoxNode(*box, "txt_ment1")) {
            message->SetTextByKey(key);
        }
    }
    const GPDateTime& end = found->second;
    // The seconds are not shown, though IsRestrictionOver does compare them.
    const std::pair<const char*, uint32_t> numbers[] = {{"txt_restriction_year", end.GetYear()},
                                                        {"txt_restriction_month", end.GetMonth()},
                                                        {"txt_restriction_day", end.GetDay()},
                                                        {"txt_restriction_hour", end.GetHour()},
                                                        {"txt_restriction_minute", end.GetMinute()}};
    for (const auto& [name, value] : numbers) {
        if (Engine::PointerTo<UINode> node = RestrictionBoxNode(*box, name)) {
            // Read as signed 16-bit like in IsRestrictionOver, so the date on screen is the one
            // that is compared.
            node->SetText(Engine::IntToU32String(static_cast<int16_t>(value), 0));
        }
    }
    // Only this kind replaces the button's action; for the other kinds the button keeps the one
    // from the layout.
    if (type == kRestrictionBlockKind) {
        if (Engine::PointerTo<UINode> button = RestrictionBoxNode(*box, "fame_gift_btn")) {
            button->SetActionText(Engine::UTF8ToU32String("FinishApp"));
        }
    }
}

} // namespace Game
