#pragma once

#include "proto/Frame.h"

#include <string>

namespace server {

// What a node of a cluster learns from its lobby: the names it grants and
// lets go, when who is busy may have changed, and the messages of its users
// whose table or invitation lives on another node. Without a cluster the
// lobby has no hooks and is the single server.
class LobbyHooks {
public:
    virtual ~LobbyHooks() = default;
    virtual void registered(const std::string& name) = 0;
    virtual void left(const std::string& name) = 0;
    virtual void changed() = 0;
    // A message of a local user that another node holds, for that node.
    virtual void divert(const std::string& name, const msg::FrameView& frame) = 0;
};

} // namespace server
