#pragma once
// Puts the services' routes on the HTTP server. Every request is logged as it arrived, then
// meets its endpoint's fault switch, then its route; a route that throws BadRequest answers
// 400 with the error record, any other failure 500 with one, and the server goes on. What the
// HTTP library answers by itself (no route, a body past the cap) is logged too and answered
// with the error record.

#include <functional>
#include <string>

#include "server/HttpExchange.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class FaultSwitches;
class RequestLog;

class Router {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    Router(httplib::Server& http, RequestLog& log, FaultSwitches& faults);

    // `method` is "GET" (which serves HEAD too), "POST" or "PUT". `path` is matched whole; a
    // "{name}" in it stands for one path segment, handed to the route in pathParameters. The
    // endpoint's name for the fault switches is method + " " + path.
    void Add(const std::string& method, const std::string& path, Handler handler);

private:
    void Serve(const std::string& endpoint, const Handler& handler, const httplib::Request& request,
               httplib::Response& response);
    void AnswerUnrouted(const httplib::Request& request, httplib::Response& response);

    httplib::Server& _http;
    RequestLog& _log;
    FaultSwitches& _faults;
};

}  // namespace server
