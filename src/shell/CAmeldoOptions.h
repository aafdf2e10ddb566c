#pragma once

// Program-wide options: the number of equations every new model is sized
// for.
class CAmeldoOptions
{
public:
    CAmeldoOptions() { Reset(); }
    void Reset() { m_nEquacoes = 500; }

    int m_nEquacoes = 500;
};

extern CAmeldoOptions theOptions;
