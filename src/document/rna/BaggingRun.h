#pragma once

#include "document/rna/TrainNetwork.h"

#include <newmat/newmat.h>

#include <atomic>
#include <functional>

// One network of an ensemble as the run hands it on: its index (0-based),
// the trained weights and the criterion per iteration.
struct BaggingMember {
    int index = 0;
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
};

// What a bagging run gave. Completed: every network trained, the ensemble
// holds one packed network per column. Otherwise `trained` columns were
// filled before the run ended: Stopped (asked for, or the member handler
// said no), ExportMissing (the engine lacks its training entry), or
// MemberFailed (network `failedMember` did not train, or came back with
// another shape than hidden x inputs).
struct BaggingOutcome {
    // Failed: the run ended with an exception (set by its caller).
    enum class Status { Completed, Stopped, ExportMissing, MemberFailed, Failed };
    Status status = Status::Stopped;
    int trained = 0;
    int failedMember = -1;
    NEWMAT::Matrix ensemble;  // PackedNetworkSize(hidden, inputs) x networks
};

// Trains `networks` networks of `base`'s size, each from its own random
// start (seed seedBase + index, so members started within one clock tick
// still differ), on copies of base. Each trained member is handed to
// onMember (may be empty) before the next one starts; it returns false to
// end the run. A stop request ends the run after the current member. No
// user interface: callable on any thread.
BaggingOutcome RunBagging(const TrainingJob& base, int networks, int hidden, int inputs,
                          unsigned seedBase, RnaLibrary::Handle& library,
                          const std::atomic<bool>& stop,
                          const std::function<bool(const BaggingMember&)>& onMember);
