#pragma once
// Items handed from one thread to another in batches, a few batches ahead at most: the
// catalogue's rows read from the store on one core while the export writes them on another.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace catalogue {

template <typename Item>
class BatchQueue {
public:
    explicit BatchQueue(std::size_t batch = 1024, std::size_t ahead = 8) : batch_(batch), ahead_(ahead) {}

    // From the reading thread. Waits while the writer is `ahead` batches behind.
    void Push(Item item)
    {
        filling_.push_back(std::move(item));
        if (filling_.size() >= batch_)
            Hand();
    }
    // The last of the items (or none, when reading stopped).
    void Close()
    {
        Hand();
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // From the writing thread: the next batch, or nullopt once the reader has closed.
    std::optional<std::vector<Item>> Pop()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !ready_.empty() || closed_; });
        if (ready_.empty())
            return std::nullopt;
        std::vector<Item> next = std::move(ready_.front());
        ready_.pop_front();
        changed_.notify_all();
        return next;
    }
    // From the writing thread, when it gives up: the reader no longer waits nor keeps what it reads.
    void Abandon()
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        ready_.clear();
        changed_.notify_all();
    }

private:
    void Hand()
    {
        if (filling_.empty())
            return;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ready_.size() < ahead_ || abandoned_; });
        if (!abandoned_)
            ready_.push_back(std::move(filling_));
        filling_.clear();
        changed_.notify_all();
    }

    const std::size_t batch_, ahead_;
    std::vector<Item> filling_;  // the reader's own
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<Item>> ready_;
    bool closed_ = false, abandoned_ = false;
};

}  // namespace catalogue
