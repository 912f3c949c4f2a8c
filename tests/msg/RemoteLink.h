#pragma once

#include "msg/RemoteObj.h"
#include "net/TCPSock.h"
#include "tests/net/LoopbackPeer.h"

#include <string>

// A remote object registered under `name` on a loopback connection whose
// other end (`peer`) the test holds.
struct RemoteLink {
    RemoteLink(LoopbackListener& listener, const std::string& name) {
        peer = connectAndAccept(sock, listener);
        ready = peer.isOpen() && remote.init(name, &sock);
    }
    ~RemoteLink() { sock.Close(); }

    TCPSock sock;
    PeerSocket peer;
    msg::RemoteObj remote;
    bool ready = false;
};
