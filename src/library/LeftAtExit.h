// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

// Tables the process hands to the operating system when it ends: freeing a
// library's records one allocation at a time would only delay the exit by
// seconds. What is kept here is never destroyed, and stays reachable (a leak
// checker does not count it).
namespace LeftAtExit {

struct Kept
{
    virtual ~Kept() = default;
    Kept *next = nullptr;
};

void keepNode(Kept *node);

template<typename T> void keep(T &&value)
{
    struct Holder : Kept
    {
        explicit Holder(T &&v)
            : value(std::move(v))
        {
        }
        T value;
    };
    keepNode(new Holder(std::move(value)));
}

} // namespace LeftAtExit
