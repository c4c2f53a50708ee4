#include "sdk/messenger_a/PeltaApi/PeltaApiTaskUploadURLObjectPreviewData.h"

#include "platform/foundation/MainQueue.h"
#include "platform/http/HttpRequest.h"
#include "platform/ui/UIImage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiScaledImage.h"
#include "platform/foundation/JsonReader.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kPeltaUploadBoundary = "PeltaApiShareImageBoundary7MA4YWxkTrZu0gW";
constexpr double kPeltaUploadSide = 140.0;
constexpr double kPeltaUploadQuality = 0.8;

std::string& PeltaUploadAddress() {
    static std::string address = PeltaApiTaskUploadURLObjectPreviewData::kDefaultUploadAddress;
    return address;
}

} // namespace

struct PeltaApiTaskUploadURLObjectPreviewData::Fetch : Platform::HttpRequestDelegate {
    explicit Fetch(PeltaApiTaskUploadURLObjectPreviewData& owner) : owner(owner) {}

    void RequestFinished(Platform::HttpRequest& request) override {
        auto* link = owner.urlMsg ? dynamic_cast<PeltaApiURLObject*>(owner.urlMsg->object.get()) : nullptr;
        const auto reply = Platform::JsonReader::Parse(request.GetResponseData());
        if (link != nullptr && reply.is_object()) {
            const auto result = reply.find("result");
            if (result != reply.end() && result->is_object()) {
                const auto url = result->find("url");
                if (url != result->end() && url->is_string()) {
                    link->previewImageURL = url->get<std::string>();
                }
            }
        }
        owner.resendShareMessage();
    }
    void RequestFailed(Platform::HttpRequest& /*request*/) override { owner.resendShareMessage(); }

    void Drop() {
        if (request) {
            request->SetDelegate(nullptr);
            request->Cancel();
            Platform::MainQueue::GetInstance().Post(
                [done = std::shared_ptr<Platform::HttpRequest>(std::move(request))] {});
        }
    }

    PeltaApiTaskUploadURLObjectPreviewData& owner;
    std::unique_ptr<Platform::HttpRequest> request;
    Platform::MainQueue::DelayedId timeout = 0;
};

PeltaApiTaskUploadURLObjectPreviewData::PeltaApiTaskUploadURLObjectPreviewData(
    std::shared_ptr<PeltaApiMessage> message)
    : urlMsg(std::move(message)), m_fetch(std::make_unique<Fetch>(*this)) {}

PeltaApiTaskUploadURLObjectPreviewData::~PeltaApiTaskUploadURLObjectPreviewData() {
    urlMsg.reset();
    m_fetch->Drop();
    if (m_fetch->timeout != 0) {
        Platform::MainQueue::GetInstance().CancelDelayed(m_fetch->timeout);
    }
}

void PeltaApiTaskUploadURLObjectPreviewData::SetUploadAddress(const std::string& address) {
    PeltaUploadAddress() = address;
}

std::string PeltaApiTaskUploadURLObjectPreviewData::GetUploadAddress() {
    return PeltaUploadAddress();
}

void PeltaApiTaskUploadURLObjectPreviewData::main() {
    auto* link = urlMsg ? dynamic_cast<PeltaApiURLObject*>(urlMsg->object.get()) : nullptr;
    if (link == nullptr || !link->previewImageData) {
        Finish();
        return;
    }
    const std::string& bytes = *link->previewImageData;
    const auto image =
        Platform::UIImage::FromData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!image) {
        link->previewImageData.reset();
        std::weak_ptr<PeltaApiTask> weak = shared_from_this();
        Platform::MainQueue::GetInstance().Post([weak] {
            if (auto task = weak.lock()) {
                static_cast<PeltaApiTaskUploadURLObjectPreviewData&>(*task).resendShareMessage();
            }
        });
        return;
    }
    const auto scaled = PeltaApiScaledImage(&*image, kPeltaUploadSide, kPeltaUploadSide);
    const auto jpeg = scaled ? scaled->JPEGRepresentation(kPeltaUploadQuality) : std::vector<std::uint8_t>();
    m_fetch->Drop();
    std::string body = std::string("--") + kPeltaUploadBoundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"share_image\"; filename=\"share_image\"\r\n";
    body += "Content-Type: image/jpeg\r\n\r\n";
    body.append(jpeg.begin(), jpeg.end());
    body += std::string("\r\n--") + kPeltaUploadBoundary + "--\r\n";
    m_fetch->request = std::make_unique<Platform::HttpRequest>(PeltaUploadAddress());
    m_fetch->request->SetRequestMethod("POST");
    m_fetch->request->AddRequestHeader("Content-Type",
                                       std::string("multipart/form-data; boundary=") + kPeltaUploadBoundary);
    m_fetch->request->SetPostBody(std::move(body));
    m_fetch->request->SetDelegate(m_fetch.get());
    m_fetch->request->SetTimeoutSeconds(kTimeoutSeconds);
    m_fetch->request->Start();
    std::weak_ptr<PeltaApiTask> weak = shared_from_this();
    m_fetch->timeout = Platform::MainQueue::GetInstance().PostAfter(kTimeoutSeconds, [weak] {
        if (auto task = weak.lock()) {
            static_cast<PeltaApiTaskUploadURLObjectPreviewData&>(*task).onTimeout();
        }
    });
}

void PeltaApiTaskUploadURLObjectPreviewData::onTimeout() {
    m_fetch->timeout = 0;
    m_fetch->Drop();
    resendShareMessage();
}

void PeltaApiTaskUploadURLObjectPreviewData::resendShareMessage() {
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
