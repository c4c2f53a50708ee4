#include "sdk/payment/RZURLTool.h"

#include "sdk/payment/BaseHttp.h"

std::string RZURLTool::urlEncode(const std::string& text, int count) {
    std::string encoded = text;
    for (int i = 0; i < count; ++i) {
        encoded = PayUrlEncode(encoded);
    }
    return encoded;
}
