#include "modlib/core/data/aux_files.h"

#include <string>
#include <vector>

#include "tests/modlib/core/data/data_fixture.h"
#include "tests/modlib/support/write_faults.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/module_descriptor.h"

using fixture::Bytes;

namespace {

std::string g_body_read;
int g_write_result = 0;
int g_read_result = 0;
std::vector<std::string> g_loaded_texts;

class AuxFiles : public fixture::DataFolder {
protected:
    void SetUp() override {
        fixture::DataFolder::SetUp();
        g_body_read.clear();
        g_loaded_texts.clear();
        g_write_result = g_read_result = 0;
        modlib::set_module_descriptor(modlib::ModuleDescriptor{});
        auto& s = modlib::session_block();
        s.variable_count = 5;
        s.case_count = 2;
        std::memset(s.second_file_name, ' ', sizeof s.second_file_name);
        std::memset(s.transformation_file_name, ' ', sizeof s.transformation_file_name);
        auto& sc = modlib::selection_condition();
        sc = modlib::SelectionCondition{};
        std::memset(sc.text, ' ', sizeof sc.text);
    }
    // A module whose handlers write and read a six-byte transformation body.
    static void body_hooks() {
        modlib::ModuleDescriptor h;
        h.write_aux_file = [](int unit, const char*) {
            if (g_write_result) return g_write_result;
            modlib::unit_table().transfer_count = 6;
            return modlib::write_unit(unit, "RECODE");
        };
        h.read_aux_file = [](int unit, const char*) {
            if (g_read_result) return g_read_result;
            char body[6];
            modlib::unit_table().transfer_count = 6;
            if (modlib::read_unit(unit, body) != 0) return 1;
            g_body_read.assign(body, 6);
            return 0;
        };
        modlib::set_module_descriptor(h);
    }
    int compile(const std::string& text) {
        auto& sc = modlib::selection_condition();
        std::memcpy(sc.text, text.data(), text.size());
        int position = 0;
        return modlib::compile_selection_text(5, nullptr, position);
    }
    static std::string header(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
    static std::string session_name(const char* field40) { return std::string(field40, 40); }
};

TEST_F(AuxFiles, KindTableNamesBothKinds) {
    const modlib::AuxFileKind* s = modlib::aux_file_kind(1);
    const modlib::AuxFileKind* r = modlib::aux_file_kind(2);
    ASSERT_TRUE(s && r);
    EXPECT_EQ(s->type, -9874);
    EXPECT_STREQ(s->prompt_label, "CASE SELECT CONDITION ? ");
    EXPECT_STREQ(s->kind_word, "\"SELECT\"");
    EXPECT_EQ(s->name_letter, 's');
    EXPECT_EQ(r->type, -9873);
    EXPECT_STREQ(r->prompt_label, "RECODES/TRANSFORMATIONS ");
    EXPECT_STREQ(r->kind_word, "\"RECODE\"");
    EXPECT_EQ(r->name_letter, 'r');
    EXPECT_EQ(s->report_column, 8);
    EXPECT_EQ(modlib::aux_file_kind(0), nullptr);
    EXPECT_EQ(modlib::aux_file_kind(3), nullptr);
}

TEST_F(AuxFiles, ProposedNameEndsInTheKindsLetter) {
    struct Case {
        int kind;
        const char* data;
        const char* proposed;
    };
    for (const Case& c : std::vector<Case>{{1, "SURVEY.QRX", "SURVEY.s"},
                                           {2, "SURVEY.QRX", "SURVEY.r"},
                                           {1, "C:\\DATA\\RUN1.DAT", "C:\\DATA\\RUN1.s"},
                                           {1, "AB", "s"}}) {
        SCOPED_TRACE(c.data);
        char name[40];
        modlib::propose_aux_file_name(c.kind, field(c.data).c_str(), name);
        EXPECT_EQ(std::string(name, 40), field(c.proposed).substr(0, 40));
    }
}

TEST_F(AuxFiles, SavedConditionLoadsBackUnmodified) {
    ASSERT_EQ(compile("V1=1 OR V2>2.5"), 0);
    auto& sc = modlib::selection_condition();
    sc.modified = 1;
    sc.mode = 1;
    const modlib::SelectionCondition saved = sc;
    ASSERT_EQ(modlib::save_aux_file_as(5, 1, field("COND.QRX").c_str(),
                                       header("Men only").c_str()),
              0);
    EXPECT_EQ(sc.modified, 0);
    ASSERT_EQ(fixture::g_messages.size(), 1u);
    EXPECT_EQ(fixture::g_messages[0], "\"SELECT\"  is SAVED as COND.QRX");
    EXPECT_EQ(session_name(modlib::session_block().second_file_name),
              field("COND.QRX").substr(0, 40));
    EXPECT_EQ(modlib::session_block().aux_file_type, 0);

    // The file: header with the data file's counts, 2 blocks, the body at 512.
    const std::vector<uint8_t> bytes = read_file("COND.QRX");
    ASSERT_GE(bytes.size(), 512u + 10);
    int32_t head[6];
    std::memcpy(head, bytes.data(), sizeof head);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "QRX ");
    EXPECT_EQ(head[1], -9874);
    EXPECT_EQ(head[2], 2);
    EXPECT_EQ(head[3], 5);
    EXPECT_EQ(head[4], 4);
    EXPECT_EQ(head[5], 2);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.begin() + 48),
              std::vector<uint8_t>(20, 0));
    EXPECT_EQ(std::string(bytes.begin() + 48, bytes.begin() + 128), header("Men only"));
    // 10 bytes, 2 constants, 7 codes, 152 characters of text.
    EXPECT_EQ(bytes.size(), 512u + 10 + 8 + 14 + 152);

    sc = modlib::SelectionCondition{};
    std::memset(modlib::session_block().second_file_name, ' ', 40);
    char got[80];
    ASSERT_EQ(modlib::load_aux_file(5, 1, field("COND.QRX").c_str(), got), 0);
    EXPECT_EQ(std::string(got, 80), header("Men only"));
    EXPECT_EQ(sc.modified, 0);
    EXPECT_EQ(sc.mode, saved.mode);
    EXPECT_EQ(sc.next_code_index, saved.next_code_index);
    EXPECT_EQ(sc.next_constant_code, saved.next_constant_code);
    EXPECT_EQ(std::memcmp(sc.codes, saved.codes, sizeof sc.codes), 0);
    EXPECT_EQ(std::memcmp(sc.constants, saved.constants, 8), 0);
    EXPECT_EQ(std::memcmp(sc.text, saved.text, sizeof sc.text), 0);
    EXPECT_EQ(session_name(modlib::session_block().second_file_name),
              field("COND.QRX").substr(0, 40));
    EXPECT_EQ(std::string(modlib::session_block().selection_file_header, 79),
              header("Men only").substr(0, 79));
    EXPECT_EQ(modlib::unit_table().handle[4], -1);
}

// Saving over an existing selection file on a disk that fails: the old file stays byte for
// byte, nothing else is left in the folder, and the notice says what happened (a full disk
// part way, or a commit or close that failed: a write error).
TEST_F(AuxFiles, AFailedSaveOverAnOldFileKeepsTheOldFile) {
    ASSERT_EQ(compile("V1=1 OR V2>2.5"), 0);
    const std::string old = std::string(700, 'o');
    const int told[] = {int(modlib::Notice::kDiskFull), int(modlib::Notice::kWriteError),
                        int(modlib::Notice::kWriteError)};
    int k = 0;
    // At 300 bytes the body at 512 does not fit.
    for (const testing_support::DiskFault& f : testing_support::disk_faults(300, "/~q")) {
        write_file("COND.QRX", std::vector<uint8_t>(old.begin(), old.end()));
        fixture::g_notices.clear();
        int result = 0;
        {
            const auto fault = f.begin();
            result = modlib::save_aux_file_as(5, 1, field("COND.QRX").c_str(), header("new").c_str());
        }
        EXPECT_EQ(result, 1) << f.what;
        EXPECT_EQ(read_file("COND.QRX"), std::vector<uint8_t>(old.begin(), old.end())) << f.what;
        EXPECT_TRUE(testing_support::temporary_files(dir_).empty()) << f.what;
        EXPECT_EQ(fixture::g_notices, std::vector<int>{told[k++]}) << f.what;
    }
    // With room on the disk the same save replaces the file.
    ASSERT_EQ(modlib::save_aux_file_as(5, 1, field("COND.QRX").c_str(), header("new").c_str()), 0);
    EXPECT_NE(read_file("COND.QRX"), std::vector<uint8_t>(old.begin(), old.end()));
    EXPECT_TRUE(testing_support::temporary_files(dir_).empty());
}

TEST_F(AuxFiles, TransformationFileCarriesTheModulesBody) {
    body_hooks();
    ASSERT_EQ(modlib::save_aux_file_as(5, 2, field("T.QRX").c_str(), header("Logs").c_str()), 0);
    ASSERT_EQ(fixture::g_messages.size(), 1u);
    EXPECT_EQ(fixture::g_messages[0], "\"RECODE\"  is SAVED as T.QRX");
    const std::vector<uint8_t> bytes = read_file("T.QRX");
    ASSERT_EQ(bytes.size(), 518u);
    int32_t type;
    std::memcpy(&type, bytes.data() + 4, 4);
    EXPECT_EQ(type, -9873);
    EXPECT_EQ(std::string(bytes.begin() + 512, bytes.end()), "RECODE");
    // Only a loaded transformation file names the session's one.
    EXPECT_EQ(session_name(modlib::session_block().transformation_file_name), std::string(40, ' '));

    char got[80];
    ASSERT_EQ(modlib::load_aux_file(5, 2, field("T.QRX").c_str(), got), 0);
    EXPECT_EQ(g_body_read, "RECODE");
    EXPECT_EQ(session_name(modlib::session_block().transformation_file_name),
              field("T.QRX").substr(0, 40));
    EXPECT_EQ(std::string(modlib::session_block().transformation_file_header, 79),
              header("Logs").substr(0, 79));
}

TEST_F(AuxFiles, TheModulesDefaultHooksDoNothingAndSucceed) {
    ASSERT_EQ(modlib::save_aux_file_as(5, 2, field("T.QRX").c_str(), header("x").c_str()), 0);
    EXPECT_EQ(read_file("T.QRX").size(), 128u);  // header, table and blocks only
    char got[80];
    EXPECT_EQ(modlib::load_aux_file(5, 2, field("T.QRX").c_str(), got), 0);
}

TEST_F(AuxFiles, AFailedBodyWriteLeavesNoFile) {
    body_hooks();
    g_write_result = 1;
    EXPECT_EQ(modlib::save_aux_file_as(5, 2, field("T.QRX").c_str(), header("x").c_str()), 1);
    EXPECT_TRUE(read_file("T.QRX").empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/T.QRX"));
    EXPECT_TRUE(fixture::g_messages.empty());
}

TEST_F(AuxFiles, AnUnreadableBodyWarnsAndLoadsNothing) {
    body_hooks();
    ASSERT_EQ(modlib::save_aux_file_as(5, 2, field("T.QRX").c_str(), header("x").c_str()), 0);
    fixture::g_messages.clear();
    g_read_result = 1;
    char got[80];
    std::memset(got, '#', 80);
    EXPECT_EQ(modlib::load_aux_file(5, 2, field("T.QRX").c_str(), got), 1);
    ASSERT_EQ(fixture::g_messages.size(), 1u);
    EXPECT_EQ(fixture::g_messages[0], "WARNING: file T.QRX can no longer be accessed");
    EXPECT_EQ(std::string(got, 80), std::string(80, '#'));
    EXPECT_EQ(session_name(modlib::session_block().transformation_file_name), std::string(40, ' '));
    EXPECT_EQ(modlib::unit_table().handle[4], -1);
}

TEST_F(AuxFiles, ACodeIndexOf153IsRefusedWithTheWarning) {
    ASSERT_EQ(compile("V1=1"), 0);
    ASSERT_EQ(modlib::save_aux_file_as(5, 1, field("C.QRX").c_str(), header("x").c_str()), 0);
    std::vector<uint8_t> bytes = read_file("C.QRX");
    const int16_t index = 153;
    std::memcpy(&bytes[512 + 6], &index, 2);
    write_file("C.QRX", bytes);
    auto& sc = modlib::selection_condition();
    sc = modlib::SelectionCondition{};
    fixture::g_messages.clear();
    char got[80];
    EXPECT_EQ(modlib::load_aux_file(5, 1, field("C.QRX").c_str(), got), 1);
    ASSERT_EQ(fixture::g_messages.size(), 1u);
    EXPECT_EQ(fixture::g_messages[0], "WARNING: file C.QRX can no longer be accessed");
    EXPECT_EQ(sc.next_code_index, 0);
}

TEST_F(AuxFiles, AFileOfTheOtherPrecisionIsRefused) {
    ASSERT_EQ(compile("V1=1"), 0);
    modlib::file_layout().value_size = 8;
    ASSERT_EQ(compile("V1=1"), 0);
    ASSERT_EQ(modlib::save_aux_file_as(5, 1, field("D.QRX").c_str(), header("x").c_str()), 0);
    modlib::file_layout().value_size = 4;
    auto& sc = modlib::selection_condition();
    sc = modlib::SelectionCondition{};
    fixture::g_messages.clear();
    fixture::g_beeps = 0;
    char got[80];
    EXPECT_EQ(modlib::load_aux_file(5, 1, field("D.QRX").c_str(), got), 3);
    ASSERT_EQ(fixture::g_messages.size(), 1u);
    EXPECT_EQ(fixture::g_messages[0], " Data Point length not common ");
    EXPECT_EQ(fixture::g_beeps, 1);
    EXPECT_EQ(modlib::file_layout().value_size, 4);
    EXPECT_EQ(sc.next_code_index, 0);
    EXPECT_EQ(modlib::unit_table().handle[4], -1);
}

TEST_F(AuxFiles, TheScratchSelectionCountsAsTyped) {
    modlib::ModuleDescriptor module;
    module.aux_text_loaded = [](const char* text, int length) {
        g_loaded_texts.emplace_back(text, size_t(length));
    };
    modlib::set_module_descriptor(module);
    ASSERT_EQ(compile("V2=1"), 0);
    ASSERT_EQ(modlib::save_aux_file_as(5, 1, field("s567493.tmp").c_str(), header("x").c_str()), 0);
    auto& sc = modlib::selection_condition();
    sc = modlib::SelectionCondition{};
    char got[80];
    ASSERT_EQ(modlib::load_aux_file(5, 1, field("s567493.tmp").c_str(), got), 0);
    EXPECT_EQ(sc.modified, 1);
    EXPECT_EQ(sc.next_code_index, 4);
    EXPECT_EQ(session_name(modlib::session_block().second_file_name), std::string(40, ' '));
    ASSERT_EQ(g_loaded_texts.size(), 1u);
    EXPECT_EQ(g_loaded_texts[0], field("s567493.tmp").substr(0, 40));
}

TEST_F(AuxFiles, AMissingOrWrongFileIsNotOpened) {
    char got[80];
    EXPECT_EQ(modlib::load_aux_file(5, 1, field("NONE.QRX").c_str(), got), 2);
    EXPECT_EQ(fixture::g_refusals,
              std::vector<std::string>{"File NONE.QRX|was not found on specified disk."});
    // A transformation file is not a selection file.
    ASSERT_EQ(modlib::save_aux_file_as(5, 2, field("T.QRX").c_str(), header("x").c_str()), 0);
    fixture::g_refusals.clear();
    EXPECT_EQ(modlib::load_aux_file(5, 1, field("T.QRX").c_str(), got), 2);
    EXPECT_EQ(fixture::g_refusals,
              std::vector<std::string>{
                  "File T.QRX|is not a SELECT cond. file; it is a   TRANS/RECOD.  file."});
    EXPECT_EQ(modlib::load_aux_file(5, 7, field("T.QRX").c_str(), got), 2);
}

TEST_F(AuxFiles, ClearingTheBlocks) {
    uint8_t block1[20];
    std::memset(block1, 0x55, sizeof block1);
    char head[80];
    std::memset(head, 'h', sizeof head);
    modlib::clear_aux_file_blocks(0, head, block1);
    EXPECT_EQ(std::vector<uint8_t>(block1, block1 + 20), std::vector<uint8_t>(20, 0));
    EXPECT_EQ(std::string(head, 80), std::string(80, 'h'));
    modlib::clear_aux_file_blocks(3, head, block1);
    EXPECT_EQ(std::string(head, 80), std::string(6, ' ').append(74, 'h'));
}

}  // namespace
