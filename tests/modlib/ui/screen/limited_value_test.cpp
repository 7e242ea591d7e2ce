// The bounded value entry field on a headless screen: the interval open at the bottom and
// closed at the top, its messages, and leaving the field.
#include <gtest/gtest.h>

#include <string>

#include "modlib/ui/screen/limited_value_field.h"
#include "tests/modlib/support/data_screen.h"

namespace {

using namespace modlib;

class LimitedValue : public screen_test::DataScreen {
protected:
    LimitedValueField field() const {
        LimitedValueField f;
        f.row = 10;
        f.column = 20;
        f.width = 6;
        f.real = true;
        f.lower = 0.0f;
        f.upper = 1.0f;
        f.legend_row = 12;
        f.legend_column = 1;
        f.message_row = 14;
        f.message_column = 40;
        return f;
    }
};

TEST_F(LimitedValue, TheLowerBoundIsTooSmallTheUpperIsTaken) {
    keys("0<Enter>1<Enter>");
    float v = 0.5f;
    int16_t whole = 0;
    EXPECT_EQ(enter_limited_value(field(), v, whole), 0);
    EXPECT_FLOAT_EQ(v, 1.0f);
    // (The dump cuts the blank behind the message.)
    EXPECT_NE(dump().find(" too small"), std::string::npos);
    EXPECT_EQ(testing_support::beeps_in(dump()), 1);
}

TEST_F(LimitedValue, AboveTheUpperBoundIsTooLarge) {
    keys("1.5<Enter>.25<Enter>");
    float v = 0.5f;
    int16_t whole = 0;
    EXPECT_EQ(enter_limited_value(field(), v, whole), 0);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_NE(dump().find(" too large"), std::string::npos);
}

TEST_F(LimitedValue, LeavingKeepsTheValueAndShowsItAgain) {
    keys("9<Esc>");
    float v = 0.5f;
    int16_t whole = 0;
    EXPECT_EQ(enter_limited_value(field(), v, whole), 1);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(screen_test::plain_cells(screen_test::screen_now(), 10, 20, 7), ".50000 ");
}

TEST_F(LimitedValue, WholeNumbersAreComparedAsReals) {
    keys("3<Enter>4<Enter>");
    LimitedValueField f = field();
    f.real = false;
    f.lower = 3.0f;
    f.upper = 10.0f;
    float real = 0;
    int16_t n = 5;
    EXPECT_EQ(enter_limited_value(f, real, n), 0);
    EXPECT_EQ(n, 4);
}

}  // namespace
