#pragma once
// Work on a list of files spread over threads, each file's result then taken in the list's
// order: what the taking sees is what one file after another gives. Threads work no further
// ahead of the files taken than a few files each, which bounds the results held.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace sheets {

// Calls work(i, scratch) for every i below `count`, up to `threads` at once (the calling thread
// one of them; `scratch` is each thread's own Scratch, kept from one call to the next), and
// take(i, result) for each in turn of i, with `mutex` held. `work` may lock `mutex` itself for
// what it shares with `take`. take returning false stops the run: no later result is taken.
template <class Scratch, class Work, class Take>
void InOrder(std::size_t count, std::size_t threads, std::mutex& mutex, Work&& work, Take&& take)
{
    using Result = std::invoke_result_t<Work&, std::size_t, Scratch&>;
    threads = std::min(threads, count);
    if (threads <= 1) {
        Scratch scratch{};
        for (std::size_t i = 0; i < count; ++i) {
            Result result = work(i, scratch);
            const std::lock_guard lock(mutex);
            if (!take(i, std::move(result)))
                return;
        }
        return;
    }
    // Whichever thread finds the next results' turn come takes them.
    std::vector<std::optional<Result>> waiting(count);
    const std::size_t ahead = 4 * threads;
    std::condition_variable room;
    std::size_t taken = 0;
    std::size_t next = 0;
    bool stopped = false;
    const auto run = [&] {
        Scratch scratch{};
        std::unique_lock lock(mutex);
        while (next < count && !stopped) {
            const std::size_t i = next++;
            room.wait(lock, [&] { return i < taken + ahead || stopped; });
            if (stopped)
                break;
            lock.unlock();
            Result result = work(i, scratch);
            lock.lock();
            waiting[i] = std::move(result);
            const std::size_t before = taken;
            for (; !stopped && taken < count && waiting[taken]; ++taken) {
                stopped = !take(taken, std::move(*waiting[taken]));
                waiting[taken].reset();
            }
            if (taken != before || stopped)
                room.notify_all();
        }
    };
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(run);
    run();
}

}  // namespace sheets
