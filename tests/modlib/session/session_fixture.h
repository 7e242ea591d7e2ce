// A temporary current directory for the session tests, hand-written "conf_qrx" lines, and
// hooks that record what the session asks of the screen and the exit.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "modlib/dos/library_hooks.h"
#include "modlib/output/output_device.h"
#include "modlib/session/session_hooks.h"
#include "tests/host/temp_folder.h"

namespace session_test {

using testing_support::read_file;
using testing_support::write_file;

// A full "conf_qrx" of this system: output to disk, a macro playing.
//                      1         2         3         4         5         6         7
//             1234567890123456789012345678901234567890123456789012345678901234567890123456789
inline const std::vector<std::string> kFullLines = {
    "ACME PLANT 2 - PILOT RUNS                                                      ",
    "BIGDATA.QRX                                                                    ",
    "PLANT.QRX                               DATA\\                                  ",
    "SEL.QRX                                                   3214000              ",
    "    2    2    3    3    4    3    1    0    2    1  348 6425   21    1         ",
    "WORK\\      112 121 116 127  23   7   7  132   12    3 2573    2   66 1 2 7     ",
    "REPORT.TXT                                    1234                             ",
    "MACRO.KEY                                       16                             ",
};

// Lines joined with CR LF after each.
inline std::string config_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The lines of a written file; empty when a line is not 79 characters and CR LF.
inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.size() % 81 != 0) return {};
    for (size_t at = 0; at < text.size(); at += 81) {
        if (text.compare(at + 79, 2, "\r\n") != 0) return {};
        lines.push_back(text.substr(at, 79));
    }
    return lines;
}

struct Recorded {
    std::vector<int> exit_codes;
    std::vector<int> notices;
    std::vector<int> error_boxes;
    int beeps = 0;
    int interrupt_answer = 0;
    int display_settings = 0;
    int command_records = 0;
};

inline Recorded& recorded() {
    static Recorded r;
    return r;
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        ::setenv("QRX_SCREEN", "headless", 1);
        ::unsetenv("NO_COLOR");
        ::unsetenv("QRX_MONO");
        recorded() = Recorded{};
        auto& h = modlib::session_hooks();
        h.exit_program = [](int code) { recorded().exit_codes.push_back(code); };
        h.show_system_error_box = [](int n) { recorded().error_boxes.push_back(n); };
        h.ask_interrupt_question = [] { return recorded().interrupt_answer; };
        // The recording hooks below stand in for the screen layer's.
        h.install_screen_services = [] {};
        modlib::output_hooks().apply_display_settings = [] { ++recorded().display_settings; };
        h.read_command_record = [] { ++recorded().command_records; };
        auto& l = modlib::library_hooks();
        l.show_notice = [](int n) { recorded().notices.push_back(n); };
        l.beep_times = [](int n) { recorded().beeps += n; };
    }

    std::string path(const std::string& name) const { return folder_.path() + "/" + name; }

    testing_support::TempFolder folder_;
};

// The page-end bytes of the output record as the word that "conf_qrx" carries.
inline int page_end_word() {
    const auto& d = modlib::output_device();
    return uint8_t(d.page_end[0]) | uint8_t(d.page_end[1]) << 8;
}

// The 40-character field of a text.
inline std::string field(const std::string& text, size_t width = 40) {
    std::string f(width, ' ');
    f.replace(0, text.size(), text);
    return f;
}

}  // namespace session_test
