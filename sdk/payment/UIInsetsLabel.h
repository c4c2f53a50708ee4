/*
 * Gives a label margins around its text by overriding how it is drawn.
 */
#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>

// A label that draws its text inside margins.
class UIInsetsLabel : public Platform::UILabel {
public:
    // Starts with a default frame, for labels that are sized later.
    explicit UIInsetsLabel(const Platform::UIEdgeInsets& insets)
        : UIInsetsLabel(Platform::CGRect(), insets) {}
    UIInsetsLabel(const Platform::CGRect& frame, const Platform::UIEdgeInsets& insets)
        : Platform::UILabel(frame), m_insets(insets) {}

    const Platform::UIEdgeInsets& insets() const { return m_insets; }
    void setInsets(const Platform::UIEdgeInsets& insets) { m_insets = insets; }

    // The rectangle shrunk by the insets.
    Platform::CGRect textRect(const Platform::CGRect& rect) const;
    void drawRect(Platform::UIGraphicsContext& context) override;
    std::uint64_t drawingSignature() const override;

private:
    // Measured inwards from each edge; a negative value moves that edge of the text rectangle
    // outwards.
    Platform::UIEdgeInsets m_insets;
};
