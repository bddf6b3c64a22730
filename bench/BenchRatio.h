// Runs the program's benchmarks as repetitions interleaved at random (so that a busy machine
// weighs on every benchmark alike) and prints, for each pair, the median of the subject's times
// over the median of its baseline's, next to the goal. Flags on the command line win over these.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct RatioGoal {
    std::string subject;
    std::string baseline;
    double goal;  // the subject may take at most this many times the baseline
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text, so the ratio lines that follow read cleanly.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Each repetition is kept; the console shows only the medians.
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                seconds[run.benchmark_name()].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
            if (run.run_type == Run::RT_Iteration ? run.repetitions <= 1 : run.aggregate_name == "median") shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
    // The median time of a benchmark's repetitions, 0 when it did not run.
    double Median(const std::string& name) const {
        const auto found = seconds.find(name);
        if (found == seconds.end() || found->second.empty()) return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    std::size_t Repetitions(const std::string& name) const {
        const auto found = seconds.find(name);
        return found == seconds.end() ? 0 : found->second.size();
    }

private:
    std::map<std::string, std::vector<double>> seconds;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals, int repetitions = 3) {
    std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv[0], repeat.data(), interleave.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& goal : goals) {
        const double subject = reporter.Median(goal.subject), baseline = reporter.Median(goal.baseline);
        if (subject <= 0 || baseline <= 0) continue;
        const double ratio = subject / baseline;
        std::printf("ratio %s / %s = %.2f (goal: at most %.2f) %s, medians of %zu interleaved runs\n", goal.subject.c_str(),
                    goal.baseline.c_str(), ratio, goal.goal, ratio <= goal.goal ? "met" : "MISSED",
                    std::min(reporter.Repetitions(goal.subject), reporter.Repetitions(goal.baseline)));
    }
    benchmark::Shutdown();
    return 0;
}
