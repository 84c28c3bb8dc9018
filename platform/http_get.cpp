/*
 * Fetches one URL with a curl handle made anew for each call, while curl_easy_perform blocks the
 * caller and the write callback gathers the answer in a bounded buffer. The buffer is a local of
 * the call, and its bytes are handed out only once both the transfer and the status have passed.
 * The encoder is separate from the transfer and works on a single query value, since it would also
 * escape the "/" and "?" of a whole URL.
 */
#include "platform/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct HttpBody {
    std::string bytes;
    std::size_t mostBytes = 0;
};

// Taking less than was given stops the transfer.
std::size_t appendHttpBody(char* data, std::size_t size, std::size_t count, void* to) {
    auto& body = *static_cast<HttpBody*>(to);
    // The subtraction cannot wrap, as bytes never grows past mostBytes. With a limit of 10 and 8
    // bytes held, a piece of 3 is refused whole.
    if (size * count > body.mostBytes - body.bytes.size()) return 0;
    body.bytes.append(data, size * count);
    return size * count;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string> httpGet(const std::string& url, double limitSeconds,
                                   std::size_t mostBytes) {
    initialiseCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!curl) return std::nullopt;
    // curl takes a timeout of 0 as no limit at all, so 0.0004 s becomes 1 ms; 2.5 s gives 2500.
    const long limitMs = std::max(1L, std::lround(limitSeconds * 1000));
    HttpBody body{{}, mostBytes};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, limitMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limitMs);
    // The window thread has no signal handlers to spare for the name lookup's alarms.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendHttpBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    // An answer that says beforehand it is too long is not even begun.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mostBytes));
    if (curl_easy_perform(handle) != CURLE_OK) return std::nullopt;
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) return std::nullopt;
    return std::move(body.bytes);
}

std::string percentEncoded(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        // Unsigned, as a negative char would give a negative index below; 196 splits into 12 and
        // 4, "C4".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace platform
