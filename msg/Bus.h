#pragma once

#include "msg/Block.h"

#include <OpenThreads/Mutex>

#include <cstdint>
#include <string>

namespace msg {

class Obj;

// The process-wide registry of message objects and the operations that reach
// them by name. The registry mutex is always taken before an object's own.

// Posts to the first registered object named `to`; false when there is none,
// and data then stays with the caller.
bool send(const std::string& from, const std::string& to, const std::string& name, void* data,
          uint32_t size, bool lockRegistry);
// The same with an owned block: released to the receiver, or freed when
// nobody has the name.
bool send(const std::string& from, const std::string& to, const std::string& name, Block block,
          bool lockRegistry = true);
// The first registered object with that name, or null.
Obj* find(const std::string& name);

OpenThreads::Mutex& registryMutex();

namespace registry {
// Used by Obj::init and Obj's destructor.
void add(Obj* obj);
void remove(Obj* obj);
} // namespace registry

} // namespace msg
