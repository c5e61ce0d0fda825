// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Times tavilo-cli's pi batch, CSV in and JSON out, in-process on one core.
//
//   pi_batch_bench [--rows N] [--runs R] [--keep FILE] [--inputs plain|tank|coil]
//                  [--raise-q]
//
// It writes a batch of N rows (default 1,000,000) across the amateur bands,
// both capacitor types and a share of rows below the Q0 bound, then runs
// "tavilo-cli pi --batch FILE --format json" R times (default 3) through the
// same entry point as the executable. --inputs chooses the batch's columns:
//   plain  the plate impedance, antenna, Q0, frequency and capacitor (default)
//   tank   every input of the tank as well: the operating point (plate_v,
//          plate_a, class and k) in place of the plate impedance, the tube's
//          output capacitance and the strays
//   coil   tank, with a coil (given_l_uh) in place of Q0: from a thirtieth of the
//          largest coil that matches to a little above it, so that some rows
//          are not designed
// --raise-q adds that option, so that rows below the Q0 bound are designed. The output goes to a
// sink that counts its lines. It prints the best wall-clock and CPU times and the designs per
// second they give. --keep FILE leaves the batch there, to time the
// executable itself with the same input.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "calc/operating_point.h"
#include "cli/runs/run.h"

namespace {

// Discards the output but counts its lines, to check that every row came out.
class LineCountingBuffer final : public std::streambuf {
  public:
    std::size_t Lines() const { return lines_; }

  protected:
    int_type overflow(int_type c) override {
        if (c == '\n') ++lines_;
        return traits_type::not_eof(c);
    }
    // memchr, not std::count: the sink should cost the run next to nothing.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const char* const end = s + n;
        for (const char* p = s; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));
             ++p) {
            ++lines_;
        }
        return n;
    }

  private:
    std::size_t lines_ = 0;
};

enum class Inputs { Plain, Tank, Coil };

void WriteBatch(const std::string& path, std::size_t rows, Inputs inputs) {
    static const char* const kPlates[] = {"1500", "2000", "2500", "3000", "4000", "5000", "6500"};
    static const char* const kAntennas[] = {"50", "75", "52"};
    static const char* const kFrequencies[] = {"1.8",  "3.5", "7",    "10.1", "14",
                                               "18.1", "21",  "24.9", "28",   "29.7"};
    static const char* const kCaps[] = {"air", "vacuum", "", "40"};
    // Operating points of common tubes, with the class and a k near the
    // class's own.
    static const char* const kPlateVolts[] = {"800", "1500", "2000", "2500", "3000", "4000"};
    static const char* const kPlateAmps[] = {"0.25", "0.4", "0.5", "0.8", "1"};
    static const char* const kClasses[] = {"A", "AB", "B", "C"};
    static const char* const kKs[] = {"1.3", "1.5", "1.57", "1.8", "2"};
    static const char* const kTubeCouts[] = {"0", "5", "10", "20"};
    static const char* const kStrays[] = {"0", "3", "5", "10"};
    std::ofstream out(path, std::ios::binary);
    if (inputs == Inputs::Plain) {
        out << "plate_ohms,antenna_ohms,q0,freq_mhz,cap_min_pf\n";
    } else {
        out << "plate_v,plate_a,class,k,antenna_ohms,"
            << (inputs == Inputs::Coil ? "given_l_uh" : "q0")
            << ",freq_mhz,cap_min_pf,tube_cout_pf,stray_pf\n";
    }
    // A fixed linear congruential sequence: the same batch on every run.
    std::uint64_t state = 12345;
    const auto next = [&state](std::uint64_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % n;
    };
    for (std::size_t i = 0; i < rows; ++i) {
        // Q0 from 4 to 19.5: about one row in eight does not exceed its bound.
        const double q0 = 4.0 + 0.5 * static_cast<double>(next(32));
        if (inputs == Inputs::Plain) {
            out << kPlates[next(7)] << ',' << kAntennas[next(3)] << ',' << q0 << ','
                << kFrequencies[next(10)] << ',' << kCaps[next(4)] << '\n';
            continue;
        }
        const char* volts = kPlateVolts[next(6)];
        const char* amps = kPlateAmps[next(5)];
        const char* k = kKs[next(5)];
        const char* antenna = kAntennas[next(3)];
        const char* frequency = kFrequencies[next(10)];
        out << volts << ',' << amps << ',' << kClasses[next(4)] << ',' << k << ',' << antenna
            << ',';
        if (inputs == Inputs::Coil) {
            // sqrt(R1 R2) is the reactance of the largest coil that matches.
            const double plateOhms =
                tavilo::calc::PlateLoadOhms(std::stod(volts), std::stod(amps), std::stod(k));
            const double largestUh =
                std::sqrt(plateOhms * std::stod(antenna)) / (2.0 * M_PI * std::stod(frequency));
            out << largestUh * (1.0 + static_cast<double>(next(32))) / 30.0;
        } else {
            out << q0;
        }
        out << ',' << frequency << ',' << kCaps[next(4)] << ',' << kTubeCouts[next(4)] << ','
            << kStrays[next(4)] << '\n';
    }
    if (!out) {
        std::cerr << "pi_batch_bench: cannot write " << path << '\n';
        std::exit(1);
    }
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t rows = 1'000'000;
    int runs = 3;
    std::string keep;
    Inputs inputs = Inputs::Plain;
    std::string inputsName = "plain";
    bool raiseQ = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--raise-q") {
            raiseQ = true;
        } else if (option == "--rows" && hasValue) {
            rows = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--runs" && hasValue) {
            runs = std::atoi(argv[++i]);
        } else if (option == "--keep" && hasValue) {
            keep = argv[++i];
        } else if (option == "--inputs" && hasValue &&
                   (std::strcmp(argv[i + 1], "plain") == 0 ||
                    std::strcmp(argv[i + 1], "tank") == 0 ||
                    std::strcmp(argv[i + 1], "coil") == 0)) {
            inputsName = argv[++i];
            inputs = inputsName == "plain"  ? Inputs::Plain
                     : inputsName == "tank" ? Inputs::Tank
                                            : Inputs::Coil;
        } else {
            std::cerr << "usage: pi_batch_bench [--rows N] [--runs R] [--keep FILE] "
                         "[--inputs plain|tank|coil] [--raise-q]\n";
            return 2;
        }
    }

    // One core: the run is single-threaded, and pinning keeps it from
    // wandering between the cores of a shared machine.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(sched_getcpu(), &cpus);
    sched_setaffinity(0, sizeof cpus, &cpus);

    std::string path = keep;
    if (path.empty()) {
        char name[] = "/tmp/pi_batch_bench_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) {
            std::perror("pi_batch_bench: mkstemp");
            return 1;
        }
        close(fd);
        path = name;
    }
    WriteBatch(path, rows, inputs);

    std::vector<std::string> args{"tavilo-cli", "pi", "--batch", path, "--format", "json"};
    if (raiseQ) args.emplace_back("--raise-q");
    double bestWall = 0.0;
    double bestCpu = 0.0;
    for (int run = 0; run < runs; ++run) {
        LineCountingBuffer sink;
        std::ostream out(&sink);
        std::istringstream in;
        std::ostringstream err;
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        const int status = tavilo::cli::RunCli(args, tavilo::cli::Streams{in, out, err, false});
        const double cpu = CpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        // 1: some rows stopped at the Q0 bound, as the batch intends; 5: some
        // coils were larger than any that matches.
        if ((status != 0 && status != 1 && status != 5) || sink.Lines() != rows) {
            std::cerr << "pi_batch_bench: run failed: status " << status << ", " << sink.Lines()
                      << " lines of " << rows << '\n'
                      << err.str();
            return 1;
        }
        if (run == 0 || wall < bestWall) bestWall = wall;
        if (run == 0 || cpu < bestCpu) bestCpu = cpu;
    }
    if (keep.empty()) std::remove(path.c_str());

    const double perRow = static_cast<double>(rows);
    std::printf("pi batch, CSV to JSON: %zu rows (inputs %s%s), best of %d runs\n", rows,
                inputsName.c_str(), raiseQ ? ", --raise-q" : "", runs);
    std::printf("  wall %.3f s  %.0f designs/s\n", bestWall, perRow / bestWall);
    std::printf("  cpu  %.3f s  %.0f designs/s\n", bestCpu, perRow / bestCpu);
    return 0;
}
