#include "sdk/messenger_a/UINotifyView.h"

#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIImage.h"

std::shared_ptr<UINotifyView>
UINotifyView::notifyViewWithImage(std::shared_ptr<const Platform::UIImage> image,
                                  const std::optional<std::string>& text) {
    auto toast = std::make_shared<UINotifyView>();
    toast->initWithImage(std::move(image), text);
    return toast;
}

UINotifyView::UINotifyView() : Platform::UIView(defaultFrame()) {}

// Pending fades hold the toast weakly (the delayed fade-out holds it until it has run), so nothing is left
// to cancel; the queue may be tearing down its calls while the toast goes.
UINotifyView::~UINotifyView() = default;

void UINotifyView::initWithImage(std::shared_ptr<const Platform::UIImage> image,
                                 const std::optional<std::string>& text) {
    setFrame(defaultFrame());
    setImage(std::move(image));
    setText(text);
    setRoundness(10.0);
    setBorderColor(Platform::UIColor::Clear());
    setDestinationOpacity(0.75);
    setCurrentOpacity(0.0);
    for (Platform::UIView* part :
         std::initializer_list<Platform::UIView*>{&backgroundView(), &imageView(), &textLabel()}) {
        addSubview(part->shared_from_this());
    }
    ajustTextAndImagePosition();
}

double UINotifyView::TextWidth() const {
    if (!m_text || m_text->empty()) {
        return 0.0;
    }
    return Platform::TextMeasure::GetInstance().WidthOf(*m_text,
                                                        Platform::UIFont::boldSystemFontOfSize(kFontSize));
}

Platform::UIView& UINotifyView::backgroundView() {
    if (!m_backgroundView) {
        m_backgroundView = std::make_shared<Platform::UIView>(bounds());
        m_backgroundView->setCornerRadius(m_roundness);
        m_backgroundView->setBackgroundColor({0.0, 0.0, 0.0, 0.0});
    }
    return *m_backgroundView;
}

Platform::UIImageView& UINotifyView::imageView() {
    if (!m_imageView) {
        m_imageView = std::make_shared<Platform::UIImageView>();
        const double width = m_image ? m_image->GetWidth() * 0.5 : 0.0;
        const double height = m_image ? m_image->GetHeight() * 0.5 : 0.0;
        m_imageView->setFrame({0.0, 0.0, width, height});
        if (m_image) {
            const auto& background = backgroundView().frame().size;
            m_imageView->setImage(m_image);
            m_imageView->setFrame({(background.width - width - TextWidth()) / 2.0,
                                   (background.height - height) / 2.0, width, height});
            m_imageView->setAlpha(0.0);
        }
    }
    return *m_imageView;
}

Platform::UILabel& UINotifyView::textLabel() {
    if (!m_textLabel) {
        const auto& image = imageView().frame();
        m_textLabel = std::make_shared<Platform::UILabel>(
            Platform::CGRect(image.GetMaxX(), 0.0, TextWidth(), backgroundView().frame().size.height));
        m_textLabel->setFont(Platform::UIFont::boldSystemFontOfSize(kFontSize));
        m_textLabel->setTextColor(Platform::UIColor::White());
        m_textLabel->setAlpha(0.0);
        m_textLabel->setTextAlignment(Platform::NSTextAlignment::kCenter);
        m_textLabel->setNumberOfLines(0);
        if (m_text) {
            m_textLabel->setText(*m_text);
        }
    }
    return *m_textLabel;
}

void UINotifyView::ajustTextAndImagePosition() {
    const auto& background = backgroundView().frame().size;
    auto& image = imageView();
    const double textWidth = TextWidth();
    const auto size = image.frame().size;
    image.setFrame({(background.width - size.width - textWidth) / 2.0,
                    (background.height - size.height) / 2.0, size.width, size.height});
    textLabel().setFrame({image.frame().origin.x + size.width, 0.0, textWidth, background.height});
}

void UINotifyView::setImage(std::shared_ptr<const Platform::UIImage> image) {
    m_image = std::move(image);
    if (m_imageView) {
        m_imageView->setImage(m_image);
    }
    ajustTextAndImagePosition();
}

void UINotifyView::setText(const std::optional<std::string>& text) {
    m_text = text;
    if (m_textLabel) {
        m_textLabel->setText(text.value_or(""));
    }
    ajustTextAndImagePosition();
}

void UINotifyView::setRoundness(double roundness) {
    m_roundness = roundness;
    if (m_backgroundView) {
        m_backgroundView->setCornerRadius(roundness);
    }
}

void UINotifyView::setBorderColor(const Platform::UIColor& color) {
    m_borderColor = color;
}

void UINotifyView::setCurrentOpacity(double opacity) {
    const double partAlpha = opacity > 0 ? 1.0 : 0.0;
    if (m_imageView) {
        m_imageView->setAlpha(partAlpha);
    }
    if (m_textLabel) {
        m_textLabel->setAlpha(partAlpha);
    }
    if (m_backgroundView) {
        m_backgroundView->setBackgroundColor({0.0, 0.0, 0.0, opacity});
    }
    m_currentOpacity = opacity;
}

void UINotifyView::AnimateOpacity(double target, double seconds, std::function<void()> done) {
    auto& queue = Platform::MainQueue::GetInstance();
    // A new animation of the same property replaces the running one, which ends unfinished.
    queue.CancelDelayed(m_animation);
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    m_animation = queue.PostAfter(seconds, [weak, target, done = std::move(done)] {
        auto self = std::static_pointer_cast<UINotifyView>(weak.lock());
        if (!self) {
            return;
        }
        self->m_animation = 0;
        self->setCurrentOpacity(target);
        done();
    });
}

void UINotifyView::CancelAnimations() {
    Platform::MainQueue::GetInstance().CancelDelayed(m_animation);
    m_animation = 0;
}

void UINotifyView::presentWithDuration(double duration, double speed, Platform::UIView* /*view*/,
                                       Completion completion) {
    m_isAnimating = true;
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    AnimateOpacity(m_destinationOpacity, speed, [weak, duration, speed, completion = std::move(completion)] {
        if (auto self = std::static_pointer_cast<UINotifyView>(weak.lock())) {
            self->fadeAfter(duration, speed, completion);
        }
    });
}

void UINotifyView::fadeAfter(double delay, double speed, Completion completion) {
    // The delayed call holds the toast and the completion until it runs.
    auto self = std::static_pointer_cast<UINotifyView>(shared_from_this());
    m_delayedFade = (Platform::MainQueue::GetInstance().PostAfter(
        delay, [self, speed, completion = std::move(completion)] {
            std::weak_ptr<Platform::UIView> weak = self;
            self->AnimateOpacity(0.0, speed, [weak, completion] {
                if (auto toast = std::static_pointer_cast<UINotifyView>(weak.lock())) {
                    toast->m_isAnimating = false;
                }
                if (completion) {
                    completion();
                }
            });
        }));
}
