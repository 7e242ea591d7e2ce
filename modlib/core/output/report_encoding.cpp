// Report bytes in code page 437 or UTF-8.
#include "modlib/core/output/report_encoding.h"

#include <cctype>

#include "host/country.h"
#include "host/cp437.h"
#include "host/environment.h"

namespace modlib {
namespace {

ReportEncoding decide_encoding() {
    if (const char* chosen = host::env_get("QRX_REPORT_ENCODING"); chosen && *chosen) {
        std::string name;
        for (const char* p = chosen; *p; ++p)
            if (*p != '-' && *p != '_') name += char(std::tolower(uint8_t(*p)));
        if (name == "cp437" || name == "437") return ReportEncoding::kCp437;
        if (name == "utf8") return ReportEncoding::kUtf8;
    }
    return host::locale_is_utf8() ? ReportEncoding::kUtf8 : ReportEncoding::kCp437;
}

}  // namespace

ReportEncoding report_encoding() {
    static const ReportEncoding encoding = decide_encoding();
    return encoding;
}

std::string encode_report_bytes(const char* bytes, size_t count, ReportEncoding encoding) {
    if (encoding == ReportEncoding::kCp437) return std::string(bytes, count);
    std::string out;
    out.reserve(count + count / 4);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t code = uint8_t(bytes[i]);
        if (code == '\r') continue;
        if (code < 0x80) {
            out += char(code);
            continue;
        }
        char utf8[4];
        out.append(utf8, size_t(host::cp437_to_utf8(code, utf8)));
    }
    return out;
}

}  // namespace modlib
