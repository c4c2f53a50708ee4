#pragma once

#include "engine/ui/UIScrollView.h"

#include <string>

namespace Game {

// The notice screen's list: the platform notices of the shown board, one text-line item per line of a
// notice's title and content, an empty line between notices. The items are built once when the node has
// loaded; a touch only scrolls. The tab button of the shown board gets its check flag.
class UINoticeScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Notice ScrollView";
    static constexpr const char* kFontFile = "boot2/font/default.ttf";
    static constexpr int kFirstBoard = 2;
    static constexpr int kSecondBoard = 244;
    static constexpr float kTitleFontScale = 0.3f;
    static constexpr float kContentFontScale = 0.28f;
    // Lines wrap at this share of the list's width on screen.
    static constexpr float kWrapFactor = 0.9f;
    static const float kTitleColor[4];
    static const float kContentColor[4];

    UINoticeScrollView();
    UINoticeScrollView(const UINoticeScrollView&) = default;
    UINoticeScrollView& operator=(const UINoticeScrollView&) = default;
    ~UINoticeScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Render(const UIRenderContext& context) override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;

    // The title's lines as they are, then the content's lines without the carriage returns at their ends.
    void AddNotice(const std::string& title, const std::string& content);
    // One line item with the notice font, wrapped to the list, laid below the list's origin.
    void AddTextLine(const std::string& text, const float color[4], float fontScale);

    // Pixels per UI unit of the last render; until then the screen's.
    float textRenderScale = 0;
};

} // namespace Game
