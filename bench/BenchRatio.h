// Runs the program's benchmarks as rounds of repetitions, each round every benchmark once in a
// random order, so that a busy machine weighs on subject and baseline alike; prints, for each
// pair, the median over the rounds of the subject's time over its baseline's, next to the goal.
// Flags on the command line win over these. The benchmarks time the drawing: a frame that
// equals the last one is drawn all the same, unless a benchmark turns the skipping on for itself.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"

struct RatioGoal {
    std::string subject;
    std::string baseline;
    double goal;  // the subject may take at most this many times the baseline; 0: none, only shown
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
    // One benchmark's time over another's in each round in which both ran.
    std::vector<double> RatiosByRound(const std::string& subject, const std::string& baseline) const {
        std::vector<double> ratios;
        const auto a = seconds.find(subject), b = seconds.find(baseline);
        if (a == seconds.end() || b == seconds.end()) return ratios;
        for (std::size_t k = 0; k < std::min(a->second.size(), b->second.size()); ++k)
            if (b->second[k] > 0) ratios.push_back(a->second[k] / b->second[k]);
        return ratios;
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
    {
        Engine engine;  // each benchmark opens what it measures
        Graphics::SkipUnchangedFrames(false);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    for (const auto& goal : goals) {
        std::vector<double> ratios = reporter.RatiosByRound(goal.subject, goal.baseline);
        if (ratios.empty()) continue;
        std::sort(ratios.begin(), ratios.end());
        const std::size_t n = ratios.size();
        const double ratio = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        if (goal.goal > 0)
            std::printf("ratio %s / %s = %.2f (goal: at most %.2f) %s, median of %zu interleaved runs\n", goal.subject.c_str(),
                        goal.baseline.c_str(), ratio, goal.goal, ratio <= goal.goal ? "met" : "MISSED", n);
        else
            std::printf("ratio %s / %s = %.2f (no goal), median of %zu interleaved runs\n", goal.subject.c_str(),
                        goal.baseline.c_str(), ratio, n);
    }
    benchmark::Shutdown();
    return 0;
}
