#include "NetkitS2CStub.h"

namespace NetkitS2C {

const int32_t Stub::RmiIdList[Stub::RmiIdListCount] = {63001, 63002, 63003, 63004, 63005, 63006, 63007,
                                                       63008, 63009, 63010, 63011, 63012, 63013, 63014,
                                                       63015, 63016, 63017, 63018, 63019};

} // namespace NetkitS2C
