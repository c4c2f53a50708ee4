#pragma once

#include <cstdint>
#include <map>
#include <string>

class GPMail;

namespace Game {

class UINode;

// What a mail's reason code and reward kind put on its row: the letter icon of the sender kind, a friend's
// hero, the reward picture, the amount or reward name and the message key, and the values the mail text
// formatting fills in. The fill applies the rules in the order sender icon, reward, message.
class MailRewardRules {
public:
    using UTF8Text = std::basic_string<unsigned char>;
    using UIText = std::basic_string<unsigned int>;

    // The working values of one row.
    struct Row {
        std::map<std::string, UTF8Text> placeholders;
        UTF8Text message;
        UTF8Text rewardText;
        // Amount mode: the row's count shows "x " and the amount; text mode: the reward text.
        bool amountMode = false;
        int32_t amount = 0;
        int32_t rewardId = 0;
        // Siege and raid boxes: the reward name comes from the reason.
        bool boxFlag = false;
    };

    static constexpr const char* kMailTextFile = "ux/ui_text_mail.txt";

    // The letter icon (and a friend's hero for gifts from friends); the VIP bonus reasons set the message.
    static void ApplySenderIcon(const GPMail& mail, UINode& letterIcon, UINode& heroIcon, Row& row);
    // The reward pictures and the amount, id, box flag and reward text; siege and raid boxes by reason.
    static void ApplyReward(const GPMail& mail, UINode& gift, UINode& rewardIcon, UINode& siegeGift,
                            Row& row);
    // The message of the reason from the mail text file; two reasons also name a hero.
    static void ApplyMessage(const GPMail& mail, Row& row);
    // The row's message with its reward, count and placeholders filled in.
    static UIText FormatMessage(const GPMail& mail, const Row& row);

    // The cut of the siege picture for a siege or raid box reason; null for other reasons.
    static const char* SiegeBoxCut(int reason);
    // The letter icon cell of a reason; 0 for a reason that leaves the icons as laid out.
    static int LetterCell(int reason);
    // The mail text key of a reason's message; null for a reason that keeps the message.
    static const char* MessageKey(int reason);
    // The UI text key of a VIP bonus reason's message; null for other reasons.
    static const char* VipMessageKey(int reason);
};

} // namespace Game
