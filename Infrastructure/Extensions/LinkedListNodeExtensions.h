/*
 * Answers whether an iterator has a neighbour in its list and finds an item by value. The node
 * passed in must belong to the list given with it, since it is compared with that list's own begin
 * and end.
 */
#pragma once
// Node helpers over std::list, where a node is an iterator into its list.
#include "Engine/Core/Exceptions.h"

#include <algorithm>
#include <iterator>
#include <list>

namespace Hollowpine::Infrastructure {

class LinkedListNodeExtensions {
public:
    template <typename T, typename Iterator>
    [[nodiscard]] static bool HasNextNode(const std::list<T>& list, Iterator node) {
        // The end test must come first, because stepping past end() is undefined.
        return node != list.end() && std::next(node) != list.end();
    }

    template <typename T, typename Iterator>
    [[nodiscard]] static bool HasPreviousNode(const std::list<T>& list, Iterator node) {
        // The end iterator counts as no node, so it has no previous one even in a filled list.
        return node != list.begin() && node != list.end();
    }

    // The first node holding the item.
    template <typename T>
    [[nodiscard]] static typename std::list<T>::iterator FindOrThrow(std::list<T>& list, const T& itemToFind) {
        // A linear search using operator==; the returned iterator stays valid until that element
        // is erased.
        const auto it = std::find(list.begin(), list.end(), itemToFind);
        if (it == list.end()) throw Engine::ArgumentException("Collection doesn't contain specified item.", "itemToFind");
        return it;
    }

    template <typename T>
    [[nodiscard]] static typename std::list<T>::const_iterator FindOrThrow(const std::list<T>& list,
                                                                          const T& itemToFind) {
        const auto it = std::find(list.begin(), list.end(), itemToFind);
        if (it == list.end()) throw Engine::ArgumentException("Collection doesn't contain specified item.", "itemToFind");
        return it;
    }
};

} // namespace Hollowpine::Infrastructure
