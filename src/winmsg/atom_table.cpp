#include "winmsg/atom_table.h"

namespace winmsg {

std::uint16_t AtomTable::Add(std::string_view text)
{
    constexpr std::size_t kCapacity = kLastAtom - kFirstAtom + 1;
    if (texts_.size() >= kCapacity)
        return 0;
    while (texts_.contains(next_))
        next_ = next_ == kLastAtom ? kFirstAtom : static_cast<std::uint16_t>(next_ + 1);
    const std::uint16_t atom = next_;
    texts_.emplace(atom, std::string(text));
    next_ = next_ == kLastAtom ? kFirstAtom : static_cast<std::uint16_t>(next_ + 1);
    return atom;
}

const std::string* AtomTable::Find(std::uint16_t atom) const
{
    const auto it = texts_.find(atom);
    return it == texts_.end() ? nullptr : &it->second;
}

void AtomTable::Remove(std::uint16_t atom) { texts_.erase(atom); }

std::optional<std::string> AtomTable::Take(std::uint16_t atom)
{
    auto node = texts_.extract(atom);
    if (node.empty())
        return std::nullopt;
    return std::move(node.mapped());
}

}  // namespace winmsg
