#include "document/rna/ScopeRange.h"

ScopeRange::Step ScopeRange::Progress(bool show, int iteration, double critmin, double criterion,
                                      bool frozen, int stopRequested)
{
    Step s;
    s.lower = critmin;
    if (m_First) {
        m_First = false;
        s.rangeSet = true;
    }
    if (show && !frozen) {
        if (criterion > m_Upper) {
            m_Upper = criterion;
            s.rangeSet = s.plotReset = true;
        }
        // At most one decade per call keeps the chart readable while the
        // criterion drops by orders of magnitude in a few steps.
        if (m_Upper / 10.0 > criterion && criterion > critmin) {
            m_Upper /= 10.0;
            s.rangeSet = s.plotReset = true;
        }
        s.textsShown = true;
        // The first value has no predecessor to draw a segment from.
        s.pointAppended = iteration > 1;
    }
    s.upper = m_Upper;
    s.stop = stopRequested;
    return s;
}
