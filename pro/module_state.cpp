// The process module's data-file buffers and work array.
#include "pro/module_state.h"

#include "host/arena.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/ui/screen/window_stack.h"

namespace process {

modlib::DataFileWork& process_data_file_work() {
    static modlib::DataFileWork work;
    return work;
}

std::string variable_name(int variable) {
    std::string name;
    if (variable < 1 || variable > modlib::kMaxVariables) return name;
    for (char c : process_data_file_work().names[variable - 1])
        if (c != ' ' && c != '\0') name += c;
    return name;
}

static_assert(kWindowStackOffset + modlib::kWindowStackBytes <= kModuleWorkBytes);

uint8_t* module_work_array() {
    static uint8_t* area = static_cast<uint8_t*>(host::place_in_data_segment(kModuleWorkBytes));
    return area;
}

}  // namespace process
