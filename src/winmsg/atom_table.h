#pragma once
// The table behind AtomFromText / TextFromAtom: texts stored under 16-bit atom numbers in the
// range Windows gives string atoms. It lives in the GIS process; the owner reclaims each atom
// when it is done with it (a command atom once its message is handled, a reply atom once read).
// Every atom also belongs to the connection it was made for, and goes when that closes; a reply
// atom nobody takes goes after a time limit, so peers that die or forget cannot fill the table.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace winmsg {

// The connection an atom was made for; 0 for the table's own process.
using AtomOwner = std::uint64_t;

class AtomTable {
public:
    static constexpr std::uint16_t kFirstAtom = 0xC000;
    static constexpr std::uint16_t kLastAtom = 0xFFFF;
    // All texts together; a text that would pass it is refused like one for a full table.
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr std::chrono::seconds kReplyLifetime{60};

    explicit AtomTable(std::chrono::milliseconds replyLifetime = kReplyLifetime) : replyLifetime_(replyLifetime) {}

    // A fresh atom for the text, byte for byte; 0 when every atom is in use or the table holds
    // kMaxBytes (logged once until an atom is given again).
    std::uint16_t Add(std::string_view text, AtomOwner owner = 0);
    // The same for a reply: reclaimed when not taken within the reply lifetime.
    std::uint16_t AddReply(std::string_view text, AtomOwner owner);
    // nullptr when the atom is not in the table.
    const std::string* Find(std::uint16_t atom);
    void Remove(std::uint16_t atom);
    // Find then Remove in one step.
    std::optional<std::string> Take(std::uint16_t atom);
    // Reclaims every atom of the owner.
    void ReleaseOwner(AtomOwner owner);
    std::size_t Size();

private:
    struct Entry {
        std::string text;
        AtomOwner owner = 0;
        std::uint64_t serial = 0;  // the key of its deadline, if it has one
        bool expires = false;
    };
    struct Deadline {
        std::chrono::steady_clock::time_point at;
        std::uint16_t atom;
    };

    std::uint16_t Insert(std::string_view text, AtomOwner owner);
    void Erase(std::unordered_map<std::uint16_t, Entry>::iterator it);
    void ReclaimExpired();

    std::unordered_map<std::uint16_t, Entry> texts_;
    // By serial, which is also the order they fall due in (every reply gets the same lifetime).
    std::map<std::uint64_t, Deadline> deadlines_;
    std::chrono::milliseconds replyLifetime_;
    std::size_t bytes_ = 0;
    std::uint64_t nextSerial_ = 1;
    bool fullReported_ = false;
    // Atoms are handed out round-robin, so a stale atom is not at once some other text.
    std::uint16_t next_ = kFirstAtom;
};

}  // namespace winmsg
