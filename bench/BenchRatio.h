// Runs the program's benchmarks and prints, for each pair, the subject's time over its
// baseline's (measured in the same run) next to the goal.
#pragma once

#include <benchmark/benchmark.h>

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
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& goal : goals) {
        const auto subject = reporter.seconds.find(goal.subject), baseline = reporter.seconds.find(goal.baseline);
        if (subject == reporter.seconds.end() || baseline == reporter.seconds.end() || baseline->second <= 0) continue;
        const double ratio = subject->second / baseline->second;
        std::printf("ratio %s / %s = %.2f (goal: at most %.2f) %s\n", goal.subject.c_str(), goal.baseline.c_str(), ratio,
                    goal.goal, ratio <= goal.goal ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
