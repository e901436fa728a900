#pragma once
// A server's connections each hold a descriptor: it starts with as many as the system grants
// its user, not the few the soft limit gives by default.

namespace winmsg {

// Raises the soft limit on open descriptors to the hard one; the soft limit in force afterwards
// (unchanged when the system refuses), or -1 when it cannot be read.
long RaiseDescriptorLimit();

}  // namespace winmsg
