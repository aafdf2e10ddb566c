#pragma once

// What changed, as the hint of UpdateAllViews; views compare it in OnUpdate.
enum Atualizacao {
    ATUALIZA_GERAL = 0,  // general refresh
    ATUALIZA_SALVO = 1,  // the model file was written
    ATUALIZA_MODELO = 2, // the model or its results changed
    ATUALIZA_DADOS = 3,  // the data changed (read by two views, sent by nobody)
};
