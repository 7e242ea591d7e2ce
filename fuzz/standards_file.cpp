// Standards files of the Hotelling chart (a matrix data file): the input as the file the
// chart's dialog opens (its header and blocks) and that the data pass then reads (the
// standard means and the lower triangle of standard deviations and correlations), for three
// measurement variables of BORES.QRX. The data file's precision stays in force and the unit
// is closed either way; an accepted file has 1 to 1000 variables, and the standards it gives
// the pass (means, standard deviations, correlations or covariances) are finite numbers.
#include <cmath>
#include <cstring>

#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/session_files.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "qua/hotelling/hotelling_data.h"
#include "qua/hotelling/standards_file.h"
#include "qua/shewhart/sample_statistics.h"

namespace {

constexpr const char* kFile = "FUZZ.M";
constexpr const char* kNames[] = {"SAMPLE", "DIAMETER", "DEPTH", "WALL"};
constexpr int kMeasurements = 3;

// BORES.QRX open in single precision, its three measurements chosen.
qua::HotellingDefinition& chosen_measurements() {
    auto& s = modlib::session_block();
    s.variable_count = 4;
    for (int v = 0; v < 4; ++v) {
        char* field = qua::chart_data_file().names[v];
        std::memset(field, ' ', modlib::kVariableNameLength);
        std::memcpy(field, kNames[v], std::strlen(kNames[v]));
    }
    modlib::file_layout().value_size = 4;
    auto& d = qua::hotelling_definition();
    d = qua::HotellingDefinition{};
    d.measurement_count = kMeasurements;
    for (int i = 0; i < kMeasurements; ++i) d.measurements[i] = int16_t(i + 2);
    std::memcpy(d.matrix_name, fuzz::name_field(kFile).data(), sizeof d.matrix_name);
    return d;
}

void check_standards(const qua::HotellingWorkArea& w) {
    for (int i = 1; i <= kMeasurements; ++i) {
        FUZZ_REQUIRE(std::isfinite(w.m[i - 1]), "standard means are finite");
        for (int j = 1; j <= i; ++j)
            FUZZ_REQUIRE(std::isfinite(w.q[qua::packed(i, j)]), "standard deviations and correlations are finite");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::fresh_session();
    fuzz::write_input(kFile, data, size);
    qua::HotellingDefinition& d = chosen_measurements();

    static qua::StandardsFile file;
    const int opened = qua::open_standards_file(d.matrix_name, 20, file);
    FUZZ_REQUIRE(modlib::unit_table().handle[qua::kStandardsUnit - 1] < 0, "the standards unit is closed after the open");
    FUZZ_REQUIRE(modlib::file_layout().value_size == 4, "the data file's precision stays in force");
    if (opened != 0) return 0;
    FUZZ_REQUIRE(file.variables >= 1 && file.variables <= modlib::kMaxVariables,
                 "an accepted standards file has 1 to 1000 variables");
    FUZZ_REQUIRE(file.value_size == 4 || file.value_size == 8, "its values are of 4 or 8 bytes");
    int index[qua::kT2Variables] = {};
    const int missing = qua::match_standard_variables(file, d, index);
    for (int i = 0; missing == 0 && i < kMeasurements; ++i)
        FUZZ_REQUIRE(index[i] >= 1 && index[i] <= file.variables, "a matched variable is one of the file's");

    static qua::HotellingWorkArea w;
    w = qua::HotellingWorkArea{};
    const int read = qua::read_standards_matrix(d, 20, w);
    FUZZ_REQUIRE(modlib::unit_table().handle[qua::kStandardsUnit - 1] < 0, "the standards unit is closed after the read");
    FUZZ_REQUIRE(modlib::file_layout().value_size == 4, "the data file's precision stays in force after the read");
    if (read == 0) check_standards(w);
    return 0;
}
