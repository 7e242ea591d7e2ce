// The control-chart module's main program: what the module plugs into the library, the
// window stack's buffer, and the loop of start screen, definition and specification.
#include "qua/qc_main.h"

#include <cstring>

#include "host/arena.h"
#include "host/far_address.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/module_table.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/session/session.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "qua/charts/chart_description.h"
#include "qua/hotelling/hotelling_dialog.h"
#include "qua/regression/regression_chart.h"
#include "qua/shewhart/attribute_screen.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/definition_dialogs.h"
#include "qua/shewhart/x_chart_screen.h"
#include "qua/special/moving_average/ma_screen.h"
#include "qua/special/pareto/pareto_screens.h"
#include "qua/start_screen.h"

namespace qua {
namespace {

using namespace modlib;

constexpr uint16_t kModuleOptionsMask = 895;
// The pages of the module's help file by the screens they explain.
constexpr int16_t kHelpCharts = 2, kHelpHotelling = 3, kHelpCusum = 4, kHelpRegression = 5, kHelpPareto = 6;

// The window stack's save buffer in the data segment, apart from the charts' point buffer,
// so that a plot never overwrites the screens saved under its pop-ups (nor they its points).
uint8_t* window_stack_area() {
    static uint8_t* area = static_cast<uint8_t*>(host::place_in_data_segment(kWindowStackBytes));
    return area;
}

ModuleDescriptor qua_module_descriptor() {
    ModuleDescriptor d;
    d.module_number = kModuleQua;
    d.option_mask = kModuleOptionsMask;
    d.long_title = "QRX/3: QUALITY CONTROL CHARTS";
    d.long_title_length = 29;
    d.short_title = "[qrx/3: control charts]";
    d.lower_title = "qrx/3:  control charts  ";
    d.upper_title = "QRX/3:  CONTROL CHARTS  ";
    return d;
}

// How the chart module's screens differ from the design module's in the shared library.
void take_module_variants() {
    set_wait_prompt_text(" Press any key... ");
    set_real_auto_blanks_missing(true);
    variable_list_variant().both_lists_required = true;
    variable_list_variant().skip_data_status_tests = true;
    auto& h = sheet_headings();
    std::memcpy(h.module_title, "qrx/qua control   chart ", kSheetModuleTitleLength);
}

// The screens that take the chart kind, as screens of the procedure table.
int define_variables(int16_t& kind) { return define_variable_chart(kProcedureVariables, kind); }
int define_moving_average(int16_t& kind) {
    return define_variable_chart(kProcedureMovingAverage, kind);
}
int define_attributes(int16_t& kind) { return define_attribute_chart(kind); }
int x_chart(int16_t& kind) { return x_chart_specifications(kind); }
int attribute_chart(int16_t& kind) { return attribute_chart_specifications(kind); }
int hotelling_chart(int16_t& kind) { return hotelling_chart_specifications(kind); }
int moving_average_chart(int16_t& kind) { return moving_average_chart_specifications(kind); }

}  // namespace

const ModuleProcedure& chart_procedure(int procedure) {
    // By procedure number: letter, definition dialog and specification screen, their help
    // pages (the CUSUM chart has a page of its own). A number outside the menu has no
    // screens.
    static const ModuleProcedure procedures[7] = {
        {},
        {'v', define_variables, x_chart, kHelpCharts, kHelpCharts},
        {'a', define_attributes, attribute_chart, kHelpCharts, kHelpCharts},
        {'h', without_choice<define_hotelling_chart>, hotelling_chart, kHelpHotelling, kHelpHotelling},
        {'m', define_moving_average, moving_average_chart, kHelpCharts, kHelpCharts, false, kCusumChart,
         kHelpCusum},
        {'r', without_choice<define_regression_chart>,
         without_choice<regression_chart_specifications>, kHelpRegression, kHelpRegression},
        {'p', without_choice<define_pareto_categories>, without_choice<pareto_results>, kHelpPareto,
         kHelpPareto},
    };
    return procedures[procedure >= 1 && procedure <= 6 ? procedure : 0];
}

void place_chart_buffers() {
    if (uint8_t* stack = window_stack_area())
        init_window_stack(host::far_address_of(stack + kWindowStackBytes));
    plot_point_buffer();
}

void qc_main() {
    help_context() = 2;
    session_block().module_number = kModuleQua;
    place_chart_buffers();
    help_context() = 1;
    start_module(qua_module_descriptor());
    take_module_variants();
    for (;;) {
        help_context() = 1;
        int16_t procedure = 0, chart_kind = 0;
        if (qc_start_screen(procedure, chart_kind) == 1) break;
        run_module_procedure(chart_procedure(procedure), chart_kind);
    }
    end_session(kModuleQua);
}

}  // namespace qua
