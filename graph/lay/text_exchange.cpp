// The import and export dialogs and the points they move.
#include "graph/lay/text_exchange.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "graph/base/point_store.h"
#include "graph/lay/data_columns.h"
#include "graph/lay/data_screen.h"
#include "graph/lay/layout_fields.h"
#include "graph/lay/exchange_text.h"
#include "graph/lay/layout_keys.h"
#include "graph/lay/point_sheet.h"
#include "graph/ui/field_types.h"
#include "graph/ui/file_dialogs.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"
#include "modlib/core/dos/whole_file.h"
#include "modlib/core/graph/point_buffer.h"

namespace graph_lay {
namespace {

using graph_base::PointCursor;
using graph_ui::ChoiceValue;
using graph_ui::FormField;
using graph_ui::FormMenu;

// Moves points between a range of plots and a text file, with one row per line and an x, y pair
// for each plot. Both directions run the same dialog, which leaves the name and range in shared
// variables, then ask for the file and check the range. Export stores the screen columns before it
// reads the chains. Import parses the whole file first, then stores the columns, appends the pairs
// behind the longest plot and reloads the screen.
constexpr const char* kTitle = " QRX:LOOMSCRIBE ";
constexpr int kDialogColumn = 16, kDialogRow = 7;
constexpr int kListColumn = 20, kListRow = 4;
constexpr uint32_t kLargestFile = 1u << 20;  // far more text than the point buffer can take
// The cost of one appended block: its header and its 15 points. check_room counts in these units
// because extend_chain never adds less.
constexpr uint32_t kBlockBytes = sizeof(modlib::PointBlock) + kFreshBlockPoints * sizeof(modlib::GraphPoint);
constexpr int kLargestPoints = INT16_MAX;

enum DialogField : int { kNameField = 0, kFromField = 1, kToField = 2 };


const char* const kImportLines[] = {
    "",
    "   File to import: ^f[_____________________]  ",
    "        From plot: ^f[ _ ]",
    "        To   plot: ^f[ _ ]",
    "",
    "   F1-list of files   F9-help   <esc>-cancel",
    nullptr,
};
const char* const kExportLines[] = {
    "",
    "   File to export: ^f[_____________________]  ",
    "        From plot: ^f[ _ ]",
    "        To   plot: ^f[ _ ]",
    "",
    "   F9-help   <esc>-cancel",
    nullptr,
};
const char* const kHelpLines[] = {
    "",
    "                       EXPORT/IMPORT",
    "",
    "  EXPORT writes the current data of the graph's spreadsheet  ",
    "  (a range of its columns, the \"plots\") to a text file, for  ",
    "  other programs to read.",
    "",
    "  IMPORT loads data from a text file produced by another",
    "  program into a range of \"plots\" of the spreadsheet.",
    "",
    "  Data files of the package itself are exchanged by its",
    "  graphics module.",
    nullptr,
};

// The name survives from one dialog to the next, while the range is set again on each run.
char g_name[graph_ui::kFileNameChars + 1] = "";
ChoiceValue g_from{0, nullptr};
ChoiceValue g_to{0, nullptr};
FormField g_fields[] = {{.value = g_name, .type = &graph_ui::text_field},
                        {.value = &g_from, .type = &graph_ui::choice_field},
                        {.value = &g_to, .type = &graph_ui::choice_field},
                        {}};
FormMenu g_dialog;

graph_ui::FileNameBuffer name_buffer() { return graph_ui::FileNameBuffer(g_name, sizeof g_name); }

void show_exchange_help() {
    graph_ui::show_message_box(kHelpLines, graph_ui::frame_double, kTitle, 10, 5);
}

int import_dialog_key(FormMenu& m, int, uint16_t key) {
    if (key == kKeyF9) {
        show_exchange_help();
        return 1;
    }
    // The hook serves both dialogs, so the line list tells them apart: F1 opens the file list for
    // import only, F9 works in both. Keys not handled here return 0.
    if (key != kKeyF1 || m.lines != kImportLines) return 0;
    if (graph_ui::choose_file(kListColumn, kListRow, "Select a text data file (<esc>-none)",
                              graph_ui::frame_double_horizontal, "*.dat", 0, name_buffer()) >= 0)
        graph_ui::refresh_field(m, kNameField);
    return 1;
}

// The name and the range: false after Esc.
bool run_exchange_dialog(const char* const* lines) {
    g_from = ChoiceValue{0, size_texts()};
    // The range starts as every slot, first to last; max keeps the index at 0 when there are no
    // slots.
    g_to = ChoiceValue{int16_t(std::max(plot_slots() - 1, 0)), size_texts()};
    g_dialog.lines = lines;
    g_dialog.fields = g_fields;
    g_dialog.frame = graph_ui::frame_double_vertical;
    g_dialog.title = kTitle;
    g_dialog.key_hook = import_dialog_key;
    g_dialog.column = kDialogColumn;
    g_dialog.row = kDialogRow;
    g_dialog.width = g_dialog.height = 0;
    g_dialog.current = kNameField;
    return graph_ui::run_menu(g_dialog) >= 0;
}

// Row 16 lies below the exchange dialog, which starts at row 7 with six lines of text.
graph_ui::NameDialogPlace name_dialog_place() {
    return {kDialogColumn, kDialogRow + 9, kTitle, graph_ui::frame_double_vertical, nullptr};
}

// The range of the dialog, or error 226.
void check_range() {
    // Both ends are included. The later code dereferences graph_plot for each number in the range
    // without a test, so this has to run before it.
    if (g_from.index < 0 || g_from.index > g_to.index || g_to.index >= plot_slots()) fail(kErrorBadRange);
    for (int p = g_from.index; p <= g_to.index; ++p)
        if (!graph_plot(p)) fail(kErrorBadRange);
}

void show_note(const std::string& first, const std::string& second) {
    // The padded strings need names of their own, because lines keeps only pointers into them
    // while the box is shown.
    const std::string a = "  " + first + "  ", b = "  " + second + "  ";
    const char* lines[] = {"", a.c_str(), b.c_str(), "", nullptr};
    graph_ui::show_message_box(lines, graph_ui::frame_double, kTitle, 12, 9);
}

// ---- Export ----

std::string export_rows(int from, int to) {
    // The longest plot sets the number of lines and shorter ones are filled with missing values,
    // so a plot keeps its place on each line. Plots of 3 and 5 points give 5 lines of 4 values,
    // the last two lines with a missing first pair.
    std::vector<PointCursor> cursors(size_t(to - from + 1));
    int rows = 0;
    for (int p = from; p <= to; ++p) {
        graph_base::open_plot_cursor(cursors[size_t(p - from)], *graph_plot(p), 0);
        rows = std::max<int>(rows, cursors[size_t(p - from)].defined);
    }
    std::string text;
    for (int i = 0; i < rows; ++i) {
        for (PointCursor& c : cursors) {
            modlib::GraphPoint point{modlib::missing_real(), modlib::missing_real()};
            if (i < c.defined) graph_base::read_point_at(c, i, point);
            append_exchange_value(text, point.x);
            append_exchange_value(text, point.y);
        }
        text += kExchangeLineEnd;
    }
    return text;
}

// Looks for valid points, not defined ones, so a range whose rows are all missing counts as empty.
bool range_has_values(int from, int to) {
    for (int p = from; p <= to; ++p) {
        PointCursor c;
        graph_base::open_plot_cursor(c, *graph_plot(p), 0);
        if (graph_base::count_valid_points(c) > 0) return true;
    }
    return false;
}

// ---- Import ----

struct ImportPlot {
    // Points at the graph's own record, which receives the new counts at the end of the import.
    PlotRecord* plot;
    PointCursor cursor;
    int pairs = 0;  // the pairs of the file that go to this plot
};

// The points each plot must hold after the import: more than d, and d plus its pairs.
int points_needed(const ImportPlot& p, int d) { return std::max(d + p.pairs, d + 1); }

// The room the import takes from the point buffer; error 229 when it has not got it.
void check_room(const std::vector<ImportPlot>& plots, int d) {
    // Runs before any chain grows, so an import that does not fit is refused as a whole. Blocks
    // are rounded up: with d = 10, 21 pairs and a chain of 15, 31 points are needed, 16 are
    // missing, and (16 + 14) / 15 gives 2 blocks.
    uint32_t bytes = 0;
    for (const ImportPlot& p : plots) {
        const int needed = points_needed(p, d);
        if (needed > kLargestPoints) fail(kErrorNoRoom);
        const int missing = needed - p.cursor.total;
        if (missing > 0) bytes += uint32_t((missing + kFreshBlockPoints - 1) / kFreshBlockPoints) * kBlockBytes;
    }
    if (bytes > modlib::point_buffer_free(work().context)) fail(kErrorNoRoom);
}

// Blocks of fresh points behind the chain until it holds `points`.
void extend_chain(ImportPlot& p, int points) {
    // One block may not be enough, so the loop goes on until the index to be written exists.
    while (p.cursor.total < points)
        if (!graph_base::append_point_block(p.cursor, work().context, kFreshBlockPoints)) fail(kErrorNoRoom);
}

// Deals the pairs out to the plots in turn, the same order in which export_rows writes them. With
// two plots and d = 10, pairs 0 and 1 go to index 10 of the first and second plot, pair 2 to index
// 11 of the first.
void write_pairs(std::vector<ImportPlot>& plots, const std::vector<float>& values, int d) {
    // Rounds up, so 7 values make 4 pairs and the last one gets a missing y.
    const size_t pairs = (values.size() + 1) / 2;
    for (size_t j = 0; j < pairs; ++j) {
        ImportPlot& p = plots[j % plots.size()];
        const int index = d + int(j / plots.size());
        const float x = values[2 * j];
        const float y = 2 * j + 1 < values.size() ? values[2 * j + 1] : modlib::missing_real();
        extend_chain(p, index + 1);
        graph_base::write_point_at(p.cursor, index, x, y);
        // The count only grows. In a plot shorter than d, the rows between its old end and d
        // become part of its data too.
        graph_base::set_defined(p.cursor, std::max<int>(p.cursor.defined, index + 1));
    }
}

void import_values(const std::vector<float>& values) {
    std::vector<ImportPlot> plots;
    int d = 0;
    for (int p = g_from.index; p <= g_to.index; ++p) {
        ImportPlot ip{graph_plot(p), {}, 0};
        graph_base::open_plot_cursor(ip.cursor, *ip.plot, 0);
        // The largest count becomes the common start, so the pairs of one file line land in the
        // same row of each plot: with 4 and 10 points, both continue at index 10.
        d = std::max<int>(d, ip.cursor.defined);
        plots.push_back(ip);
    }
    const size_t pairs = (values.size() + 1) / 2;
    for (size_t j = 0; j < pairs; ++j) ++plots[j % plots.size()].pairs;
    check_room(plots, d);
    // Gives every plot a point at index d, even one that gets no pair because the file holds fewer
    // pairs than there are plots.
    for (ImportPlot& p : plots) extend_chain(p, d + 1);
    write_pairs(plots, values, d);
    for (ImportPlot& p : plots) {
        // The cursor has carried the counts so far; the plot record learns of the new points only
        // here.
        graph_base::store_plot_counts(p.cursor, *p.plot);
        p.plot->supplied_points = int16_t(graph_base::count_valid_points(p.cursor));
    }
}

// The file's values; false (after a note, nothing changed) when it holds none or a line
// that is not numbers.
bool read_exchange_file(std::vector<float>& values) {
    std::vector<uint8_t> bytes;
    // The limit passed is one byte above the largest size accepted, so the test below can tell a
    // file of exactly that size from a longer one.
    if (modlib::read_whole_file(g_name, bytes, kLargestFile + 1) != modlib::ReadFileResult::kRead)
        fail(kErrorFile);
    if (bytes.size() > kLargestFile) fail(kErrorNoRoom);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The parser's result is a line number, and 0 means that the whole text was read.
    if (int line = parse_exchange_text(text, values)) {
        show_note("Line " + std::to_string(line) + " of " + g_name + " is not a list of numbers.",
                  "Nothing was imported.");
        return false;
    }
    if (values.empty()) {
        show_note(std::string(g_name) + " holds no numbers.", "Nothing was imported.");
        return false;
    }
    return true;
}

void reload_columns() {
    // Each column keeps its first row, so the view does not jump. Without the reload the columns
    // would go on showing the plots as they were before the import.
    for (int a = 0; a < kDataColumns; ++a) load_column(a, data_column(a).first);
    show_all_columns();
}

}  // namespace

void export_plot_data() {
    if (!run_exchange_dialog(kExportLines)) return;
    if (graph_ui::ask_file_to_write(name_dialog_place(), name_buffer(), "dat") != 0) return;
    check_range();
    // Values still held by the screen columns must reach the chains first, or the file would lack
    // the latest edits.
    store_all_columns();
    if (!range_has_values(g_from.index, g_to.index)) fail(kErrorNothingToExport);
    const std::string text = export_rows(g_from.index, g_to.index);
    if (modlib::write_whole_file(g_name, text.data(), uint32_t(text.size())) != modlib::WholeFileResult::kWritten)
        fail(kErrorFile);
}

void import_plot_data() {
    if (!run_exchange_dialog(kImportLines)) return;
    graph_ui::FileListPlace list{kListColumn, kListRow, "Select a text data file (<esc>-none)"};
    if (graph_ui::ask_file_to_read(name_dialog_place(), list, name_buffer(), "dat") != 0) return;
    check_range();
    std::vector<float> values;
    // Reading comes before the columns are stored, so a file without usable numbers ends the
    // import with the plots unchanged.
    if (!read_exchange_file(values)) return;
    // import_values takes its starting row from the plots' counts, which must include what the
    // screen columns hold.
    store_all_columns();
    import_values(values);
    reload_columns();
}

}  // namespace graph_lay
