#pragma once

namespace msg {

// The byte stream under a remote object: text lines ended by CR LF and binary
// blocks of known length. The TCP socket of the network layer implements it;
// the messaging layer needs nothing else from the network. Results follow the
// socket's own: a count for success, -1 for failure.
class Connection {
public:
    virtual ~Connection() = default;

    // Sends the text followed by CR LF; the byte count or -1.
    virtual int WriteStr(const char* text) = 0;
    // Sends all `length` bytes; `length` or -1.
    virtual int WriteBin(const void* block, int length) = 0;
    // Reads one line into `buffer` of capacity `max` (CR dropped, LF ends it);
    // the character count or -1.
    virtual int ReadStr(char* buffer, int max) = 0;
    // Reads exactly `length` bytes; `length` or -1.
    virtual int ReadNBin(void* buffer, int length) = 0;
};

} // namespace msg
