#include "modlib/core/data/value_labels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/modlib/core/data/data_fixture.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/memory_copy.h"
#include "modlib/core/dos/units.h"

using fixture::Bytes;

namespace {

// The parts of a five-variable single-precision file with names, labels and texts:
//   V1 labels YES = 1 (text "Respondent agrees"), NO = 0
//   V2 count -3, V3 count -5: both end at V5's labels
//   V4 no labels
//   V5 labels Yes = 1, A = 2, EIGHTCHR = 3 (text "Eight characters")
// Long names: V1 "Age group", V3 "Satisfaction", V5 "Q5".
struct LabelledFile {
    std::vector<int16_t> counts = {2, -3, -5, 0, 3};
    std::vector<int32_t> offsets = {0, 28, 28, 28, 28};
    std::vector<int32_t> texts = {0, 22, 22, 22, 22, 43};
    Bytes names, labels, text_area;
    bool with_texts = true;

    LabelledFile() {
        names.i16(1).raw({9}).put("Age group", 9);
        names.i16(3).raw({12}).put("Satisfaction", 12);
        names.i16(5).raw({2}).put("Q5", 2);
        labels.f32(1).text("YES", 8).i16(0);
        labels.f32(0).text("NO", 8).i16(-1);
        labels.f32(1).text("Yes", 8).i16(-1);
        labels.f32(2).text("A", 8).i16(-1);
        labels.f32(3).text("EIGHTCHR", 8).i16(0);
        text_area.u32(0).raw({17}).put("Respondent agrees", 17);
        text_area.u32(0).raw({16}).put("Eight characters", 16);
    }

    std::vector<uint8_t> bytes() const {
        const int nv = 5;
        const int nb = with_texts ? 8 : 7;
        const int32_t nc = with_texts ? int32_t(text_area.b.size()) : 0;
        Bytes f;
        f.raw({'Q', 'R', 'X', ' '}).i32(-9876).i32(2).i32(nv).i32(4).i32(nb);
        f.i16(20).i16(80).i16(8 * nv).i16(2 * nv).i16(4 * nv).i16(2 * nv).i16(4 * nv);
        if (with_texts) f.i16(4 * nv + 4);
        f.i32(int32_t(names.b.size())).i32(int32_t(labels.b.size())).i32(nc).i32(0).i16(0).i16(0);
        f.text("Labelled survey", 80);
        for (int v = 1; v <= nv; ++v) f.text("V" + std::to_string(v), 8);
        for (int v = 1; v <= nv; ++v) f.i16(0x0208);
        for (int v = 1; v <= nv; ++v) f.u32(0xFFFFFFFFu);
        for (int16_t c : counts) f.i16(c);
        for (int32_t o : offsets) f.i32(o);
        if (with_texts)
            for (int32_t t : texts) f.i32(t);
        f.put(names.b.data(), names.b.size());
        f.put(labels.b.data(), labels.b.size());
        if (with_texts) f.put(text_area.b.data(), text_area.b.size());
        f.pad_to((f.b.size() - 1) / 512 * 512 + 512);
        // Case 1: V1 = 1, V2 = 2; case 2: V1 = 0, V2 = 2; V3..V5 = 1.
        f.f32(1).f32(2).f32(1).f32(1).f32(1);
        f.f32(0).f32(2).f32(1).f32(1).f32(1);
        return f.b;
    }
};

class ValueLabels : public fixture::DataFolder {
protected:
    void TearDown() override {
        if (cache_) modlib::dos_free(cache_);
        fixture::DataFolder::TearDown();
    }
    // Writes the file and opens it on unit 3 reading `wanted` blocks (5 leaves the label
    // blocks unchecked by the open, as a reader may meet them).
    void open(const LabelledFile& file, int16_t wanted = 8) {
        write_file("LAB.QRX", file.bytes());
        modlib::BlockBuffers b{};
        b[0] = {&sizes_, sizeof sizes_};
        b[1] = {header_, sizeof header_};
        b[2] = {names_, sizeof names_};
        b[3] = {formats_, sizeof formats_};
        b[4] = {missing_, sizeof missing_};
        b[5] = {counts_, sizeof counts_};
        b[6] = {offsets_, sizeof offsets_};
        b[7] = {texts_, sizeof texts_};
        modlib::BlockTable table{};
        int16_t blocks = wanted;
        int32_t cases = 0;
        int16_t variables = 0;
        int name_position = 0;
        const std::string name = field("LAB.QRX");
        ASSERT_EQ(modlib::open_data_file(modlib::DataFileRequest{.unit = 3, .file_name = name.c_str()},
                                         cases, variables, name_position, blocks, table, b),
                  0);
        ASSERT_EQ(modlib::session_block().variable_count, 5);
    }
    int16_t handle() const { return modlib::unit_table().handle[2]; }
    uint32_t cache(int32_t bytes) {
        cache_ = modlib::dos_allocate(uint16_t((bytes + 15) / 16));
        EXPECT_NE(cache_, 0u);
        return cache_;
    }
    static std::string label(const std::string& s) { return (s + "        ").substr(0, 8); }

    modlib::SizesRecord sizes_{};
    char header_[80]{};
    char names_[300 * 8]{};
    int16_t formats_[300]{};
    uint8_t missing_[300 * 4]{};
    int16_t counts_[300]{};
    int32_t offsets_[300]{};
    int32_t texts_[301]{};
    uint32_t cache_ = 0;
};

struct ByLabel {
    int variable;
    const char* label;
    int result;
    float value;
};

TEST_F(ValueLabels, LookupByLabelComparesAllEightCharactersAsStored) {
    open(LabelledFile{});
    const std::vector<ByLabel> table = {
        {1, "YES", 0, 1},      {1, "NO", 0, 0},     {1, "MAYBE", 1, 0},
        {5, "Yes", 0, 1},      {5, "YES", 1, 0},    {5, "A", 0, 2},
        {2, "EIGHTCHR", 0, 3},  // V2 -> V3 -> V5
        {3, "A", 0, 2},        {4, "YES", 1, 0},
        {0, "YES", 1, 0},      {6, "YES", 1, 0},
    };
    for (const ByLabel& c : table) {
        SCOPED_TRACE(std::to_string(c.variable) + " " + c.label);
        std::string l = label(c.label);
        float value = -7;
        EXPECT_EQ(modlib::lookup_value_label(value, l.data(), c.variable, 1), c.result);
        EXPECT_EQ(value, c.result == 0 ? c.value : -7.0f);
    }
}

TEST_F(ValueLabels, LookupByValueGivesTheFirstMatchingLabel) {
    open(LabelledFile{});
    struct Case {
        int variable;
        float value;
        int result;
        const char* label;
    };
    const std::vector<Case> table = {
        {1, 0, 0, "NO      "}, {1, 1, 0, "YES     "}, {2, 3, 0, "EIGHTCHR"},
        {3, 1, 0, "Yes     "}, {1, 2, 1, "--------"}, {1, std::nanf(""), 1, "--------"},
        {4, 0, 1, "--------"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.variable);
        char l[8];
        std::memset(l, '-', 8);
        float value = c.value;
        EXPECT_EQ(modlib::lookup_value_label(value, l, c.variable, 0), c.result);
        EXPECT_EQ(std::string(l, 8), c.label);
    }
}

TEST_F(ValueLabels, LookupsLeaveTheCaseReaderWhereItWas) {
    open(LabelledFile{});
    uint8_t buffer[8 + 5 * 4];
    ASSERT_EQ(modlib::read_case(1, buffer), 0);
    const int32_t position = modlib::unit_table().position[2];
    float value = 0;
    std::string l = label("A");
    ASSERT_EQ(modlib::lookup_value_label(value, l.data(), 2, 1), 0);
    int length = 0;
    char text[40];
    ASSERT_EQ(modlib::long_name_of(handle(), 3, length, text), 0);
    EXPECT_EQ(modlib::unit_table().position[2], position);
    ASSERT_EQ(modlib::read_case(2, buffer), 0);
    float v1;
    std::memcpy(&v1, buffer + 8, 4);
    EXPECT_EQ(v1, 0.0f);
}

TEST_F(ValueLabels, AFileWithoutLabelsHasNone) {
    modlib::file_layout().has_value_labels = 0;
    float value = 0;
    std::string l = label("YES");
    EXPECT_EQ(modlib::lookup_value_label(value, l.data(), 1, 1), 1);
}

TEST_F(ValueLabels, LongNamesAreBlankPaddedToForty) {
    open(LabelledFile{});
    struct Case {
        int variable;
        int result;
        int length;
        std::string name;
    };
    const std::vector<Case> table = {
        {3, 0, 12, "Satisfaction"}, {1, 0, 9, "Age group"}, {5, 0, 2, "Q5"},
        {2, 1, 1, ""},              {9, 1, 1, ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.variable);
        char text[40];
        std::memset(text, '#', 40);
        int length = 0;
        EXPECT_EQ(modlib::long_name_of(handle(), c.variable, length, text), c.result);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(std::string(text, 40), c.name + std::string(40 - c.name.size(), ' '));
    }
}

// V3's long name of 39, 40 (the longest) and 41 characters, between V1's entry and V5's:
// up to 40 it is read whole and the entry after it and the labels behind the name area stay
// readable; 41 is no name, and the walk ends there.
TEST_F(ValueLabels, ALongNameOfTheLongestLengthIsReadWholeAndTheRestStaysReadable) {
    const std::string forty = "Satisfaction with the service, 1 to 5 .";
    ASSERT_EQ(forty.size(), 39u);
    struct Case {
        std::string name;
        int result;
    };
    const std::vector<Case> table = {{forty, 0}, {forty + "!", 0}, {forty + "!?", 1}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name.size());
        LabelledFile f;
        f.names = Bytes{};
        f.names.i16(1).raw({9}).put("Age group", 9);
        f.names.i16(3).raw({uint8_t(c.name.size())}).put(c.name.data(), c.name.size());
        f.names.i16(5).raw({2}).put("Q5", 2);
        open(f);
        char text[40];
        int length = 0;
        EXPECT_EQ(modlib::long_name_of(handle(), 3, length, text), c.result);
        if (c.result == 0) {
            EXPECT_EQ(length, int(c.name.size()));
            EXPECT_EQ(std::string(text, 40), c.name + std::string(40 - c.name.size(), ' '));
        } else {
            EXPECT_EQ(std::string(text, 40), std::string(40, ' '));
        }
        EXPECT_EQ(modlib::long_name_of(handle(), 1, length, text), 0);
        EXPECT_EQ(modlib::long_name_of(handle(), 5, length, text), c.result);
        if (c.result == 0) {
            EXPECT_EQ(std::string(text, 2), "Q5");
        }
        // The labels lie behind the name area whatever its entries say.
        std::string a = label("A");
        float value = 0;
        EXPECT_EQ(modlib::lookup_value_label(value, a.data(), 5, 1), 0);
        EXPECT_EQ(value, 2.0f);
        EXPECT_EQ(modlib::check_name_area(f.names.b.data(), int32_t(f.names.b.size()), 5),
                  c.result);
        modlib::close_unit(3);
    }
}

// A name area whose last entry, a name of 40 characters, ends exactly at 512: the first case
// stays at 512 and is read from there.
TEST_F(ValueLabels, ANameAreaOfLongestNamesEndingAt512) {
    LabelledFile f;
    f.with_texts = false;
    // Blocks of 5 variables with labels: 134 + 14 * 5 + 6 * 5 + 4 = 238; labels 70 bytes;
    // names 512 - 238 - 70 = 204: four entries of 43 and one of 32 (29 characters).
    f.names = Bytes{};
    const std::string forty(40, 'N');
    for (int v : {1, 2, 3, 4}) f.names.i16(int16_t(v)).raw({40}).put(forty.data(), 40);
    const std::string last(29, 'L');
    f.names.i16(5).raw({29}).put(last.data(), 29);
    ASSERT_EQ(f.names.b.size(), 204u);
    const auto bytes = f.bytes();
    ASSERT_EQ(bytes.size(), 512u + 2 * 5 * 4);
    open(f, 7);
    EXPECT_EQ(modlib::file_layout().case_offset, 512);
    char text[40];
    int length = 0;
    EXPECT_EQ(modlib::long_name_of(handle(), 4, length, text), 0);
    EXPECT_EQ(length, 40);
    EXPECT_EQ(modlib::long_name_of(handle(), 5, length, text), 0);
    EXPECT_EQ(length, 29);
    std::string a = label("EIGHTCHR");
    float value = 0;
    EXPECT_EQ(modlib::lookup_value_label(value, a.data(), 5, 1), 0);
    EXPECT_EQ(value, 3.0f);
    modlib::rewind_data_file();
    uint8_t buffer[8 + 5 * 4];
    ASSERT_EQ(modlib::read_case(1, buffer), 0);
    float v1;
    std::memcpy(&v1, buffer + 8, 4);
    EXPECT_EQ(v1, 1.0f);
}

TEST_F(ValueLabels, LabelTextsFollowTheEntryLink) {
    open(LabelledFile{});
    struct Case {
        int32_t text_offset;
        int16_t link;
        int result;
        std::string text;
    };
    const std::vector<Case> table = {
        {0, 0, 0, "Respondent agrees"},
        {22, 0, 0, "Eight characters"},
        {0, -1, 1, ""},
        {22, 30, 1, ""},   // past the end of the text area
        {0, 40, 1, ""},    // fewer than five bytes left
        {-5, 0, 1, ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.text_offset) + "+" + std::to_string(c.link));
        char text[40];
        int length = 0;
        EXPECT_EQ(modlib::label_text_of(handle(), c.text_offset, c.link, length, text), c.result);
        EXPECT_EQ(length, c.result == 0 ? int(c.text.size()) : 1);
        EXPECT_EQ(std::string(text, 40), c.text + std::string(40 - c.text.size(), ' '));
    }
}

TEST_F(ValueLabels, ATextLongerThanItsAreaIsNotRead) {
    LabelledFile f;
    f.text_area.b[4] = 40;  // claims 40 characters where 17 and the next item follow
    f.text_area.b.resize(30);
    f.texts = {0, 30, 30, 30, 30, 30};
    open(f);
    char text[40];
    int length = 0;
    EXPECT_EQ(modlib::label_text_of(handle(), 0, 0, length, text), 1);
    EXPECT_EQ(length, 1);
}

TEST_F(ValueLabels, CacheRefillsFromAVariableOutsideIt) {
    open(LabelledFile{});
    // Room for V1's two entries, not for V5's three as well.
    const uint32_t address = cache(48);
    ASSERT_EQ(modlib::load_label_index(handle(), 5, counts_, offsets_, address, 48), 0);
    EXPECT_EQ(std::vector<int16_t>(counts_, counts_ + 5), (std::vector<int16_t>{2, -3, -5, 0, 3}));
    const auto& c = modlib::label_cache();
    EXPECT_EQ(c.first, 1);
    EXPECT_EQ(c.cached, 1);

    int v = 1;
    ASSERT_EQ(modlib::locate_labels(v, counts_, offsets_), 0);
    const uint32_t calls = modlib::dos_transfer_calls();
    float value;
    char l[8];
    int width;
    int16_t link;
    ASSERT_EQ(modlib::label_entry(2, value, l, width, link), 0);
    EXPECT_EQ(std::string(l, 8), "NO      ");
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(link, -1);
    EXPECT_EQ(modlib::dos_transfer_calls(), calls);  // from the cache

    v = 2;
    ASSERT_EQ(modlib::locate_labels(v, counts_, offsets_), 0);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(c.first, 5);
    struct Entry {
        int index;
        float value;
        const char* label;
        int width;
        int16_t link;
    };
    for (const Entry& e : std::vector<Entry>{{1, 1, "Yes     ", 3, -1},
                                             {2, 2, "A       ", 3, -1},
                                             {3, 3, "EIGHTCHR", 8, 0}}) {
        ASSERT_EQ(modlib::label_entry(e.index, value, l, width, link), 0);
        EXPECT_EQ(value, e.value);
        EXPECT_EQ(std::string(l, 8), e.label);
        EXPECT_EQ(width, e.width);
        EXPECT_EQ(link, e.link);
    }
    EXPECT_EQ(modlib::label_entry(4, value, l, width, link), 1);
    EXPECT_EQ(modlib::label_entry(0, value, l, width, link), 1);

    v = 4;
    EXPECT_EQ(modlib::locate_labels(v, counts_, offsets_), 1);
    v = 1;
    ASSERT_EQ(modlib::locate_labels(v, counts_, offsets_), 0);
    EXPECT_EQ(c.first, 1);
    ASSERT_EQ(modlib::label_entry(1, value, l, width, link), 0);
    EXPECT_EQ(std::string(l, 8), "YES     ");
}

TEST_F(ValueLabels, ALargeCacheHoldsEveryVariableAtOnce) {
    open(LabelledFile{});
    const uint32_t address = cache(512);
    ASSERT_EQ(modlib::load_label_index(handle(), 5, counts_, offsets_, address, 512), 0);
    EXPECT_EQ(modlib::label_cache().cached, 2);
    const uint32_t calls = modlib::dos_transfer_calls();
    for (int variable : {5, 1, 3}) {
        int v = variable;
        ASSERT_EQ(modlib::locate_labels(v, counts_, offsets_), 0);
    }
    EXPECT_EQ(modlib::dos_transfer_calls(), calls);
}

TEST_F(ValueLabels, EntriesLargerThanTheCacheCannotBeShown) {
    open(LabelledFile{});
    const uint32_t address = cache(30);
    ASSERT_EQ(modlib::load_label_index(handle(), 5, counts_, offsets_, address, 30), 0);
    int v = 5;
    EXPECT_EQ(modlib::locate_labels(v, counts_, offsets_), 2);
    float value;
    char l[8];
    int width;
    int16_t link;
    EXPECT_EQ(modlib::label_entry(1, value, l, width, link), 1);
}

// Files whose label blocks the open did not check (5 blocks read): the readers must neither
// loop nor read outside the areas.
TEST_F(ValueLabels, DamagedLabelBlocksGiveReadErrors) {
    struct Damage {
        const char* what;
        std::vector<int16_t> counts;
        std::vector<int32_t> offsets;
    };
    const std::vector<Damage> table = {
        {"cycle", {2, -3, -2, 0, 3}, {0, 28, 28, 28, 28}},
        {"self", {2, -2, -5, 0, 3}, {0, 28, 28, 28, 28}},
        {"beyond the variables", {2, -9, -5, 0, 3}, {0, 28, 28, 28, 28}},
        {"offset past the area", {2, -3, -5, 0, 3}, {0, 28, 28, 28, 60}},
        {"negative offset", {2, -3, -5, 0, 3}, {0, 28, 28, 28, -14}},
        {"count too large", {2, -3, -5, 0, 30000}, {0, 28, 28, 28, 28}},
    };
    for (const Damage& d : table) {
        SCOPED_TRACE(d.what);
        LabelledFile f;
        f.counts = d.counts;
        f.offsets = d.offsets;
        open(f, 5);
        float value = 0;
        std::string l = label("A");
        EXPECT_EQ(modlib::lookup_value_label(value, l.data(), 2, 1), 2);
        // V1's labels are sound and still found.
        l = label("NO");
        EXPECT_EQ(modlib::lookup_value_label(value, l.data(), 1, 1), 0);
        if (!cache_) cache(512);
        EXPECT_EQ(modlib::load_label_index(handle(), 5, counts_, offsets_, cache_, 512), 1);
        EXPECT_EQ(std::vector<int16_t>(counts_, counts_ + 5), std::vector<int16_t>(5, 0));
        int v = 2;
        EXPECT_EQ(modlib::locate_labels(v, counts_, offsets_), 1);
        modlib::close_unit(3);
    }
}

TEST_F(ValueLabels, ADamagedNameAreaGivesNoName) {
    LabelledFile f;
    f.names.b[14] = 200;  // the second entry's length runs past the area
    open(f, 5);
    char text[40];
    int length = 0;
    EXPECT_EQ(modlib::long_name_of(handle(), 1, length, text), 0);
    EXPECT_EQ(modlib::long_name_of(handle(), 5, length, text), 1);
    EXPECT_EQ(length, 1);
}

TEST_F(ValueLabels, QuotedLabelsInASelectionConditionSelectCases) {
    open(LabelledFile{});
    auto& sc = modlib::selection_condition();
    sc = modlib::SelectionCondition{};
    sc.mode = 1;  // include the cases for which it holds
    const std::string text = "V1='yes' AND V2='a'";
    std::memset(sc.text, ' ', sizeof sc.text);
    std::memcpy(sc.text, text.data(), text.size());
    int position = 0;
    ASSERT_EQ(modlib::compile_selection_text(5, modlib::selection_label_lookup, position), 0);
    float constant;
    std::memcpy(&constant, sc.constants, 4);
    EXPECT_EQ(constant, 1.0f);
    std::memcpy(&constant, sc.constants + 4, 4);
    EXPECT_EQ(constant, 2.0f);

    modlib::session_block().selection_on = 1;
    modlib::rewind_data_file();
    uint8_t buffer[8 + 5 * 4];
    EXPECT_EQ(modlib::read_case(1, buffer), 0);  // V1 = 1 (YES), V2 = 2 (A)
    EXPECT_EQ(modlib::read_case(2, buffer), 1);  // V1 = 0 (NO)

    // V5's stored label is "Yes": the compiler's upper-case 'YES' does not find it.
    const std::string unknown = "V5='Yes'";
    std::memset(sc.text, ' ', sizeof sc.text);
    std::memcpy(sc.text, unknown.data(), unknown.size());
    EXPECT_EQ(modlib::compile_selection_text(5, modlib::selection_label_lookup, position), 1);
    EXPECT_EQ(position, 4);
}

TEST_F(ValueLabels, ReadSpanMovesLargeCountsInPieces) {
    Bytes f;
    for (int i = 0; i < 70000; ++i) f.b.push_back(uint8_t(i * 7));
    write_file("BIG.BIN", f.b);
    ASSERT_EQ(modlib::open_unit(3, field("BIG.BIN").c_str()), 0);
    const uint32_t address = cache(69990);
    const uint32_t calls = modlib::dos_transfer_calls();
    ASSERT_EQ(modlib::read_span(handle(), 10, address, 69990), 0);
    EXPECT_EQ(modlib::dos_transfer_calls() - calls, 3u);
    std::vector<uint8_t> got(69990);
    for (size_t i = 0; i < got.size(); i += 30000) {
        const uint16_t n = uint16_t(std::min<size_t>(30000, got.size() - i));
        modlib::copy_from_linear(got.data() + i, address + uint32_t(i), n);
    }
    EXPECT_TRUE(std::equal(got.begin(), got.end(), f.b.begin() + 10));
    EXPECT_EQ(modlib::read_span(handle(), 69000, address, 2000), 1);  // past the end
}

}  // namespace

