// Stand-in for the graph programs that view starts and that are not built yet (qrg_see,
// qrg_lay) and for the debugger td. Each run appends a line to QRX_DOUBLE_LOG:
//   NAME state=S err=E auto=A name=GRAPHNAME points=N [ORIENTATION METAOUTPUT]
// (td first logs "td ARG1|ARG2|ARG3" and then acts as the program ARG1 on ARG3), and takes
// its orders from line K of QRX_DOUBLE_SCRIPT, K being the number of runs so far:
// "STATE EXIT" stores STATE and ends with EXIT; "kill" ends by SIGKILL. No order left: state 4.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/far_address.h"
#include "modlib/core/graph/graph_records.h"

namespace {

std::vector<std::string> lines_of(const char* path) {
    std::vector<std::string> lines;
    if (!path) return lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void log_line(const std::string& line) {
    if (const char* path = std::getenv("QRX_DOUBLE_LOG")) std::ofstream(path, std::ios::app) << line << "\n";
}

std::string base_name(std::string name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

int act(const std::string& name, const char* address_text) {
    host::FarAddress address;
    auto* c = host::parse_far_address(address_text, address) ? host::resolve_as<modlib::GraphContext>(address) : nullptr;
    if (!c) {
        log_line(name + " no-context");
        return 1;
    }
    const char* graph_name = static_cast<const char*>(host::resolve(c->graph_name, modlib::kGraphNameBytes));
    const auto* plot = host::resolve_as<modlib::PlotRecord>(c->plots[0]);
    std::ostringstream line;
    line << name << " state=" << int(c->state) << " err=" << c->error_code << " auto=" << c->auto_output
         << " name=" << (graph_name ? graph_name : "?") << " points=" << (plot ? plot->stored_points : -1);
    if (name == "qrg_see") {
        const char* o = std::getenv("ORIENTATION");
        const char* m = std::getenv("METAOUTPUT");
        line << " " << (o ? o : "-") << " " << (m ? m : "-");
    }
    const std::vector<std::string> script = lines_of(std::getenv("QRX_DOUBLE_SCRIPT"));
    const size_t step = lines_of(std::getenv("QRX_DOUBLE_LOG")).size();
    log_line(line.str());
    if (step >= script.size()) {
        c->state = 4;
        return 0;
    }
    if (script[step] == "kill") {
        std::fflush(nullptr);
        raise(SIGKILL);
    }
    std::istringstream order(script[step]);
    int state = 4, exit_code = 0;
    order >> state >> exit_code;
    c->state = uint8_t(state);
    return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = base_name(argv[0]);
    if (name == "td") {
        std::string line = "td";
        for (int i = 1; i < argc; ++i) {
            line += i == 1 ? ' ' : '|';
            line += argv[i];
        }
        log_line(line);
        return argc == 4 ? act(argv[1], argv[3]) : 1;
    }
    return argc == 2 ? act(name, argv[1]) : 1;
}
