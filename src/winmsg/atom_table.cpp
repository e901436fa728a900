/*
 * Hands out numbers for texts and keeps three things in step: the texts by atom, the deadlines by
 * serial and the running byte total. Removal goes through Erase, which adjusts all three. There is
 * no timer; overdue replies are reclaimed at the start of adding, finding, taking and counting.
 */
#include "winmsg/atom_table.h"

#include "winmsg/log.h"

#include <iterator>
#include <utility>

namespace winmsg {

std::uint16_t AtomTable::Add(std::string_view text, AtomOwner owner)
{
    ReclaimExpired();
    return Insert(text, owner);
}

std::uint16_t AtomTable::AddReply(std::string_view text, AtomOwner owner)
{
    ReclaimExpired();
    const std::uint16_t atom = Insert(text, owner);
    if (atom != 0) {
        Entry& entry = texts_.at(atom);
        entry.expires = true;
        deadlines_.emplace(entry.serial, Deadline{std::chrono::steady_clock::now() + replyLifetime_, atom});
    }
    return atom;
}

std::uint16_t AtomTable::Insert(std::string_view text, AtomOwner owner)
{
    constexpr std::size_t kCapacity = kLastAtom - kFirstAtom + 1;
    // bytes_ never passes kMaxBytes, so the subtraction cannot wrap. The count limit is 0xFFFF -
    // 0xC000 + 1 = 16384 atoms, and it also guarantees that the search below finds a free number.
    if (texts_.size() >= kCapacity || text.size() > kMaxBytes - bytes_) {
        if (!std::exchange(fullReported_, true))
            Log("the atom table is full (" + std::to_string(texts_.size()) + " atoms, " + std::to_string(bytes_) +
                " bytes): texts are refused until atoms are read or their peers close");
        return 0;
    }
    fullReported_ = false;
    while (texts_.contains(next_))
        next_ = next_ == kLastAtom ? kFirstAtom : static_cast<std::uint16_t>(next_ + 1);
    const std::uint16_t atom = next_;
    texts_.emplace(atom, Entry{std::string(text), owner, nextSerial_++});
    bytes_ += text.size();
    next_ = next_ == kLastAtom ? kFirstAtom : static_cast<std::uint16_t>(next_ + 1);
    return atom;
}

void AtomTable::Erase(std::unordered_map<std::uint16_t, Entry>::iterator it)
{
    bytes_ -= it->second.text.size();
    if (it->second.expires)
        deadlines_.erase(it->second.serial);
    texts_.erase(it);
}

void AtomTable::ReclaimExpired()
{
    const auto now = std::chrono::steady_clock::now();
    // The lowest serial falls due first, so the loop can stop at the first deadline still ahead.
    while (!deadlines_.empty() && deadlines_.begin()->second.at <= now)
        Erase(texts_.find(deadlines_.begin()->second.atom));
}

const std::string* AtomTable::Find(std::uint16_t atom)
{
    ReclaimExpired();
    const auto it = texts_.find(atom);
    return it == texts_.end() ? nullptr : &it->second.text;
}

void AtomTable::Remove(std::uint16_t atom)
{
    if (const auto it = texts_.find(atom); it != texts_.end())
        Erase(it);
}

std::optional<std::string> AtomTable::Take(std::uint16_t atom)
{
    ReclaimExpired();
    const auto it = texts_.find(atom);
    if (it == texts_.end())
        return std::nullopt;
    // The text is moved out and its size subtracted here, because Erase then sees an empty text
    // and subtracts 0.
    std::string text = std::move(it->second.text);
    it->second.text.clear();
    bytes_ -= text.size();
    Erase(it);  // of an empty text now
    return text;
}

void AtomTable::ReleaseOwner(AtomOwner owner)
{
    if (owner == 0)
        return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Taken before the erase, which invalidates the iterator to the erased entry but no
        // others.
        const auto next = std::next(it);
        if (it->second.owner == owner)
            Erase(it);
        it = next;
    }
}

std::size_t AtomTable::Size()
{
    ReclaimExpired();
    return texts_.size();
}

}  // namespace winmsg
