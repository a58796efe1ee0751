/*
 * Wraps each route in a handler for the HTTP library that copies the request into the server's own
 * type, so the log and the route work from the same copy. The library keeps callbacks that hold
 * this Router, so it must stay alive while requests are served. An error answer passes through two
 * places, Serve and then the library's error handler, and AnswerUnrouted has to tell the ones
 * already logged from those that met no route.
 */
#include "server/Router.h"

#include <httplib.h>

#include <regex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "server/FaultSwitches.h"
#include "server/JsonBody.h"  // BadRequest
#include "server/RequestLog.h"

namespace server {
namespace {

// Escapes the whole path first, so that a '.' matches only a dot, and then looks for the
// parameters in their escaped form. "/a/{id}/b" becomes "/a/\{id\}/b" and then "/a/([^/]+)/b". In
// the other order the inserted group would be escaped as well.
std::string PatternOf(const std::string& path) {
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex kParameter(R"(\\\{[^}]*\\\})");
    std::string escaped = std::regex_replace(path, kSpecial, R"(\$&)");
    return std::regex_replace(escaped, kParameter, "([^/]+)");
}

HttpRequest ToHttpRequest(const httplib::Request& request) {
    HttpRequest copy;
    copy.method = request.method;
    copy.path = request.path;
    // The raw halves come from the target as the client sent it: "/p?a=1" gives "/p" and "a=1".
    // Without a '?' the position is npos, and substr(0, npos) takes the whole target.
    std::size_t question = request.target.find('?');
    copy.rawPath = request.target.substr(0, question);
    copy.rawQuery = question == std::string::npos ? std::string() : request.target.substr(question + 1);
    copy.headers.insert(request.headers.begin(), request.headers.end());
    copy.body = request.body;
    // Match 0 is the whole path; the parameters start at 1, in the order they stand in the route.
    for (std::size_t i = 1; i < request.matches.size(); ++i) {
        copy.pathParameters.push_back(request.matches[i].str());
    }
    return copy;
}

LoggedRequest ToLogged(const HttpRequest& request) {
    return {request.method, request.path, request.rawQuery, request.headers, request.body};
}

void Write(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    response.set_content(reply.body, reply.contentType);
}

// The status line and headers go out, then the connection closes before the body.
void Drop(httplib::Response& response) {
    // A status below 400 also keeps this answer away from the error handler, which would fill in a
    // body.
    response.status = 200;
    // Announces 64 bytes, then the provider returns false on its first call, so the library gives
    // up with the body still owed.
    response.set_content_provider(64, "application/json",
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

// Turns whatever standard exception a route throws into a reply. The text of a BadRequest goes
// back to the client; that of other exceptions goes to the log alone, and the client gets a fixed
// sentence.
HttpReply RunRoute(const std::string& endpoint, const Router::Handler& handler, const HttpRequest& request) {
    try {
        return handler(request);
    } catch (const BadRequest& error) {
        return HttpReply::Error(400, "BAD_REQUEST", error.what());
    } catch (const std::exception& error) {
        engine::Log::Error(endpoint + " failed: " + error.what(), "Server");
        return HttpReply::Error(500, "INTERNAL_ERROR", "The request could not be processed");
    }
}

// True when the fault answered the request in place of the route.
bool AnswerInstead(const FaultSwitch& fault, httplib::Response& response) {
    switch (fault.fault) {
        case Fault::ServerDownHtml:
            Write({503, "<html><body><h1>503 Service Unavailable</h1></body></html>", "text/html", {}}, response);
            return true;
        case Fault::EmptyServerError:
            Write(HttpReply::Empty(500), response);
            return true;
        case Fault::DropConnection:
            Drop(response);
            return true;
        case Fault::InvalidJson:
            Write({200, "{\"status\": \"SUCC", "application/json", {}}, response);
            return true;
        case Fault::EmptySuccess:
            Write(HttpReply::Empty(200), response);
            return true;
        case Fault::Status:
            // A scripted success still needs the route's real body, so the route runs and Serve
            // swaps the status afterwards. With other statuses, such as 503, the route does not
            // run at all.
            if (fault.status >= 200 && fault.status < 300) {
                return false;
            }
            Write(HttpReply::Error(fault.status, "SCRIPTED_STATUS", "Answered as the test scripted"), response);
            return true;
        // Both of these need the route to run, so Serve carries them out around it.
        case Fault::Hold:
        case Fault::ProcessThenDrop:
            return false;
    }
    return false;
}

}  // namespace

Router::Router(httplib::Server& http, RequestLog& log, FaultSwitches& faults)
    : _http(http), _log(log), _faults(faults) {
    _http.set_error_handler(
        [this](const httplib::Request& request, httplib::Response& response) { AnswerUnrouted(request, response); });
}

void Router::Add(const std::string& method, const std::string& path, Handler handler) {
    std::string endpoint = method + " " + path;
    // The library calls this long after Add has returned, so it owns its endpoint name and
    // handler.
    auto serve = [this, endpoint, handler = std::move(handler)](const httplib::Request& request,
                                                                httplib::Response& response) {
        Serve(endpoint, handler, request, response);
    };
    std::string pattern = PatternOf(path);
    if (method == "GET") {
        _http.Get(pattern, serve);
    } else if (method == "POST") {
        _http.Post(pattern, serve);
    } else if (method == "PUT") {
        _http.Put(pattern, serve);
    } else {
        throw std::invalid_argument("Router: unsupported method " + method);
    }
}

void Router::Serve(const std::string& endpoint, const Handler& handler, const httplib::Request& request,
                   httplib::Response& response) {
    HttpRequest received = ToHttpRequest(request);
    // Logged before the fault is looked up, so requests that are dropped, held or fail in the
    // route can still be found in the log.
    _log.Add(ToLogged(received));
    // Taken once per request and kept for all the checks below: taking uses up a counted switch,
    // so a second call could give a different answer.
    std::optional<FaultSwitch> fault = _faults.Take(endpoint);
    if (fault && AnswerInstead(*fault, response)) {
        return;
    }
    if (fault && fault->fault == Fault::Hold) {
        // The wait comes before the route, so a held request changes nothing until the hold is
        // over.
        _faults.Wait(fault->hold);
    }
    HttpReply reply = RunRoute(endpoint, handler, received);
    // Only a success is rewritten: with a scripted 201, a route's 204 goes out as 201, while its
    // 404 stays 404.
    if (fault && fault->fault == Fault::Status && reply.status >= 200 && reply.status < 300) {
        reply.status = fault->status;
    }
    // The route has already run, so its changes stay although the client never gets the reply.
    if (fault && fault->fault == Fault::ProcessThenDrop) {
        Drop(response);
        return;
    }
    Write(reply, response);
}

// The library calls this for every answer of 400 or more; those a route or a fault switch made
// (a body, or the empty 500) were logged in Serve and stay as they are.
void Router::AnswerUnrouted(const httplib::Request& request, httplib::Response& response) {
    if (!response.body.empty() || response.status == 500) {
        return;
    }
    _log.Add(ToLogged(ToHttpRequest(request)));
    // Only the body and its type are set here; the status the library chose stays.
    HttpReply reply = response.status == 404   ? HttpReply::Error(404, "NOT_FOUND", "No such endpoint")
                      : response.status == 413 ? HttpReply::Error(413, "PAYLOAD_TOO_LARGE", "The body is too large")
                                               : HttpReply::Error(response.status, "BAD_REQUEST", "Malformed request");
    response.set_content(reply.body, reply.contentType);
}

}  // namespace server
