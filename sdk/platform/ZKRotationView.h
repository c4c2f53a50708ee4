#pragma once

#include "platform/ui/UIView.h"

// The angle between the rotations of two transforms (single-precision square roots and arc cosine, as the
// alerts compare it with π).
double angleBetweenTransforms(const Platform::CGAffineTransform& t1, const Platform::CGAffineTransform& t2);
// 2 → π, 3 → π/2, 4 → −π/2, anything else 0.
double angleForOrientation(long orientation);

// A view that follows the status-bar orientation and can turn itself to match it. What it keeps is the
// interface's turn from the screen (UIApplication::GetScreenTurnOrientation): the status bar's orientation
// on a phone, none in the desktop's window, which is wide when the interface is.
class ZKRotationView : public Platform::UIView {
public:
    // initWithFrame:
    explicit ZKRotationView(const Platform::CGRect& frame);
    ~ZKRotationView() override;

    virtual void deviceOrientationChanged();
    void transformToCurrentOrientation();
    virtual void setFrames() {}
    virtual void beginAnimation() { stopAnimation(); }
    virtual void stopAnimation() { removeAllAnimations(); }

    long curOrientation = 1;
};
