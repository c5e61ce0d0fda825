// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Runs the real tavilo-cli executable, as a shell would, and collects what it
// wrote and its exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavilo::testing {

struct ProcessResult {
    int status = -1;  // the exit status; -1 when the process did not exit
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// Runs tavilo-cli with the arguments (not including its name), standard input
// reading `input`. stdoutPath sends standard output to that file instead of
// collecting it (say /dev/full). dataLimitKiB, when not 0, is the most heap
// (the data segment and private mappings, RLIMIT_DATA) the program may take:
// past it an allocation fails. It is not set under an emulator, whose own
// memory is not the program's.
ProcessResult RunTaviloCli(const std::vector<std::string>& args, std::string_view input = {},
                           const char* stdoutPath = nullptr, long dataLimitKiB = 0);

// How RunTaviloCliWith starts the program, beyond what RunTaviloCli does.
struct ProcessSetup {
    const char* stdoutPath = nullptr;  // standard output to this file (say /dev/full)
    bool stdoutToClosedPipe = false;   // standard output a pipe that nobody reads
    bool ignoreSigpipe = false;        // SIGPIPE ignored, as some parents leave it
    long long fileSizeLimit = -1;      // RLIMIT_FSIZE in bytes; -1 for none
};

ProcessResult RunTaviloCliWith(const std::vector<std::string>& args, const ProcessSetup& setup,
                               std::string_view input = {});

// The whole contents of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);

// A file that is removed when the object goes.
class TempFile {
  public:
    explicit TempFile(std::string_view contents);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace tavilo::testing
