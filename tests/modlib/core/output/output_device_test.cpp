// Opening, writing and closing the output device: the printer's readiness question when a
// write fails, the disk file that cannot be made, output OFF, a confirmed break and an
// inconsistent device state.
#include "tests/modlib/core/output/report_fixture.h"
#include "tests/modlib/support/write_faults.h"

namespace {

using report_test::ReportTest;
using report_test::set_field;

class PrinterOutput : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        host::env_set("QRX_PRN_FILE", spool().c_str());
    }
    void TearDown() override {
        modlib::close_all_units();
        ReportTest::TearDown();
    }
    std::string spool() const { return folder_.path() + "/spool.txt"; }
    void open_printer() {
        modlib::session_block().output_device = modlib::kOutputPrinter;
        ASSERT_EQ(modlib::open_printer_output(), 0);
        ASSERT_EQ(modlib::output_is_open(), 1);
        ASSERT_EQ(modlib::output_device().output_unit, 7);
    }
    static int write(const std::string& text) {
        modlib::unit_table().transfer_count = int32_t(text.size());
        return modlib::output_write(text.c_str());
    }
};

TEST(PrinterStatus, ReadyBits) {
    struct Case {
        uint8_t status;
        bool ready;
    };
    const Case cases[] = {
        {0x90, true},  {0x10, true},  {0x40, true},  {0x80, true}, {0x00, false},
        {0x91, false}, {0x98, false}, {0xB0, false}, {0x06, false},
    };
    for (const auto& c : cases) EXPECT_EQ(modlib::printer_ready(c.status), c.ready) << int(c.status);
}

TEST_F(PrinterOutput, OpenSetsUnitSevenAndFirstLine) {
    modlib::output_device().lines_used = 30;
    modlib::output_stopped() = 1;
    open_printer();
    EXPECT_EQ(modlib::output_device().lines_used, 1);
    EXPECT_EQ(modlib::output_stopped(), 0);
    EXPECT_TRUE(port_.questions.empty());
}

TEST_F(PrinterOutput, TextReachesTheSpoolOnce) {
    open_printer();
    const std::string text = "Effects of the factors";
    EXPECT_EQ(write(text), 0);
    modlib::close_unit(modlib::kPrinterOutputUnit);
    host::printer_close();
    EXPECT_EQ(testing_support::read_file(spool()), text);
    EXPECT_TRUE(port_.questions.empty());
}

// A print file on a full disk is no printer that could become ready: the notice says the
// disk is full, the output goes off without a question, and the file keeps only the jobs
// before this one.
TEST_F(PrinterOutput, AFullDiskUnderThePrintFileSaysSoAndTakesTheJobOut) {
    testing_support::write_file(spool(), "an earlier job\f");
    open_printer();
    {
        testing_support::WriteLimit full(64);
        EXPECT_EQ(write("the first line\r\n"), 0);
        EXPECT_EQ(write(std::string(100, 'x')), 1);
    }
    EXPECT_TRUE(port_.questions.empty());
    EXPECT_EQ(port_.notices, std::vector<int>{int(modlib::Notice::kDiskFull)});
    EXPECT_EQ(modlib::session_block().output_device, modlib::kOutputOff);
    EXPECT_LT(modlib::unit_table().handle[6], 0);
    EXPECT_EQ(port_.progress_closed, 1);
    EXPECT_EQ(testing_support::read_file(spool()), "an earlier job\f");
}

// Switched off, a report or print job that its close cannot put on the disk whole (a failed
// commit or close) is told; the report's old file and the print file's jobs before stay.
TEST_F(PrinterOutput, AnOutputWhoseCloseFailsIsToldAndLeavesTheFilesAsTheyWere) {
    testing_support::write_file(spool(), "an earlier job\f");
    testing_support::write_file(folder_.path() + "/report.txt", "earlier report\r\n");
    for (const char* call : {"fsync", "close"}) {
        port_.notices.clear();
        open_printer();
        EXPECT_EQ(write("a job"), 0);
        {
            testing_support::IoFault fault(call, "spool.txt");
            modlib::output_off(modlib::kPrinterOutputUnit);
        }
        open_disk();
        emit("a report");
        {
            testing_support::IoFault fault(call, "/~q");
            modlib::output_off(modlib::kDiskOutputUnit);
        }
        const std::vector<int> told = {int(modlib::Notice::kWriteError), int(modlib::Notice::kWriteError)};
        EXPECT_EQ(port_.notices, told) << call;
        EXPECT_EQ(testing_support::read_file(spool()), "an earlier job\f") << call;
        EXPECT_EQ(testing_support::read_file(folder_.path() + "/report.txt"), "earlier report\r\n") << call;
        EXPECT_TRUE(testing_support::temporary_files(folder_.path()).empty()) << call;
    }
}

TEST_F(PrinterOutput, UnavailablePrinterCannotBeOpened) {
    host::env_set("QRX_PRN_FILE", (folder_.path() + "/missing/dir/spool.txt").c_str());
    EXPECT_EQ(modlib::open_printer_output(), 1);
    EXPECT_LT(modlib::unit_table().handle[6], 0);
}

TEST_F(ReportTest, DiskFileThatCannotBeCreatedIsRefused) {
    modlib::session_block().output_device = modlib::kOutputDisk;
    char name[40];
    set_field(name, 40, "no/such/folder/out.txt");
    EXPECT_EQ(modlib::open_disk_output(name), 1);
    EXPECT_LT(modlib::unit_table().handle[5], 0);
    set_field(name, 40, "report.txt");
    EXPECT_EQ(modlib::open_disk_output(name), 0);
    EXPECT_EQ(std::string(modlib::output_file_name(), 10), "report.txt");
    emit("kept");
    EXPECT_EQ(written(), "kept\r\n");
}

// A report over an old file: the old file stays as it was until the report's unit is
// closed, and a report given up after a failed write leaves it untouched.
TEST_F(ReportTest, AReportReplacesItsFileOnlyWhenItIsComplete) {
    testing_support::write_file(folder_.path() + "/report.txt", "earlier report\r\n");
    open_disk();
    emit("first line");
    EXPECT_EQ(testing_support::read_file(folder_.path() + "/report.txt"), "earlier report\r\n");
    modlib::abandon_unit(modlib::kDiskOutputUnit);
    EXPECT_EQ(testing_support::read_file(folder_.path() + "/report.txt"), "earlier report\r\n");
    EXPECT_TRUE(testing_support::temporary_files(folder_.path()).empty());
    open_disk();
    emit("second report");
    EXPECT_EQ(written(), "second report\r\n");
}

TEST_F(ReportTest, OffDoesNothingAndNeverFails) {
    modlib::session_block().output_device = modlib::kOutputOff;
    auto& d = modlib::output_device();
    d.lines_used = 10;
    modlib::unit_table().transfer_count = 3;
    EXPECT_EQ(modlib::output_write("abc"), 0);
    emit("nothing");
    modlib::skip_output_lines(5);
    modlib::page_eject();
    modlib::output_newline();
    EXPECT_EQ(d.lines_used, 10);
    EXPECT_EQ(d.page_number, 1);
    EXPECT_EQ(port_.system_errors, 0);
}

TEST_F(ReportTest, ConfirmedBreakSwitchesOff) {
    open_disk();
    emit("before");
    port_.break_answer = 1;
    emit("after");
    EXPECT_EQ(modlib::session_block().output_device, modlib::kOutputOff);
    EXPECT_EQ(testing_support::read_file(folder_.path() + "/report.txt"), "before\r\n");
}

TEST_F(ReportTest, StoppedOutputDropsLines) {
    open_disk();
    modlib::output_stopped() = 1;
    emit("dropped");
    EXPECT_EQ(written(), "");
}

TEST_F(ReportTest, DiskDeviceWithoutItsUnitIsASystemError) {
    open_disk();
    modlib::close_unit(modlib::kDiskOutputUnit);
    modlib::unit_table().transfer_count = 3;
    EXPECT_EQ(modlib::output_write("abc"), 1);
    EXPECT_EQ(port_.system_errors, 1);
}

TEST_F(ReportTest, LineThatFailsToWriteIsNotCounted) {
    open_disk();
    auto& d = modlib::output_device();
    const int16_t before = d.lines_used;
    // The unit's handle is gone behind the device's back: the checked write fails and the
    // output recovery (none installed) closes the device.
    modlib::unit_table().handle[5] = 99;
    emit("lost");
    EXPECT_EQ(d.lines_used, before);
    for (char c : modlib::output_line().text) ASSERT_EQ(c, ' ');
}

}  // namespace
