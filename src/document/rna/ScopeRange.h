#pragma once

// The bound rule of the training progress chart, apart from any widget: the
// chart's range starts at (critmin, 2.0), grows to a criterion above it
// (clearing the trace), and falls one decade per call while the criterion
// lies below a tenth of it and above critmin. A frozen panel changes
// nothing shown, but the stop request is still handed to the engine.
class ScopeRange {
public:
    struct Step {
        bool rangeSet = false;     // the chart takes (lower, upper, 3 decimals)
        bool plotReset = false;    // the trace is cleared
        bool textsShown = false;   // criterion and epoch texts are written
        bool pointAppended = false;
        double lower = 0.0;
        double upper = 0.0;
        int stop = 0;              // the value that goes back to the engine
    };

    static constexpr double kInitialUpper = 2.0;
    static constexpr int kDecimals = 3;

    Step Progress(bool show, int iteration, double critmin, double criterion, bool frozen,
                  int stopRequested);

    double Upper() const { return m_Upper; }

private:
    bool m_First = true;
    double m_Upper = kInitialUpper;
};
