#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class UIProgressHUD;

class UIProgressHUDDelegate {
public:
    virtual ~UIProgressHUDDelegate() = default;
    // The indicator has finished hiding.
    virtual void hudWasHidden(UIProgressHUD& hud) = 0;
};

// What the indicator's box shows beside its texts.
enum class UIProgressHUDMode { kIndeterminate = 0, kText = 1, kCustomView = 2 };

// A progress indicator over a whole view: a rounded dark box in the middle holding a custom view (in
// custom-view mode), a text and a smaller detail text, the custom view above the texts or, laid out
// horizontally, to their left. It fades in and out over kFadeSeconds of the main queue's clock; a hide may
// wait a delay first, and a show calls off a hide still waiting. Set to leave its superview when hidden,
// it does so once hidden; its delegate hears of every finished hide.
class UIProgressHUD : public UIView {
public:
    static constexpr double kFadeSeconds = 0.3;

    // Covers the view's bounds; not added to it.
    static std::shared_ptr<UIProgressHUD> initWithView(const UIView& view);
    explicit UIProgressHUD(const CGRect& frame);

    void setDelegate(UIProgressHUDDelegate* delegate) { m_delegate = delegate; }
    UIProgressHUDDelegate* delegate() const { return m_delegate; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setMode(UIProgressHUDMode mode);
    UIProgressHUDMode mode() const { return m_mode; }
    // Replaces the custom view (shown in custom-view mode only).
    void setCustomView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& customView() const { return m_customView; }
    void setLabelText(const std::string& text);
    const std::string& labelText() const { return m_label->text(); }
    void setDetailsLabelText(const std::string& text);
    const std::string& detailsLabelText() const { return m_details->text(); }
    void setMargin(double margin);
    double margin() const { return m_margin; }
    void setHorizontal(bool horizontal);
    bool horizontal() const { return m_horizontal; }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    // Shown and no hide finished since.
    bool isShowing() const { return m_showing; }
    // The box in the indicator's coordinates, after a layout.
    const UIView& box() const { return *m_box; }
    const UILabel& label() const { return *m_label; }
    const UILabel& detailsLabel() const { return *m_details; }
    void layoutSubviews() override;

private:
    void FinishHide();

    std::shared_ptr<UIView> m_box;
    std::shared_ptr<UILabel> m_label;
    std::shared_ptr<UILabel> m_details;
    std::shared_ptr<UIView> m_customView;
    UIProgressHUDDelegate* m_delegate = nullptr;
    UIProgressHUDMode m_mode = UIProgressHUDMode::kIndeterminate;
    double m_margin = 20.0;
    bool m_horizontal = false;
    bool m_removeOnHide = false;
    bool m_showing = false;
    std::uint64_t m_generation = 0;
};

} // namespace Platform
