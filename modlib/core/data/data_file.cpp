// Data files: the checked open, the case reader and the header writer.
#include "modlib/core/data/data_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/session/user_port.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/number_format.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

// Opens and checks files, reads their cases one at a time, and starts new files. An open validates
// header, block table, sizes and label blocks in that order, each step relying on the limits
// proved before it, and then fills the FileLayout, the unit table and the session counts. The case
// readers depend on that state: the unit's position, the value size and the variable count. The
// writer produces the same sequence of header, table and blocks and leaves the unit at the first
// case.
OpenState g_state = OpenState::kOpened;
// Set by a wrong-type refusal and not cleared by a later open, so it describes the last open only
// while g_state is kWrongType.
int32_t g_found_type = 0;

// Units above this number get neither the check of sizes and areas nor a start position; their
// first case is found from the block table alone.
constexpr int kDataUnitMax = 4;


// The type names of the messages, by type: raw data, matrix, selection, transformations.
const char* const kTypeNames[4] = {"RAW data", "M A T R I X ", "SELECT cond.", "TRANS/RECOD."};

const char* type_name(int32_t type) {
    // Compared before it is subtracted: a type word from a file may be any 32-bit value.
    if (type < kRawDataFile || type >= kRawDataFile + 4) return nullptr;
    return kTypeNames[type - kRawDataFile];
}

// What a refusal says under the file's name.
std::string refusal_text(const DataFileRequest& r, OpenState state, int32_t found_type,
                         int32_t variables) {
    if (state == OpenState::kNotFound) return "was not found on specified disk.";
    if (state == OpenState::kTooLarge) return "is too large: more cases than a QRX file can count.";
    if (state == OpenState::kTooManyVariables) {
        // The text is padded to 35 characters and the number is right-aligned in the next 7, so
        // 450 is preceded by four more blanks and the whole is 42 characters long.
        std::string text = "has too many variables - ";
        text.resize(35, ' ');
        std::string number = std::to_string(int16_t(variables));
        if (number.size() < 7) number.insert(0, 7 - number.size(), ' ');
        return text + number;
    }
    std::string text;
    if (const char* expected = type_name(r.expected_type))
        text = std::string("is not a ") + expected + " file; ";
    // The found type is named for a wrong-type refusal alone. With any other state, or a type word
    // outside the four known ones, the text ends with the remark that the file is not a standard
    // one.
    const char* found = state == OpenState::kWrongType ? type_name(found_type) : nullptr;
    if (found) text += std::string("it is a   ") + found + "  file.";
    else text += "it is not a standard QRX  file.";
    return text;
}

// A refusal: the unit is closed and the message shown under the file's name, with the tone
// and the wait for a key. An empty file is told on the message line first.
int refuse(const DataFileRequest& r, int name_position, OpenState state, int32_t found_type = 0,
           int32_t variables = 0) {
    g_state = state;
    // Close first, then clear the error word, so that an error left by the failed open or by the
    // close is not taken for a failure of the next DOS call.
    close_unit(r.unit);
    dos_error_word() = 0;
    FileRefusal refusal;
    refusal.row = r.message_row;
    refusal.column = r.message_column;
    std::string text;
    if (state == OpenState::kEmpty) {
        static const char kEmpty[] = " Empty file ";
        user_port().show_message_wait(kEmpty, int(sizeof kEmpty - 1));
    } else {
        text = refusal_text(r, state, found_type, variables);
        refusal.name = r.file_name;
        refusal.name_width = std::min(name_position + 2, kFileNameLength);
        refusal.text = text.c_str();
        refusal.text_length = int(text.size());
    }
    user_port().show_file_refusal(refusal);
    return 2;
}

// A transfer failure: the unit layer has already reported it; the wait, without a tone.
int give_up(const DataFileRequest& r) {
    g_state = OpenState::kDamaged;
    close_unit(r.unit);
    dos_error_word() = 0;
    FileRefusal refusal;
    refusal.row = r.message_row;
    refusal.column = r.message_column;
    refusal.tone = false;
    user_port().show_file_refusal(refusal);
    return 2;
}

// The block lengths of a raw-data file follow entirely from the variable count and value size, so
// anything else is damage. For 10 variables of 4 bytes, blocks 3 to 8 must be 80, 20, 40, 20, 40
// and 44 bytes. Later copies out of blocks 6 to 8 rely on these exact lengths.
bool raw_blocks_sound(const DataFileHeader& h, const BlockTable& table) {
    const int32_t nv = h.variables, vs = h.value_size;
    if (h.blocks != 5 && h.blocks != 7 && h.blocks != 8) return false;
    const int32_t expected[kMaxBlocks] = {20, kHeaderTextLength, 8 * nv, 2 * nv, nv * vs,
                                          2 * nv, 4 * nv, 4 * nv + 4, 0};
    for (int i = 0; i < h.blocks; ++i)
        if (table[size_t(i)] != expected[i]) return false;
    return true;
}

// The end of the blocks and of the areas, where the cases start and how long one is.
struct CaseArea {
    int64_t blocks_end, areas_end, first_case, case_size;
};

// Computes in 64 bits, so that large sizes from a file cannot wrap. Labels add blocks 6 and 7 (6
// bytes per variable) and two 2-byte table entries; texts add block 8 (4 bytes per variable plus
// 4) and one entry. For 10 variables of 4 bytes the blocks end at 274, with labels at 338, with
// texts at 384.
CaseArea case_area_of(const SizesRecord& s, const DataFileHeader& h) {
    const int64_t nv = h.variables, vs = h.value_size;
    CaseArea a{};
    a.blocks_end = (vs + 10) * nv + 134;
    if (s.label_area_size > 0) a.blocks_end += 6 * nv + 4;
    if (s.text_area_size > 0) a.blocks_end += 4 * nv + 6;
    a.areas_end = a.blocks_end + s.name_area_size + s.label_area_size + s.text_area_size;
    // Rounds up to the next multiple of the alignment; areas that end exactly on a multiple add no
    // gap.
    a.first_case = ((a.areas_end - 1) / kCaseAlignment + 1) * kCaseAlignment;
    a.case_size = s.case_name_size + nv * vs;
    return a;
}

// The sizes record and the areas and cases behind the blocks, against the file size.
bool raw_layout_sound(const SizesRecord& s, const DataFileHeader& h, int64_t file_size) {
    if (s.name_area_size < 0 || s.name_area_size > INT16_MAX) return false;
    if (s.label_area_size < 0 || s.text_area_size < 0) return false;
    if (s.case_name_size < 0 || s.case_name_size > kMaxCaseNameSize) return false;
    // An area needs the blocks that index it: labels need blocks 6 and 7, texts need block 8 and a
    // label area as well.
    if (s.label_area_size > 0 && h.blocks < 7) return false;
    if (s.text_area_size > 0 && (h.blocks < 8 || s.label_area_size <= 0)) return false;
    const CaseArea a = case_area_of(s, h);
    if (a.blocks_end + s.name_area_size > INT16_MAX) return false;
    if (a.areas_end > file_size) return false;
    // A file may be longer than its cases need, but not shorter.
    return a.first_case + int64_t(h.cases) * a.case_size <= file_size;
}

// A sound layout whose case area holds more cases than a 32-bit count counts: bytes that no
// header of the format can describe.
bool beyond_case_count(const SizesRecord& s, const DataFileHeader& h, int64_t file_size) {
    // Call this after raw_layout_sound and with at least one variable: the case size is then above
    // zero and the division is defined.
    const CaseArea a = case_area_of(s, h);
    return (file_size - a.first_case) / a.case_size > INT32_MAX;
}

}  // namespace

OpenState last_open_state() { return g_state; }
int32_t last_found_type() { return g_found_type; }

// A count of 0 or more is the variable's own number of labels; a negative count means that it uses
// the labels of the variable with that number. Offsets are checked just for variables that have
// labels of their own, and the sum is taken in 64 bits so that a huge offset cannot wrap past the
// test.
int check_label_blocks(int16_t variables, const int16_t* counts, const int32_t* offsets,
                       const int32_t* text_offsets, int32_t label_area_size,
                       int32_t text_area_size) {
    const int nv = variables;
    for (int v = 1; v <= nv; ++v) {
        int c = counts[v - 1];
        if (c >= 0) {
            int64_t first = offsets[v - 1];
            if (c > 0 && (first < 0 || first % int64_t(sizeof(LabelEntry)) != 0 ||
                          first + int64_t(c) * int64_t(sizeof(LabelEntry)) > label_area_size))
                return 1;
            continue;
        }
        // A borrowed set: follow the chain to a variable with labels of its own.
        int at = v;
        int steps = 0;
        // With counts 3, -1, -2, variable 3 leads to 2 and then to 1, which has labels. With
        // counts -2, -1 the two variables point at each other; the step count reaches 3, above the
        // 2 variables, and the loop ends as damaged. Negating as int keeps -32768 from
        // overflowing.
        while (counts[at - 1] < 0) {
            int next = -counts[at - 1];
            if (next > nv || next == at || ++steps > nv) return 1;
            at = next;
        }
    }
    // There is one more offset than variables, the last being the end of the last text. A first
    // offset not below 0, no decrease and a last one within the area together bound every offset
    // between.
    if (text_offsets) {
        if (text_offsets[0] < 0) return 1;
        for (int v = 1; v <= nv; ++v)
            if (text_offsets[v] < text_offsets[v - 1]) return 1;
        if (text_offsets[nv] > text_area_size) return 1;
    }
    return 0;
}

// The area is a run of records: a 2-byte variable number, a length byte and that many characters.
// A name of 5 characters takes 8 bytes. The records must end exactly at the size, so one or two
// bytes left over count as damage; an empty area is sound.
int check_name_area(const uint8_t* area, int32_t size, int16_t variables) {
    int32_t at = 0;
    while (at < size) {
        if (size - at < 3) return 1;
        int16_t variable;
        // Copied rather than read through a pointer, since records of odd length leave the next
        // number unaligned.
        std::memcpy(&variable, area + at, 2);
        int length = area[at + 2];
        if (variable < 1 || variable > variables || length > kMaxLongNameLength) return 1;
        if (size - at - 3 < length) return 1;
        at += 3 + length;
    }
    return 0;
}

int open_data_file(const DataFileRequest& r, int32_t& cases, int16_t& variables,
                   int& name_position, int16_t& blocks, BlockTable& block_table,
                   const BlockBuffers& buffers) {
    g_state = OpenState::kOpened;
    const uint8_t header_only = r.header_only;
    const int unit = r.unit;
    const int32_t expected_type = r.expected_type;
    extension_position(r.file_name, kFileNameLength, name_position);
    auto refused = [&](OpenState state) { return refuse(r, name_position, state); };
    if (open_unit(unit, r.file_name) != 0) return refused(OpenState::kNotFound);
    const int64_t file_size = dos_file_length(unit_table().handle[unit - 1]);

    DataFileHeader h;
    // Tested before the read, so that a short file is refused as not standard instead of being
    // reported as a transfer error.
    if (file_size < int64_t(sizeof h)) return refused(OpenState::kNotStandard);
    if (read_unit_at(unit, 0, &h, sizeof h) != 0) return give_up(r);
    if (std::memcmp(h.magic, kFileMagic, 4) != 0) return refused(OpenState::kNotStandard);
    if (h.type != expected_type) {
        g_found_type = h.type;
        return refuse(r, name_position, OpenState::kWrongType, h.type);
    }
    cases = h.cases;
    variables = int16_t(h.variables);
    if (h.variables > kMaxVariables)
        return refuse(r, name_position, OpenState::kTooManyVariables, 0, h.variables);
    if (h.variables < 0 || h.cases < 0) return refused(OpenState::kDamaged);
    if (h.value_size != 4 && h.value_size != 8) return refused(OpenState::kDamaged);
    if (h.blocks < 1 || h.blocks > kMaxBlocks) return refused(OpenState::kDamaged);
    const int32_t table_end = int32_t(sizeof h) + 2 * h.blocks;
    if (table_end > file_size) return refused(OpenState::kDamaged);

    BlockTable table{};
    if (read_unit_at(unit, sizeof h, table.data(), 2 * h.blocks) != 0) return give_up(r);
    const bool raw = h.type == kRawDataFile;
    if (raw && !raw_blocks_sound(h, table)) return refused(OpenState::kDamaged);
    // A length of 0 or less marks a block without bytes; it takes no room here, in the read loop
    // below or in the writer.
    int64_t blocks_end = table_end;
    for (int i = 0; i < h.blocks; ++i)
        if (table[size_t(i)] > 0) blocks_end += table[size_t(i)];
    if (blocks_end > file_size) return refused(OpenState::kDamaged);

    // For a file of 8 blocks, a request for 5 reads 5, and 0 or 9 reads all 8. Header-only mode
    // reads 2, or 1 if the file has no more.
    int wanted = header_only ? 2 : (blocks == 0 || blocks > h.blocks ? h.blocks : blocks);
    if (wanted > h.blocks) wanted = h.blocks;
    for (int i = 0; i < wanted; ++i) {
        const int16_t length = table[size_t(i)];
        if (length <= 0) continue;
        const BlockBuffer& b = buffers[size_t(i)];
        if (!b.data || length > b.capacity) return refused(OpenState::kDamaged);
    }
    // Read into scratch copies first so that a refused file changes none of the buffers.
    auto blocks_read = std::vector<std::vector<uint8_t>>(size_t(wanted));
    int32_t position = table_end;
    for (int i = 0; i < h.blocks; ++i) {
        const int16_t length = table[size_t(i)];
        if (length <= 0) continue;
        if (i < wanted) {
            blocks_read[size_t(i)].resize(size_t(length));
            if (read_unit_at(unit, position, blocks_read[size_t(i)].data(), length) != 0)
                return give_up(r);
        }
        position += length;
    }

    SizesRecord sizes{};
    const bool have_sizes = wanted >= 1 && table[0] == int16_t(sizeof sizes);
    if (have_sizes) std::memcpy(&sizes, blocks_read[0].data(), sizeof sizes);
    // Zero cases are accepted for a matrix file or a file kind of 3 and above; zero variables are
    // accepted for none. The layout checks that follow need that variable count above zero.
    const bool may_be_empty = expected_type == kMatrixFile || (have_sizes && sizes.file_kind >= 3);
    if (!((h.cases > 0 || may_be_empty) && h.variables > 0)) return refused(OpenState::kEmpty);

    const bool with_layout = raw && !header_only && unit <= kDataUnitMax;
    // Order matters: the sizes must be proved sound before the case count is derived from them,
    // and the label area size before it serves as the limit for the label offsets.
    if (with_layout) {
        if (!have_sizes || !raw_layout_sound(sizes, h, file_size))
            return refused(OpenState::kDamaged);
        if (beyond_case_count(sizes, h, file_size)) return refused(OpenState::kTooLarge);
        if (wanted >= 7) {
            const size_t nv = size_t(h.variables);
            std::vector<int16_t> counts(nv);
            std::vector<int32_t> offsets(nv), texts(nv + 1);
            std::memcpy(counts.data(), blocks_read[5].data(), 2 * nv);
            std::memcpy(offsets.data(), blocks_read[6].data(), 4 * nv);
            const bool with_texts = wanted >= 8;
            if (with_texts) std::memcpy(texts.data(), blocks_read[7].data(), 4 * nv + 4);
            if (check_label_blocks(int16_t(nv), counts.data(), offsets.data(),
                                   with_texts ? texts.data() : nullptr, sizes.label_area_size,
                                   sizes.text_area_size) != 0)
                return refused(OpenState::kDamaged);
        }
    }

    // Accepted: hand out the blocks and the counts.
    for (int i = 0; i < wanted; ++i)
        if (!blocks_read[size_t(i)].empty())
            std::memcpy(buffers[size_t(i)].data, blocks_read[size_t(i)].data(),
                        blocks_read[size_t(i)].size());
    block_table = table;
    // Header-only mode also changes the value size in the FileLayout. It then returns with the
    // unit open, but without setting the block count or placing the unit at the first case.
    file_layout().value_size = int16_t(h.value_size);
    if (header_only) return 0;
    blocks = int16_t(h.blocks);
    auto& t = unit_table();
    int64_t first_case;
    if (with_layout) {
        // Must come before case_offset is read, as the offset has to be that of the file just
        // opened.
        load_file_layout(sizes, int16_t(h.variables));
        first_case = file_layout().case_offset;
        t.start_position[unit - 1] = first_case;
        // A file opened on another unit leaves the session's counts alone, so a pass over the data
        // file keeps its own.
        if (unit == session_block().data_unit) {
            session_block().variable_count = int16_t(h.variables);
            session_block().case_count = h.cases;
        }
    } else {
        first_case = data_offset(table, int16_t(h.blocks));
    }
    t.position[unit - 1] = first_case;
    return 0;
}

void rewind_data_file() { rewind_data_unit(); }

// Looks at the fifth 32-bit word of the header. If unit 3 is already open, its position is saved
// and put back, so a pass under way continues at the same case; if not, the unit is opened for
// this read alone and closed again.
int reread_value_size() {
    constexpr int kUnit = 3;
    auto& t = unit_table();
    const bool was_open = t.handle[kUnit - 1] >= 0;
    const int64_t position = t.position[kUnit - 1];
    if (!was_open && open_unit(kUnit, session_block().data_file_name) != 0) {
        dos_error_word() = 0;
        return 1;
    }
    int32_t words[5] = {};
    const int failed = read_unit_at(kUnit, 0, words, sizeof words);
    if (was_open) {
        t.position[kUnit - 1] = position;
    } else {
        close_unit(kUnit);
    }
    dos_error_word() = 0;
    if (failed != 0) return 1;
    file_layout().value_size = int16_t(words[4] == 8 ? 8 : 4);
    return 0;
}

CaseRead read_gated_case(int32_t case_number, uint8_t* case_buffer) {
    CaseGates& gates = case_gates();
    // read_case leaves the skip count untouched when it hands a case over, so the count is lowered
    // here, once per case. When just the progress step is due, no break poll is made.
    if (gates.polls_to_skip > 0) {
        --gates.polls_to_skip;
    } else if (user_port().poll_break_key()) {
        return kCaseStop;
    }
    if (case_number >= gates.progress_next) user_port().advance_progress_bar(case_number);
    return read_polled_case(case_number, case_buffer);
}

// Reads the name and then the values, in the order they are stored, so the unit must stand at the
// start of a case. Selection and weight are tested after the whole case is read; a skipped case
// therefore leaves the unit at the next one.
CaseRead read_polled_case(int32_t case_number, uint8_t* case_buffer) {
    auto& s = session_block();
    const FileLayout& l = file_layout();
    const int unit = s.data_unit;
    const int nv = s.variable_count;
    const int vs = l.value_size == 8 ? 8 : 4;
    auto fail = [&] {
        if (unit == 3) s.data_file_status = 1;
        return kCaseStop;
    };
    // A variable count above the maximum would run past the end of the case buffer.
    if (unit_number_invalid(unit) || nv < 0 || nv > kMaxVariables) return fail();
    auto& t = unit_table();
    if (l.has_case_names) {
        char name[kMaxCaseNameSize];
        const int nd = l.case_name_size > kMaxCaseNameSize ? kMaxCaseNameSize : l.case_name_size;
        t.transfer_count = nd;
        if (read_unit_polled(unit, name) != 0) return fail();
        // Into the output line at its running column, as far as the line reaches.
        int column = number_format().running_column;
        if (column < 1) column = 1;
        // The starting column itself counts as room, hence the 1 added; a name that is too long is
        // cut at the end of the line.
        int room = kOutputLineColumns - column + 1;
        if (room > 0) std::memcpy(output_line().text + column - 1, name, size_t(nd < room ? nd : room));
    }
    t.transfer_count = nv * vs;
    // The break key was polled above, once for the case.
    if (nv > 0 && read_unit_polled(unit, case_buffer + 8) != 0) return fail();

    if (s.selection_on) {
        // V0, the case number, is placed directly before the first value in the file's own
        // precision: bytes 4 to 7 for 4-byte values, 0 to 7 for 8-byte ones. Variable v is then v
        // value sizes beyond V0, with no special case for 0.
        uint8_t* v0 = case_buffer + 8 - vs;
        if (vs == 8) {
            double d = double(case_number);
            std::memcpy(v0, &d, 8);
        } else {
            float f = float(case_number);
            std::memcpy(v0, &f, 4);
        }
        if (evaluate_selection(v0) == 1) {
            dos_error_word() = 0;
            return kCaseSkip;
        }
    }

    WeightState& w = weight_state();
    if (w.on) {
        if (w.variable < 1 || w.variable > nv) {
            user_port().show_notice(Notice::kInternalError);
            return kCaseStop;
        }
        // Variable 3 with 4-byte values lies at byte 8 + 2 * 4 = 16 of the buffer.
        const uint8_t* at = case_buffer + 8 + (w.variable - 1) * vs;
        if (vs == 8) {
            std::memcpy(&w.weight_double, at, 8);
            w.weight_single = float(w.weight_double);
        } else {
            std::memcpy(&w.weight_single, at, 4);
            w.weight_double = w.weight_single;
        }
        // Written as a negation so that a weight that is not a number is skipped too. The test
        // uses the single-precision weight, so a double too small for single precision counts as
        // 0.
        if (!(w.weight_single > 0.0f)) {
            dos_error_word() = 0;
            return kCaseSkip;
        }
    }
    return kCaseUse;
}


namespace {

// The lines that tell the report where a new file went.
void report_saved_file(const NewDataFile& f, const BlockTable& table, const BlockBuffers& buffers) {
    if (f.report_column <= 0 || session_block().report_style <= kStyleBrief || !output_is_open())
        return;
    clear_output_line();
    if (f.display_name) {
        int length = 0;
        while (length < kDisplayNameLength && f.display_name[length] != '\0') ++length;
        put_output_text(1, int16_t(length), f.display_name);
    }
    static const char kSavedIn[] = " saved in: ";
    // The words fill 11 columns, and the file name follows directly: for report column 20 they
    // stand in 21 to 31 and the name starts at 32.
    put_output_text(int16_t(f.report_column + 1), int16_t(sizeof kSavedIn - 1), kSavedIn);
    put_output_text(int16_t(f.report_column + 12), kFileNameLength, f.file_name);
    emit_output_line();
    const int16_t header_length = table[1];
    if (header_length > 1 && buffers[1].data && buffers[1].capacity >= header_length)
        put_output_text(1, int16_t(header_length - 1), static_cast<const char*>(buffers[1].data));
    emit_output_line();
    skip_output_lines(1);
}

}  // namespace

// On entry, a block count of 0 has the count and table computed here; any other count is taken
// with the caller's table as it stands.
int write_data_file_header(const NewDataFile& f, int16_t& blocks, BlockTable& block_table,
                           const BlockBuffers& buffers, int& status) {
    const int unit = f.unit;
    const int32_t type = f.type;
    const int16_t variables = f.variables;
    const char* file_name = f.file_name;
    const int16_t value_size = f.value_size;
    if (blocks == 0) block_lengths(type, variables, value_size, blocks, block_table);
    if (blocks < 0 || blocks > kMaxBlocks) {
        status = 3;
        user_port().show_notice(Notice::kInternalError);
        return 1;
    }
    const bool raw = type == kRawDataFile;
    // The sizes record goes into the caller's block 1 buffer before the blocks are written, since
    // the loop below writes that buffer to the file.
    if (raw && buffers[0].data && buffers[0].capacity >= int32_t(sizeof(SizesRecord)))
        store_file_layout(variables, *static_cast<SizesRecord*>(buffers[0].data));

    if (status != 999) {
        // The open serves as the test for existence: success means the name is taken. Failure is
        // the expected outcome, so its error word is cleared before the create.
        if (open_unit(unit, file_name) == 0) {
            status = 1;
            close_unit(unit);
            return 1;
        }
        dos_error_word() = 0;
    }
    // A half-written file would read as a damaged one: the old file (if any) stays instead.
    auto failed = [&] {
        status = 3;
        abandon_unit(unit);
        return 1;
    };
    if (create_unit_replacing(unit, file_name) != 0) {
        warn_with_notice(Notice::kWriteError);
        status = 3;
        close_unit(unit);
        dos_error_word() = 0;
        return 1;
    }
    DataFileHeader h;
    std::memcpy(h.magic, kFileMagic, 4);
    h.type = type;
    h.cases = f.cases;
    h.variables = variables;
    h.value_size = value_size;
    h.blocks = blocks;
    if (write_unit_at(unit, 0, &h, sizeof h) != 0) return failed();
    if (write_unit_at(unit, sizeof h, block_table.data(), 2 * blocks) != 0) return failed();
    int32_t position = int32_t(sizeof h) + 2 * blocks;
    for (int i = 0; i < blocks; ++i) {
        const int16_t length = block_table[size_t(i)];
        if (length <= 0) continue;
        const BlockBuffer& b = buffers[size_t(i)];
        // A block with a length in the table must have its bytes, or the positions of the blocks
        // after it would no longer match the table.
        if (!b.data || b.capacity < length) {
            warn_with_notice(Notice::kWriteError);
            return failed();
        }
        if (write_unit_at(unit, position, b.data, length) != 0) return failed();
        position += length;
    }
    auto& t = unit_table();
    int64_t first_case;
    if (raw && unit <= kDataUnitMax) {
        // The caller's cases must start at the offset where open_data_file will look for them, so
        // both take it from the same source: the FileLayout for raw data on units up to 4,
        // otherwise the block table.
        first_case = file_layout().case_offset;
        t.start_position[unit - 1] = first_case;
    } else {
        first_case = data_offset(block_table, blocks);
    }
    t.position[unit - 1] = first_case;
    status = 0;
    report_saved_file(f, block_table, buffers);
    return 0;
}

}  // namespace modlib
