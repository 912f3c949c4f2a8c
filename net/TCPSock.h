#pragma once

#include "msg/Connection.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>

// The program's only network primitive: a blocking IPv4 TCP client socket
// that exchanges text lines ended by CR LF and binary blocks of known length.
// No time-outs anywhere: a read waits for data or the end of the connection.
// Every failure leaves a text in lastError (the texts reach the log and the
// warnings as they stand). One thread may read while another writes; Close
// from either wakes a receive blocked in the other.
class TCPSock : public msg::Connection {
public:
    static constexpr char OVERRUN_ERROR[] = "ReadStr Error: Buffer overrun!";

    TCPSock() = default;
    TCPSock(const TCPSock&) = delete;
    TCPSock& operator=(const TCPSock&) = delete;
    // Owners Close the socket when done; a socket destroyed without it is
    // closed here so that its descriptor does not leak.
    ~TCPSock() override;

    // Creates the socket; binds it when `port` is not 0 (to `address`, or to
    // any local address when it is null) and listens when `backlog` is not 0.
    bool Init(const char* address, unsigned port, int backlog);
    // Connects to the first address of `host` that answers.
    bool ConnectToHost(const char* host, uint16_t port);

    int WriteStr(const char* text) override;
    int WriteBin(const void* block, int length) override;
    // One line, one byte per receive. -1 without a new lastError when the
    // connection ended; with OVERRUN_ERROR when `max` - 1 characters were
    // stored before the line feed (the byte at the limit is dropped and the
    // rest of the line stays for the next read).
    int ReadStr(char* buffer, int max) override;
    // One receive of up to `length` bytes.
    int ReadBin(void* buffer, int length);
    int ReadNBin(void* buffer, int length) override;
    // Shuts the connection down both ways, then closes it. Safe on a socket
    // never created and when called twice.
    bool Close();

    // The platform's socket library needs no start or stop here.
    static bool Startup(uint8_t low, uint8_t high);
    static bool Cleanup();

    // A copy of the text of the last failure; empty after a success.
    std::string lastError() const;
    // True once a receive found the connection ended or broken: what tells
    // the end of a connection from an overrun that left its text behind.
    bool peerClosed() const { return receiveEnded.load(); }

private:
    static constexpr int NO_SOCKET = -1;

    void setError(std::string text);
    // One receive of up to `length` bytes, retried when a signal interrupts
    // it; 0 or -1 also mark the connection as ended.
    long receive(void* buffer, long length);
    // Sends every byte; false when the connection broke.
    bool sendAll(const void* data, size_t length);

    mutable std::mutex errorMutex;
    std::string errorText;
    std::atomic<int> handle{NO_SOCKET};
    // Reads and writes hold it shared while they use the handle; Close holds
    // it exclusively to close, so a handle is never closed (and its number
    // reused) under a receive of another thread.
    std::shared_mutex handleLock;
    std::atomic<bool> receiveEnded{false};
};
