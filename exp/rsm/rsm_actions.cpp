// The analysis actions of the response-surface summary: what the model holds (the
// interactions are left out when the model would not fit the module work array), the choice
// between the complete and the cube-only analysis, the fit, and the normal plot, the contour
// plot over two chosen factors or the surface data that follow it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/rsm/contour_plot.h"
#include "exp/rsm/rsm_analysis.h"
#include "exp/rsm/rsm_counts.h"
#include "exp/rsm/rsm_summary_parts.h"
#include "exp/rsm/window_places.h"
#include "exp/twolevel/design_saving.h"
#include "exp/twolevel/normal_plot.h"
#include "exp/twolevel/sheet_texts.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/pick_lists.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Runs one analysis command from the summary: it sizes the model, lets the user choose how much of
// a second-order design to analyse, fits it, and passes the intercept and the choices on to the
// plot or the surface data. The choices live in the shared RsmSummaryState, so a toggle made in
// the menu outlives the menu, even after Esc. The fit has to come before the plots, because the
// request handed on points at the intercept the fit stored. Esc in the menu or in a factor list
// ends the command.
constexpr int32_t kModuleCells = kModuleWorkBytes / 4;
constexpr int kPickRow = 12;

enum OptionItem : uint8_t { kCubeAndStar = 1, kCubeOnly = 2, kInteractions = 3 };

// "You may analyze the complete design ...": 0 done, 1 Esc.
int rsm_analysis_options(int16_t action, int16_t& order, bool interactions, int16_t& plot_interactions) {
    // The toggle is offered just for the two actions that pass it on, and only when the
    // interaction columns were built.
    const bool with_t = (action == kRsmContourPlot || action == kRsmSurfaceData) && interactions;
    const int height = with_t ? 9 : 8;
    std::vector<std::string> items = {"s - cube & Star (estimate second order polynomial)",
                                      "c - Cube only (first order polynomial only)"};
    if (with_t) items.push_back("t - Two-way interactions:");
    const std::vector<uint8_t> d = make_menu_descriptor(20, 1, {8}, {int(items.size())}, items);
    static const uint8_t grid[3] = {kCubeAndStar, kCubeOnly, kInteractions};
    MenuState menu;
    menu.descriptor = d.data();
    menu.grid = grid;
    menu.grid_rows = int(items.size());
    menu.grid_columns = 1;
    menu.current_item = kCubeAndStar;
    open_box(16, 4, 57, height, 1);
    write_text_at(17, 8, 45, "You may analyze the complete design (cube and");
    write_text_at(18, 8, 42, "star) or the cube part of the design only.");
    for (;;) {
        uint16_t key = 0;
        choose_from_menu(0, 1, 0, key, menu);
        if (with_t) {
            set_colour_field();
            write_text_at(22, 35, 3, plot_interactions == 2 ? "YES" : "NO ");
            set_colour_normal();
        }
        set_colour_bar();
        write_text_at(with_t ? 24 : 23, 6, 30, " make selection or press <cr> ");
        set_colour_normal();
        const int kind = read_key_code(key);
        if (kind == 2) {
            pop_window();
            return 1;
        }
        if (kind == 1) {
            choose_from_menu(0, 0, 1, key, menu);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        uint16_t word = letter;
        // Enter on the toggle line accepts the menu without setting order, which keeps the
        // caller's value; the caller asks only for order 2, so that means the complete design.
        if (key == 13 && menu.current_item == kInteractions) break;
        // Space, Enter or a letter the menu accepts acts on the current item; another key leads
        // back to waiting.
        if (key != 13 && key != ' ' && choose_from_menu(0, 0, 0, word, menu) != kMenuHandled) continue;
        if (menu.current_item == kInteractions) {
            plot_interactions = int16_t(plot_interactions == 2 ? 1 : 2);
            continue;
        }
        order = int16_t(menu.current_item == kCubeAndStar ? 2 : 1);
        break;
    }
    pop_window();
    return 0;
}

// The two factors of a contour plot: both 1 and 2 for two factors, else picked by name;
// false after Esc.
bool choose_plot_factors(int16_t& first, int16_t& second) {
    const int k = design_spec().factors;
    if (k == 2) {
        first = 1;
        second = 2;
        return true;
    }
    char names[kMaxRsmFactors][8];
    const DesignWorkArea& area = *design_work();
    for (int f = 0; f < k; ++f) {
        // list1 gives a variable number counted from 1; a number outside the table leaves the
        // eight-character name blank.
        const int v = area.list1[f];
        std::memset(names[f], ' ', 8);
        if (v >= 1 && v <= kMaxVariables) std::memcpy(names[f], area.names[v - 1], 8);
    }
    for (;;) {
        // Both picks start afresh at 1 and 2 in each round, and first and second change only once
        // the pair is valid.
        int16_t a = 1, b = 2;
        if (pick_name_grid(&names[0][0], k, kPickRow, a, "SELECT FIRST FACTOR", 19) != 0) return false;
        if (pick_name_grid(&names[0][0], k, kPickRow, b, "SELECT SECOND FACTOR", 20) != 0) return false;
        if (a != b) {
            first = a;
            second = b;
            return true;
        }
        beep_times(1);
        constexpr const char* kDifferent = " Select two DIFFERENT factors for contour plot ";
        show_message_wait_key(int(std::strlen(kDifferent)), kDifferent);
    }
}

void clear_below_summary() {
    clear_to_bottom(19);
    set_colour_frame();
    const uint8_t* f = frame_style(1);
    draw_horizontal_line(f[kFrameBottomLeft], f[kFrameHorizontal], f[kFrameBottomRight], 19, 1, 80);
    set_colour_normal();
}

}  // namespace

void run_rsm_analysis_action(int16_t action) {
    RsmSummaryState& st = rsm_summary_state();
    const DesignSpec& s = design_spec();
    const int k = s.factors;
    const int pairs = binomial_coefficient(int16_t(k), 2);
    // With 3 factors there are 3 pairs, so order 2 in one block gives 2 + 3 + 3 + 4 + 0 = 12
    // columns, and order 1 gives 8.
    st.model_columns = int16_t(2 + k + pairs + (s.rsm_order - 1) * (k + 1) + (s.blocks - 1));
    st.interactions = 1;
    // Each run needs one 4-byte cell per column. When that is too much, the pair columns go and
    // the plot is told not to ask for them: in the example above, 12 columns become 9.
    if (int32_t(s.runs) * st.model_columns > kModuleCells) {
        st.model_columns = int16_t(st.model_columns - pairs);
        st.interactions = 0;
        st.plot_interactions = 1;
    }
    // A first-order design has nothing to choose, so it keeps its own order and skips the menu.
    st.analysis_order = s.rsm_order;
    if (s.rsm_order == 2 &&
        rsm_analysis_options(action, st.analysis_order, st.interactions != 0, st.plot_interactions) != 0)
        return;
    const int width = rsm_design_title(sheet_text_block().titles[1], k, st.generators, st.analysis_order);
    RsmAnalysisCall call;
    call.action = action;
    call.runs = s.runs;
    call.columns = st.model_columns;
    call.interactions = st.interactions;
    // This field carries the title width in and the status of the analysis out.
    call.width_status = int16_t(width);
    call.analysis = st.analysis_order;
    // The model has to fit in the module work array, so the saved windows move out first; the
    // analysis brings them back once the correlations are done, before it opens a sheet.
    window_stack_into_design_area();
    const bool fitted = rsm_analysis(call);
    window_stack_to_module_array();
    st.width_status = call.width_status;
    st.intercept = call.intercept;
    // A fit that could not be made leaves nothing to plot or save.
    if (!fitted || action == kRsmParameters) return;
    if (action == kRsmNormalPlot) {
        int16_t option = action;
        rsm_normal_plot(option, st.width_status);
        return;
    }
    int16_t first = 1, second = 2, analysis = st.analysis_order, wanted = st.plot_interactions;
    int16_t code = action;
    uint8_t built = st.interactions;
    // The request holds the addresses of these locals, so the factors picked below reach
    // contour_plot through it, and the locals must outlive the call.
    const SurfaceRequest request{&code, &first, &second, &analysis, &st.intercept, &built, &wanted, &st.width_status};
    if (action == kRsmContourPlot) {
        if (choose_plot_factors(first, second)) contour_plot(request);
        return;
    }
    // Surface data asks for no factors; first and second stay 1 and 2.
    clear_below_summary();
    save_surface_data(request);
}

}  // namespace design
