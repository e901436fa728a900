#pragma once
// What the test peer (winmsg_peer, a second process) understands. Run as
//   winmsg_peer serve CLASS TITLE   an atom host window; prints "ready <handle> <owner id>"
//   winmsg_peer register NAME...    prints "<name> <number>" per name, then "done"
// It uses $SORVANTA_WINMSG_DIR like every endpoint.

#include <cstdint>

namespace winmsg::test {

enum PeerMessage : std::uint32_t {
    kReturnWParam = 0x0401,  // answers wParam
    kReturnLParam,           // answers lParam
    kRecord,                 // remembers wParam
    kRecorded,               // answers what kRecord last remembered
    kCallBack,               // while handling, sends kNote(wParam) to window lParam; answers its result + 1
    kDeferred,               // the same, but answered from a later turn of its loop
    kHoldDeferred,           // defers, prints "deferred", and never answers
    kDieUnanswered,          // ends the process inside the handler
    kPostBack,               // posts message wParam to window lParam
    kEchoCommand,            // takes the command atom wParam; answers an atom of the same text
    kAtomCount,              // answers how many atoms its table holds
    kNote,                   // what the peer sends back to the test's window
    kFinish,                 // the peer's own: answers the deferred message
    kSendStream,             // posted: sends kNote(1), kNote(2), ... to window lParam, one after
                             // another, until one is answered 0 or wParam have gone
};

}  // namespace winmsg::test
