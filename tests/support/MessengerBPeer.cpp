#include "tests/support/MessengerBPeer.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/BinaryPropertyList.h"
#include "platform/foundation/Pasteboard.h"

#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {
namespace {

constexpr const char* kPeerContentType = "content";

std::optional<Platform::PlistValue> PeerReadAll(Platform::Pasteboard& board) {
    const auto bytes = board.GetData(kPeerContentType);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    auto list = Platform::BinaryPropertyList::Read(*bytes);
    if (list) {
        board.SetData(nullptr, 0, kPeerContentType);
    }
    return list;
}

bool PeerWriteAll(Platform::Pasteboard& board, const Platform::PlistValue& all) {
    return board.SetData(Platform::BinaryPropertyList::Write(all), kPeerContentType);
}

} // namespace

MessengerBPeer::~MessengerBPeer() {
    Uninstall();
}

void MessengerBPeer::Install(bool supportsApi) {
    std::vector<std::string> schemes{"moorvin"};
    if (supportsApi) {
        schemes.push_back("moorlo");
    }
    Platform::AppUrl::GetInstance().RegisterApp(kAppIdentifier, schemes,
                                                [this](const std::string& url, const std::string&) {
                                                    m_opened.push_back(url);
                                                    if (m_reaction) {
                                                        m_reaction(url);
                                                    }
                                                    return true;
                                                });
    m_installed = true;
}

void MessengerBPeer::Uninstall() {
    if (m_installed) {
        Platform::AppUrl::GetInstance().UnregisterApp(kAppIdentifier);
        m_installed = false;
    }
}

std::optional<MessengerBPeer::Message> MessengerBPeer::TakeMessage(const std::string& appId, bool ios7) {
    Message message;
    std::optional<Platform::PlistValue> all;
    if (ios7) {
        Platform::Pasteboard general = Platform::Pasteboard::General();
        all = PeerReadAll(general);
    } else if (auto board = Platform::Pasteboard::WithName("moorlo_data", false)) {
        all = PeerReadAll(*board);
    }
    const Platform::PlistValue* entry = all ? all->Find(appId) : nullptr;
    if (entry == nullptr || !entry->IsDictionary()) {
        return std::nullopt;
    }
    message.dictionary = *entry;
    if (ios7) {
        if (const Platform::PlistValue* data = entry->Find("fileData")) {
            message.fileData = data->GetData();
        }
    } else if (auto file = Platform::Pasteboard::WithName("moorlo_file", false)) {
        if (const auto bytes = file->GetData(kPeerContentType)) {
            message.fileData.assign(bytes->begin(), bytes->end());
        }
        file->SetData(nullptr, 0, kPeerContentType);
    }
    return message;
}

bool MessengerBPeer::PutMessage(const std::string& appId, const Platform::PlistValue& dictionary,
                                const std::string& fileData, bool ios7) {
    Platform::PlistValue entry = dictionary;
    if (ios7) {
        if (!fileData.empty()) {
            entry.Set("fileData", Platform::PlistValue::MakeData(fileData));
        }
        Platform::PlistValue all = Platform::PlistValue::MakeDictionary();
        all.Set(appId, entry);
        Platform::Pasteboard general = Platform::Pasteboard::General();
        return PeerWriteAll(general, all);
    }
    auto data = Platform::Pasteboard::WithName("moorlo_data", true);
    auto file = Platform::Pasteboard::WithName("moorlo_file", true);
    if (!data || !file) {
        return false;
    }
    data->SetPersistent(true);
    file->SetPersistent(true);
    Platform::PlistValue all = PeerReadAll(*data).value_or(Platform::PlistValue::MakeDictionary());
    all.Set(appId, entry);
    return PeerWriteAll(*data, all) && file->SetData(reinterpret_cast<const std::uint8_t*>(fileData.data()),
                                                     fileData.size(), kPeerContentType);
}

Platform::PlistValue MessengerBPeer::MakeMessage(int command, int result, const std::string& account) {
    Platform::PlistValue message = Platform::PlistValue::MakeDictionary();
    message.Set("command", std::to_string(command));
    message.Set("result", std::to_string(result));
    message.Set("returnFromApp", "1");
    message.Set("sdkver", "1.4.3");
    if (!account.empty()) {
        message.Set("account", account);
    }
    return message;
}

bool MessengerBPeer::OpenInHost(const std::string& url) {
    return Platform::AppUrl::GetInstance().Open(url, kAppIdentifier);
}

bool MessengerBPeer::RunInChildProcess(const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace TestSupport
