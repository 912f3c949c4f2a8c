/*
 * Runs one load test in three phases driven from the calling thread: connect and register every
 * connection, seat the tables, then play moves until a deadline. Connections are Peer objects
 * split over Worker threads, each worker with its own asio io_context. A table's four Peers always
 * share one worker, so each table's state is touched by one thread only. Workers report phase
 * progress through the shared atomic Progress, which runLoad polls; latencies and counts stay per
 * worker and are merged into the LoadReport once the threads have joined.
 */
#include "tools/load/LoadRun.h"

#include "proto/Catalogue.h"
#include "proto/Frame.h"
#include "proto/Invitation.h"
#include "proto/Layouts.h"
#include "tools/load/Outbox.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace load {

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Counters every worker adds to; the main thread waits on them.
struct Progress {
    // registered also counts bare-relay connections, which are marked registered as soon as they
    // connect.
    std::atomic<int> connected{0};
    std::atomic<int> failed{0};
    std::atomic<int> registered{0};
    std::atomic<int> seated{0};
};

class Worker;

// Four humans: seat 0 owns the table and invites the others in turn.
struct Table {
    // seats point at Peers owned by the worker's peers vector, which outlives the table.
    std::array<class Peer*, 4> seats{};
    // invited counts guests that have accepted, 0..3; the next invitation goes to seat invited +
    // 1.
    int invited = 0;
    int nextMover = 0;
    // Send times of each seat's moves, and how many of them each seat has
    // received so far; the relay keeps each sender's order.
    std::array<std::vector<Clock::time_point>, 4> sent;
    // received[r][m] counts the moves of seat m that seat r has seen, and it doubles as the index
    // into sent[m] for the matching send time.
    std::array<std::array<std::size_t, 4>, 4> received{};
    // deliveriesDue grows by three per move, one for each other seat; how far it is ahead of
    // delivered is what is still in flight.
    uint64_t deliveriesDue = 0;
    uint64_t delivered = 0;
};

class Peer : public std::enable_shared_from_this<Peer> {
public:
    // Names are L followed by five digits: index 7 gives "100007", which is cut to "00007", so the
    // name is "L00007".
    Peer(asio::io_context& io, Worker& worker, int index)
        : socket(io), worker(worker), name("L" + std::to_string(100000 + index).substr(1)),
          index(index) {}

    // Connects to the server, or to its share of the nodes.
    void connect(const std::vector<tcp::endpoint>& nodes);
    void send(std::string bytes);
    void say(const std::string& message, const msg::Block& data);

    tcp::socket socket;
    Worker& worker;
    std::string name;
    // Null for idle connections, which are never seated; their seat stays -1.
    Table* table = nullptr;
    int seat = -1;
    bool registered = false;
    int index;

private:
    void read();
    void consume(const uint8_t* bytes, std::size_t length);

    msg::LineParser line;
    msg::FrameParser frames{1 << 20};
    std::array<uint8_t, 4096> buffer{};
    // Built from socket, so it must stay declared after socket for the order of member
    // initialisation.
    Outbox outbox{socket};
};

class Worker {
public:
    Worker(const LoadOptions& options, Progress& progress) : options(options), progress(progress) {}

    void addPeer(int index) { peers.push_back(std::make_shared<Peer>(io, *this, index)); }
    void addTable(std::array<int, 4> indexes);
    void connectAll(const std::vector<tcp::endpoint>& nodes);
    void seatTables();
    void startPlaying(Clock::time_point until);
    void run() { io.run(); }
    void stop() { io.stop(); }

    void onConnected(Peer& peer, bool ok);
    void onAnswer(Peer& peer, const std::string& answer);
    void onFrame(Peer& peer, const msg::FrameView& frame);

    asio::io_context io;
    std::vector<std::shared_ptr<Peer>> peers;
    std::vector<std::unique_ptr<Table>> tables;
    std::vector<double> latenciesMs;
    uint64_t moves = 0;
    uint64_t deliveries = 0;

private:
    void inviteNext(Table& table);
    void move(Table& table);
    void paced();

    const LoadOptions& options;
    Progress& progress;
    std::shared_ptr<std::function<void()>> connectNext;
    Clock::time_point start;
    Clock::time_point until;
    bool playing = false;
    std::unique_ptr<asio::steady_timer> pacer;
};

void Peer::connect(const std::vector<tcp::endpoint>& nodes) {
    // Connections spread round the nodes by index, so consecutive seats of a table land on
    // different nodes.
    const tcp::endpoint& where = nodes[static_cast<std::size_t>(index) % nodes.size()];
    // The shared pointer in the handler keeps the Peer alive until the connect completes.
    // onConnected runs on failure too, because it is what launches the next connection.
    socket.async_connect(where, [self = shared_from_this()](const asio::error_code& ec) {
        if (!ec) {
            self->socket.set_option(tcp::no_delay(true));
            self->read();
        }
        self->worker.onConnected(*self, !ec);
    });
}

void Peer::read() {
    // Any error ends the read chain quietly, and the handler's shared pointer then releases its
    // hold on the Peer.
    socket.async_read_some(asio::buffer(buffer),
                           [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                               if (ec) {
                                   return;
                               }
                               self->consume(self->buffer.data(), n);
                               self->read();
                           });
}

// An idle connection reads its lobby lists and does nothing with them, so
// that only the server's cost of sending them is measured.
void Peer::consume(const uint8_t* bytes, std::size_t length) {
    std::size_t pos = 0;
    // Until the peer is registered, bytes go through the line parser, which advances pos itself.
    // Once the answer registers the peer, the rest of the same chunk is parsed as frames.
    while (pos < length) {
        if (!registered) {
            if (line.feed(bytes, length, pos) == msg::ParseResult::Complete) {
                worker.onAnswer(*this, line.take());
            }
            continue;
        }
        // Idle connections discard everything after registering.
        if (!table) {
            return;
        }
        std::size_t used = 0;
        auto result = frames.feedInPlace(bytes + pos, length - pos, used);
        pos += used;
        if (result == msg::ParseResult::Fault) {
            std::fprintf(stderr, "brivola-load: %s received what is not a message\n", name.c_str());
            return;
        }
        if (result == msg::ParseResult::Complete) {
            worker.onFrame(*this, frames.view());
        }
    }
}

void Peer::send(std::string bytes) {
    outbox.send(shared_from_this(), std::move(bytes));
}

void Peer::say(const std::string& message, const msg::Block& data) {
    // Sender and target are both this peer's own name.
    send(msg::encodeFrame(message, name, name, data.data(), data.size()));
}

// indexes are positions in this worker's peers vector, not global connection numbers.
void Worker::addTable(std::array<int, 4> indexes) {
    auto table = std::make_unique<Table>();
    for (int seat = 0; seat < 4; ++seat) {
        Peer* peer = peers[indexes[seat]].get();
        table->seats[seat] = peer;
        peer->table = table.get();
        peer->seat = seat;
    }
    tables.push_back(std::move(table));
}

// A few hundred connections in flight at a time, so the listen queue holds.
void Worker::connectAll(const std::vector<tcp::endpoint>& nodes) {
    // Each posted launch starts one connection and each completion starts another, so at most 128
    // connects per worker are in flight. next counts the peers launched and stops at the end of
    // peers.
    auto next = std::make_shared<std::size_t>(0);
    auto launch = std::make_shared<std::function<void()>>();
    *launch = [this, nodes, next] {
        if (*next < peers.size()) {
            peers[(*next)++]->connect(nodes);
        }
    };
    for (int i = 0; i < 128; ++i) {
        asio::post(io, *launch);
    }
    // Kept so that onConnected can launch the next connection.
    connectNext = launch;
}

void Worker::onConnected(Peer& peer, bool ok) {
    if (!ok) {
        ++progress.failed;
    } else {
        ++progress.connected;
        if (options.bare) {
            // The relay's group: the table, or a group of one.
            peer.registered = true;
            ++progress.registered;
            // In bare mode the table's address names its group, which is the same for all four
            // seats of a table within this process. An idle connection gets a group named after
            // itself.
            std::string group =
                peer.table ? "table" + std::to_string(reinterpret_cast<uintptr_t>(peer.table))
                           : peer.name;
            peer.send(msg::encodeFrame("JOIN", peer.name, group, nullptr, 0));
        } else {
            peer.send("NAME\r\n" + peer.name + "\r\n");
        }
    }
    (*connectNext)();
}

// A refusal is only printed. The peer never counts as registered, so the wait for registration in
// runLoad runs to its 120-second limit.
void Worker::onAnswer(Peer& peer, const std::string& answer) {
    if (answer == msg::REGISTER_OK) {
        peer.registered = true;
        ++progress.registered;
    } else {
        std::fprintf(stderr, "brivola-load: %s refused: %s\n", peer.name.c_str(), answer.c_str());
    }
}

void Worker::seatTables() {
    for (auto& table : tables) {
        // Bare tables need no invitations and count as seated at once.
        if (options.bare) {
            table->invited = 3;
            ++progress.seated;
        } else {
            inviteNext(*table);
        }
    }
}

void Worker::inviteNext(Table& table) {
    msg::Invitation invitation;
    // seatNames[0] tells the guest who owns the table.
    invitation.askedName = table.seats[table.invited + 1]->name;
    invitation.targetSeat = table.invited + 1;
    invitation.seatNames[0] = table.seats[0]->name;
    table.seats[0]->say(msg::ASK_USER, invitation.encode());
}

void Worker::onFrame(Peer& peer, const msg::FrameView& frame) {
    Table* table = peer.table;
    // A guest accepts every invitation by sending its data back to the sender.
    if (frame.name == msg::ASK_USER) {
        peer.send(msg::encodeFrame(msg::USER_HAVE_ACCEPTED, frame.from, peer.name,
                                   frame.data.data(), frame.data.size()));
    } else if (frame.name == msg::USER_HAVE_ACCEPTED && peer.seat == 0) {
        if (++table->invited < 3) {
            inviteNext(*table);
        } else {
            ++progress.seated;
        }
    } else if ((frame.name == msg::ASKING_EXP || frame.name == msg::ASKING_WAIT) &&
               peer.seat == 0) {
        // Across nodes a guest is listed on the owner's node a moment after
        // it registered: ask again shortly.
        auto again = std::make_shared<asio::steady_timer>(io, std::chrono::milliseconds(20));
        // The timer's shared pointer rides in its own handler, which keeps the timer alive until
        // it fires.
        again->async_wait([this, table, again](const asio::error_code& ec) {
            if (!ec) {
                inviteNext(*table);
            }
        });
    } else if (frame.name == msg::CARD_CHOICED) {
        int mover = -1;
        // The mover is found by sender name. Frames from outside the table and the peer's own
        // moves are ignored.
        for (int seat = 0; seat < 4; ++seat) {
            if (table->seats[seat]->name == frame.from) {
                mover = seat;
            }
        }
        if (mover < 0 || mover == peer.seat) {
            return;
        }
        std::size_t& count = table->received[peer.seat][mover];
        // Only moves with a recorded send time are timed, and only those arriving by the deadline
        // count towards latencies and deliveries. Later arrivals still advance the counters.
        if (count < table->sent[mover].size()) {
            auto now = Clock::now();
            if (now <= until) {
                latenciesMs.push_back(
                    std::chrono::duration<double, std::milli>(now - table->sent[mover][count])
                        .count());
                ++deliveries;
            }
        }
        ++count;
        ++table->delivered;
        // With rate 0 this keeps `window` moves in flight. With window 8, 24 deliveries may be
        // outstanding: after the opening 8 moves due is 24, so the first delivery leaves 23 and
        // triggers a new move.
        if (playing && options.rate == 0 &&
            table->deliveriesDue - table->delivered < 3u * static_cast<unsigned>(options.window)) {
            move(*table);
        }
    }
}

// Once past the deadline, playing stops for the whole worker, which also ends the pacing and the
// refills.
void Worker::move(Table& table) {
    if (Clock::now() > until) {
        playing = false;
        return;
    }
    int mover = table.nextMover;
    table.nextMover = (mover + 1) % 4;
    auto k = table.sent[mover].size();
    // Send times are kept per mover so that receivers can match them by position.
    table.sent[mover].push_back(Clock::now());
    table.deliveriesDue += 3;
    ++moves;
    // The card cycles through 40 values by the mover's move number: k = 13 gives Card(1, 3).
    table.seats[mover]->say(
        msg::CARD_CHOICED,
        msg::encodeMove({engine::Card(static_cast<int>(k % 4), static_cast<int>(k / 4 % 10))}));
}

void Worker::startPlaying(Clock::time_point end) {
    start = Clock::now();
    until = end;
    playing = true;
    // Without a rate, each table opens with `window` moves, and further moves are triggered by
    // deliveries in onFrame.
    if (options.rate == 0) {
        for (auto& table : tables) {
            for (int i = 0; i < options.window; ++i) {
                move(*table);
            }
        }
        return;
    }
    pacer = std::make_unique<asio::steady_timer>(io);
    paced();
}

// Sends what the rate asks for up to now, every millisecond, round the
// worker's tables.
void Worker::paced() {
    if (!playing || tables.empty()) {
        return;
    }
    // This worker's part of the rate: with rate 1000, 100 tables in all and 34 here, share is 340
    // per second, so half a second in, 170 moves are due.
    double share = options.rate * static_cast<double>(tables.size()) / options.tables;
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    auto due = static_cast<uint64_t>(share * elapsed);
    for (std::size_t i = 0; moves < due && playing; ++i) {
        // Moves go round the tables by the running count, spreading the due moves evenly.
        move(*tables[moves % tables.size()]);
    }
    // The 1 ms timer re-runs paced until playing turns false or the wait fails.
    pacer->expires_after(std::chrono::milliseconds(1));
    pacer->async_wait([this](const asio::error_code& ec) {
        if (!ec) {
            paced();
        }
    });
}

long residentKb(int pid) {
    // Resident size in kB from the VmRSS line; 0 if the file cannot be read or has no such line.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// User and system time of a process, from /proc.
double processorSeconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold blanks: the fields are counted after its ')'.
    std::istringstream fields(text.substr(std::min(text.rfind(')') + 1, text.size())));
    std::string field;
    long ticks = 0;
    // Counting from field 3 after the ')', fields 14 and 15 are user and system time in clock
    // ticks. With no ')', rfind gives npos, npos + 1 wraps to 0 and the whole text is read.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) {
            ticks += std::atol(field.c_str());
        }
    }
    // Ticks are divided by the system's clock-tick rate to give seconds.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Polls every 20 ms. false means the limit passed first; the callers here ignore it and report the
// counts reached.
template <class Done> bool waitFor(Done done, std::chrono::seconds limit) {
    auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

LoadReport runLoad(const LoadOptions& options) {
    Progress progress;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < options.threads; ++i) {
        workers.push_back(std::make_unique<Worker>(options, progress));
    }
    // The idle connections have a thread of their own: the lists they read
    // never hold up the players' moves, whose latency is measured.
    if (options.connections > 4 * options.tables) {
        workers.push_back(std::make_unique<Worker>(options, progress));
    }
    // Table t's four seats are connections 4t..4t+3 on one worker; the
    // idle connections follow, on the last worker.
    for (int t = 0; t < options.tables; ++t) {
        // Tables go round the first `threads` workers; the extra idle worker, if there is one,
        // gets no table.
        Worker& worker = *workers[t % options.threads];
        int first = static_cast<int>(worker.peers.size());
        for (int seat = 0; seat < 4; ++seat) {
            worker.addPeer(4 * t + seat);
        }
        worker.addTable({first, first + 1, first + 2, first + 3});
    }
    // When there are no idle connections this loop is empty, so workers.back() is used only when
    // the extra worker exists.
    for (int i = 4 * options.tables; i < options.connections; ++i) {
        workers.back()->addPeer(i);
    }

    LoadReport report;
    if (options.serverPid > 0) {
        report.serverKbBefore = residentKb(options.serverPid);
    }
    asio::io_context resolverIo;
    tcp::resolver resolver(resolverIo);
    std::vector<tcp::endpoint> nodes;
    // Only the first resolved endpoint of each port is used.
    for (uint16_t port :
         options.ports.empty() ? std::vector<uint16_t>{options.port} : options.ports) {
        nodes.push_back(*resolver.resolve(options.host, std::to_string(port)).begin());
    }
    std::vector<std::thread> threads;
    for (auto& worker : workers) {
        // The work guard keeps io.run from returning while the worker waits between phases with
        // nothing queued. It lives in the thread's lambda, so only stop() ends the run.
        auto guard = std::make_shared<asio::executor_work_guard<asio::io_context::executor_type>>(
            worker->io.get_executor());
        worker->connectAll(nodes);
        // The lambdas posted below hold references into workers, which must not grow once the
        // threads start.
        threads.emplace_back([&worker, guard] { worker->run(); });
    }

    auto started = Clock::now();
    // Failed connections count too, so the wait ends once every connection has either registered
    // or failed.
    waitFor([&] { return progress.registered + progress.failed >= options.connections; },
            std::chrono::seconds(120));
    report.connected = progress.connected;
    report.registered = progress.registered;
    std::fprintf(stderr, "brivola-load: %d connected, %d registered, %d failed in %.1f s\n",
                 progress.connected.load(), progress.registered.load(), progress.failed.load(),
                 std::chrono::duration<double>(Clock::now() - started).count());
    if (options.serverPid > 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the lists settle
        report.serverKbAfter = residentKb(options.serverPid);
    }

    for (auto& worker : workers) {
        // Seating is posted so it runs on the worker's own thread, like all access to its tables.
        asio::post(worker->io, [&worker] { worker->seatTables(); });
    }
    waitFor([&] { return progress.seated >= options.tables; }, std::chrono::seconds(60));
    report.tablesSeated = progress.seated;
    std::fprintf(stderr, "brivola-load: %d tables seated\n", progress.seated.load());

    // The lobby's last lists of the seating go out before the measured play.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    auto playStart = Clock::now();
    // The fractional seconds option becomes one steady-clock deadline shared by all workers.
    auto until = playStart + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(options.seconds));
    for (auto& worker : workers) {
        asio::post(worker->io, [&worker, until] { worker->startPlaying(until); });
    }
    double cpuBefore = options.serverPid > 0 ? processorSeconds(options.serverPid) : 0;
    // Server processor time is measured over the play plus half a second after the deadline.
    std::this_thread::sleep_until(until + std::chrono::milliseconds(500));
    if (options.serverPid > 0) {
        report.serverCpuSeconds = processorSeconds(options.serverPid) - cpuBefore;
    }
    for (auto& worker : workers) {
        // Stopping the io_contexts ends run even with the work guards held, letting the threads
        // join before their counters are read.
        worker->stop();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    report.seconds = options.seconds;
    for (auto& worker : workers) {
        report.moves += worker->moves;
        report.deliveries += worker->deliveries;
        report.latenciesMs.insert(report.latenciesMs.end(), worker->latenciesMs.begin(),
                                  worker->latenciesMs.end());
    }
    // Sorted so that percentile can be used on the report's samples.
    std::sort(report.latenciesMs.begin(), report.latenciesMs.end());
    return report;
}

} // namespace load
