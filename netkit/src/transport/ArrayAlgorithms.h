#pragma once

#include "netkit/KitElementTraits.h"

namespace Netkit {

// Sorts a[low .. n) ascending in place, taking the first element of a range as its pivot. The smaller side
// is sorted first by recursion and the larger one in the loop, so the depth stays logarithmic.
template <typename T, typename INDEX> void QuickSort(T* a, INDEX n, INDEX low) {
    INDEX lo = low;
    INDEX hi = n - 1;
    while (lo < hi) {
        T pivot = a[lo];
        INDEX store = lo;
        for (INDEX i = lo + 1; i <= hi; ++i) {
            if (CKitElementTraits<T>::Less(a[i], pivot)) {
                ++store;
                T swap = a[store];
                a[store] = a[i];
                a[i] = swap;
            }
        }
        a[lo] = a[store];
        a[store] = pivot;
        if (store - lo < hi - store) {
            QuickSort(a, store, lo);
            lo = store + 1;
        } else {
            QuickSort(a, hi + 1, store + 1);
            hi = store - 1;
        }
    }
}

// Whether value occurs in the sorted a[0 .. n).
template <typename T, typename INDEX> bool BinarySearch(const T* a, INDEX n, const T& value) {
    if (n < 1)
        return false;
    INDEX low = 0;
    INDEX high = n - 1;
    while (low <= high) {
        INDEX mid = (low + high) / 2;
        if (CKitElementTraits<T>::CompareElements(a[mid], value))
            return true;
        if (CKitElementTraits<T>::Less(a[mid], value))
            low = mid + 1;
        else
            high = mid - 1;
    }
    return false;
}

// Sorts the array and keeps each distinct value once, in ascending order.
template <typename ARRAY> void UnionDuplicates(ARRAY& a) {
    auto count = a.GetCount();
    if (count <= 0) {
        a.SetCount(0);
        return;
    }
    auto* data = a.GetData();
    QuickSort(data, count, decltype(count)(0));
    decltype(count) kept = 1;
    for (decltype(count) i = 1; i < count; ++i) {
        if (!CKitElementTraits<std::remove_reference_t<decltype(*data)>>::CompareElements(data[i],
                                                                                          data[kept - 1]))
            data[kept++] = data[i];
    }
    a.SetCount(kept);
}

} // namespace Netkit
