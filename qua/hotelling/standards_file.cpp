// Reading and writing the standards matrix file.
#include "qua/hotelling/standards_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/message_line.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Moves standard means and a correlation matrix between the Hotelling procedure's packed arrays
// and a matrix file on disk. Reading and writing share one set of block buffers, wired up by
// buffers_of. A read opens the unit, takes header and blocks, matches the variables by name, then
// loads the body and puts it into the definition's order. A write fills the blocks, writes the
// header and then the body value by value. The layout's value size is shared with the data file,
// so both directions save it before their library calls and put it back afterwards.
constexpr char kUnreadable[] = " Cannot read the matrix in file ";
constexpr char kCountDiffers[] = "vars in file; no of vars must match no of vars selected.";

void refuse(const std::string& text) {
    modlib::beep_times(1);
    modlib::show_message_wait_key(int(text.size()), text.c_str());
}

// Padding at the end may be blanks or zero bytes, and both are cut; a text of nothing but padding
// gives an empty string.
std::string trimmed(const char* text, int n) {
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return std::string(text, size_t(n));
}

// The file's block buffers as the open reads them.
struct FileBlocks {
    uint8_t sizes[20] = {};
    char header[modlib::kHeaderTextLength] = {};
    char names[modlib::kMaxVariables][modlib::kVariableNameLength] = {};
    uint8_t numbers[2 * modlib::kMaxVariables] = {};
    uint8_t spare[2 * modlib::kMaxVariables] = {};
    // Sized for 8-byte means; a file of 4-byte values has them at 4-byte steps from the start.
    uint8_t means[8 * modlib::kMaxVariables] = {};
};

// Blocks 1 to 6 in the order of the file.
modlib::BlockBuffers buffers_of(FileBlocks& b, bool writing) {
    modlib::BlockBuffers buffers{};
    buffers[0] = {b.sizes, sizeof b.sizes};
    buffers[1] = {b.header, sizeof b.header};
    buffers[2] = {b.names, sizeof b.names};
    // On writing, block 4 carries the blanks and block 5 the variable numbers; on reading the two
    // arrays change places. They have the same length, so either one fits either block.
    buffers[3] = {writing ? b.spare : b.numbers, sizeof b.numbers};
    buffers[4] = {writing ? b.numbers : b.spare, sizeof b.spare};
    buffers[5] = {b.means, sizeof b.means};
    return buffers;
}

// Opens the file on unit 4 and takes its header and blocks; the unit stays open at the
// body after 0; 2 refused (told, unit closed). The data file's value size stays in force.
int open_matrix_unit(const char* name40, int message_row, StandardsFile& file) {
    auto& layout = modlib::file_layout();
    const int16_t own_size = layout.value_size;
    static FileBlocks b;
    // The static buffers outlive the call, so they are cleared first; otherwise names or means of
    // an earlier file could stand where this file supplies fewer.
    b = FileBlocks{};
    modlib::DataFileRequest request;
    request.message_row = message_row;
    request.unit = kStandardsUnit;
    request.expected_type = modlib::kMatrixFile;
    request.file_name = name40;
    int32_t cases = 0;
    int16_t variables = 0, blocks = 6;
    int name_position = 0;
    modlib::BlockTable table{};
    const int rc = modlib::open_data_file(request, cases, variables, name_position, blocks, table,
                                          buffers_of(b, false));
    // The open leaves the matrix file's value size in the shared layout. It is taken from there
    // and the data file's size restored before rc is tested, so a refusal restores it too.
    file.value_size = layout.value_size;
    layout.value_size = own_size;
    if (rc != 0) {
        modlib::close_unit(kStandardsUnit);
        return 2;
    }
    file.cases = cases;
    file.variables = variables;
    std::memcpy(&file.kind, b.sizes + 18, 2);
    std::memcpy(file.header, b.header, sizeof file.header);
    std::memcpy(file.names, b.names, sizeof file.names);
    // The means count as read only when a sixth block exists and its length covers all variables:
    // 5 variables of 8 bytes need 40. Otherwise each mean is set to 0.
    const bool means_read = blocks >= 6 && table[5] >= file.value_size * variables;
    for (int v = 0; v < variables; ++v) {
        double m = 0;
        if (means_read && file.value_size == 8) {
            std::memcpy(&m, b.means + 8 * v, 8);
        } else if (means_read) {
            float f;
            std::memcpy(&f, b.means + 4 * v, 4);
            m = f;
        }
        file.means[v] = m;
    }
    return 0;
}

// Row i of the body: the correlations r(i, j), j < i (0 when a variance is not above 0),
// then the standard deviation (1 when the variance is not above 0).
double standards_body_value(const double* q, int i, int j) {
    const double vi = q[packed(i, i)];
    if (i == j) return vi > 0 ? std::sqrt(vi) : 1.0;
    const double vj = q[packed(j, j)];
    // The negated comparison also catches a NaN variance, and the division below never meets a
    // zero divisor.
    if (!(vi > 0) || !(vj > 0)) return 0.0;
    // With variances 4 and 9 and covariance 3 this gives 3 / (2 * 3) = 0.5, while the diagonal
    // values of the two rows are 2 and 3.
    return q[packed(i, j)] / (std::sqrt(vi) * std::sqrt(vj));
}

}  // namespace

int open_standards_file(const char* name40, int message_row, StandardsFile& file) {
    const int rc = open_matrix_unit(name40, message_row, file);
    // The body is not wanted here, so the unit that open_matrix_unit leaves open on success is
    // closed at once.
    modlib::close_unit(kStandardsUnit);
    return rc;
}

int match_standard_variables(const StandardsFile& file, const HotellingDefinition& d,
                             int (&index)[kT2Variables]) {
    for (int i = 0; i < d.measurement_count; ++i) {
        index[i] = 0;
        const char* name = variable_name(d.measurements[i]);
        // Names are compared over their full fixed width, padding included, and the first match is
        // taken if a name occurs twice. The second bound keeps v inside the names array.
        for (int v = 0; v < file.variables && v < modlib::kMaxVariables; ++v)
            if (std::memcmp(file.names[v], name, modlib::kVariableNameLength) == 0) {
                index[i] = v + 1;
                break;
            }
        // Entries of index behind the missing one are not set, so index may be used only after a
        // return of 0.
        if (index[i] == 0) return i + 1;
    }
    return 0;
}

int read_standards_matrix(const HotellingDefinition& d, int message_row, HotellingWorkArea& w) {
    static StandardsFile file;
    const std::string name = trimmed(d.matrix_name, kFileNameChars);
    if (open_matrix_unit(d.matrix_name, message_row, file) != 0) return 1;
    const int p = d.measurement_count;
    int index[kT2Variables] = {};
    // Holds the reason for a refusal until the unit has been closed, so that the failures below
    // share one close and one message. A failed open needs neither, being closed and told already.
    std::string refusal;
    if (file.variables != p) {
        char count[8];
        std::snprintf(count, sizeof count, " %3d", int(file.variables));
        refusal = count + std::string(kCountDiffers);
    } else if (const int missing = match_standard_variables(file, d, index)) {
        refusal = " Variable " + trimmed(variable_name(d.measurements[missing - 1]), 8) +
                  " is not in the matrix file " + name + ".";
    }
    // The body: the lower triangle of the file's n variables.
    const int n = file.variables;
    const int size = file.value_size == 8 ? 8 : 4;
    // A triangle of n variables has n(n + 1) / 2 values: 3 variables of 8 bytes make 6 * 8 = 48
    // bytes.
    std::vector<uint8_t> body(size_t(n * (n + 1) / 2 * size));
    if (refusal.empty()) {
        // The body starts at the position where the open left the unit, so nothing may move the
        // unit in between.
        const int32_t at = modlib::unit_table().position[kStandardsUnit - 1];
        if (modlib::read_unit_at(kStandardsUnit, at, body.data(), int32_t(body.size())) != 0) {
            // The error word is shared state; it is cleared because the failure is reported here
            // through refusal.
            modlib::dos_error_word() = 0;
            refusal = kUnreadable + name + ".";
        }
    }
    modlib::close_unit(kStandardsUnit);
    if (!refusal.empty()) {
        refuse(refusal);
        return 1;
    }
    // Fetches one matrix value by the file's own variable numbers. The body is raw bytes, hence
    // the memcpy; 4-byte values are widened to double.
    auto value = [&](int a, int c) {
        const int k = packed(a, c);
        if (size == 8) {
            double x;
            std::memcpy(&x, body.data() + 8 * k, 8);
            return x;
        }
        float f;
        std::memcpy(&f, body.data() + 4 * k, 4);
        return double(f);
    };
    // Standards are numbers: a mean or a matrix value that is not (a missing value, an
    // infinity) is refused before any of them is taken.
    double means[kT2Variables], matrix[kT2Pairs];
    bool numbers = true;
    for (int i = 1; i <= p; ++i) {
        means[i - 1] = file.means[index[i - 1] - 1];
        numbers = numbers && std::isfinite(means[i - 1]);
        for (int j = 1; j <= i; ++j) {
            // index leads from the definition's order to the file's. If the file has X, Y and the
            // definition Y, X, index is {2, 1} and the pair (2, 1) asks for value(1, 2), so packed
            // must give the same cell for either order of its arguments.
            matrix[packed(i, j)] = value(index[i - 1], index[j - 1]);
            numbers = numbers && std::isfinite(matrix[packed(i, j)]);
        }
    }
    if (!numbers) {
        refuse(kUnreadable + name + ".");
        return 1;
    }
    for (int i = 1; i <= p; ++i) {
        w.m[i - 1] = means[i - 1];
        for (int j = 1; j <= i; ++j) w.q[packed(i, j)] = matrix[packed(i, j)];
    }
    return 0;
}

int write_standards_matrix(const StandardsSave& s) {
    const int p = s.p;
    static FileBlocks b;
    b = FileBlocks{};
    const int16_t kind = kCorrelationKind;
    // The same two bytes from which open_matrix_unit takes the kind.
    std::memcpy(b.sizes + 18, &kind, 2);
    // header80 must supply the full header length, since that many bytes are copied whether or not
    // a zero ends the text earlier.
    std::memcpy(b.header, s.header80, sizeof b.header);
    std::memset(b.spare, ' ', sizeof b.spare);
    for (int i = 0; i < p; ++i) {
        std::memcpy(b.names[i], variable_name(s.variables[i]), modlib::kVariableNameLength);
        std::memcpy(b.numbers + 2 * i, &s.variables[i], 2);
        std::memcpy(b.means + 8 * i, &s.means[i], 8);
    }
    const modlib::BlockBuffers buffers = buffers_of(b, true);
    int16_t blocks = 0;
    modlib::BlockTable table{};
    // Sets blocks and table for p variables of 8 bytes; the header write below depends on both.
    modlib::block_lengths(modlib::kMatrixFile, int16_t(p), 8, blocks, table);
    modlib::NewDataFile f;
    f.unit = kStandardsSaveUnit;
    f.type = modlib::kMatrixFile;
    f.cases = s.cases;
    f.variables = int16_t(p);
    f.file_name = s.name40;
    f.value_size = 8;
    f.display_name = "CORRELATIONS";
    f.report_column = s.report_row;
    auto& layout = modlib::file_layout();
    const int16_t own_size = layout.value_size;
    // Kept in step with f.value_size while header and body are written, and put back below whether
    // or not the writing succeeded.
    layout.value_size = 8;
    int status = 999;
    int rc = modlib::write_data_file_header(f, blocks, table, buffers, status);
    // Both loop conditions test rc, so the first failed write ends the body and leads to the
    // common cleanup.
    for (int i = 1; rc == 0 && i <= p; ++i)
        for (int j = 1; rc == 0 && j <= i; ++j) {
            const double x = standards_body_value(s.covariances, i, j);
            // The write takes no length argument; the byte count is set in the unit table before
            // each value.
            modlib::unit_table().transfer_count = 8;
            rc = modlib::write_unit_checked(kStandardsSaveUnit, &x);
        }
    layout.value_size = own_size;
    if (rc != 0) {
        modlib::abandon_unit(kStandardsSaveUnit);
        modlib::dos_error_word() = 0;
        return 1;
    }
    // A failure while closing also counts as not saved.
    return modlib::close_unit(kStandardsSaveUnit) == 0 ? 0 : 1;
}

}  // namespace qua
