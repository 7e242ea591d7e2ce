// The form in which text reports reach their file or printer: code page 437 with CR LF line
// ends, as the package's printers take them, or UTF-8 with LF line ends, as a UTF-8 system
// shows text (the frames' line-drawing characters as their Unicode equivalents). The
// environment's QRX_REPORT_ENCODING ("cp437" or "utf-8", in any case) chooses; without it
// the locale does: UTF-8 on a UTF-8 locale, else code page 437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace modlib {

enum class ReportEncoding : uint8_t { kCp437, kUtf8 };

// Decided at the first call of the run.
ReportEncoding report_encoding();

// Report bytes (code page 437, lines ended by CR LF, pages by CR FF) in the given form:
// unchanged for code page 437; for UTF-8 every CR left out and every code above 127 as the
// UTF-8 bytes of its character.
std::string encode_report_bytes(const char* bytes, size_t count, ReportEncoding encoding);

}  // namespace modlib
