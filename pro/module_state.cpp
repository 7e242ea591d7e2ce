// The process module's data-file buffers.
#include "pro/module_state.h"

#include "modlib/core/data/data_file_format.h"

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

}  // namespace process
