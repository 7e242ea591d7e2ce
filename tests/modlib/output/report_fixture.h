// A report written to a DISK output file in a temporary folder, with the clock fixed by
// QRX_CLOCK and the screen hooks answered from the test's script; and the golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "host/environment.h"
#include "modlib/dos/library_hooks.h"
#include "modlib/dos/units.h"
#include "modlib/output/box_chars.h"
#include "modlib/output/number_format.h"
#include "modlib/output/output_device.h"
#include "modlib/output/output_line.h"
#include "modlib/output/report_page.h"
#include "modlib/output/report_text.h"
#include "modlib/session/session_block.h"
#include "tests/host/temp_folder.h"

namespace report_test {

struct Script {
    std::deque<std::string> file_names;  // answers to the output file entry; none left: Esc
    std::deque<int> answers;             // answers to yes/no questions; none left: no
    std::vector<std::string> questions;
    std::vector<int> notices;
    int beeps = 0;
    int system_errors = 0;
    int break_answer = 0;
};

inline Script& script() {
    static Script s;
    return s;
}

inline void set_field(char* field, int length, const std::string& text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(length)));
}

inline std::string golden(const std::string& name) {
    const char* root = std::getenv("QRX_TEST_FIXTURES");
    return testing_support::read_file(std::string(root ? root : ".") + "/output/golden/" + name);
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        host::env_set("QRX_CLOCK", "2026-03-05T14:07:09");
        script() = Script{};
        auto& h = modlib::library_hooks();
        h.show_notice = [](int n) { script().notices.push_back(n); };
        h.beep_times = [](int n) { script().beeps += n; };
        h.poll_break_key = [] { return script().break_answer; };
        modlib::install_output_device_hooks();
        auto& o = modlib::output_hooks();
        o.ask_yes_no = [](const char* q, int n) {
            script().questions.emplace_back(q, size_t(n));
            if (script().answers.empty()) return 0;
            int a = script().answers.front();
            script().answers.pop_front();
            return a;
        };
        o.enter_output_file = [](char* name40, char*, const char*, int) {
            if (script().file_names.empty()) return 1;
            set_field(name40, 40, script().file_names.front());
            script().file_names.pop_front();
            return 0;
        };
        o.show_system_error = [](int) { ++script().system_errors; };

        modlib::set_output_device_defaults();
        modlib::reset_page_run_state();
        modlib::clear_output_line();
        auto& s = modlib::session_block();
        set_field(s.long_title, modlib::kTitleLength, "QRX/3: DESIGN AND ANALYSIS OF EXPERIMENTS");
        s.long_title_length = 41;
        s.report_style = modlib::kStyleShort;
        s.date_time_flags = 0;
    }
    void TearDown() override { modlib::close_all_units(); }

    // Opens a DISK output file "report.txt" in the folder.
    void open_disk() {
        modlib::session_block().output_device = modlib::kOutputDisk;
        script().file_names.push_back("report.txt");
        modlib::open_output_device();
        ASSERT_EQ(modlib::output_is_open(), 1);
    }
    // Closes the output and gives what was written.
    std::string written() {
        modlib::close_unit(modlib::kDiskOutputUnit);
        return testing_support::read_file(folder_.path() + "/report.txt");
    }
    static void line(int column, const std::string& text) {
        modlib::put_output_text(int16_t(column), int16_t(text.size()), text.c_str());
    }
    static void emit(const std::string& text) {
        line(1, text);
        modlib::emit_output_line();
    }

    testing_support::TempFolder folder_;
};

}  // namespace report_test
