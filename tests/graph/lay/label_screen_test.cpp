// The label layout screen: the label list compacted on the way in and out, Enter handing a
// label to the viewer, the fields the cursor can reach, and a label typed into a free row.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/graph/lay/lay_chart.h"

namespace lay_test {
namespace {

modlib::GraphLabel& label(int i) { return store().labels[i]; }

void set_labels(std::initializer_list<const char*> texts) {
    int i = 0;
    for (const char* text : texts) {
        label(i) = modlib::GraphLabel{};
        std::strcpy(label(i).text, text);
        label(i).colour = uint8_t(i + 1);
        label(i).x = int16_t(100 * i);
        ++i;
    }
    context().label_count = uint8_t(texts.size());
}

bool empty_record(const modlib::GraphLabel& l) {
    static const modlib::GraphLabel zero{};
    return std::memcmp(&l, &zero, sizeof l) == 0;
}

TEST_F(LayoutEditor, LabelsWithoutTextLeaveTheListInOrder) {
    set_labels({"Alpha", "Beta", "", "", "Epsilon"});
    std::strcpy(label(7).text, "beyond the count");
    LayRun r = run("<Esc>", 11);
    expect_screen(r.screens.at(0), "labels_compacted.txt");
    EXPECT_EQ(context().label_count, 3);
    EXPECT_STREQ(label(0).text, "Alpha");
    EXPECT_STREQ(label(1).text, "Beta");
    EXPECT_STREQ(label(2).text, "Epsilon");
    EXPECT_EQ(label(2).colour, 5);
    EXPECT_EQ(label(2).x, 400);
    for (int i = 3; i < modlib::kLabelCount; ++i) EXPECT_TRUE(empty_record(label(i))) << i;
}

TEST_F(LayoutEditor, EnterHandsTheLabelOfItsRowToTheViewer) {
    set_labels({"a", "b", "c", "d", "e"});
    run("<Down><Down><Down><Down><Right><Enter>", 11);   // on row 4's type
    EXPECT_EQ(context().state, 1);
    EXPECT_EQ(context().caught_label, 4);
    run("<Down><Down><Down><Down><Down><Enter>", 11);     // an empty row
    EXPECT_EQ(context().state, 1);
    EXPECT_EQ(context().caught_label, 255);
}

TEST_F(LayoutEditor, OnlyTheTextAndTheTypeCanBeReached) {
    set_labels({"a"});
    run("<Right><PgDn><Right><Right><PgDn><Esc>", 11);   // Right past the type finds nothing
    EXPECT_EQ(label(0).kind, 0);   // PgDn twice on the type: text, then label again
    run("<Right><PgDn><Esc>", 11);
    EXPECT_EQ(label(0).kind, 1);
    EXPECT_EQ(label(0).colour, 1);
    EXPECT_EQ(label(0).x, 0);
}

TEST_F(LayoutEditor, ALabelTypedIntoAFreeRowIsKept) {
    set_labels({"first"});
    run("<Down><Down>Peak<Enter><C-g>", 11);
    EXPECT_EQ(context().state, 9);
    EXPECT_EQ(context().label_count, 2);
    EXPECT_STREQ(label(0).text, "first");
    EXPECT_STREQ(label(1).text, "Peak");
    EXPECT_TRUE(empty_record(label(2)));
}

TEST_F(LayoutEditor, ALabelEmptiedOnTheScreenLeavesTheList) {
    set_labels({"one", "two", "three"});
    run("<Down><End><C-BS><Enter><Esc>", 11);
    EXPECT_EQ(context().label_count, 2);
    EXPECT_STREQ(label(0).text, "one");
    EXPECT_STREQ(label(1).text, "three");
}

TEST_F(LayoutEditor, TheLabelHelpExplainsLabelsAndTexts) {
    set_labels({"Alpha", "Beta", "Epsilon"});
    LayRun r = run("<F9><Esc><Esc>", 11);
    expect_screen(r.screens.at(1), "labels_help.txt");
}

}  // namespace
}  // namespace lay_test
