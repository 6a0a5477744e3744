// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace EveryCore {

// Runs work(i) once for every i in [begin, end), on every core: the calling
// thread and a helper thread per further core (at most four in all), each
// taking the next i when done with its last. `between` runs on the calling
// thread after each of its own items (progress, say). Returns when all are done.
template<typename Index, typename Work>
void forEach(Index begin, Index end, const Work &work, const std::function<void()> &between = {})
{
    std::atomic<Index> next{begin};
    auto run = [&] {
        for (Index i = next.fetch_add(1); i < end; i = next.fetch_add(1))
            work(i);
    };
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads && begin + t < end; ++t)
        helpers.emplace_back(run);
    for (Index i = next.fetch_add(1); i < end; i = next.fetch_add(1)) {
        work(i);
        if (between)
            between();
    }
    for (std::thread &helper : helpers)
        helper.join();
}

} // namespace EveryCore
