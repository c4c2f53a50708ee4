#pragma once

// Messenger A's message API as its callers use it: registration, probes, message objects and the
// request/response face.
#include "sdk/messenger_a/PeltaApi/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiInterface.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
