#pragma once

#include <map>
#include <string>

// Mean time of one iteration, in seconds; of the median run when the benchmark is repeated.
// Under manual timing the real time is the time the benchmark measured itself.
struct BenchTime
{
    double cpuSeconds = 0;
    double realSeconds = 0;
};

// Runs of a quick benchmark; its figure is the median run's.
constexpr int BenchRepetitions = 5;

struct BenchResults
{
    // Keyed by the benchmark's name with its arguments but without run options, so
    // "readAll/iterations:3/manual_time" is found as "readAll".
    std::map<std::string, BenchTime> times;
    // Some benchmark stopped with an error and has no time.
    bool failed = false;

    const BenchTime *find(const std::string &name) const;
};

// Runs every registered benchmark inside an offscreen application with the program's
// resources, discovery kept on loopback and a throw-away settings folder, so a measurement
// never touches the network or a user's stored settings. The console report has no colour
// codes: the BENCH lines printed afterwards must start their lines for scripts to read.
BenchResults runBenchmarks(int argc, char **argv);

// Prints "BENCH <name> <value> <unit> target <= <target> <ok|over>"; ok when value <= target.
void printBenchLine(const std::string &name, double value, const char *unit, double target,
                    int decimals = 3);
