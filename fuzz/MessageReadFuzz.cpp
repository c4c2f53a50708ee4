// Reads every wire encoding of the kit's message from arbitrary bytes: no read may overrun the message,
// allocate what a claimed length asks for, or fail other than by returning false or raising the kit's
// exception.
#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/Exception.h"
#include "netkit/HostNamePort.h"
#include "netkit/Message.h"
#include "netkit/NetClientSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1 << 20)
        return 0;
    Netkit::CMessage message;
    message.UseExternalBuffer(const_cast<uint8_t*>(data), static_cast<int>(size));
    message.SetLength(static_cast<int>(size));
    // The first byte picks the order of the reads, so each encoding meets every kind of preceding data.
    uint8_t plan = data[0];
    message.SkipRead(1);
    for (int step = 0; step < 64 && message.GetRemainingLength() > 0; ++step) {
        bool ok = true;
        try {
            switch ((plan + step) % 8) {
            case 0: {
                int64_t value;
                ok = message.ReadScalar(value);
                break;
            }
            case 1: {
                Netkit::StringW text;
                ok = message.ReadString(text);
                break;
            }
            case 2: {
                Netkit::ByteArray bytes;
                ok = message.Read(bytes);
                break;
            }
            case 3: {
                Netkit::AddrPort address;
                ok = message.Read(address);
                break;
            }
            case 4: {
                Netkit::HostNamePort name;
                ok = message.Read(name);
                break;
            }
            case 5: {
                Netkit::CNetClientSettings settings;
                ok = message.Read(settings);
                break;
            }
            case 6: {
                Netkit::CMessage view;
                ok = message.ReadAsView(view, message.GetRemainingLength() / 2);
                break;
            }
            default: {
                uint32_t word;
                ok = message.ReadWordAsUInt32(word);
                break;
            }
            }
        } catch (const Netkit::Exception&) {
            ok = false;
        }
        if (!ok && !message.SkipRead(1))
            break;
    }
    return 0;
}
