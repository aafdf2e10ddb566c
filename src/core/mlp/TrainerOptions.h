#pragma once
// Options record of the matriz trainers (Levenberg-Marquardt, backpropagation).

#include "core/model/matriz.h"

struct TrainerOptions {
  int infolevel = 0;
  int maxiter = 0;
  double critmin = 0.0;
  double critterm = 1e-7;
  double gradterm = 1e-4;
  double paramterm = 1e-3;
  matriz* D = nullptr;  // weight decay: 1, 2 (W2, W1) or n values; owned by the builder
  double lambda = 1.0;  // start damping of Levenberg-Marquardt
  int reserved = 0;
  double alph = 0.0;    // momentum of backpropagation
  double eta = 0.0;     // learning rate of backpropagation
};
