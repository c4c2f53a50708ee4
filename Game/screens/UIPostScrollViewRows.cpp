// The rows of the mail list and the parts of the mail screen around it.
#include "Game/screens/UIPostScrollView.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMail.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/MailRewardRules.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

using PostText = std::basic_string<unsigned char>;

// A limitless reward: 1001 days or more.
constexpr int64_t kPostLimitlessSeconds = 86486400;
constexpr int64_t kPostDaySeconds = 86400;
constexpr int64_t kPostHourSeconds = 3600;
// The 23rd hour already reads as a day.
constexpr int64_t kPostLastDayHour = 82800;

// Copies byte by byte with no conversion, so UTF-8 input stays UTF-8 and PostDecode can turn it
// into characters later.
PostText PostBytes(const std::string& text) {
    return PostText(text.begin(), text.end());
}

// Without a resource manager the key itself is returned, so a label shows its key instead of
// failing.
PostText PostUIText(const char* key) {
    ResourceManager* texts = ResourceManager::GetInstance().Get();
    return texts != nullptr ? texts->GetUIText(key) : PostBytes(key);
}

std::basic_string<unsigned int> PostDecode(const PostText& text) {
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

PostText PostNumber(int64_t value) {
    return PostBytes(std::to_string(value));
}

// A null node is ignored, so the result of a FindNode or FindInScene call can be passed without a
// check.
void PostShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

} // namespace

// The tests run from the longest span to the shortest and the first match returns, so each branch
// relies on the ones above it having failed. All thresholds are compared with the shifted value t,
// not with the seconds passed in: 0 seconds left gives t = 60 and reads as 1 minute.
PostText UIPostScrollView::TimeLeftText(int64_t secondsLeft) {
    // The minutes shown are one more than the whole minutes left.
    const int64_t t = secondsLeft + 60;
    if (t >= kPostLimitlessSeconds) {
        return PostUIText("post_limitless_reward_day");
    }
    if (t >= kPostDaySeconds) {
        PostText text = PostNumber(t / kPostDaySeconds) + PostUIText("day");
        // Hours are what remains after whole days, and minutes are dropped. With 180000 seconds
        // left, t is 180060: 2 days, and 50 % 24 = 2 hours.
        const int64_t hours = (t / kPostHourSeconds) % 24;
        // A zero hour part is left out: 86400 seconds left gives t = 86460, 24 % 24 = 0, and the
        // text is the day part alone.
        if (hours != 0) {
            text += PostNumber(hours) + PostUIText("hour");
        }
        return text;
    }
    // Must come before the hour branch, which would otherwise print 23 hours and some minutes for
    // t from 82800 to 86399.
    if (t >= kPostLastDayHour) {
        return PostBytes("1") + PostUIText("day");
    }
    // Both parts are written here, even a zero minute: 7200 seconds left gives t = 7260, so 2
    // hours 1 minute, while 3540 gives t = 3600, so 1 hour 0 minutes.
    if (t >= kPostHourSeconds) {
        return PostNumber(t / kPostHourSeconds) + PostUIText("hour") + PostNumber((t / 60) % 60) +
               PostUIText("minute");
    }
    // For input that is not negative, t is 60 to 3599 here, so the number runs from 1 to 59.
    return PostNumber(t / 60) + PostUIText("minute");
}

void UIPostScrollView::FillSenderName(UINode& row, const GPMail& mail) {
    Engine::PointerTo<UINode> nameNode = row.FindNode("txt_user_name", true);
    if (!nameNode) {
        return;
    }
    const std::string sender(mail.GetSenderName());
    std::basic_string<unsigned int> name = Engine::UTF8ToU32String(sender);
    // An empty marker turns the system sender lookup off. The test for an empty name also protects
    // substr(1) below, which throws on an empty string. The marker is compared as a decoded
    // character but dropped as one byte, so it has to be a character that UTF-8 stores in a single
    // byte.
    if (!name.empty() && !senderMarker.empty() && name[0] == senderMarker[0]) {
        // Each character of the rest is cut to its low byte to form the key.
        std::string key = "present_sender_";
        for (unsigned int c : Engine::UTF8ToU32String(sender.substr(1))) {
            key.push_back(static_cast<char>(c & 0xFFu));
        }
        name = PostDecode(PostUIText(key.c_str()));
    }
    nameNode->SetText(name);
}

// Builds the row from a copy of the layout root, then fills whichever named nodes the copy has.
// The same `values` goes through the sender, reward and message steps in that order, and the count
// text reads it afterwards, so the count has to stay behind them.
Engine::PointerTo<UINode> UIPostScrollView::MakeMailRow(const GPMail& mail, uint32_t now) {
    const int64_t left = SecondsLeft(mail, now);
    const UIFileReference* layout = m_itemTemplate.Get();
    // A mail with exactly 0 seconds left still gets a row; only a negative difference counts as
    // expired.
    if (left < 0 || layout == nullptr || !layout->GetRootNode()) {
        return {};
    }
    Engine::PointerTo<UINode> row = layout->GetRootNode().Copy();
    if (!row) {
        return {};
    }
    row->UpdateViewContents();
    MailRewardRules::Row values;
    FillSenderName(*row, mail);

    Engine::PointerTo<UINode> letterIcon = row->FindNode("post_sender_icon", true);
    Engine::PointerTo<UINode> heroIcon = row->FindNode("post_sender_hero_icon", true);
    if (letterIcon && heroIcon) {
        MailRewardRules::ApplySenderIcon(mail, *letterIcon, *heroIcon, values);
    }
    Engine::PointerTo<UINode> gift = row->FindNode("mail_gift", true);
    Engine::PointerTo<UINode> siegeGift = row->FindNode("mail_gift_siege", true);
    Engine::PointerTo<UINode> rewardIcon = row->FindNode("reward_icon", true);
    // Both gift nodes are made visible before ApplyReward runs, so it starts from the same state
    // whatever the layout had hidden. If one of the parts is missing, the whole reward step is
    // skipped.
    if (gift && siegeGift && rewardIcon && rewardIcon->GetView()) {
        PostShow(gift, true);
        PostShow(siegeGift, true);
        MailRewardRules::ApplyReward(mail, *gift, *rewardIcon, *siegeGift, values);
    }
    if (Engine::PointerTo<UINode> reason = row->FindNode("mail_reason1", true)) {
        MailRewardRules::ApplyMessage(mail, values);
        reason->SetText(MailRewardRules::FormatMessage(mail, values));
    }
    if (Engine::PointerTo<UINode> count = row->FindNode("reward_num", true)) {
        PostShow(count, true);
        // In amount mode the text is built from the number, so an amount of 3 reads "x 3";
        // otherwise the reward text is used as it is.
        count->SetText(values.amountMode ? PostDecode(PostBytes("x ") + PostNumber(values.amount))
                                         : PostDecode(values.rewardText));
    }
    if (Engine::PointerTo<UINode> date = row->FindNode("num_date", true)) {
        date->SetText(PostDecode(TimeLeftText(left)));
    }
    return row;
}

void UIPostScrollView::FillMailList() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    // The rows and both arrays are emptied together because they are read by the same row number.
    // Without a user the function stops after this, leaving an empty list and the rest of the
    // screen untouched.
    RemoveRows();
    rowMailIndices.clear();
    rowMailIds.clear();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const GPMailBox& box = *user->GetMailBox();
    // One clock value serves the whole fill, so all rows are judged and labelled against the same
    // moment.
    const uint32_t now = GCClientManager::GetInstance().GetTimeSec();
    for (int i = 0; i < box.GetMailCount(); ++i) {
        const GPMail* mail = box.GetMail(i);
        if (mail == nullptr) {
            continue;
        }
        // An expired mail stays in the box without a row.
        Engine::PointerTo<UINode> row = MakeMailRow(*mail, now);
        if (!row) {
            continue;
        }
        // Row, index and id are added together, and only for mails that got a row. With mails 0, 1
        // and 2 in the box and mail 1 expired, rowMailIndices becomes {0, 2}, so a row number must
        // not be used as a mailbox index.
        AppendRow(row);
        rowMailIndices.push_back(i);
        rowMailIds.push_back(mail->GetMailID());
    }
    FillScreenParts(box);
    UpdateReceiveAllButton();
    FinishFill();
}

void UIPostScrollView::FinishFill() {
    if (selectedIndex != -1) {
        SelectEntry(selectedIndex);
        SetScrollOffset(false, true, 0, m_scrollOffsetY);
        // ClampScrollY returns a correction, not a position, which is why it is added to the
        // current offset.
        const float clamp = ClampScrollY();
        SetScrollOffset(false, true, 0, m_scrollOffsetY + clamp);
    } else {
        ScrollToTop(0, true);
    }
    SizeThumb();
}

void UIPostScrollView::FillScreenParts(const GPMailBox& box) {
    Engine::PointerTo<UINode> sub = FindInScene("enchant_gauge_sub");
    Engine::PointerTo<UINode> main = FindInScene("enchant_gauge_main");
    UIBarGauge* subGauge = sub ? dynamic_cast<UIBarGauge*>(sub->GetView().Get()) : nullptr;
    UIBarGauge* mainGauge = main ? dynamic_cast<UIBarGauge*>(main->GetView().Get()) : nullptr;
    // The gauges are touched only as a pair. The casts give null when a view is missing or of
    // another kind, which skips the step.
    if (subGauge != nullptr && mainGauge != nullptr) {
        subGauge->SetValue(1.0f);
        mainGauge->SetValue(0.0f);
        mainGauge->StartValueAnimation(1.0f, 0.0f, 0.5f, true);
    }

    for (int tab = 1; tab <= 5; ++tab) {
        const std::string name = std::string("new_tab_mail_0") + std::to_string(tab);
        if (Engine::PointerTo<UINode> mark = FindInScene(name.c_str())) {
            // Hidden first and shown again only for a set flag, so a mark from an earlier fill
            // does not linger. The loop covers new_tab_mail_01 to new_tab_mail_05.
            mark->SetFlag(UINode::kFlagHidden, true);
            if (box.GetFlag(tab) != 0) {
                mark->SetFlag(UINode::kFlagHidden, false);
            }
        }
    }

    // The number shown and the paging come from the box's total, not from the rows just built,
    // which leave out expired mails.
    const uint32_t total = box.GetTotalMailCount();
    Engine::PointerTo<UINode> count = FindInScene("mail_count");
    Engine::PointerTo<UINode> maxCount = FindInScene("mail_max_count");
    if (count && maxCount) {
        const PostText color = PostUIText("post_count_color");
        count->SetText(PostDecode(color + PostNumber(total)));
        // The list byte is the box's full flag: the server holds more than one page.
        const bool full = box.GetListByte() != 0;
        maxCount->SetText(PostDecode(color + PostUIText(full ? "mail_max_count" : "mail_normal_count")));
    }

    Engine::PointerTo<UINode> pages = FindInScene("page_dummy");
    if (!pages) {
        return;
    }
    if (total <= static_cast<uint32_t>(kMailsPerPage)) {
        pages->SetFlag(UINode::kFlagHidden, true);
        return;
    }
    pages->SetFlag(UINode::kFlagHidden, false);
    // Rounds up: 51 mails give 50 / 50 + 1 = 2 pages, 100 give 99 / 50 + 1 = 2, and 101 give 3.
    // The unsigned subtraction cannot wrap because totals up to 50 returned above.
    const int pageCount = static_cast<int>((total - 1) / kMailsPerPage + 1);
    GameManager& manager = GameManager::GetInstance();
    // The page is kept in GameManager, so it can lie past the end once mails are gone: page 3 with
    // 80 mails left becomes page 2.
    if (manager.GetMailPage() > pageCount) {
        manager.SetMailPage(pageCount);
    }
    Engine::PointerTo<UINode> current = pages->FindNode("txt_mail_page_min", true);
    Engine::PointerTo<UINode> last = pages->FindNode("txt_mail_page_max", true);
    if (current && last) {
        current->SetText(PostDecode(PostNumber(manager.GetMailPage())));
        last->SetText(PostDecode(PostNumber(pageCount)));
    }
}

} // namespace Game
