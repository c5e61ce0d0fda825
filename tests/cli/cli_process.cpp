// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Process running for the end-to-end tests: the child's three streams are
// files, so that nothing can block on a full pipe.
#include "cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef TAVILO_CLI_PATH
#error "TAVILO_CLI_PATH must name the tavilo-cli executable"
#endif

// Starts the tavilo-cli executable as a child process with its standard input, output and error
// bound to temporary files, waits for it, and returns its exit status, its ending signal and what
// it wrote, in a ProcessResult. RunTaviloCli starts the child with posix_spawnp. RunTaviloCliWith
// forks by hand, so that the child can also get a closed pipe as standard output, a chosen SIGPIPE
// disposition and a file-size limit. Both build the command line with CommandLine and finish in
// Collect, and the child inherits this process's environment through environ.
extern char** environ;

namespace tavilo::testing {

namespace {

// Reads in binary mode, so newlines come back unchanged; a file that cannot be opened gives an
// empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's command line: through the emulator of a cross build, as
// CMake runs it; with a data limit, through the shell that sets it.
std::vector<std::string> CommandLine(const std::vector<std::string>& args, long dataLimitKiB = 0) {
    std::vector<std::string> argv;
    // The emulator macro is split on whitespace into words. An empty macro gives no words, and the
    // program then runs directly.
    std::istringstream emulator(TAVILO_CLI_EMULATOR);
    for (std::string word; emulator >> word;) argv.push_back(word);
    // The limit is applied only without an emulator, because ulimit would also bound the
    // emulator's own memory.
    if (dataLimitKiB > 0 && argv.empty()) {
        // The shell sets the limit and becomes the program.
        argv = {"/bin/sh", "-c",
                "ulimit -d " + std::to_string(dataLimitKiB) + " && exec \"$0\" \"$@\""};
    }
    // The shell's "$0" and "$@" take this path and the arguments appended after it. For 65536 KiB
    // the script reads ulimit -d 65536 && exec "$0" "$@", so the program replaces the shell with
    // the limit in force.
    argv.emplace_back(TAVILO_CLI_PATH);
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

void Collect(pid_t pid, const TempFile& out, const TempFile& err, ProcessResult& result) {
    int wstatus = 0;
    // waitpid is retried when a signal interrupts it; any other failure throws.
    while (waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    // A child ended by a signal gets status -1 and that signal's number; a normal exit gets signal
    // 0.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    // The files are read only after the child has been reaped, so everything it wrote is in them.
    result.out = ReadWhole(out.path());
    result.err = ReadWhole(err.path());
}

}  // namespace

TempFile::TempFile(std::string_view contents) {
    // mkstemp replaces the X's with a unique suffix and creates the file, so two tests never share
    // a path. Its descriptor is closed, and the file is reopened by name for writing.
    char name[] = "/tmp/tavilo_cli_test_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    path_ = name;
    std::ofstream out(path_, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

TempFile::~TempFile() {
    std::remove(path_.c_str());
}

ProcessResult RunTaviloCli(const std::vector<std::string>& args, std::string_view input,
                           const char* stdoutPath, long dataLimitKiB) {
    const TempFile in(input);
    const TempFile out("");
    const TempFile err("");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the child before exec and replace descriptors 0, 1 and 2. A given
    // stdoutPath such as /dev/full takes the place of the collected file.
    posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath ? stdoutPath : out.path().c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> argv = CommandLine(args, dataLimitKiB);
    std::vector<char*> argvPointers;
    // The pointers point into argv's strings, so argv must stay alive until the spawn returns. The
    // list ends with the null that exec requires.
    for (std::string& arg : argv) argvPointers.push_back(arg.data());
    argvPointers.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp searches PATH for the first word, which may be the emulator or /bin/sh rather
    // than the program.
    const int spawned =
        posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr, argvPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " TAVILO_CLI_PATH);

    ProcessResult result;
    Collect(pid, out, err, result);
    return result;
}

ProcessResult RunTaviloCliWith(const std::vector<std::string>& args, const ProcessSetup& setup,
                               std::string_view input) {
    const TempFile in(input);
    const TempFile out("");
    const TempFile err("");
    std::vector<std::string> argv = CommandLine(args);
    std::vector<char*> argvPointers;
    for (std::string& arg : argv) argvPointers.push_back(arg.data());
    argvPointers.push_back(nullptr);

    // Everything the child needs is opened here: between fork and exec only
    // async-signal-safe calls are made.
    const int inFd = open(in.path().c_str(), O_RDONLY | O_CLOEXEC);
    const int errFd = open(err.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int outFd = -1;
    // Because the read end is closed at once, the child's first write to standard output meets a
    // pipe with no reader.
    if (setup.stdoutToClosedPipe) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        close(ends[0]);  // nobody will read
        outFd = ends[1];
    } else {
        outFd = open(setup.stdoutPath ? setup.stdoutPath : out.path().c_str(),
                     O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    if (inFd < 0 || errFd < 0 || outFd < 0) throw std::runtime_error("cannot open the streams");

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // dup2 gives the new descriptors no close-on-exec flag. As a result only 0, 1 and 2
        // survive the exec, while the O_CLOEXEC originals close.
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        struct sigaction action {};
        // An ignored disposition is kept across exec, so the program starts with SIGPIPE ignored;
        // SIG_DFL undoes whatever the test runner had set.
        action.sa_handler = setup.ignoreSigpipe ? SIG_IGN : SIG_DFL;
        sigaction(SIGPIPE, &action, nullptr);
        if (setup.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit),
                               static_cast<rlim_t>(setup.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execvp(argvPointers.front(), argvPointers.data());
        // This line is reached only when exec fails; 127 is the status a shell gives for a command
        // it cannot run.
        _exit(127);
    }
    close(inFd);
    close(outFd);
    close(errFd);
    ProcessResult result;
    Collect(pid, out, err, result);
    return result;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tavilo::testing
