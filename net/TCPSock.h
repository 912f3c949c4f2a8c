#pragma once

#include "msg/Connection.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>

// The program's only network primitive: a blocking IPv4 TCP client socket
// that exchanges text lines ended by CR LF and binary blocks of known length.
// Connecting and each write give up after the time limit (10 s), and a write
// that times out ends the connection, so a peer that stops reading cannot
// hold the program up. A read waits for data or the end of the connection,
// unless an exchange has a deadline: then every read and write gives up at
// that moment, which is the same failure as a broken connection. Every
// failure leaves a text in lastError (the texts reach the log and the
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
    // Connects to the first address of `host` that answers, each tried on a
    // fresh socket, all within the time limit (and the deadline, if any).
    bool ConnectToHost(const char* host, uint16_t port);

    int WriteStr(const char* text) override;
    int WriteBin(const void* block, int length) override;
    // One line. -1 without a new lastError when the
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

    using Clock = std::chrono::steady_clock;
    // How long connecting or one write may take; 10 s unless a test sets it
    // shorter. Returns the limit it replaces.
    static std::chrono::milliseconds setTimeLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds timeLimit();
    // Every later connect, read and write gives up at `when`: the deadline of
    // a whole exchange, not of each read. Cleared for a connection that must
    // wait for the peer as long as it takes.
    void setDeadline(Clock::time_point when);
    void clearDeadline();

    // A copy of the text of the last failure; empty after a success.
    std::string lastError() const;
    // True once a receive found the connection ended or broken: what tells
    // the end of a connection from an overrun that left its text behind.
    bool peerClosed() const { return receiveEnded.load(); }
    // Why the connection ended for this side: 0 when the peer closed it, the
    // system's error code when a receive or a write broke it, -1 while it
    // has not ended (or this side closed it).
    int endError() const { return endCode.load(); }
    // The system's description of an error code, starting in lower case so
    // that it can end a sentence ("connection reset by peer").
    static std::string systemReason(int code);

private:
    static constexpr int NO_SOCKET = -1;

    void setError(std::string text);
    // Keeps the first reason the connection ended.
    void noteEnd(int code);
    // One receive of up to `length` bytes, retried when a signal interrupts
    // it; 0 or -1 also mark the connection as ended.
    long receive(void* buffer, long length);
    // Lines are read from a buffer filled a receive at a time, and binary
    // reads take what it holds first, since blocks follow lines on the same
    // connection. Only the reading thread touches it.
    bool takeByte(char& c);
    long takeBuffered(void* buffer, long length);
    // Sends every byte; false when the connection broke or the write did not
    // finish in time (the connection is then shut down).
    bool sendAll(const void* data, size_t length);
    // The deadline, or the time limit from now when it comes first.
    Clock::time_point limitFromNow() const;
    bool hasDeadline() const { return deadline.load() != Clock::time_point::max(); }

    mutable std::mutex errorMutex;
    std::string errorText;
    std::atomic<int> handle{NO_SOCKET};
    // Reads and writes hold it shared while they use the handle; Close holds
    // it exclusively to close, so a handle is never closed (and its number
    // reused) under a receive of another thread.
    std::shared_mutex handleLock;
    std::atomic<bool> receiveEnded{false};
    std::atomic<int> endCode{-1};
    std::array<char, 4096> inbox{};
    size_t inboxStart = 0;
    size_t inboxEnd = 0;
    std::atomic<Clock::time_point> deadline{Clock::time_point::max()};
};
