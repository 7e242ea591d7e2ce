// The design request and the module's work array.
#include "exp/design_spec.h"

#include "host/arena.h"

namespace design {

DesignSpec& design_spec() {
    static DesignSpec spec;
    return spec;
}

void reset_design_spec_defaults() {
    auto& s = design_spec();
    s.factors = 4;
    s.blocks = 1;
    s.runs = 16;
    s.dependent = 0;
    s.blocking = 0;
}

uint8_t* module_work_array() {
    static uint8_t* area = static_cast<uint8_t*>(host::place_in_data_segment(kModuleWorkBytes));
    return area;
}

std::span<float> module_work_cells() {
    return modlib::array_over<float>(module_work_array(), kModuleWorkBytes / sizeof(float));
}

}  // namespace design
