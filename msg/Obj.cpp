/*
 * A named mailbox guarded by a recursive mutex. init registers the object on the bus. Senders
 * append Message records through post, or through appendFromNetwork with count and byte limits
 * when the message comes from a connection. The owner takes records out oldest first with
 * getMessage, which keeps the byte total in step.
 */
#include "msg/Obj.h"

#include "msg/Bus.h"

#include <OpenThreads/ScopedLock>

#include <algorithm>

#include <cstdio>

namespace msg {

namespace {
using Lock = OpenThreads::ScopedLock<OpenThreads::Mutex>;
}

// The mutex is recursive because post and appendFromNetwork hold it while appendToMailbox takes it
// again.
Obj::Obj() : mutex(OpenThreads::Mutex::MUTEX_RECURSIVE) {}

Obj::~Obj() {
    // Leaving the registry first stops senders from finding the object while its mailbox is
    // cleared; clearing frees each record's block.
    registry::remove(this);
    Lock lock(mutex);
    mailbox.clear();
}

bool Obj::init(const std::string& newName) {
    {
        Lock lock(mutex);
        if (newName.empty()) {
            std::printf("WARNING:%s::%d: name are empty\n", "msg::Obj::init", 46);
            std::fflush(stdout);
            return false;
        }
        name = newName;
    }
    // The object joins the registry after its own lock is released, which keeps the rule that the
    // registry mutex is taken first.
    registry::add(this);
    return true;
}

bool Obj::post(const std::string& from, const std::string& messageName, void* data, uint32_t size,
               bool lock) {
    if (lock) {
        Lock whole(mutex);
        appendToMailbox(from, messageName, data, size);
    } else {
        appendToMailbox(from, messageName, data, size);
    }
    return true;
}

void Obj::appendToMailbox(const std::string& from, const std::string& messageName, void* data,
                          uint32_t size) {
    auto record = std::make_unique<Message>(from, messageName, data, size, 1);
    Lock lock(mutex);
    mailboxBytes += size;
    mailbox.push_back(std::move(record));
}

bool Obj::appendFromNetwork(const std::string& from, const std::string& messageName, void* data,
                            uint32_t size) {
    Lock lock(mutex);
    // With 16 MiB minus 10 bytes held, a 20-byte message is refused, and the refused data stays
    // with the caller.
    if (mailbox.size() >= NETWORK_MAX_MESSAGES || mailboxBytes + size > NETWORK_MAX_BYTES) {
        return false;
    }
    appendToMailbox(from, messageName, data, size);
    return true;
}

std::string Obj::getName() {
    Lock lock(mutex);
    return name;
}

bool Obj::holds(const std::string& name, const std::string& from) {
    Lock lock(mutex);
    return std::any_of(mailbox.begin(), mailbox.end(), [&](const std::unique_ptr<Message>& m) {
        return m->name == name && m->from == from;
    });
}

std::unique_ptr<Message> Obj::getMessage() {
    Lock lock(mutex);
    if (mailbox.empty()) {
        return nullptr;
    }
    std::unique_ptr<Message> record = std::move(mailbox.front());
    mailbox.pop_front();
    mailboxBytes -= record->size;
    return record;
}

bool Obj::hasMail() {
    Lock lock(mutex);
    return !mailbox.empty();
}

} // namespace msg
