// The limits and listing of the C, U, Np and P charts.
#include "qua/shewhart/attribute_limits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/data/case_names.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/status_boxes.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_listing.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/outliers.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

struct KindTexts {
    const char* line1;
    const char* line2;
    const char* value_first;
    const char* value_second;
};

KindTexts texts_of(int16_t kind) {
    switch (kind) {
    case kCChart:
        return {"C-Chart; Avrg. No. Def:           Sigma: ",
                "Standard:   No. Defect:   same    Sigma:   same  ", "Number  ", "Defect  "};
    case kUChart:
        return {"U-Chart;  Average Rate:           Sigma: ",
                "Standard:         Rate:   same    Sigma:   same  ", "No. Def.", "per Unit"};
    case kNpChart:
        return {"Np-Chart;  Avrg. Count:           Sigma: ",
                "Standard:        Count:   same    Sigma:   same  ", "Average ", "Counts  "};
    default:
        return {"P-Chart; Avrg. Prprntn:           Sigma: ",
                "Standard:   Proportion:   same    Sigma:   same  ", "Average ", "Proportn"};
    }
}

void build_texts(ChartResultTable& t, int16_t kind) {
    const ChartOptions& o = chart_options();
    const KindTexts k = texts_of(kind);
    LineText().text(1, k.line1).real(25, o.process_mean).real(42, o.sigma_of_means)
        .copy_to(t.titles[0], kTitleLineLength);
    {
        LineText line;
        line.text(1, k.line2);
        if (o.centre_source_1 == kFromStandard) line.real(25, o.centre_standard_1);
        if (o.sigma_source == kFromStandard) line.real(42, o.sigma_standard_1);
        if (o.unequal_n_1 > kAverageN) line.text(42, "variable");
        line.copy_to(t.titles[1], kTitleLineLength);
    }
    t.title_width = 50;
    if (kind != kCChart) {
        static const char* const kRemarks[3] = {"(Sigma based on average N)",
                                                "(Variable Control Limits)",
                                                "(Normalized/Stabilized Chart)"};
        const bool equal = o.equal_n == kEqualN;
        const int field = equal ? 15 : 12;
        const char* remark = kRemarks[std::clamp<int>(o.unequal_n_1, 1, 3) - 1];
        LineText()
            .text(1, equal ? "N per Sample: " : "Average N: ")
            .real(field, o.average_n, 6)
            .text(field + 9, remark)
            .copy_to(t.titles[2], kTitleLineLength);
        t.title_width = int16_t(std::max<int>(t.title_width, field + 9 + int(std::strlen(remark))));
    }
    t.set_heading(1, k.value_first, k.value_second);
    int column = 2;
    if (kind != kCChart) {
        t.set_heading(2, "", "  N   ");
        t.display_codes[1] = kWholeNumbers;
        column = 3;
    }
    for (int side = 0; side < 2; ++side, ++column) {
        char text[kCellTextLength];
        LineText()
            .real(1, side == 0 ? o.lcl_multiple_1 : o.ucl_multiple_1, 5, side == 1)
            .text(6, "*S")
            .copy_to(text, kCellTextLength);
        std::memset(t.headings_first[column - 1], ' ', kCellTextLength);
        std::memcpy(t.headings_second[column - 1], text, kCellTextLength);
    }
}

// The case number in 5 characters from column 2, or the case's name when it has one.
void case_label(int16_t case_number, char* label) {
    std::memset(label, ' ', kCellTextLength);
    modlib::integer_text(case_number, 5, label + 1);
    if (!modlib::file_layout().has_case_names) return;
    char name[modlib::kCaseNameLength];
    modlib::read_case_name(case_number, name);
    bool blank = true;
    for (char c : name) blank = blank && (c == ' ' || c == '\0');
    if (!blank) std::memcpy(label, name, kCellTextLength);
}

}  // namespace

void attribute_chart_summary(int16_t request, int16_t kind) {
    const ChartOptions& o = chart_options();
    const SampleStatistics& s = sample_statistics();
    const int k = std::clamp<int>(o.sample_count, 0, kMaxCaseSamples);
    const bool counts_only = kind == kCChart;
    const int columns = counts_only ? 3 : 4;
    const bool plot = request == kRequestAttributePlot;
    ChartResultTable& t = chart_result_table();
    modlib::open_progress_bar(k);
    t.reset(int16_t(k), int16_t(plot ? kResultColumns : columns));
    t.columns = int16_t(columns);
    modlib::clear_bit_matrix(t.rows, t.columns);
    build_texts(t, kind);

    const float cl = o.centre_source_1 == kFromData ? o.process_mean : o.centre_standard_1;
    const float sigma = o.sigma_source == kFromData ? o.sigma_of_means : o.sigma_standard_1;
    const float m1 = o.lcl_multiple_1, m2 = o.ucl_multiple_1;
    const float p = o.average_n > 0 ? cl / o.average_n : 0;  // Np: the proportion
    const float missing = modlib::missing_single();
    const int lcl = columns - 1, ucl = columns;
    for (int i = 1; i <= k; ++i) {
        modlib::advance_progress_bar(i);
        case_label(sample_code_table().codes[i - 1], t.row_labels[i - 1]);
        const float x = s.sample_mean[i - 1], n = s.sample_n[i - 1];
        t.at(i, 1) = x;
        if (!counts_only) t.at(i, 2) = n;
        if (o.unequal_n_1 == kAverageN || counts_only) {
            t.at(i, lcl) = std::max(0.0f, cl + m1 * sigma);
            t.at(i, ucl) = cl + m2 * sigma;
            continue;
        }
        float s_i = 0;
        if (n >= 1) {
            if (kind == kUChart) s_i = std::sqrt(cl / n);
            else if (kind == kNpChart) s_i = std::sqrt(n * (1 - p) * p);
            else s_i = std::sqrt(cl * (1 - cl) / n);
        }
        t.at(i, lcl) = missing;
        t.at(i, ucl) = missing;
        if (o.unequal_n_1 == kSeparateLimits) {
            if (s_i > 0) {
                t.at(i, lcl) = std::max(0.0f, cl + m1 * s_i);
                t.at(i, ucl) = cl + m2 * s_i;
            }
            continue;
        }
        const float expected = kind == kNpChart ? n * p : cl;
        t.at(i, 1) = s_i > 0 ? (x - expected) / s_i : missing;
        t.at(i, lcl) = m1;
        t.at(i, ucl) = m2;
    }
    if (plot) {
        // The plot routines find the LCL in column 4 and the UCL in column 5.
        t.columns = kResultColumns;
        for (int i = 1; i <= k; ++i) {
            const float low = t.at(i, lcl), high = t.at(i, ucl);
            t.at(i, kUclColumn) = high;
            t.at(i, kLclColumn) = low;
        }
        if (modlib::progress_bar_open()) modlib::finish_progress_bar();
        return;
    }
    show_listing_page(t, int16_t(k), LimitColumns::kAttribute);
    attribute_outlier_summary(t, int16_t(k), t.title_width);
}

}  // namespace qua
