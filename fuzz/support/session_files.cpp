#include "fuzz/support/session_files.h"

#include <cstring>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/core/session/user_port.h"

namespace fuzz {
namespace {

struct FirstSession {
    modlib::SessionBlock block;
    modlib::SessionRecords records;
    modlib::FileLayout layout;
    modlib::WeightState weight;
    modlib::SelectionCondition selection;
};

const FirstSession& first_session() {
    static const FirstSession first{modlib::session_block(), modlib::session_records(), modlib::file_layout(),
                                    modlib::weight_state(), modlib::selection_condition()};
    return first;
}

}  // namespace

void fresh_session() {
    const FirstSession& first = first_session();
    modlib::close_all_units();
    modlib::dos_error_word() = 0;
    modlib::session_block() = first.block;
    modlib::session_records() = first.records;
    modlib::file_layout() = first.layout;
    modlib::weight_state() = first.weight;
    modlib::selection_condition() = first.selection;
    modlib::case_gates() = modlib::CaseGates{};
    modlib::set_user_port(nullptr);
}

std::string name_field(const char* name) {
    std::string field(41, ' ');
    field.replace(0, std::strlen(name), name);
    return field;
}

}  // namespace fuzz
