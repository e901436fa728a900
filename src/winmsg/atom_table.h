#pragma once
// The table behind AtomFromText / TextFromAtom: texts stored under 16-bit atom numbers in the
// range Windows gives string atoms. It lives in the GIS process; the owner reclaims each atom
// when it is done with it (a command atom once its message is handled, a reply atom once read).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace winmsg {

class AtomTable {
public:
    static constexpr std::uint16_t kFirstAtom = 0xC000;
    static constexpr std::uint16_t kLastAtom = 0xFFFF;

    // A fresh atom for the text, byte for byte; 0 when every atom is in use.
    std::uint16_t Add(std::string_view text);
    // nullptr when the atom is not in the table.
    const std::string* Find(std::uint16_t atom) const;
    void Remove(std::uint16_t atom);
    // Find then Remove in one step.
    std::optional<std::string> Take(std::uint16_t atom);
    std::size_t Size() const { return texts_.size(); }

private:
    std::unordered_map<std::uint16_t, std::string> texts_;
    // Atoms are handed out round-robin, so a stale atom is not at once some other text.
    std::uint16_t next_ = kFirstAtom;
};

}  // namespace winmsg
