// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/LeftAtExit.h"

#include <mutex>

namespace {
std::mutex keptMutex;
LeftAtExit::Kept *keptNodes = nullptr;
} // namespace

// Pushes the node onto a singly linked list under keptMutex. The global head keeps every node
// reachable.
void LeftAtExit::keepNode(Kept *node)
{
    std::lock_guard lock(keptMutex);
    node->next = keptNodes;
    keptNodes = node;
}
