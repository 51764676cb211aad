#pragma once
// List helpers the balance tables use.
#include <vector>

class ListExtension {
public:
    // The last element; throws std::out_of_range for an empty list.
    template <typename T>
    static const T& Back(const std::vector<T>& list) {
        return list.at(list.size() - 1);
    }
};
