// The code window of the chart definitions and the sample code table it fills.
#include "qua/shewhart/chart_codes.h"

#include <cstring>

#include "modlib/ui/dialogs/sample_codes.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {

int enter_chart_codes(int16_t variable, int16_t capacity) {
    SampleCodeTable& table = sample_code_table();
    table.code_count = 0;
    modlib::SampleCodeLists& lists = chart_code_lists();
    for (int l = 0; l < modlib::kCodeLists; ++l) {
        lists.counts[l] = 0;
        lists.capacity[l] = capacity;
    }
    std::memset(lists.codes[0], 0, sizeof lists.codes[0]);
    lists.list_count = 1;
    lists.variables[0] = variable;
    lists.max_code = 999;
    lists.variable_names = &chart_data_file().names[0][0];
    modlib::ScannedCodes& scanned = chart_scanned_codes();
    scanned.limit = modlib::kScanRoom;
    if (modlib::enter_sample_codes(lists, scanned) == 1) return 1;
    table.code_count = lists.counts[0];
    std::memcpy(table.codes, lists.codes[0], sizeof(int16_t) * size_t(table.code_count));
    return 0;
}

}  // namespace qua
