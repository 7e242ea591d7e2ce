// The records of a data reduction. The sample statistics are a record of their own, never
// lent to the graph programs while a chart is shown.
#include "qua/shewhart/sample_statistics.h"

#include "modlib/core/session/session_block.h"

namespace qua {

SampleStatistics& sample_statistics() {
    static SampleStatistics s;
    return s;
}

SampleCodeTable& sample_code_table() {
    static SampleCodeTable t;
    return t;
}

CaseTally& case_tally() {
    static CaseTally t;
    return t;
}

modlib::SampleCodeLists& chart_code_lists() {
    static modlib::SampleCodeLists lists;
    return lists;
}

modlib::ScannedCodes& chart_scanned_codes() {
    static modlib::ScannedCodes codes;
    return codes;
}

modlib::DataFileWork& chart_data_file() {
    static modlib::DataFileWork work;
    return work;
}

const char* variable_name(int v) {
    static const char kBlank[modlib::kVariableNameLength] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (v < 1 || v > modlib::kMaxVariables || v > modlib::session_block().variable_count)
        return kBlank;
    return chart_data_file().names[v - 1];
}

}  // namespace qua
