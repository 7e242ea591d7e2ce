// Loading and saving selection-condition and transformation files.
#include "modlib/core/data/aux_files.h"

#include <cstring>
#include <string>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/session/module_descriptor.h"
#include "modlib/core/session/user_port.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

// Loads and saves two kinds of auxiliary file, selections and transformations, each a header of
// two blocks followed by a body. The generic data-file routines handle the header; the body goes
// to the selection routines or, for a transformation, to handlers in the module descriptor. Both
// directions look up the kind in kKinds, use a unit that the caller supplies, and end by closing
// or abandoning it once it is open. Names and headers of files in use are kept in the session
// block, and the value size in file_layout() must stay that of the data already loaded.
constexpr int kBlock1Size = 20;
// keep_names copies this many characters of a header into the session; what follows them is left
// out.
constexpr int kSessionHeaderLength = 79;

const AuxFileKind kKinds[2] = {
    {kSelectionFile, "CASE SELECT CONDITION ? ", "\"SELECT\"", 8, 's'},
    {kTransformationFile, "RECODES/TRANSFORMATIONS ", "\"RECODE\"", 8, 'r'},
};

// Compares without regard to case, and only after the lengths agree, so a longer name that begins
// like the scratch name does not match.
bool is_scratch_name(const char* name40) {
    const std::string name = name_in_field(name40);
    const std::string scratch = kScratchSelectionName;
    if (name.size() != scratch.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (upper_char(name[i]) != upper_char(scratch[i])) return false;
    return true;
}

void keep_names(int kind, const char* name40, const char* header80) {
    auto& s = session_block();
    if (kind == kAuxSelection) {
        std::memcpy(s.second_file_name, name40, kFileNameLength);
        std::memcpy(s.selection_file_header, header80, kSessionHeaderLength);
    } else {
        std::memcpy(s.transformation_file_name, name40, kFileNameLength);
        std::memcpy(s.transformation_file_header, header80, kSessionHeaderLength);
    }
}

// The module's handlers of a transformation body and of a loaded scratch selection; without
// one nothing is written or read and the file counts as done.
int write_aux_body(int unit, const char* file_name40) {
    auto f = module_descriptor().write_aux_file;
    return f ? f(unit, file_name40) : 0;
}

int read_aux_body(int unit, const char* file_name40) {
    auto f = module_descriptor().read_aux_file;
    return f ? f(unit, file_name40) : 0;
}

void note_aux_text_loaded(const char* text40, int length) {
    if (auto f = module_descriptor().aux_text_loaded) f(text40, length);
}

}  // namespace

const AuxFileKind* aux_file_kind(int kind) {
    // Kinds count from 1 and the table from 0. An unknown kind gives null, which the callers here
    // test before using the entry.
    return kind == kAuxSelection || kind == kAuxTransformation ? &kKinds[kind - 1] : nullptr;
}

void propose_aux_file_name(int kind, const char* data_file_name40, char* name40) {
    std::memcpy(name40, data_file_name40, kFileNameLength);
    const AuxFileKind* k = aux_file_kind(kind);
    if (!k) return;
    int position = 1;
    extension_position(name40, kFileNameLength, position);
    // The position counts from 1: for 10, the letter goes to index 9 and blanks to 10 and 11. An
    // unknown kind has returned above with the data file's name unchanged.
    name40[position - 1] = k->name_letter;
    name40[position] = ' ';
    name40[position + 1] = ' ';
}

// The block is zeroed for any n, while the header is blanked by 2 * n characters up to its full
// length: n = 10 blanks 20. save_aux_file_as passes 0 to zero the block and keep its header text.
void clear_aux_file_blocks(int n, char* header, uint8_t* block1) {
    std::memset(block1, 0, kBlock1Size);
    if (n <= 0) return;
    const int count = 2 * n < kHeaderTextLength ? 2 * n : kHeaderTextLength;
    std::memset(header, ' ', size_t(count));
}

void warn_file_inaccessible(const char* file_name40) {
    const std::string text =
        "WARNING: file " + name_in_field(file_name40) + " can no longer be accessed";
    user_port().show_message_wait(text.data(), int(text.size()));
}

int match_value_size(int16_t expected) {
    if (file_layout().value_size == expected) return 0;
    user_port().beep_times(1);
    static const char kText[] = " Data Point length not common ";
    user_port().show_message_wait(kText, int(sizeof kText - 1));
    // The earlier size is put back, so the data in memory is still read with its own value size
    // after the file is refused.
    file_layout().value_size = expected;
    return 1;
}

AuxLoad load_aux_file(int unit, int kind, const char* file_name40, char* header80,
                      int message_row) {
    auto& s = session_block();
    s.aux_file_type = 0;
    const AuxFileKind* k = aux_file_kind(kind);
    if (!k || unit_number_invalid(unit)) return kAuxNotOpened;

    // Taken before open_data_file, so that match_value_size can tell whether opening the file
    // changed the value size.
    const int16_t data_value_size = file_layout().value_size;
    uint8_t block1[kBlock1Size];
    char header[kHeaderTextLength];
    BlockBuffers buffers{};
    buffers[0] = {block1, sizeof block1};
    buffers[1] = {header, sizeof header};
    BlockTable table{};
    int16_t blocks = 2;
    int32_t cases = 0;
    int16_t variables = 0;
    int name_position = 0;
    DataFileRequest request;
    request.message_row = message_row;
    request.unit = unit;
    request.expected_type = k->type;
    request.file_name = file_name40;
    if (open_data_file(request, cases, variables, name_position, blocks, table, buffers) != 0)
        return kAuxNotOpened;
    if (match_value_size(data_value_size) != 0) {
        // From here on the unit is open, so each way out has to close it.
        close_unit(unit);
        return kAuxOtherPrecision;
    }
    // A module without a read handler yields 0 here, so its transformation file counts as loaded.
    const int body = kind == kAuxSelection ? read_selection_body(unit)
                                           : read_aux_body(unit, file_name40);
    close_unit(unit);
    if (body != 0) {
        warn_file_inaccessible(file_name40);
        return kAuxBodyUnreadable;
    }
    // Done only once the body has been read: after a failed load the caller's header and the names
    // in the session are as they were. header80 needs room for kHeaderTextLength characters.
    std::memcpy(header80, header, sizeof header);
    keep_names(kind, file_name40, header);
    if (kind == kAuxSelection && is_scratch_name(file_name40)) {
        // A condition written for one use counts as typed: no file name is kept for it.
        note_aux_text_loaded(file_name40, kFileNameLength);
        // Undoes the name that keep_names has just stored; the header text it stored stays.
        std::memset(s.second_file_name, ' ', kFileNameLength);
        mark_selection_modified();
    }
    return kAuxLoaded;
}

int save_aux_file_as(int unit, int kind, const char* file_name40, const char* header80) {
    auto& s = session_block();
    s.aux_file_type = 0;
    const AuxFileKind* k = aux_file_kind(kind);
    if (!k || unit_number_invalid(unit)) return 1;

    uint8_t block1[kBlock1Size];
    char header[kHeaderTextLength];
    std::memcpy(header, header80, sizeof header);
    clear_aux_file_blocks(0, header, block1);
    BlockBuffers buffers{};
    buffers[0] = {block1, sizeof block1};
    buffers[1] = {header, sizeof header};
    BlockTable table{};
    table[0] = kBlock1Size;
    table[1] = kHeaderTextLength;
    int16_t blocks = 2;
    int status = 999;
    NewDataFile file;
    file.unit = unit;
    file.type = k->type;
    file.cases = s.case_count;
    file.variables = s.variable_count;
    file.file_name = file_name40;
    file.value_size = file_layout().value_size;
    file.display_name = k->kind_word;
    // Column 0 is passed when the output device is off.
    file.report_column = s.output_device == kOutputOff ? 0 : k->report_column;
    const int header_result = write_data_file_header(file, blocks, table, buffers, status);
    // If the header fails, this status stays in aux_file_type after the return; the later exits
    // set it back to 0.
    s.aux_file_type = int16_t(status);
    if (header_result != 0) return 1;
    const int body = kind == kAuxSelection ? write_selection_body(unit)
                                           : write_aux_body(unit, file_name40);
    // A file without its body would load as damaged: the old file stays instead.
    if (body != 0) abandon_unit(unit);
    // After a failed body the unit is already abandoned, and the || skips close_unit. The
    // write-error notice is therefore given here only when the body went well and the close
    // failed.
    if (body != 0 || close_unit(unit) > 0) {
        if (body == 0) warn_with_notice(Notice::kWriteError);
        s.aux_file_type = 0;
        return 1;
    }
    // Saving a transformation leaves the name and header in the session alone; loading one
    // replaces them.
    if (kind == kAuxSelection) keep_names(kind, file_name40, header);
    s.aux_file_type = 0;
    std::string text = k->kind_word;
    text += "  is SAVED as ";
    text += name_in_field(file_name40);
    user_port().show_message_wait(text.data(), int(text.size()));
    return 0;
}

}  // namespace modlib
