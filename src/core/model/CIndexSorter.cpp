#include "core/model/CIndexSorter.h"

#include <utility>

CIndexSorter::CIndexSorter(std::vector<int>* index, int count, const double* keys)
    : m_pIndex(index), m_nCount(count), m_pKeys(keys)
{
}

void CIndexSorter::Sort()
{
    if (m_pIndex == nullptr)
        return;
    m_pIndex->clear();
    for (int i = 0; i < m_nCount; ++i)
        m_pIndex->push_back(i);
    if (m_nCount < 2 || m_pKeys == nullptr)
        return;
    QuickSort(0, m_nCount - 1);
}

void CIndexSorter::QuickSort(int lo, int hi)
{
    // The two parts are independent: recursing into the smaller one and
    // looping on the larger keeps the depth logarithmic even for sorted or
    // equal keys, with the same result.
    while (lo < hi) {
        const int p = Partition(lo, hi);
        if (p - lo < hi - p) {
            QuickSort(lo, p - 1);
            lo = p + 1;
        } else {
            QuickSort(p + 1, hi);
            hi = p - 1;
        }
    }
}

int CIndexSorter::Partition(int lo, int hi)
{
    std::vector<int>& index = *m_pIndex;
    const double pivot = m_pKeys[index[static_cast<std::size_t>(hi)]];
    int store = lo;
    for (int i = lo; i < hi; ++i) {
        if (pivot >= m_pKeys[index[static_cast<std::size_t>(i)]]) {
            Swap(store, i);
            ++store;
        }
    }
    Swap(store, hi);
    return store;
}

void CIndexSorter::Swap(int a, int b)
{
    std::swap((*m_pIndex)[static_cast<std::size_t>(a)], (*m_pIndex)[static_cast<std::size_t>(b)]);
}
