// The module's session record.
#include "modlib/session/session_block.h"

#include <cstring>

namespace modlib {

SessionBlock& session_block() {
    static SessionBlock block = [] {
        SessionBlock b{};
        std::memset(b.data_file_name, ' ', sizeof b.data_file_name);
        std::memset(b.work_directory, ' ', sizeof b.work_directory);
        b.work_file_setting = 3;
        b.data_unit = 3;
        b.output_device = kOutputOff;
        b.spawn_mode = 0;
        return b;
    }();
    return block;
}

}  // namespace modlib
