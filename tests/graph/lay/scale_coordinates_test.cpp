// The coordinates a scale-value table gets from its scale while it holds no text, worked
// out by hand from the scale's mode, limits and step.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graph/lay/layout_work.h"
#include "graph/lay/scale_texts.h"

namespace {

using graph_lay::work;

constexpr int kXTable = 1;

std::vector<float> coordinates(int table) {
    std::vector<float> values;
    for (int i = 0; i < graph_lay::kScaleEntries; ++i) {
        float v = work().tables[table].values[i];
        if (modlib::is_missing_real(v)) break;
        values.push_back(v);
    }
    return values;
}

int filled(int table) {
    int n = 0;
    for (int i = 0; i < graph_lay::kScaleEntries; ++i) n += !modlib::is_missing_real(work().tables[table].values[i]);
    return n;
}

void set_scale(int table, uint8_t mode, float min, float max, float step) {
    auto& s = work().axes.scaling[table];
    s = modlib::AxisScaling{0, mode, min, max, step};
    auto& t = work().tables[table];
    for (int i = 0; i < graph_lay::kScaleEntries; ++i) {
        t.texts[i][0] = '\0';
        t.values[i] = modlib::missing_real();
    }
}

TEST(ScaleCoordinates, FromTheScaleByItsMode) {
    struct Case {
        uint8_t mode;
        float min, max, step;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {modlib::kAuto, 0, 100, 25, {0, 25, 50, 75, 100}},
        {modlib::kManual, 5, 20, 5, {5, 10, 15, 20}},
        // Multiples of the step from 0: C = 2, D = 4.
        {modlib::kAuto0, -50, 100, 25, {-50, -25, 0, 25, 50, 75, 100}},
        // C = 0, D = 9; the minimum lies above 0 * step, so the first value is 10.
        {modlib::kManual0, 3, 97, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        // C = 2 exactly at the minimum: 20 is the first value.
        {modlib::kManual0, 20, 55, 10, {20, 30, 40, 50}},
        // Below 0: C = 4, D = 1; -5 lies above -7, so D = 2 and the values end at -10.
        {modlib::kAuto0, -23, -7, 5, {-20, -15, -10}},
        // Ending at 0 from below: min x max = 0.
        {modlib::kAuto0, -30, 0, 10, {-30, -20, -10, 0}},
    };
    for (const Case& c : cases) {
        set_scale(kXTable, c.mode, c.min, c.max, c.step);
        graph_lay::default_scale_coordinates(kXTable);
        EXPECT_EQ(coordinates(kXTable), c.expected) << int(c.mode) << " " << c.min << " " << c.max;
        EXPECT_EQ(filled(kXTable), int(c.expected.size()));
    }
}

TEST(ScaleCoordinates, AScaleOfMoreThan36StepsFillsOnly36) {
    set_scale(0, modlib::kAuto, 0, 1000, 1);
    graph_lay::default_scale_coordinates(0);
    EXPECT_EQ(filled(0), 36);
    EXPECT_EQ(work().tables[0].values[35], 35);
    set_scale(2, modlib::kAuto0, -100, 100, 1);
    graph_lay::default_scale_coordinates(2);
    EXPECT_EQ(filled(2), 36);
    EXPECT_EQ(work().tables[2].values[0], -100);
    EXPECT_EQ(work().tables[2].values[35], -65);
}

// The table holds 36 coordinates: a scale of exactly 35 steps fills it, ending on its
// maximum; a coordinate counts while it lies at most a hundredth of a step above the maximum.
TEST(ScaleCoordinates, TheLastCoordinatesAtTheMaximumAndAtTheTablesEnd) {
    const struct {
        float maximum;
        int filled;
        float last;
    } cases[] = {
        {34, 35, 34}, {35, 36, 35}, {36, 36, 35}, {34.995f, 36, 35}, {34.985f, 35, 34},
    };
    for (const auto& c : cases) {
        set_scale(kXTable, modlib::kAuto, 0, c.maximum, 1);
        graph_lay::default_scale_coordinates(kXTable);
        EXPECT_EQ(filled(kXTable), c.filled) << c.maximum;
        EXPECT_EQ(work().tables[kXTable].values[c.filled - 1], c.last) << c.maximum;
    }
}

TEST(ScaleCoordinates, ATableWithATextIsLeftAsItIs) {
    set_scale(kXTable, modlib::kAuto, 0, 100, 25);
    std::strcpy(work().tables[kXTable].texts[4], "low");
    graph_lay::default_scale_coordinates(kXTable);
    EXPECT_EQ(filled(kXTable), 0);
}

TEST(ScaleCoordinates, AStepOfZeroGivesNoCoordinates) {
    for (uint8_t mode : {modlib::kAuto, modlib::kAuto0}) {
        set_scale(kXTable, mode, 0, 100, 0);
        work().tables[kXTable].values[3] = 7;
        graph_lay::default_scale_coordinates(kXTable);
        EXPECT_EQ(filled(kXTable), 0) << int(mode);
    }
}

}  // namespace
