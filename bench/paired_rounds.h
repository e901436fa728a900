#pragma once
// A start-up measured against its baseline on a shared machine: the two are run in pairs, one
// right after the other, the one that goes first changing every round, so that a busy spell of
// the machine falls on both sides of a pair. The figure is the median of the pairs' ratios: a
// spell that slows one side of a few pairs moves it little, while a program that really got
// slower moves every pair. Each pair is printed, and the best of each side beside the median.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

struct PairedRounds {
    std::vector<double> measured, baseline;

    // Runs `rounds` pairs of measure() and base() (milliseconds each, negative: failed) and
    // prints each as "round N: <name> A ms, <baseName> B ms = R"; false at the first failure.
    template <typename Measure, typename Base>
    bool Run(int rounds, const char* name, const char* baseName, const Measure& measure, const Base& base)
    {
        for (int round = 0; round < rounds; ++round) {
            double m = 0, b = 0;
            if (round % 2 == 0) {
                m = measure();
                b = m < 0 ? -1 : base();
            } else {
                b = base();
                m = b < 0 ? -1 : measure();
            }
            if (m < 0 || b < 0) {
                std::fprintf(stderr, "%s did not come up\n", m < 0 ? name : baseName);
                return false;
            }
            measured.push_back(m);
            baseline.push_back(b);
            std::printf("round %d: %s %.1f ms, %s %.1f ms = %.2f\n", round + 1, name, m, baseName, b, m / b);
        }
        return true;
    }

    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    double MedianRatio() const
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < measured.size(); ++i)
            ratios.push_back(measured[i] / baseline[i]);
        return Median(ratios);
    }

    // "median of N pairs R (goal <= G); medians A ms / B ms; best A ms / B ms = R"
    std::string Summary(double goal) const
    {
        const double bestM = *std::min_element(measured.begin(), measured.end());
        const double bestB = *std::min_element(baseline.begin(), baseline.end());
        char text[256];
        std::snprintf(text, sizeof text, "median of %zu pairs' ratios %.2f (goal <= %.1f); medians %.1f ms / %.1f ms; best %.1f ms / %.1f ms = %.2f",
                      measured.size(), MedianRatio(), goal, Median(measured), Median(baseline), bestM, bestB, bestM / bestB);
        return text;
    }
};
