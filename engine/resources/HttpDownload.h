#pragma once

namespace Engine {

// One transfer over libcurl into a file: http and https only, certificates checked, an error status fails
// the transfer. The target's folders are made when the first block arrives; the body goes into a new file
// beside the target that replaces it, flushed, only when the transfer succeeds, so a transfer without data
// leaves no file and a failed or cut one leaves the target as it was.
// The patcher and the fetcher download through it, each with its own limits and progress handling.
class HttpDownload {
public:
    // Hears every libcurl progress call of a transfer, on the transferring thread.
    class Listener {
    public:
        // False aborts the transfer (CURLE_ABORTED_BY_CALLBACK).
        virtual bool OnDownloadProgress(double downloadTotal, double downloadNow, double uploadTotal,
                                        double uploadNow) = 0;

    protected:
        ~Listener() = default;
    };

    // Seconds; 0 leaves libcurl's default (no limit).
    struct Limits {
        long ftpResponseTimeout = 0;
        long connectTimeout = 0;
        // Fewer than lowSpeedLimit bytes a second for lowSpeedTime seconds end the transfer.
        long lowSpeedLimit = 0;
        long lowSpeedTime = 0;
        // The whole transfer, so a server that trickles just above the low-speed limit still ends.
        long totalTimeout = 0;
        // Bytes; a body announced or found larger fails the transfer (CURLE_FILESIZE_EXCEEDED or
        // CURLE_WRITE_ERROR). 0: no cap.
        long long maxBytes = 0;
    };

    // libcurl's global set-up, done once before the first transfer of any thread; it stays until exit.
    // Owners of a worker call it on their own thread before the worker starts.
    static void EnsureGlobalInit();

    // The libcurl result code: 0 on success, CURLE_FAILED_INIT when no handle could be made,
    // CURLE_URL_MALFORMAT for a missing address and CURLE_WRITE_ERROR for a missing target or a file
    // that cannot be made, written or closed.
    static int ToFile(const char* url, const char* targetPath, const Limits& limits, Listener* listener);
};

} // namespace Engine
