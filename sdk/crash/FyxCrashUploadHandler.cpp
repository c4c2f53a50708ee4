#include "sdk/crash/FyxCrashUploadHandler.h"

#include <new>

FyxCrashUploadHandler& FyxCrashUploadHandler::sharedInstance() {
    static FyxCrashUploadHandler* handler = new FyxCrashUploadHandler();
    return *handler;
}

void FyxCrashUploadHandler::ResetInstance() {
    FyxCrashUploadHandler& handler = sharedInstance();
    handler.m_uploading = false;
    handler.m_requests = 0;
}

bool FyxCrashUploadHandler::uploadCrashes() {
    ++m_requests;
    return true;
}

bool FyxCrashUploadHandler::isUploadingNow() {
    return sharedInstance().isUploading();
}
