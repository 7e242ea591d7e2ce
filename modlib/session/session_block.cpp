// The module's session record.
#include "modlib/session/session_block.h"

#include <cstring>

namespace modlib {

SessionBlock& session_block() {
    static SessionBlock block = [] {
        SessionBlock b{};
        std::memset(b.data_file_name, ' ', sizeof b.data_file_name);
        std::memset(b.work_directory, ' ', sizeof b.work_directory);
        std::memset(b.second_file_name, ' ', sizeof b.second_file_name);
        std::memset(b.selection_file_header, ' ', sizeof b.selection_file_header);
        std::memset(b.transformation_file_name, ' ', sizeof b.transformation_file_name);
        std::memset(b.transformation_file_header, ' ', sizeof b.transformation_file_header);
        b.work_file_setting = 3;
        b.data_unit = 3;
        b.data_file_status = 2;
        b.second_file_status = 2;
        return b;
    }();
    return block;
}

}  // namespace modlib
