/*
 * Writes an ad item to a keyed archive and reads it back; both sides must use the same key
 * strings, and "desc" and "imgdata" differ from their field names.
 */
#include "sdk/messenger_a/PeltaApi/PeltaApiAdItem.h"

void PeltaApiAdItem::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    coder.EncodeInt32("version", 1);
    coder.EncodeString("title", title);
    coder.EncodeString("desc", description);
    coder.EncodeData("imgdata", imageData);
    coder.EncodeString("target", target);
}

bool PeltaApiAdItem::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    if (coder.DecodeInt32("version") == 1) {
        title = coder.DecodeString("title");
        description = coder.DecodeString("desc");
        imageData = coder.DecodeData("imgdata");
        target = coder.DecodeString("target");
    }
    // Another version also answers true and leaves the fields as they were.
    return true;
}
