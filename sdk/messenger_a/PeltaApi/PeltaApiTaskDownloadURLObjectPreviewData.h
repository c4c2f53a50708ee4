#pragma once

#include "sdk/messenger_a/PeltaApi/PeltaApiTask.h"

#include <memory>

class PeltaApiMessage;
class QuenmarRequest;

// Fetches a link message's preview picture from its link, then sends the message again with it (or without
// it after a failure, a reply that is no picture, or 5 seconds).
class PeltaApiTaskDownloadURLObjectPreviewData : public PeltaApiTask {
public:
    explicit PeltaApiTaskDownloadURLObjectPreviewData(std::shared_ptr<PeltaApiMessage> message);
    ~PeltaApiTaskDownloadURLObjectPreviewData() override;

    void main() override;
    void onTimeout();
    void resendShareMessage();

    std::shared_ptr<PeltaApiMessage> urlMsg;

private:
    struct Fetch;
    std::unique_ptr<Fetch> m_fetch;
};
