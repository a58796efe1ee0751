#pragma once
// Faults that tests switch on per endpoint, to see a client through every way a peer fails.
// An endpoint is named as its route is: "POST /v1/profiles"; "*" stands for every endpoint.
// A switch holds for a number of requests (or until cleared), then the endpoint answers
// normally again.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

enum class Fault {
    ServerDownHtml,    // 503 with an HTML page for a body
    EmptyServerError,  // 500 with no body
    Hold,              // the normal answer, held for `hold` first (past a client's time-out)
    DropConnection,    // the connection closes before the answer's body
    InvalidJson,       // 200 with a body that is not JSON
    EmptySuccess,      // 200 with no body
    ProcessThenDrop,   // the request takes effect, then the connection closes unanswered
    Status,            // answers `status`: a 2xx after the request took effect, else an error body
};

struct FaultSwitch {
    Fault fault = Fault::ServerDownHtml;
    // How many requests it applies to; empty for every request until cleared.
    std::optional<int> times;
    // For Hold: by default past the clients' longest time-out, ten seconds.
    std::chrono::milliseconds hold{11000};
    // For Status.
    int status = 500;

    static FaultSwitch Answer(int status) {
        FaultSwitch fault;
        fault.fault = Fault::Status;
        fault.times = 1;
        fault.status = status;
        return fault;
    }
};

class FaultSwitches {
public:
    void Set(const std::string& endpoint, FaultSwitch fault);
    void Clear(const std::string& endpoint);
    void ClearAll();
    // The next requests of the endpoint take these switches one each, in order, before any
    // switch Set gave it; then the endpoint goes back to those.
    void Script(const std::string& endpoint, std::vector<FaultSwitch> sequence);

    // The switch that applies to this request of the endpoint, used up by one.
    std::optional<FaultSwitch> Take(const std::string& endpoint);

    // Waits out a hold; Release ends every wait at once, so a stopping server is not kept.
    void Wait(std::chrono::milliseconds hold);
    void Release();

private:
    std::optional<FaultSwitch> TakeLocked(const std::string& key);

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::map<std::string, FaultSwitch> _switches;
    std::map<std::string, std::deque<FaultSwitch>> _scripts;
};

}  // namespace server
