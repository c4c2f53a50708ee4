#include "sdk/messenger_a/QMSdkSettings.h"

#include <new>

QMSdkSettings& QMSdkSettings::GetInstance() {
    static QMSdkSettings instance;
    return instance;
}

void QMSdkSettings::ResetInstance() {
    QMSdkSettings& instance = GetInstance();
    instance.~QMSdkSettings();
    new (&instance) QMSdkSettings();
}
