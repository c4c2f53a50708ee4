#include "sdk/platform/MWMessageButton.h"
#include "sdk/platform/MWMessageTypeInfo.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace {

class GameCentreMessageTest : public PlatformSdkTest {};

TEST_F(GameCentreMessageTest, MediaPartsWriteExactlyTheirMembersAndTheirKind) {
    const struct {
        const char* name;
        std::shared_ptr<MWMessageTypeInfo> info;
        nlohmann::json expected;
        eMWMessageType kind;
    } cases[] = {
        {"image",
         std::make_shared<TypeInfoImage>("p.png", 100, 200),
         {{"picurl", "p.png"}, {"width", 200}, {"height", 100}},
         eMWMessageType_Image},
        {"image 0x0",
         std::make_shared<TypeInfoImage>("p.png", 0, 0),
         {{"picurl", "p.png"}, {"width", 0}, {"height", 0}},
         eMWMessageType_Image},
        {"video",
         std::make_shared<TypeInfoVideo>("v.png", 1, 2, "v.mp4"),
         {{"picurl", "v.png"}, {"width", 2}, {"height", 1}, {"mediaurl", "v.mp4"}},
         eMWMessageType_Video},
        {"video without media", std::make_shared<TypeInfoVideo>("v.png", 1, 2, ""), nullptr,
         eMWMessageType_Text},
        {"image without picture", std::make_shared<TypeInfoImage>("", 1, 2), nullptr, eMWMessageType_Text},
        {"link",
         std::make_shared<TypeInfoLink>("icon.png", "https://t"),
         {{"url", "https://t"}, {"iconurl", "icon.png"}},
         eMWMessageType_Link},
        {"link without target", std::make_shared<TypeInfoLink>("icon.png", ""), nullptr, eMWMessageType_Text},
    };
    for (const auto& c : cases) {
        eMWMessageType kind = eMWMessageType_Text;
        const std::string text = c.info->parserToJsonString(kind);
        EXPECT_EQ(kind, c.kind) << c.name;
        if (c.expected.is_null()) {
            EXPECT_EQ(text, "") << c.name;
        } else {
            EXPECT_EQ(nlohmann::json::parse(text), c.expected) << c.name;
        }
    }
}

TEST_F(GameCentreMessageTest, ButtonsWriteTheirKindAndRefuseEmptyFields) {
    const struct {
        const char* name;
        std::shared_ptr<MWMessageButton> button;
        nlohmann::json expected;
    } cases[] = {
        {"app",
         std::make_shared<ButtonApp>("Play", "ext"),
         {{"type", "app"}, {"name", "Play"}, {"app", {{"message_ext", "ext"}}}}},
        {"app without ext", std::make_shared<ButtonApp>("Play", ""), nullptr},
        {"web",
         std::make_shared<ButtonWebview>("Open", "https://w"),
         {{"type", "web"}, {"name", "Open"}, {"webview", {{"url", "https://w"}}}}},
        {"web without name", std::make_shared<ButtonWebview>("", "https://w"), nullptr},
        {"rank",
         std::make_shared<ButtonRankView>("R", "T", "B", "E"),
         {{"type", "rank"},
          {"name", "R"},
          {"rankview", {{"title", "T"}, {"button_name", "B"}, {"message_ext", "E"}}}}},
        {"rank without title", std::make_shared<ButtonRankView>("R", "", "B", "E"), nullptr},
        {"rank without button name", std::make_shared<ButtonRankView>("R", "T", "", "E"), nullptr},
        {"rank without ext", std::make_shared<ButtonRankView>("R", "T", "B", ""), nullptr},
    };
    for (const auto& c : cases) {
        const std::string text = c.button->parserToJsonString();
        if (c.expected.is_null()) {
            EXPECT_EQ(text, "") << c.name;
        } else {
            EXPECT_EQ(nlohmann::json::parse(text), c.expected) << c.name;
        }
    }
    EXPECT_NE(LogText().find("# ButtonRankView#"), std::string::npos);
    EXPECT_NE(LogText().find("buttonrankview param empty, cannot parser"), std::string::npos);
}

} // namespace
