#pragma once

#include "sdk/messenger_a/PeltaApi/PeltaApiTask.h"

#include <memory>
#include <string>

class PeltaApiMessage;

// Hosts a link message's preview picture on the messenger's server (cut to 140 × 140, JPEG 0.8) and sends
// the message again with the returned link.
class PeltaApiTaskUploadURLObjectPreviewData : public PeltaApiTask {
public:
    static constexpr const char* kDefaultUploadAddress =
        "https://connect.quenmar.com/peltaconnectopen/upload_share_image";

    explicit PeltaApiTaskUploadURLObjectPreviewData(std::shared_ptr<PeltaApiMessage> message);
    ~PeltaApiTaskUploadURLObjectPreviewData() override;

    void main() override;
    void onTimeout();
    void resendShareMessage();

    static void SetUploadAddress(const std::string& address);
    static std::string GetUploadAddress();

    std::shared_ptr<PeltaApiMessage> urlMsg;

private:
    struct Fetch;
    std::unique_ptr<Fetch> m_fetch;
};
