// The event-buff popup: the period of the running probability events and a line for each of the first three.
#include <string>
#include <vector>

#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/EventBuffLines.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace EventBuffLines {

namespace {

constexpr size_t kMaxGrades = 6;
constexpr size_t kMaxStages = 22;

// Without a resource manager the key itself comes back, so the composed line shows keys instead of
// failing.
std::string UIText(const std::string& key) {
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    if (!resources) {
        return key;
    }
    const auto text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

std::string Number(int value, int width = 0) {
    return Engine::IntToString(value, width);
}

// The leading non-zero values, at most `limit`.
std::vector<int32_t> LeadingValues(const stEventProbability& event, size_t limit) {
    // The first zero ends the list, so anything behind a gap is ignored: 5, 6, 0, 7 gives 5 and 6.
    std::vector<int32_t> out;
    for (const int32_t value : event.values) {
        if (value == 0 || out.size() == limit) {
            break;
        }
        out.push_back(value);
    }
    return out;
}

std::string GradeList(const stEventProbability& event) {
    const std::vector<int32_t> grades = LeadingValues(event, kMaxGrades);
    std::string out;
    for (size_t i = 0; i < grades.size(); ++i) {
        // The last grade takes a different unit text from those before it. Grades 5 and 6 give "5"
        // with event_enchant_grade, then "6" with event_enchant_last_grade. An empty list gives an
        // empty string.
        out += Number(grades[i]) + UIText(i + 1 == grades.size() ? "event_enchant_last_grade" : "event_enchant_grade");
    }
    return out;
}

std::string AreaKey(int area) {
    // Area 3 looks up the key "event_stage_3".
    return UIText("event_stage_" + Number(area));
}

} // namespace

std::string Period(const stEventProbability& event) {
    auto time = [](const tagSMALLDATETIME& t) {
        // Only the minute is given a width of 2; the other numbers are written at their natural
        // length.
        return Number(t.month) + UIText("event_popup_month") + Number(t.day) + UIText("event_popup_day") +
               Number(t.hour) + UIText("event_popup_hour") + Number(t.minute, 2) + UIText("event_popup_minute");
    };
    return time(event.beginTime) + " ~ " + time(event.endTime);
}

std::string StageHead(const stEventProbability& event) {
    std::vector<int> lists[3];
    for (const int32_t stage : LeadingValues(event, kMaxStages)) {
        if (stage >= 1000 && stage <= 3999) {
            // The thousands digit picks the difficulty and the hundreds digit the area. Stage 2314
            // goes to list 2314 / 1000 - 1 = 1, normal, as area 314 / 100 = 3. Areas are not
            // merged, so two stages of one area count as two entries.
            lists[stage / 1000 - 1].push_back((stage % 1000) / 100);
        }
    }
    const std::vector<int>& easy = lists[0];
    const std::vector<int>& normal = lists[1];
    const std::vector<int>& hard = lists[2];
    // Stages in all three difficulties are handled first, since the loop below would name just one
    // of them. One stage in each gives a text with an area, more in any of them the general text.
    if (!easy.empty() && !normal.empty() && !hard.empty()) {
        if (easy.size() == 1 && normal.size() == 1 && hard.size() == 1) {
            return UIText("event_stage") + AreaKey(easy[0]) + UIText("event_stage_point_all");
        }
        return UIText("event_stage_all");
    }
    const char* const single[3] = {"event_stage_easy", "event_stage_normal", "event_stage_hard"};
    const char* const many[3] = {"event_stage_easy_all", "event_stage_normal_all", "event_stage_hard_all"};
    // The first difficulty with a stage decides the text, in the order easy, normal, hard. One
    // entry names its area, two or more use that difficulty's general text.
    for (int d = 0; d < 3; ++d) {
        if (lists[d].size() == 1) {
            return UIText(single[d]) + AreaKey(lists[d][0]) + UIText("event_stage_point_one");
        }
        if (lists[d].size() >= 2) {
            return UIText(many[d]);
        }
    }
    return std::string();
}

bool Line(const stEventProbability& event, std::string& out) {
    const std::string rate = Engine::FloatToString(event.rate, 1) + UIText("event_enchant_rate");
    switch (event.type) {
    case 1:
        out = GradeList(event) + UIText("event_type_enchant") + rate;
        return true;
    case 2:
        out = GradeList(event) + UIText("event_type_enchant_point") + rate;
        return true;
    case 3:
    case 4: {
        // An empty head makes the whole line empty, but the result is still true, so the caller
        // sets and shows a blank line. False is kept for kinds other than 1 to 4.
        const std::string head = StageHead(event);
        out = head.empty() ? std::string()
                           : head + UIText(event.type == 3 ? "event_type_drop_gold" : "event_type_drop_hero") + rate;
        return true;
    }
    default:
        return false;
    }
}

} // namespace EventBuffLines

namespace {

using BuffNodeRef = Engine::PointerTo<UINode>;
using BuffText = std::basic_string<unsigned int>;

constexpr uint32_t kEventBuffUIId = 379;
constexpr int kShownEvents = 3;

void EventBuffButton(UIHandler&, const BuffNodeRef&, const BuffText&) {
    GameManager& manager = GameManager::GetInstance();
    const int count = manager.GetEventProbabilityCount();
    // At least one event is needed, because the period below is read from event 0.
    if (count < 1) {
        return;
    }
    Engine::PointerTo<Scene>& scene = manager.GetScene();
    BuffNodeRef popup = scene ? scene->OpenUIById(kEventBuffUIId, false, false) : BuffNodeRef();
    if (!popup) {
        return;
    }
    // Label 0 holds the period and labels 1 to 3 the event lines. All four are looked up before
    // any is written, so a layout lacking one stays open with its texts untouched.
    BuffNodeRef texts[kShownEvents + 1];
    for (int i = 0; i <= kShownEvents; ++i) {
        texts[i] = popup->FindNode("txt_event_" + std::to_string(i), true);
        if (!texts[i]) {
            return;
        }
    }
    texts[0]->SetText(Engine::UTF8ToU32String(EventBuffLines::Period(manager.GetEventProbability(0))));
    // Event i writes label i + 1. A kind without a line leaves its label as the layout has it, and
    // later events do not move up to fill the place.
    for (int i = 0; i < count && i < kShownEvents; ++i) {
        std::string line;
        if (EventBuffLines::Line(manager.GetEventProbability(static_cast<uint32_t>(i)), line)) {
            texts[i + 1]->SetText(Engine::UTF8ToU32String(line));
            texts[i + 1]->SetFlag(UINode::kFlagHidden, false);
        }
    }
}

} // namespace

std::span<const NodeNameTrigger> EventBuffTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"event_buff_btn", &EventBuffButton},
    };
    return triggers;
}

} // namespace Game
