#pragma once

#include <vector>

// Orders the positions of a key column by ascending key, in the caller's
// index list. Quicksort with the last entry as pivot; entries whose key is
// not greater than the pivot go to its left, so the order of equal keys is
// the one this scheme gives (not stable) and NaN keys stay to the right of
// each partition. Owns nothing it points to.
class CIndexSorter {
public:
    CIndexSorter(std::vector<int>* index, int count, const double* keys);

    // Fills the list with 0 .. count - 1 and sorts it.
    void Sort();

private:
    void QuickSort(int lo, int hi);
    int Partition(int lo, int hi);
    void Swap(int a, int b);

    std::vector<int>* m_pIndex;
    int m_nCount;
    const double* m_pKeys;
};
