#pragma once

#include "msg/Connection.h"
#include "msg/Obj.h"
#include "proto/Frame.h"

#include <cstdint>
#include <string>

namespace msg {

// A message object standing for a party at the other end of a connection.
// Posting to it writes the message to the connection at once instead of
// queueing it; the connection's reader delivers each incoming message into
// the mailbox of the local object registered under the message's target
// name. On the wire a message is three text lines (name, sender, target: the
// writing object's own name), the data size as 4 little-endian bytes, then the
// data. The connection is borrowed: every remote object of an online game
// shares the online engine's socket.
class RemoteObj : public Obj {
public:
    // Text fields are shorter than this; the reading side accepts two fewer
    // characters, since each line is read with this capacity and its CR LF.
    static constexpr size_t FIELD_LIMIT = msg::FIELD_LIMIT;
    // No real message comes near this; a larger size field is taken as a
    // broken connection, so a hostile peer cannot make the reader allocate
    // without bound.
    static constexpr uint32_t MAX_DATA_SIZE = 256 * 1024;

    RemoteObj() = default;
    ~RemoteObj() override = default;

    using Obj::init;
    // Registers under `name` and borrows `connection`; false for a name that
    // cannot travel as a text field, a failed registration or no connection.
    virtual bool init(const std::string& name, Connection* connection);

    // Writes the message to the connection as one buffer in one write, so
    // messages written from two threads never interleave; the data block
    // (owned when size is not 0) is freed in every case. False when a field cannot travel as a
    // text line, a size comes without its block, there is no connection or a
    // write failed (the message may then be written in part).
    bool post(const std::string& from, const std::string& name, void* data, uint32_t size,
              bool lock) override;

    // Reads one message and delivers it into the remote object registered
    // under its target name. 0 delivered, 1 dropped (nobody here has the
    // target name, it names a local object, or that mailbox is full: the last
    // two are logged), 2 "CLOSE" received (its data discarded), -1 the
    // connection failed or carried something that is not a message.
    int readMessage();

protected:
    Connection* socket = nullptr;

private:
    void noteDropped(const char* name, const char* target, const char* why);
    void noteDelivered();

    // Messages dropped since the last one delivered; the reader's own.
    size_t droppedInARow = 0;
};

} // namespace msg
