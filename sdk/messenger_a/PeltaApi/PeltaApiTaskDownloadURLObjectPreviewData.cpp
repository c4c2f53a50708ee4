#include "sdk/messenger_a/PeltaApi/PeltaApiTaskDownloadURLObjectPreviewData.h"

#include "platform/foundation/MainQueue.h"
#include "platform/http/HttpRequest.h"
#include "platform/ui/UIImage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"

struct PeltaApiTaskDownloadURLObjectPreviewData::Fetch : Platform::HttpRequestDelegate {
    explicit Fetch(PeltaApiTaskDownloadURLObjectPreviewData& owner) : owner(owner) {}

    void RequestFinished(Platform::HttpRequest& request) override {
        const std::string& body = request.GetResponseData();
        if (auto* link =
                owner.urlMsg ? dynamic_cast<PeltaApiURLObject*>(owner.urlMsg->object.get()) : nullptr) {
            if (request.GetResponseStatusCode() == 200 &&
                Platform::UIImage::FromData(reinterpret_cast<const std::uint8_t*>(body.data()),
                                            body.size())) {
                link->previewImageData = body;
            }
        }
        owner.resendShareMessage();
    }
    void RequestFailed(Platform::HttpRequest& /*request*/) override { owner.resendShareMessage(); }

    void Drop() {
        if (request) {
            request->SetDelegate(nullptr);
            request->Cancel();
            // The transfer may be reporting now; release it on a later turn.
            Platform::MainQueue::GetInstance().Post(
                [done = std::shared_ptr<Platform::HttpRequest>(std::move(request))] {});
        }
    }

    PeltaApiTaskDownloadURLObjectPreviewData& owner;
    std::unique_ptr<Platform::HttpRequest> request;
    Platform::MainQueue::DelayedId timeout = 0;
};

PeltaApiTaskDownloadURLObjectPreviewData::PeltaApiTaskDownloadURLObjectPreviewData(
    std::shared_ptr<PeltaApiMessage> message)
    : urlMsg(std::move(message)), m_fetch(std::make_unique<Fetch>(*this)) {}

PeltaApiTaskDownloadURLObjectPreviewData::~PeltaApiTaskDownloadURLObjectPreviewData() {
    m_fetch->Drop();
    if (m_fetch->timeout != 0) {
        Platform::MainQueue::GetInstance().CancelDelayed(m_fetch->timeout);
    }
}

void PeltaApiTaskDownloadURLObjectPreviewData::main() {
    const auto* link = urlMsg ? dynamic_cast<const PeltaApiURLObject*>(urlMsg->object.get()) : nullptr;
    if (link == nullptr || !link->previewImageURL) {
        Finish();
        return;
    }
    m_fetch->Drop();
    m_fetch->request = std::make_unique<Platform::HttpRequest>(*link->previewImageURL);
    m_fetch->request->SetDelegate(m_fetch.get());
    m_fetch->request->SetTimeoutSeconds(kTimeoutSeconds);
    m_fetch->request->Start();
    std::weak_ptr<PeltaApiTask> weak = shared_from_this();
    m_fetch->timeout = Platform::MainQueue::GetInstance().PostAfter(kTimeoutSeconds, [weak] {
        if (auto task = weak.lock()) {
            static_cast<PeltaApiTaskDownloadURLObjectPreviewData&>(*task).onTimeout();
        }
    });
}

void PeltaApiTaskDownloadURLObjectPreviewData::onTimeout() {
    m_fetch->timeout = 0;
    m_fetch->Drop();
    resendShareMessage();
}

void PeltaApiTaskDownloadURLObjectPreviewData::resendShareMessage() {
    if (urlMsg && urlMsg->object && urlMsg->object->isKindOfClass<PeltaApiURLObject>()) {
        auto message = std::move(urlMsg);
        urlMsg.reset();
        message->setAssociatedTask(this);
        PeltaApi::sendMessage(message);
    }
    if (m_fetch->timeout != 0) {
        Platform::MainQueue::GetInstance().CancelDelayed(m_fetch->timeout);
        m_fetch->timeout = 0;
    }
    m_fetch->Drop();
    Finish();
}
