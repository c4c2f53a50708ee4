#include "sdk/platform/AdvertisementAlertView.h"

namespace {

std::vector<AdvertisementAlertView>& AdAlertShownList() {
    static std::vector<AdvertisementAlertView> shown;
    return shown;
}

} // namespace

AdvertisementAlertView::AdvertisementAlertView(Frame frame, std::vector<AdvertisementInfo> adInfos, int type)
    : m_frame(frame), m_adInfos(std::move(adInfos)), m_type(type) {}

void AdvertisementAlertView::show() {
    AdAlertShownList().push_back(*this);
}

const std::vector<AdvertisementAlertView>& AdvertisementAlertView::GetShownAlerts() {
    return AdAlertShownList();
}

void AdvertisementAlertView::ResetInstance() {
    AdAlertShownList().clear();
}
