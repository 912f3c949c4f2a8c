/*
 * Turns a snapshot of the server's counters into one text body for a metrics scrape. Each metric
 * is written by the same helper, so the six appear in a fixed order, each as a HELP line, a TYPE
 * line and its sample line.
 */
#include "server/Metrics.h"

namespace server {

namespace {

// Appends one metric as three newline-ended lines, for example name "x", type "gauge", help "h"
// and value 5 give "# HELP x h", "# TYPE x gauge" and "x 5".
void add(std::string& text, const char* name, const char* type, const char* help, uint64_t value) {
    text.append("# HELP ").append(name).append(" ").append(help).append("\n");
    text.append("# TYPE ").append(name).append(" ").append(type).append("\n");
    text.append(name).append(" ").append(std::to_string(value)).append("\n");
}

} // namespace

std::string metricsText(const MetricsSnapshot& snapshot) {
    std::string text;
    add(text, "brivola_connections_open", "gauge", "Game connections open now.",
        snapshot.connectionsOpen);
    add(text, "brivola_users_registered", "gauge", "Connections that hold a name.",
        snapshot.usersRegistered);
    add(text, "brivola_tables", "gauge", "Tables with at least one seat taken.", snapshot.tables);
    // Metrics of type counter carry the _total suffix; the three gauges above are current sizes
    // that can fall again.
    add(text, "brivola_moves_relayed_total", "counter", "Moves relayed to a table.",
        snapshot.movesRelayed);
    add(text, "brivola_frames_dropped_total", "counter", "Messages dropped as not allowed.",
        snapshot.framesDropped);
    add(text, "brivola_connections_refused_total", "counter",
        "Game connections refused at once (server full, too many from one address).",
        snapshot.connectionsRefused);
    return text;
}

} // namespace server
