// The kit's error codes: bad handles, device names and requests, arguments out of range,
// counts beyond capacity, sizes of zero or less, operations a device cannot do, targets
// that cannot be written; the last error code is kept until the next failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gfx_support.h"
#include "host/environment.h"
#include "host/interrupts.h"
#include "temp_folder.h"

namespace {

class Errors : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        host::env_remove("QRX_GFX_RECORD");
        host::env_remove("QRX_PRINTER");
        host::env_set("QRX_PRN_FILE", "prn.txt");
        gfx_test::Opened o = gfx_test::open_device("DISPLAY ");
        ASSERT_EQ(o.rc, 0);
        h_ = o.handle;
    }
    void TearDown() override { host::cgi_close_workstation(h_); }

    testing_support::TempFolder folder_;
    int16_t h_ = 0;
};

struct BadCall {
    const char* what;
    std::function<int16_t(int16_t)> call;
    int16_t expected;
};

TEST_F(Errors, ArgumentsOutOfRangeAreRefused) {
    static const std::string long_text(host::kCgiMaxTextLength + 1, 'x');
    std::vector<host::CgiPoint> many(host::kCgiMaxPoints + 1);
    host::CgiPoint two[2] = {};
    host::CgiCharacterSize size;
    host::CgiTextExtent extent;
    int16_t answer[host::kCgiFontDimensionWords], in_force = 0, area = 0;
    const BadCall calls[] = {
        {"polyline of 1 point", [&](int16_t h) { return host::cgi_polyline(h, 1, two); }, host::kCgiInvalidRange},
        {"polyline of -1 points", [&](int16_t h) { return host::cgi_polyline(h, -1, two); }, host::kCgiInvalidRange},
        {"polyline beyond capacity", [&](int16_t h) { return host::cgi_polyline(h, int16_t(many.size()), many.data()); }, host::kCgiInvalidRange},
        {"polyline without points", [&](int16_t h) { return host::cgi_polyline(h, 2, nullptr); }, host::kCgiInvalidRange},
        {"fill area of 2 points", [&](int16_t h) { return host::cgi_fill_area(h, 2, two); }, host::kCgiInvalidRange},
        {"no markers", [&](int16_t h) { return host::cgi_polymarker(h, 0, two); }, host::kCgiInvalidRange},
        {"character height 0", [&](int16_t h) { return host::cgi_character_height(h, 0, size); }, host::kCgiInvalidRange},
        {"character height -5", [&](int16_t h) { return host::cgi_character_height(h, -5, size); }, host::kCgiInvalidRange},
        {"line width 0", [&](int16_t h) { return host::cgi_line_width(h, 0); }, host::kCgiInvalidRange},
        {"marker height -1", [&](int16_t h) { return host::cgi_marker_height(h, -1); }, host::kCgiInvalidRange},
        {"line colour 16", [&](int16_t h) { return host::cgi_line_colour(h, 16); }, host::kCgiInvalidRange},
        {"marker colour -1", [&](int16_t h) { return host::cgi_marker_colour(h, -1); }, host::kCgiInvalidRange},
        {"text colour 16", [&](int16_t h) { return host::cgi_text_colour(h, 16); }, host::kCgiInvalidRange},
        {"fill colour 99", [&](int16_t h) { return host::cgi_fill_colour(h, 99); }, host::kCgiInvalidRange},
        {"background colour -2", [&](int16_t h) { return host::cgi_background_colour(h, -2, in_force); }, host::kCgiInvalidRange},
        {"line type 0", [&](int16_t h) { return host::cgi_line_type(h, 0); }, host::kCgiInvalidRange},
        {"line type 8", [&](int16_t h) { return host::cgi_line_type(h, 8); }, host::kCgiInvalidRange},
        {"marker type 7", [&](int16_t h) { return host::cgi_marker_type(h, 7); }, host::kCgiInvalidRange},
        {"fill interior 3", [&](int16_t h) { return host::cgi_fill_interior(h, 3); }, host::kCgiInvalidRange},
        {"fill pattern 0", [&](int16_t h) { return host::cgi_fill_style_index(h, 0); }, host::kCgiInvalidRange},
        {"fill pattern 7", [&](int16_t h) { return host::cgi_fill_style_index(h, 7); }, host::kCgiInvalidRange},
        {"horizontal alignment 3", [&](int16_t h) { return host::cgi_text_alignment(h, 3, 0); }, host::kCgiInvalidRange},
        {"vertical alignment 5", [&](int16_t h) { return host::cgi_text_alignment(h, 0, 5); }, host::kCgiInvalidRange},
        {"writing mode 2", [&](int16_t h) { return host::cgi_writing_mode(h, 2); }, host::kCgiInvalidRange},
        {"copy mode 2", [&](int16_t h) { return host::cgi_raster_copy_mode(h, 2); }, host::kCgiInvalidRange},
        {"cursor form 4", [&](int16_t h) { return host::cgi_graphics_cursor_form(h, 4); }, host::kCgiInvalidRange},
        {"cursor off the device", [&](int16_t h) { return host::cgi_place_graphics_cursor(h, -1, 0); }, host::kCgiInvalidRange},
        {"text too long", [&](int16_t h) { return host::cgi_text(h, 0, 0, long_text.c_str()); }, host::kCgiInvalidRange},
        {"no text", [&](int16_t h) { return host::cgi_text(h, 0, 0, nullptr); }, host::kCgiInvalidRange},
        {"extent of no text", [&](int16_t h) { return host::cgi_text_extent(h, 0, 0, nullptr, extent); }, host::kCgiInvalidRange},
        {"inquiry 12", [&](int16_t h) { return host::cgi_inquire(h, 12, answer); }, host::kCgiDeviceNotCapable},
        {"inquiry without answer", [&](int16_t h) { return host::cgi_inquire(h, 11, nullptr); }, host::kCgiInvalidRange},
        {"area off the device", [&](int16_t h) { return host::cgi_allocate_pixel_area(h, {-1, 0, 100, 100}, area); }, host::kCgiInvalidRange},
        {"area beyond the device", [&](int16_t h) { return host::cgi_allocate_pixel_area(h, {0, 0, 32641, 100}, area); }, host::kCgiInvalidRange},
        {"free of no area", [&](int16_t h) { return host::cgi_free_pixel_area(h, 5); }, host::kCgiInvalidRange},
        {"target of no area", [&](int16_t h) { return host::cgi_select_drawing_target(h, 33); }, host::kCgiInvalidRange},
        {"copy from no area", [&](int16_t h) { return host::cgi_copy_pixels(h, 7, {0, 0, 10, 10}, 0, 0); }, host::kCgiInvalidRange},
    };
    for (const BadCall& c : calls) {
        EXPECT_EQ(c.call(h_), c.expected) << c.what;
        EXPECT_EQ(host::cgi_last_error(), c.expected) << c.what;
    }
}

TEST_F(Errors, AClosedOrUnknownHandleIsRefused) {
    host::CgiPoint two[2] = {};
    for (int16_t h : {int16_t(0), int16_t(-1), int16_t(2), int16_t(5)}) {
        EXPECT_EQ(host::cgi_polyline(h, 2, two), host::kCgiInvalidRange) << h;
        EXPECT_EQ(host::cgi_close_workstation(h), host::kCgiInvalidRange) << h;
    }
}

TEST_F(Errors, LastErrorStaysUntilTheNextFailure) {
    EXPECT_EQ(host::cgi_line_type(h_, 9), host::kCgiInvalidRange);
    EXPECT_EQ(host::cgi_line_type(h_, 2), 0);
    EXPECT_EQ(host::cgi_last_error(), host::kCgiInvalidRange);
    EXPECT_EQ(host::cgi_inquire(h_, 3, nullptr), host::kCgiInvalidRange);
    int16_t answer[host::kCgiFontDimensionWords];
    EXPECT_EQ(host::cgi_inquire(h_, 3, answer), host::kCgiDeviceNotCapable);
    EXPECT_EQ(host::cgi_last_error(), host::kCgiDeviceNotCapable);
}

TEST_F(Errors, SizesBeyondTheRangeAreKeptWithinIt) {
    // Not errors: the nearest the device has, as the size tables expect.
    EXPECT_EQ(host::cgi_line_width(h_, 32767), 0);
    EXPECT_EQ(host::cgi_marker_height(h_, 1), 0);
    host::CgiPoint far[2] = {{-32768, -32768}, {32767, 32767}};
    EXPECT_EQ(host::cgi_polyline(h_, 2, far), 0);
    EXPECT_EQ(host::cgi_fill_area(h_, 2, far), host::kCgiInvalidRange);
    host::CgiPoint corners[3] = {{-32768, -32768}, {32767, -32768}, {0, 32767}};
    EXPECT_EQ(host::cgi_fill_area(h_, 3, corners), 0);
    EXPECT_EQ(host::cgi_text(h_, -32768, 32767, "far off"), 0);
}

TEST_F(Errors, DeviceNamesAndRequestsAreChecked) {
    EXPECT_EQ(gfx_test::open_device("SCREEN  ").rc, host::kCgiUnableToDetermineDriver);
    EXPECT_EQ(gfx_test::open_device(nullptr).rc, host::kCgiUnableToDetermineDriver);
    EXPECT_EQ(gfx_test::open_device("DISPLAY ").rc, host::kCgiDriverAlreadyOpen);
    host::CgiOpenRequest request;
    request.device_name = "PRINTER ";
    int16_t handle = 0;
    host::WorkstationInfo info;
    request.words[0] = 2;
    EXPECT_EQ(host::cgi_open_workstation(request, handle, info), host::kCgiIncompatible);
    request.words[0] = 1;
    request.words[1] = 9;  // line type
    EXPECT_EQ(host::cgi_open_workstation(request, handle, info), host::kCgiInvalidRange);
    EXPECT_EQ(handle, 0);
    // Trailing blanks and case do not matter.
    gfx_test::Opened printer = gfx_test::open_device("printer");
    EXPECT_EQ(printer.rc, 0);
    host::cgi_close_workstation(printer.handle);
}

TEST_F(Errors, PixelAreasRunOutAsTheyWouldOnTheScreen) {
    std::vector<int16_t> areas;
    int16_t area = 0, rc = 0;
    // Four screens' worth at the most.
    while ((rc = host::cgi_allocate_pixel_area(h_, {0, 0, 32640, 32640}, area)) == 0) areas.push_back(area);
    EXPECT_EQ(rc, host::kCgiInsufficientWorkspace);
    EXPECT_EQ(areas.size(), 4u);
    for (int16_t a : areas) host::cgi_free_pixel_area(h_, a);
    areas.clear();
    while ((rc = host::cgi_allocate_pixel_area(h_, {0, 0, 100, 100}, area)) == 0) areas.push_back(area);
    EXPECT_EQ(rc, host::kCgiInsufficientWorkspace);
    EXPECT_EQ(areas.size(), size_t(host::kCgiMaxPixelAreas));
}

TEST_F(Errors, ThePrinterHasNoScreenOperations) {
    gfx_test::Opened p = gfx_test::open_device("PRINTER ");
    ASSERT_EQ(p.rc, 0);
    int16_t area = 0;
    EXPECT_EQ(host::cgi_enter_graphics_mode(p.handle), host::kCgiIncapable);
    EXPECT_EQ(host::cgi_place_graphics_cursor(p.handle, 10, 10), host::kCgiIncapable);
    EXPECT_EQ(host::cgi_allocate_pixel_area(p.handle, {0, 0, 10, 10}, area), host::kCgiIncapable);
    EXPECT_EQ(host::cgi_select_drawing_target(p.handle, 0), host::kCgiIncapable);
    EXPECT_EQ(host::cgi_close_workstation(p.handle), 0);
}

TEST_F(Errors, APrinterThatCannotBeReachedIsNotReady) {
    host::env_set("QRX_PRINTER", "/no/such/spooler");
    EXPECT_EQ(gfx_test::open_device("PRINTER ").rc, host::kCgiPrinterNotReady);
}

TEST_F(Errors, AMetafileThatCannotBeWrittenLeavesNothingBehind) {
    // The name is a folder: the finished file cannot take its place.
    std::filesystem::create_directory("out.cgm");
    host::env_set("METAOUTPUT", "out.cgm");
    gfx_test::Opened m = gfx_test::open_device("METAFIL ");
    ASSERT_EQ(m.rc, 0);
    host::CgiPoint two[2] = {{0, 0}, {100, 100}};
    host::cgi_polyline(m.handle, 2, two);
    EXPECT_EQ(host::cgi_close_workstation(m.handle), host::kCgiInternalError);
    EXPECT_EQ(host::cgi_last_error(), host::kCgiInternalError);
    EXPECT_TRUE(std::filesystem::is_directory("out.cgm"));
    std::vector<std::string> names = testing_support::names_in(folder_.path());
    EXPECT_EQ(names, (std::vector<std::string>{"out.cgm"}));
}

// What the critical-error handler is asked and answers when a picture cannot be written.
std::vector<host::CriticalError> g_asked;
host::CriticalAnswer g_answer = host::CriticalAnswer::kFail;
host::CriticalAnswer answer_critical_error(const host::CriticalError& error) {
    g_asked.push_back(error);
    if (g_answer == host::CriticalAnswer::kRetry) std::filesystem::remove("out.cgm");
    return g_answer;
}

TEST_F(Errors, AFailedWriteAsksTheCriticalErrorHandlerWhichMayRetryIt) {
    for (host::CriticalAnswer answer : {host::CriticalAnswer::kFail, host::CriticalAnswer::kRetry}) {
        g_asked.clear();
        g_answer = answer;
        std::filesystem::create_directory("out.cgm");  // in the way of the file until Retry
        host::env_set("METAOUTPUT", "out.cgm");
        host::CriticalErrorHandler before = host::set_critical_error_handler(answer_critical_error);
        gfx_test::Opened m = gfx_test::open_device("METAFIL ");
        ASSERT_EQ(m.rc, 0);
        host::CgiPoint two[2] = {{0, 0}, {100, 100}};
        host::cgi_polyline(m.handle, 2, two);
        const int16_t rc = host::cgi_close_workstation(m.handle);
        host::set_critical_error_handler(before);
        ASSERT_EQ(g_asked.size(), 1u);
        EXPECT_TRUE(g_asked[0].disk);
        EXPECT_TRUE(g_asked[0].writing);
        EXPECT_EQ(g_asked[0].code, 10);  // write fault
        if (answer == host::CriticalAnswer::kRetry) {
            EXPECT_EQ(rc, 0);
            EXPECT_TRUE(std::filesystem::is_regular_file("out.cgm"));
        } else {
            EXPECT_EQ(rc, host::kCgiInternalError);
            EXPECT_TRUE(std::filesystem::is_directory("out.cgm"));
        }
        std::filesystem::remove_all("out.cgm");
    }
}

TEST_F(Errors, APlotterFileInAMissingFolderIsRefusedAtTheStart) {
    host::env_set("QRX_PLOTTER_FILE", "no/such/folder/plot.hpgl");
    EXPECT_EQ(gfx_test::open_device("PLOTTER ").rc, host::kCgiInternalError);
    host::env_set("QRX_PLOTTER_FILE", "plots\\plot.hpgl");
    EXPECT_EQ(gfx_test::open_device("PLOTTER ").rc, host::kCgiInternalError);
    std::filesystem::create_directory("PLOTS");
    // The folder matched case-insensitively, as every DOS name is.
    gfx_test::Opened p = gfx_test::open_device("PLOTTER ");
    EXPECT_EQ(p.rc, 0);
    host::cgi_close_workstation(p.handle);
    EXPECT_FALSE(std::filesystem::exists("no"));
}

}  // namespace
