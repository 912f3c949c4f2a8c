#pragma once

#include "msg/Message.h"

#include <OpenThreads/Mutex>

#include <deque>
#include <memory>
#include <string>

namespace msg {

// A party that receives messages: a name registered on the process-wide bus
// and a first-in first-out mailbox. Senders on any thread append records; the
// owner takes them out one at a time on the main thread. A remote object
// overrides post to write the message to a connection instead.
class Obj {
public:
    Obj();
    virtual ~Obj();
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    // Stores the name and appends the object to the registry; an empty name
    // prints a warning and registers nothing.
    virtual bool init(const std::string& name);
    // Appends a record {from, name, data, size, 1} to the mailbox; the record
    // takes over data. lock asks for the whole operation to hold the object's
    // mutex (the append always does).
    virtual bool post(const std::string& from, const std::string& name, void* data, uint32_t size,
                      bool lock);

    std::string getName();
    // The oldest record, or null when the mailbox is empty.
    std::unique_ptr<Message> getMessage();
    // True while the mailbox holds a record.
    bool hasMail();
    // Whether a record of that name and sender waits in the mailbox (for a
    // question that must close when its answer is no longer wanted).
    bool holds(const std::string& name, const std::string& from);

    // A mailbox filled from a connection holds at most this much; past it
    // the reader drops what comes.
    static constexpr size_t NETWORK_MAX_MESSAGES = 10000;
    static constexpr size_t NETWORK_MAX_BYTES = 16 * 1024 * 1024;

protected:
    // Appends a record without any other work: what a remote object's reader
    // uses to deliver into the local object of the same name (hence the
    // friend: it delivers into objects of any class).
    friend class RemoteObj;
    void appendToMailbox(const std::string& from, const std::string& name, void* data,
                         uint32_t size);
    // The same for a message from a connection, within the bounds above;
    // false (data not taken) when the mailbox is full.
    bool appendFromNetwork(const std::string& from, const std::string& name, void* data,
                           uint32_t size);

    OpenThreads::Mutex mutex;

private:
    std::string name;
    std::deque<std::unique_ptr<Message>> mailbox;
    // Bytes of data held by the records in the mailbox.
    size_t mailboxBytes = 0;
};

} // namespace msg
