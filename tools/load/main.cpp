// brivola-load: many connections, tables of four, moves at a rate; reports
// messages per second and the latency of a relayed move.
#include "tools/load/LoadRun.h"

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string error;
    auto options = load::parseLoadOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(
            stderr,
            "brivola-load: %s\nusage: brivola-load [--host H] [--port P | --ports P1,P2,...] "
            "[--connections "
            "N] [--tables T] [--rate MOVES_PER_S | --window W] [--seconds S] "
            "[--threads K] [--bare] [--server-pid PID]\n",
            error.c_str());
        return 2;
    }
    // Raises the soft open-file limit to the hard limit, since each connection needs a descriptor;
    // a failure here is ignored and the run continues under the old limit.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    load::LoadReport report = load::runLoad(*options);
    const auto& lat = report.latenciesMs;
    std::printf("connections %d registered %d tables %d\n", report.connected, report.registered,
                report.tablesSeated);
    std::printf("moves %llu relayed %llu in %.1f s: %.0f moves/s, %.0f relayed messages/s\n",
                static_cast<unsigned long long>(report.moves),
                static_cast<unsigned long long>(report.deliveries), report.seconds,
                static_cast<double>(report.moves) / report.seconds,
                static_cast<double>(report.deliveries) / report.seconds);
    // The latencies come sorted, so the maximum is the last element, and 0 is printed when there
    // were no deliveries.
    std::printf("relay latency ms: median %.3f p99 %.3f p99.9 %.3f max %.3f\n",
                load::percentile(lat, 0.5), load::percentile(lat, 0.99),
                load::percentile(lat, 0.999), lat.empty() ? 0.0 : lat.back());
    // Processor time is shared across all relayed messages: for example, 2.5 s over 1,000,000
    // deliveries prints 2.50 us each.
    if (options->serverPid > 0 && report.deliveries > 0) {
        std::printf("server processor time %.2f s: %.2f us per relayed message\n",
                    report.serverCpuSeconds,
                    report.serverCpuSeconds * 1e6 / static_cast<double>(report.deliveries));
    }
    // Memory growth is split evenly over the connections: 120000 kB after and 20000 kB before with
    // 10000 connections gives 10.00 kB each.
    if (report.serverKbBefore > 0) {
        std::printf("server memory: %ld kB before, %ld kB after %d connections: %.2f kB each\n",
                    report.serverKbBefore, report.serverKbAfter, report.connected,
                    report.connected > 0
                        ? static_cast<double>(report.serverKbAfter - report.serverKbBefore) /
                              report.connected
                        : 0.0);
    }
    // Exits 1 unless every requested table was seated, which sets it apart from 2 for bad options.
    return report.tablesSeated == options->tables ? 0 : 1;
}
