#pragma once

#include "sdk/platform/AdvertisementInfo.h"

#include <vector>

// The pause-ad alert (least form: it keeps what it is given and records each show; the views that draw
// and tap it come with the notice views).
class AdvertisementAlertView {
public:
    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    AdvertisementAlertView(Frame frame, std::vector<AdvertisementInfo> adInfos, int type);
    void show();

    const Frame& GetFrame() const { return m_frame; }
    const std::vector<AdvertisementInfo>& GetAdInfos() const { return m_adInfos; }
    int GetType() const { return m_type; }

    // Every alert shown since the last reset, in order.
    static const std::vector<AdvertisementAlertView>& GetShownAlerts();
    // Tests only.
    static void ResetInstance();

private:
    Frame m_frame;
    std::vector<AdvertisementInfo> m_adInfos;
    int m_type = 0;
};
