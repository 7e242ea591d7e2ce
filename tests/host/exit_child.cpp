// Test program: ends as its arguments say and records what it was given.
//
//   exit_child code N       exit code N
//   exit_child crash        killed by SIGSEGV
//   exit_child sigint       raises SIGINT (killed when SIGINT is at its default)
//   exit_child env NAME F   writes the value of NAME to file F; exit 3 when NAME is unset
//   anything else           exit 0
// With EXIT_CHILD_RECORD=file, every argument (argv[0] first) goes to that file first, each
// followed by a NUL byte.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (const char* record = std::getenv("EXIT_CHILD_RECORD")) {
        if (FILE* out = std::fopen(record, "wb")) {
            for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
            std::fclose(out);
        }
    }
    if (argc >= 3 && std::strcmp(argv[1], "code") == 0) return std::atoi(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "crash") == 0) {
        signal(SIGSEGV, SIG_DFL);
        raise(SIGSEGV);
        return 98;
    }
    if (argc >= 2 && std::strcmp(argv[1], "sigint") == 0) {
        raise(SIGINT);
        return 99;
    }
    if (argc >= 4 && std::strcmp(argv[1], "env") == 0) {
        const char* value = std::getenv(argv[2]);
        if (!value) return 3;
        FILE* out = std::fopen(argv[3], "wb");
        if (!out) return 4;
        std::fputs(value, out);
        std::fclose(out);
        return 0;
    }
    return 0;
}
