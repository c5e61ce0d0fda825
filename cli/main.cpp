// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// tavilo-cli: the pi-network and coil designer for scripts and batches.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/runs/run.h"

int main(int argc, char** argv) {
    // A file size limit (ulimit -f) then fails the write that passes it, with
    // EFBIG: the plot is reported as not written and its old file kept,
    // where the signal would kill the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // The C streams are not used; unsynchronised C++ streams are much faster
    // for a batch of a million rows.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv, argv + argc);
    const bool terminal = isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1;
    const int status =
        tavilo::cli::RunCli(args, tavilo::cli::Streams{std::cin, std::cout, std::cerr, terminal});
    std::cout.flush();
    return status;
}
