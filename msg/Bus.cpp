#include "msg/Bus.h"

#include "msg/Obj.h"

#include <OpenThreads/ScopedLock>

#include <optional>
#include <vector>

namespace msg {

namespace {

using Lock = OpenThreads::ScopedLock<OpenThreads::Mutex>;

// Lives for the whole process: objects may unregister during static
// destruction.
std::vector<Obj*>& objects() {
    static auto* list = new std::vector<Obj*>();
    return *list;
}

Obj* findUnlocked(const std::string& name) {
    for (Obj* obj : objects()) {
        if (obj->getName() == name) {
            return obj;
        }
    }
    return nullptr;
}

} // namespace

OpenThreads::Mutex& registryMutex() {
    static auto* mutex = new OpenThreads::Mutex(OpenThreads::Mutex::MUTEX_RECURSIVE);
    return *mutex;
}

bool send(const std::string& from, const std::string& to, const std::string& name, void* data,
          uint32_t size, bool lockRegistry) {
    std::optional<Lock> lock;
    if (lockRegistry) {
        lock.emplace(registryMutex());
    }
    Obj* target = findUnlocked(to);
    if (!target) {
        return false;
    }
    // Found means delivered: the receiver's post owns the block from here on,
    // even when it fails (a remote object frees it), so the caller must not
    // free it again.
    target->post(from, name, data, size, false);
    return true;
}

bool send(const std::string& from, const std::string& to, const std::string& name, Block block,
          bool lockRegistry) {
    uint32_t size = block.size();
    if (!send(from, to, name, block.data(), size, lockRegistry)) {
        return false;
    }
    block.release();
    return true;
}

Obj* find(const std::string& name) {
    Lock lock(registryMutex());
    return findUnlocked(name);
}

namespace registry {

void add(Obj* obj) {
    Lock lock(registryMutex());
    objects().push_back(obj);
}

// Every entry of the object goes: one registered twice must not leave a
// dangling entry behind.
void remove(Obj* obj) {
    Lock lock(registryMutex());
    std::erase(objects(), obj);
}

} // namespace registry

} // namespace msg
