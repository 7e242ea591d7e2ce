// Data files for the chart tests (the screen tests' files of tests/modlib/support) opened as
// the module's data file, and a headless screen with fresh chart records.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "tests/modlib/support/data_screen.h"

namespace chart_test {

using Value = screen_test::Value;  // nullopt: the missing value
using ChartFile = screen_test::TestFile;
using screen_test::kMissing;

// The file written in the current directory and opened on unit 3 into the module's data
// file buffers; the session then holds its counts and status 3.
inline bool open_chart_file(const std::string& name, const ChartFile& file) {
    return screen_test::open_test_file(name, file, qua::chart_data_file());
}

// Columns col to col + n - 1 (1-based) of row r of a dumped screen, every character that is
// not ASCII (frames, arrows) as "#".
inline std::string cells(const screen_test::Screen& s, int r, int col, int n) {
    return screen_test::plain_cells(s, r, col, n);
}

// A headless screen with the library's screen port, fresh chart records, weighting off.
class ChartScreen : public screen_test::DataScreen {
protected:
    void SetUp() override {
        DataScreen::SetUp();
        qua::chart_options() = qua::ChartOptions{};
        qua::sample_statistics() = qua::SampleStatistics{};
        qua::sample_code_table() = qua::SampleCodeTable{};
        qua::case_tally() = qua::CaseTally{};
    }
};

}  // namespace chart_test
