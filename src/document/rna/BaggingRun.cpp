/*
 * Trains networks one after another, each on a fresh copy of the base job, and packs them into the
 * columns of one matrix. The outcome starts as Stopped, so the returns for a stop request or a
 * refusing handler set no status; Completed is set after the last network.
 */
#include "document/rna/BaggingRun.h"

#include "document/rna/NetworkPacking.h"

BaggingOutcome RunBagging(const TrainingJob& base, int networks, int hidden, int inputs,
                          unsigned seedBase, RnaLibrary::Handle& library,
                          const std::atomic<bool>& stop,
                          const std::function<bool(const BaggingMember&)>& onMember)
{
    BaggingOutcome outcome;
    // Sized for the full run at once; after an early end the columns not reached stay zero.
    outcome.ensemble.ReSize(static_cast<int>(PackedNetworkSize(hidden, inputs)), networks);
    outcome.ensemble = 0.0;
    // Members are never stopped inside their training: a stop ends the run
    // between members, so every column is a finished network.
    const std::atomic<int> noStop{0};
    for (int i = 0; i < networks; ++i) {
        if (stop.load())
            return outcome;
        TrainingJob job = base;
        // Weights carried over from base are dropped, so the shape test below judges what this
        // training delivered.
        job.W1 = NEWMAT::Matrix();
        job.W2 = NEWMAT::Matrix();
        job.parms.seed = seedBase + static_cast<unsigned>(i);
        const TrainingOutcome trained = RunTraining(job, library, nullptr, noStop);
        if (trained.status == TrainingOutcome::Status::ExportMissing) {
            outcome.status = BaggingOutcome::Status::ExportMissing;
            return outcome;
        }
        // A network of another size never becomes a column.
        if (!trained.Trained() || job.W1.Nrows() != hidden || job.W1.Ncols() != inputs ||
            job.W2.Nrows() != 1 || job.W2.Ncols() != hidden + 1) {
            outcome.status = BaggingOutcome::Status::MemberFailed;
            outcome.failedMember = i;
            return outcome;
        }
        // newmat counts columns from 1: member 0 fills column 1.
        outcome.ensemble.Column(i + 1) = PackNetwork(job.W1, job.W2);
        outcome.trained = i + 1;
        // Calling an empty std::function would throw. The member is already counted, so a handler
        // that returns false still leaves it in the ensemble.
        if (onMember) {
            BaggingMember member;
            member.index = i;
            member.W1 = job.W1;
            member.W2 = job.W2;
            member.PI = job.PI;
            if (!onMember(member))
                return outcome;
        }
    }
    outcome.status = BaggingOutcome::Status::Completed;
    return outcome;
}
