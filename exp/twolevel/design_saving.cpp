// Saving designs and surface data: the file name and header, the descriptions of the new
// variables, the file written under a work name beside the target and put in its place once
// every case is written, and the report of the save.
#include "exp/twolevel/design_saving.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "exp/twolevel/twolevel_work.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/core/session/user_port.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/session/start_panel.h"

namespace design {
namespace {

using namespace modlib;

constexpr int kSaveUnit = 4;
constexpr float kNewMissing = -9999.0f;
constexpr const char* kDefaultDesignName = "DESIGN.QRX";

int value_size() { return file_layout().value_size == 8 ? 8 : 4; }

// The descriptions of the new variables, in the last slots of the writer's arrays.
struct NewVariables {
    char names[kMaxVariables][8];
    uint8_t missing[kMaxVariables * 8];
    int16_t formats[kMaxVariables];
};

NewVariables& new_variables() { return module_work_record<NewVariables>(); }

void put_value(uint8_t* at, double value) {
    if (value_size() == 8) {
        std::memcpy(at, &value, 8);
    } else {
        const float f = float(value);
        std::memcpy(at, &f, 4);
    }
}

// Variable slot (1-based among the n new ones) named and formatted.
void describe(int slot, int n, const std::string& name, int width, int decimals) {
    NewVariables& v = new_variables();
    const int at = kMaxVariables - n + slot - 1;
    std::memset(v.names[at], ' ', 8);
    std::memcpy(v.names[at], name.data(), std::min(name.size(), size_t(8)));
    right_justify_name(v.names[at]);
    put_value(v.missing + at * value_size(), kNewMissing);
    v.formats[at] = int16_t((decimals << 8) | width);
}

std::string factor_name(int f, bool letters) {
    if (letters) {
        if (f <= 26) return std::string("Factor_") + char(64 + f);
        return std::string("Factr_A") + char(64 + f - 26);
    }
    return (f <= 9 ? "Factor_" : "Factr_") + std::to_string(f);
}

// A new file: its name, header and cases, and how each case's values are found.
struct NewFile {
    char name[kFileNameLength + 1];
    char header[kHeaderTextLength];
    int16_t variables = 0;
    int32_t cases = 0;
    const char* display_name = "";
    int report_column = 0;
    // Fills the n values of case c (1-based) into the buffer, each in the file's precision.
    std::function<void(int32_t c, uint8_t* values)> values;
};

// The file name and header: 0, or 1 when the user left with Esc.
int ask_file_name(NewFile& f) {
    const SessionBlock& s = session_block();
    const bool open = s.data_file_status == 3;
    std::memset(f.header, ' ', sizeof f.header);
    if (open) std::memcpy(f.header, s.data_file_header, sizeof f.header);
    // Without a data file the name field offers the design file's usual name.
    char design_name[kFileNameLength];
    std::memset(design_name, ' ', sizeof design_name);
    std::memcpy(design_name, kDefaultDesignName, std::strlen(kDefaultDesignName));
    OutputFileRequest request;
    request.extension_letter = open ? 'c' : ' ';
    request.prompt = " Enter file name:  ";
    request.prompt_length = 19;
    request.unit = kSaveUnit;
    request.header = f.header;
    request.header_of_file = true;
    request.start_name = open ? nullptr : design_name;
    return enter_output_file(f.name, request);
}

// " saved in: " with the display name, then the header text, as the report of a save.
void report_save(const NewFile& f) {
    const SessionBlock& s = session_block();
    if (!output_is_open() || s.report_style == kStyleBrief || f.report_column <= 0) return;
    clear_output_line();
    put_output_text(1, int16_t(std::strlen(f.display_name)), f.display_name);
    put_output_text(int16_t(f.report_column + 1), 11, " saved in: ");
    put_output_text(int16_t(f.report_column + 12), kFileNameLength, f.name);
    emit_output_line();
    put_output_text(1, kHeaderTextLength - 1, f.header);
    emit_output_line();
    emit_output_line();
}

// The header and blocks of the new file, with the open file's layout kept aside (the new
// file gets no areas) and put back: 0, or 1 when it was not written.
int write_header_and_blocks(NewFile& f) {
    SessionBlock& s = session_block();
    const FileLayout kept = file_layout();
    FileLayout& l = file_layout();
    l.name_area_size = 0;
    l.label_area_size = 0;
    l.text_area_size = 0;
    l.case_name_size = 0;
    if (l.value_size != 8) l.value_size = 4;
    compute_file_layout(s.variable_count);
    NewVariables& v = new_variables();
    DesignFileRequest request;
    request.data_unit = s.data_unit;
    request.new_unit = kSaveUnit;
    request.file_name = f.name;
    request.n_new = f.variables;
    request.names = &v.names[0][0];
    request.missing = v.missing;
    request.formats = v.formats;
    request.header80 = f.header;
    request.cases = f.cases;
    int16_t old_count = 0;
    const int written = write_design_data_file(request, old_count);
    s.variable_count = old_count;
    file_layout() = kept;
    return written == 0 ? 0 : 1;
}

// The cases at the work file's running position: 0, or 1 after a failed write (the unit
// layer has said why).
int write_cases(NewFile& f) {
    const int32_t case_bytes = int32_t(value_size()) * f.variables;
    int32_t position = unit_table().position[kSaveUnit - 1];
    std::vector<uint8_t> buffer(static_cast<size_t>(case_bytes), 0);
    open_progress_bar(f.cases);
    for (int32_t c = 1; c <= f.cases; ++c) {
        f.values(c, buffer.data());
        if (write_unit_at(kSaveUnit, position, buffer.data(), case_bytes) != 0) {
            finish_progress_bar();
            return 1;
        }
        position += case_bytes;
        advance_progress_bar(c);
    }
    finish_progress_bar();
    return 0;
}

// The new file written completely under a work name beside the target, then put in its
// place when its unit is closed: 0 written; 1 failed, nothing left of the new file and the
// old one as it was (the notice says why).
int write_new_file(NewFile& f) {
    if (write_header_and_blocks(f) != 0) {
        disable_data_specs_review();
        return 1;
    }
    if (write_cases(f) != 0) {
        abandon_unit(kSaveUnit);
        return 1;
    }
    if (close_unit(kSaveUnit) != 0) {
        warn_with_notice(Notice::kFileOperationError);
        return 1;
    }
    rewind_data_unit();
    report_save(f);
    return 0;
}

// The design of a family as the saver writes it: the value of variable j (1-based) of the
// run at position t (1-based) of the design sheet.
struct SavedDesign {
    int factors = 0;
    int runs = 0;
    int passes = 1;
    bool block_variable = false;
    int width = 2;
    int decimals = 0;
    std::function<int(int t)> run_at;
    std::function<double(int run, int factor)> level;
    std::function<int(int run)> block;
};

SavedDesign two_level_design() {
    SavedDesign d;
    const DesignSpec& s = design_spec();
    const TwoLevelWork& w = twolevel_work();
    d.factors = s.factors;
    d.runs = s.runs;
    d.block_variable = s.blocks > 1;
    d.run_at = [&w](int t) { return int(w.run_order[t - 1]); };
    d.level = [&w](int run, int f) { return double(w.matrix[f - 1][run - 1]); };
    d.block = [&w](int run) { return int(w.block[run - 1]); };
    return d;
}

SavedDesign surface_design() {
    SavedDesign d;
    const DesignSpec& s = design_spec();
    const RsmDesignMatrix& m = rsm_design_matrix();
    d.factors = std::min<int>(s.factors, kMaxRsmFactors);
    d.runs = std::min<int>(s.runs, kMaxRsmRuns);
    d.block_variable = s.blocks > 1 || s.rsm_order == 2;
    d.width = 8;
    d.decimals = 4;
    d.run_at = [&m](int t) { return int(m.run_order[t - 1]); };
    d.level = [&m](int run, int f) { return double(m.levels[f][run - 1]); };
    d.block = [&m](int run) { return int(m.block[run - 1]); };
    return d;
}

SavedDesign latin_design() {
    SavedDesign d;
    const LatinSquareCounts& c = latin_square_counts();
    const TwoLevelWork& w = twolevel_work();
    d.factors = c.factors;
    d.runs = std::min<int>(c.runs, kMaxRuns);
    d.passes = c.replications;
    d.run_at = [&w](int t) { return int(w.run_order[t - 1]); };
    d.level = [&w](int run, int f) { return double(w.matrix[f - 1][run - 1]); };
    return d;
}

SavedDesign array_design() {
    SavedDesign d;
    const OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    const ArrayDesignMatrix& m = array_design_matrix();
    d.factors = std::min<int>(c.factors, kMaxArrayColumns);
    d.runs = std::min<int>(c.runs, kMaxArrayRuns);
    d.run_at = [&m](int t) { return int(m.run_order[t - 1]); };
    d.level = [&m](int run, int f) { return double(m.levels[f - 1][run - 1]); };
    return d;
}

void clear_message_rows(int16_t family) {
    clear_to_bottom(21);
    if (family != kFamilyTwoLevel && family != kFamilyResponseSurface) return;
    set_colour_frame();
    const uint8_t* f = frame_style(1);
    draw_horizontal_line(f[kFrameBottomLeft], f[kFrameHorizontal], f[kFrameBottomRight], 21, 1, 80);
    set_colour_normal();
}

// The levels (cuts) per factor of the surface grid, 3 to 50: 0, or 1 after Esc.
int ask_grid_levels(int16_t& levels) {
    const int top = row_from_bottom(4);
    open_box(top, 1, 80, 4, 1);
    constexpr const char* kPrompt = "Enter number of levels (cuts) per factor:";
    write_text_at(top + 1, 3, int(std::strlen(kPrompt)), kPrompt);
    for (;;) {
        int16_t cursor = 1, end = 4, entered = levels;
        float real = 0;
        const NumberField field{top + 1, 45, 4, 0, 0, 0, 0, top + 1, 48, 0};
        if (enter_number_in_range(field, cursor, end, real, entered) != 0) {
            pop_window();
            return 1;
        }
        if (check_number_range(top + 1, 48, entered, 3, 50) != 0) continue;
        levels = entered;
        pop_window();
        return 0;
    }
}

}  // namespace

void show_saving_note(int window_row, int height, int text_row) {
    draw_window(window_row, 2, 78, height, 6);
    set_colour_window();
    constexpr const char* kFirst =
        "The design will be saved as displayed via option d.  To add blank columns,";
    constexpr const char* kSecond = "randomize runs, or randomize/sort within blocks use option d.";
    write_text_at(text_row, 4, int(std::strlen(kFirst)), kFirst);
    write_text_at(text_row + 1, 4, int(std::strlen(kSecond)), kSecond);
    set_colour_normal();
}

int ask_latin_replications(int16_t& replications) {
    int16_t count = 1;
    const int top = row_from_bottom(4);
    open_box(top, 1, 80, 4, 1);
    constexpr const char* kPrompt = "Enter the number of desired replications of the Latin Square:";
    write_text_at(top + 1, 3, int(std::strlen(kPrompt)), kPrompt);
    for (;;) {
        int16_t cursor = 1, end = 4;
        float real = 0;
        const NumberField field{top + 1, 65, 4, 0, 0, 0, 0, top + 1, 50, 0};
        if (enter_number_in_range(field, cursor, end, real, count) != 0) {
            pop_window();
            return 1;
        }
        if (check_number_range(top + 1, 50, count, 1, 99) != 0) continue;
        replications = count;
        pop_window();
        return 0;
    }
}

int save_design_file(int16_t& letters, int16_t& extra, int16_t&, int16_t&, int16_t& family) {
    clear_message_rows(family);
    NewFile f;
    if (ask_file_name(f) != 0) {
        disable_data_specs_review();
        return 1;
    }
    if (family == kFamilyLatin && ask_latin_replications(latin_square_counts().replications) != 0) {
        disable_data_specs_review();
        return 1;
    }
    SavedDesign d = family == kFamilyTwoLevel         ? two_level_design()
                    : family == kFamilyResponseSurface ? surface_design()
                    : family == kFamilyLatin           ? latin_design()
                                                       : array_design();
    if (family == kFamilyLatin || family == kFamilyRobust) d.block_variable = false;
    const int blocks = d.block_variable ? 1 : 0;
    const int n = std::max<int>(extra, 0) + d.factors + blocks;
    int slot = 1;
    if (blocks) describe(slot++, n, "Block", 2, 0);
    for (int j = 1; j <= d.factors; ++j) describe(slot++, n, factor_name(j, letters != 0), d.width, d.decimals);
    for (int e = 1; e <= extra; ++e) describe(slot++, n, "VAR_" + std::to_string(e), 8, 2);
    f.variables = int16_t(n);
    f.cases = int32_t(d.runs) * d.passes;
    f.display_name = "DESIGN";
    f.report_column = 7;
    const int vs = value_size();
    f.values = [&d, vs, blocks, n](int32_t c, uint8_t* values) {
        const int run = d.run_at(int((c - 1) % d.runs) + 1);
        int j = 0;
        if (blocks) put_value(values + vs * j++, d.block(run));
        for (int factor = 1; factor <= d.factors; ++factor) put_value(values + vs * j++, d.level(run, factor));
        while (j < n) put_value(values + vs * j++, kNewMissing);
    };
    return write_new_file(f);
}

void save_surface_data(const SurfaceRequest& r) {
    static int16_t levels = 10;
    const DesignSpec& s = design_spec();
    const DesignFlagBlock& flags = design_flag_block();
    const int k = std::min<int>(s.factors, kMaxRsmFactors);
    // The estimates leave the module work array, which the save reuses.
    const int m = std::clamp<int>(flags.effect_count, 0, kCellBytes / 4);
    const std::span<float> estimates = sheet_numbers(*design_work());
    std::copy_n(module_work_cells().begin(), m, estimates.begin());
    NewFile f;
    if (ask_file_name(f) != 0) {
        disable_data_specs_review();
        return;
    }
    reset_window_depth();
    if (ask_grid_levels(levels) != 0) return;
    const int pairs = k * (k - 1) / 2;
    const int n = 3 * pairs;
    int slot = 1, p = 0;
    for (int i = 1; i <= k; ++i)
        for (int j = i + 1; j <= k; ++j) {
            ++p;
            describe(slot++, n, "F" + std::to_string(i) + "_pl_" + std::to_string(p), 8, 3);
            describe(slot++, n, "F" + std::to_string(j) + "_pl_" + std::to_string(p), 8, 3);
            describe(slot++, n, "Plot_" + std::to_string(p), 8, 3);
        }
    f.variables = int16_t(n);
    f.cases = int32_t(levels) * levels;
    f.display_name = "SURFACE DATA";
    f.report_column = 13;
    const double h = std::floor(std::fabs(double(s.star_distance)) + 1.0);
    const int L = levels;
    const bool complete = *r.analysis == 2;
    const bool with_interactions =
        *r.interactions_built != 0 && flags.interactions_on != 0 && *r.interactions_wanted != 1;
    const double b0 = *r.intercept;
    const int vs = value_size();
    auto estimate = [&](int column) { return column >= 1 && column <= m ? double(estimates[column - 1]) : 0.0; };
    f.values = [&, vs](int32_t c, uint8_t* values) {
        const int a = int((c - 1) / L) + 1, b = int((c - 1) % L) + 1;
        const double u = -h + (a - 1) * 2.0 * h / (L - 1), v = -h + (b - 1) * 2.0 * h / (L - 1);
        int q = 0, at = 0;
        for (int i = 1; i <= k; ++i)
            for (int j = i + 1; j <= k; ++j, ++q) {
                const double bi = estimate(flags.first_linear + i - 1), bj = estimate(flags.first_linear + j - 1);
                const double bii = complete ? estimate(flags.first_quadratic + i - 1) : 0.0;
                const double bjj = complete ? estimate(flags.first_quadratic + j - 1) : 0.0;
                const double bij = with_interactions ? estimate(flags.first_interaction + q) : 0.0;
                float fit = float((bii * u * u + bjj * v * v) + bij * u * v + b0 + bi * u + bj * v);
                if (!(std::fabs(fit) <= 3.0e36f)) fit = kNewMissing;
                put_value(values + vs * at++, u);
                put_value(values + vs * at++, v);
                put_value(values + vs * at++, fit);
            }
    };
    write_new_file(f);
    *r.first_factor = int16_t(k + 1);
    *r.second_factor = int16_t(k + 1);
}

}  // namespace design
