#include "msg/RemoteObj.h"

#include "msg/Bus.h"
#include "proto/Block.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/LogFile.h"

#include <OpenThreads/ScopedLock>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace msg {

namespace {

using Lock = OpenThreads::ScopedLock<OpenThreads::Mutex>;

constexpr int LINE_CAPACITY = static_cast<int>(RemoteObj::FIELD_LIMIT);

// Every remote object of a game shares one connection, each with its own
// mutex: this one keeps two threads' writes from mixing on the wire.
std::mutex& writeMutex() {
    static std::mutex mutex;
    return mutex;
}

bool readLine(Connection& connection, char (&line)[RemoteObj::FIELD_LIMIT]) {
    return connection.ReadStr(line, LINE_CAPACITY) >= 0;
}

// The data block of an incoming message; empty when the size is refused or
// the connection failed before all of it arrived.
std::optional<Block> readData(Connection& connection) {
    uint8_t sizeBytes[INT_BYTES];
    if (connection.ReadNBin(sizeBytes, INT_BYTES) != static_cast<int>(INT_BYTES)) {
        return std::nullopt;
    }
    auto size = static_cast<uint32_t>(getInt32(sizeBytes));
    if (size == 0) {
        return Block();
    }
    void* data = size <= RemoteObj::MAX_DATA_SIZE ? std::malloc(size) : nullptr;
    if (!data) {
        return std::nullopt;
    }
    Block block(data, size);
    if (connection.ReadNBin(data, static_cast<int>(size)) != static_cast<int>(size)) {
        return std::nullopt;
    }
    return block;
}

} // namespace

bool RemoteObj::init(const std::string& name, Connection* connection) {
    if (!isWireField(name) || !Obj::init(name)) {
        return false;
    }
    socket = connection;
    return socket != nullptr;
}

bool RemoteObj::post(const std::string& from, const std::string& name, void* data, uint32_t size,
                     bool lock) {
    Block block(size != 0 ? data : nullptr, size);
    // A size without its block would leave the header on the wire and the
    // next message read as its data: refused before anything is written.
    if (!isWireField(from) || !isWireField(name) || size > INT_MAX || (size != 0 && !data)) {
        return false;
    }
    std::optional<Lock> whole;
    if (lock) {
        whole.emplace(mutex);
    }
    if (!socket) {
        return false;
    }
    std::string frame = encodeFrame(name, from, getName(), block.data(), size);
    block = Block();
    if (frame.size() > INT_MAX) {
        return false;
    }
    std::lock_guard<std::mutex> oneWriter(writeMutex());
    return socket->WriteBin(frame.data(), static_cast<int>(frame.size())) >= 0;
}

int RemoteObj::readMessage() {
    if (!socket) {
        return -1;
    }
    char name[FIELD_LIMIT];
    char from[FIELD_LIMIT];
    char target[FIELD_LIMIT];
    if (!readLine(*socket, name) || !readLine(*socket, from) || !readLine(*socket, target)) {
        return -1;
    }
    std::optional<Block> block = readData(*socket);
    if (!block) {
        return -1;
    }
    if (std::strcmp(name, CLOSE) == 0) {
        return 2;
    }
    // Into the mailbox directly: a remote object that is the target keeps
    // the message instead of writing it back to the connection. Only remote
    // objects take messages from the network: a purely local object (the
    // controller, the user's player) trusts what lands in its mailbox.
    Lock registry(registryMutex());
    Obj* receiver = find(target);
    if (!receiver) {
        return 1;
    }
    if (!dynamic_cast<RemoteObj*>(receiver)) {
        noteDropped(name, target, "it is addressed to a local object");
        return 1;
    }
    uint32_t size = block->size();
    if (!receiver->appendFromNetwork(from, name, block->data(), size)) {
        noteDropped(name, target, "the mailbox is full");
        return 1;
    }
    block->release();
    noteDelivered();
    return 0;
}

// A flood is logged once when it starts and once when it ends, not once per
// message.
void RemoteObj::noteDropped(const char* name, const char* target, const char* why) {
    if (droppedInARow++ == 0) {
        LOG_WARNING(std::string("dropping \"") + name + "\" for \"" + target + "\": " + why);
    }
}

void RemoteObj::noteDelivered() {
    if (droppedInARow != 0) {
        LOG_WARNING("dropped " + std::to_string(droppedInARow) + " messages in a row");
        droppedInARow = 0;
    }
}

} // namespace msg
