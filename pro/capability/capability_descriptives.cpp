// The capability sample's descriptive statistics.
#include "pro/capability/capability_descriptives.h"

#include <cstring>
#include <string>
#include <utility>

#include "host/key_words.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "pro/capability/capability_sample.h"
#include "pro/module_state.h"
#include "pro/result_sheet.h"

namespace process {
namespace {

using namespace modlib;

constexpr int kRows = 10;
constexpr int kLabelChars = 21;
constexpr int kNarrow = 8;
constexpr int kWide = 16;

// Moves the root of the heap over keys[first..last] (0-based) down to its place.
void sift_down(double* keys, float* tags, int32_t first, int32_t last) {
    int32_t root = first;
    for (;;) {
        int32_t child = 2 * root + 1;
        if (child > last) return;
        if (child + 1 <= last && keys[child + 1] > keys[child]) ++child;
        if (!(keys[child] > keys[root])) return;
        std::swap(keys[root], keys[child]);
        std::swap(tags[root], tags[child]);
        root = child;
    }
}

// x_i of the ascending values, 1-based.
double x(const CapabilitySample& s, int32_t i) { return s.values[i - 1]; }

void order_statistics(CapabilitySample& s) {
    const int32_t n = s.n;
    int32_t k = n / 2;
    s.median = n == 2 * k ? (x(s, k) + x(s, k + 1)) / 2.0 : x(s, k + 1);
    k = n / 4;
    if (n == 4 * k) {
        s.q25 = (x(s, k) + x(s, k + 1)) / 2.0;
        s.q75 = (x(s, 3 * k) + x(s, 3 * k + 1)) / 2.0;
    } else {
        const int32_t j = (3 * n) / 4;
        s.q25 = x(s, k + 1);
        s.q75 = x(s, j + 1);
    }
    for (int32_t i = 0; i < n; ++i) {
        s.sorted[i] = float(s.values[i]);
        s.sorted_case_numbers[i] = s.case_numbers[i];
    }
}

void fill_sheet(ResultSheet& sheet, const CapabilitySample& s) {
    const std::pair<const char*, double> rows[kRows] = {
        {"Mean ", s.mean},
        {"Median ", s.median},
        {"25th Percentile (Q25)", s.q25},
        {"75th Percentile (Q75)", s.q75},
        {"Minimum Value", s.minimum},
        {"Maximum Value", s.maximum},
        {"Standard Deviation ", s.sd},
        {"Variance ", s.sd * s.sd},
        {"Skewness", s.skewness},
        {"Kurtosis", s.kurtosis},
    };
    for (int r = 1; r <= kRows; ++r) {
        sheet.set_row_label(r, rows[r - 1].first);
        sheet.value8(r, 1) = rows[r - 1].second;
    }
    sheet.set_title(1, "Descriptive Statistics");
    sheet.set_title(2, ("Variable: " + variable_name(s.variable)).c_str());
    sheet.set_title(3, ("N = " + std::to_string(s.n)).c_str());
    sheet.set_label_heading("", "Statistic");
    sheet.set_heading(1, "", " Value  ");
}

}  // namespace

void heap_sort_with_tags(double* keys, float* tags, int32_t n) {
    if (n < 2) return;
    for (int32_t first = n / 2 - 1; first >= 0; --first) sift_down(keys, tags, first, n - 1);
    for (int32_t last = n - 1; last > 0; --last) {
        std::swap(keys[0], keys[last]);
        std::swap(tags[0], tags[last]);
        sift_down(keys, tags, 0, last - 1);
    }
}

void capability_descriptives(bool silent) {
    CapabilitySample& s = capability_sample();
    if (silent) {
        order_statistics(s);
        return;
    }
    int width = file_layout().value_size == 8 ? kWide : kNarrow;
    for (;;) {
        ResultSheet sheet(kRows, 1, kLabelChars, width, true);
        fill_sheet(sheet, s);
        if (sheet.show(kSheetNoGraph) == 1) return;
        if (sheet.key() == host::kScanF8) width = kNarrow + kWide - width;
    }
}

}  // namespace process
