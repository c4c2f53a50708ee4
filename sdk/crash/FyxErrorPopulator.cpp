#include "sdk/crash/FyxErrorPopulator.h"

bool FyxErrorPopulator::populateError(std::shared_ptr<FyxError>* place, int32_t errnoVal,
                                      const std::string& description) {
    if (place == nullptr) {
        return false;
    }
    auto error = std::make_shared<FyxError>();
    error->code = errnoVal;
    error->description = description;
    *place = std::move(error);
    return true;
}
