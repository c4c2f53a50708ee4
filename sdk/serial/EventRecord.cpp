#include "sdk/serial/EventRecord.h"

namespace eventrecord {

YNX_DEFINE_WRITE_TO(EventRecord, YNX_FIELDS_EVENTRECORD_EVENT_RECORD)

} // namespace eventrecord
