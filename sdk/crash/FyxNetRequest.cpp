#include "sdk/crash/FyxNetRequest.h"

#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxReqDataPackage.h"
#include "sdk/crash/FyxUploadSettings.h"

std::shared_ptr<FyxNetRequest> FyxNetRequest::initWithUrl(const std::string& url,
                                                          std::shared_ptr<FyxRequestPackage> requestPkg,
                                                          FyxNetRequestDelegate* delegate) {
    std::shared_ptr<FyxNetRequest> request(new FyxNetRequest());
    request->priority = 1;
    request->checkNetStatus = true;
    request->serverUrl = url;
    request->reqDataPkg = std::make_shared<FyxReqDataPackage>();
    request->reqDataPkg->requestPackage = std::move(requestPkg);
    request->delegate = delegate;
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    std::shared_ptr<FyxLocalStrategy> strategy = module.localStrategy();
    if (module.hasLocalDB() && strategy) {
        FyxReqDataPackage& data = *request->reqDataPkg;
        // A key too short to key DES counts as missing: the built-in one stands in.
        data.encKey = FyxLocalStrategy::IsUsableKey(strategy->encKey) ? strategy->encKey
                                                                      : FyxUploadSettings::uploadKey();
        data.encPubKey = FyxLocalStrategy::IsUsableKey(strategy->encPubKey) ? strategy->encPubKey
                                                                            : FyxUploadSettings::replyKey();
        data.encAlg = strategy->encAlg;
        data.zipAlg = strategy->zipAlg;
    }
    return request;
}
