// A small reader of the binary CGM element stream (ISO 8632-3) for the tests: every
// element's class, id and parameters, with the long form in partitions and the pad bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfx_test {

struct Element {
    int cls = 0, id = 0;
    std::string params;
    int word(size_t i) const {
        return int16_t(uint16_t(uint8_t(params[2 * i]) << 8 | uint8_t(params[2 * i + 1])));
    }
    std::string text(size_t at) const { return params.substr(at + 1, uint8_t(params[at])); }
};

// The elements of a whole file; false (with the place) when a header or length does not
// fit the bytes.
inline bool read_elements(const std::string& bytes, std::vector<Element>& out, std::string& error) {
    size_t at = 0;
    auto word = [&](uint16_t& w) {
        if (at + 2 > bytes.size()) return false;
        w = uint16_t(uint8_t(bytes[at]) << 8 | uint8_t(bytes[at + 1]));
        at += 2;
        return true;
    };
    while (at < bytes.size()) {
        uint16_t head = 0;
        if (!word(head)) break;
        Element e;
        e.cls = head >> 12;
        e.id = (head >> 5) & 0x7F;
        size_t length = head & 31;
        bool more = false;
        if (length == 31) {
            uint16_t part = 0;
            do {
                if (!word(part)) break;
                more = part & 0x8000;
                length = part & 0x7FFF;
                if (at + length > bytes.size()) break;
                e.params.append(bytes, at, length);
                at += length;
                if (more && length % 2) {
                    error = "odd partition at " + std::to_string(at);
                    return false;
                }
            } while (more);
        } else {
            if (at + length > bytes.size()) break;
            e.params.append(bytes, at, length);
            at += length;
        }
        if (length % 2) ++at;  // the pad to the next word
        out.push_back(e);
    }
    if (at != bytes.size()) {
        error = "the elements end at " + std::to_string(at) + " of " + std::to_string(bytes.size());
        return false;
    }
    return true;
}

}  // namespace gfx_test
