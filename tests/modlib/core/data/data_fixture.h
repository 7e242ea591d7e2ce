// Test support for data files: a temporary folder with recording hooks, and a byte builder
// for writing fixture files by hand (little-endian values, blank-padded texts).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/session/user_port.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"

namespace fixture {

inline std::vector<int> g_notices;
inline int g_beeps = 0;
inline int g_break_answer = 0;
inline std::vector<std::string> g_messages;
// Each refusal of a data file: "File " + the name as shown, "|", the text ("" without lines).
inline std::vector<std::string> g_refusals;
inline std::vector<int32_t> g_progress;  // the counts the progress bar was advanced to

// The user side of these tests: notices and tones recorded, breaks as the test says.
struct FixturePort : modlib::UserPort {
    int poll_break_key() override { return g_break_answer; }
    void beep_times(int n) override { g_beeps += n; }
    void show_notice(modlib::Notice n) override { g_notices.push_back(int(n)); }
    void show_message_wait(const char* text, int length) override {
        g_messages.emplace_back(text, size_t(length));
    }
    void show_file_refusal(const modlib::FileRefusal& r) override {
        std::string line;
        if (r.name)
            line = "File " + std::string(r.name, size_t(r.name_width)) + "|" +
                   std::string(r.text, size_t(r.text_length));
        g_refusals.push_back(line);
        if (r.tone) ++g_beeps;
    }
    void advance_progress_bar(int32_t count) override { g_progress.push_back(count); }
};
inline FixturePort g_port;

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& raw(std::initializer_list<uint8_t> v) {
        b.insert(b.end(), v);
        return *this;
    }
    Bytes& i16(int16_t v) { return put(&v, 2); }
    Bytes& i32(int32_t v) { return put(&v, 4); }
    Bytes& f32(float v) { return put(&v, 4); }
    Bytes& f64(double v) { return put(&v, 8); }
    Bytes& u32(uint32_t v) { return put(&v, 4); }
    Bytes& text(const std::string& s, size_t width) {
        std::string t = s;
        t.resize(width, ' ');
        return put(t.data(), width);
    }
    Bytes& pad_to(size_t n) {
        b.resize(n, 0);
        return *this;
    }
    Bytes& put(const void* p, size_t n) {
        auto c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
};

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/qrx-data-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_notices.clear();
        g_beeps = 0;
        g_break_answer = 0;
        g_messages.clear();
        g_refusals.clear();
        g_progress.clear();
        // As with a bar open that moves at every count, and a poll at every case.
        modlib::case_gates() = modlib::CaseGates{};
        modlib::case_gates().progress_next = 0;
        modlib::set_user_port(&g_port);
        auto& s = modlib::session_block();
        s.selection_on = 0;
        s.data_unit = 3;
        s.data_file_status = 3;
        modlib::weight_state().on = 0;
        modlib::file_layout() = modlib::FileLayout{};
        modlib::file_layout().value_size = 4;
    }
    void TearDown() override {
        modlib::close_all_units();
        modlib::set_user_port(nullptr);
        std::filesystem::remove_all(dir_);
    }
    static std::string field(const std::string& name) {
        std::string f = name;
        f.resize(std::max<size_t>(f.size(), 41), ' ');
        return f;
    }
    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir_ + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<uint8_t> read_file(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string dir_;
};

}  // namespace fixture
