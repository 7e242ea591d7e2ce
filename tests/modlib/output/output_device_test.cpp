// Opening, writing and closing the output device: the printer's readiness questions and a
// printer that stops in the middle of a text, the disk file's name entry, output OFF, a
// confirmed break and an inconsistent device state.
#include "report_fixture.h"

namespace {

using report_test::ReportTest;
using report_test::script;
using report_test::set_field;

// A printer behind the BIOS port: takes characters until told to refuse one.
struct FakePrinter {
    std::string received;
    std::deque<bool> status_ready;  // answers of the status call; none left: ready
    int refuse_at = -1;             // the character (0-based, of all offered) refused once
    int offered = 0;
};
FakePrinter g_printer;

uint8_t fake_status(int) {
    if (g_printer.status_ready.empty()) return 0x90;
    const bool ready = g_printer.status_ready.front();
    g_printer.status_ready.pop_front();
    return ready ? 0x90 : 0x29;  // time-out and out of paper
}

uint8_t fake_put(int, uint8_t c) {
    if (g_printer.offered++ == g_printer.refuse_at) return 0x11;  // selected, timed out
    g_printer.received += char(c);
    return 0x90;
}

class PrinterOutput : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        g_printer = FakePrinter{};
        host::env_set("QRX_PRN_FILE", (folder_.path() + "/spool.txt").c_str());
        modlib::printer_port() = {fake_status, fake_put};
    }
    void open_printer() {
        modlib::session_block().output_device = modlib::kOutputPrinter;
        modlib::open_output_device();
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
    EXPECT_TRUE(script().questions.empty());
}

TEST_F(PrinterOutput, RefusedCharacterIsNotFollowedByTheTextAgain) {
    open_printer();
    g_printer.refuse_at = 4;
    g_printer.status_ready = {true, false};  // the retry finds the printer not ready once
    script().answers = {1};
    const std::string text = "Effects of the factors";
    EXPECT_EQ(write(text), 0);
    EXPECT_EQ(g_printer.received, text);
    ASSERT_EQ(script().questions.size(), 1u);
    EXPECT_EQ(script().questions[0], " Printer not ready. Try again? (Y/N)");
    EXPECT_EQ(script().questions[0].size(), 36u);
}

TEST_F(PrinterOutput, DeclinedRetrySwitchesOutputOff) {
    open_printer();
    g_printer.status_ready = {false};
    script().answers = {0};
    EXPECT_EQ(write("never printed"), 0);
    EXPECT_EQ(g_printer.received, "");
    EXPECT_EQ(modlib::session_block().output_device, modlib::kOutputOff);
    EXPECT_LT(modlib::unit_table().handle[6], 0);
    report_test::ReportTest::emit("dropped");
    EXPECT_EQ(g_printer.received, "");
}

TEST_F(PrinterOutput, UnavailablePrinterAsksAndGoesOffOnNo) {
    host::env_set("QRX_PRN_FILE", (folder_.path() + "/missing/dir/spool.txt").c_str());
    modlib::session_block().output_device = modlib::kOutputPrinter;
    script().answers = {1, 0};  // retry once, then give up
    modlib::open_output_device();
    ASSERT_EQ(script().questions.size(), 2u);
    EXPECT_EQ(script().questions[0], " Is printer ok?");
    EXPECT_EQ(modlib::session_block().output_device, modlib::kOutputOff);
    EXPECT_EQ(modlib::output_is_open(), 0);
}

TEST_F(ReportTest, DiskNameThatCannotBeCreatedIsAskedAgain) {
    modlib::session_block().output_device = modlib::kOutputDisk;
    script().file_names = {"no/such/folder/out.txt", "report.txt"};
    modlib::open_output_device();
    EXPECT_EQ(modlib::output_is_open(), 1);
    EXPECT_EQ(script().beeps, 1);
    EXPECT_EQ(script().notices, std::vector<int>{1});
    emit("kept");
    EXPECT_EQ(written(), "kept\r\n");
}

TEST_F(ReportTest, EscOnTheNameSwitchesOffAndRestoresTheJobHeader) {
    auto& s = modlib::session_block();
    set_field(s.job_header, modlib::kJobHeaderLength, "");
    set_field(s.data_file_header, modlib::kDataHeaderLength, "Header of the data file");
    s.output_device = modlib::kOutputDisk;
    modlib::output_hooks().enter_output_file = [](char*, char* job, const char*, int) {
        set_field(job, modlib::kJobHeaderLength, "edited, then Esc");
        return 1;
    };
    modlib::open_output_device();
    EXPECT_EQ(s.output_device, modlib::kOutputOff);
    // The blank job header took the data file's header before the entry.
    EXPECT_EQ(std::string(s.job_header, 23), "Header of the data file");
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
    EXPECT_EQ(script().system_errors, 0);
}

TEST_F(ReportTest, ConfirmedBreakSwitchesOff) {
    open_disk();
    emit("before");
    script().break_answer = 1;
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
    EXPECT_EQ(script().system_errors, 1);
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
