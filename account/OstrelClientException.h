#pragma once
// The failures of the account service client. Callers tell the kinds apart by type: a 401
// empties the kept token, a server-down answer starts the client's back-off, and a request
// refused inside the back-off was never sent.

#include <stdexcept>
#include <string>

namespace account {

class OstrelClientException : public std::runtime_error {
public:
    OstrelClientException(std::string description, const std::string& message)
        : std::runtime_error(message), _description(std::move(description)) {}

    std::string Message() const { return what(); }
    const std::string& Description() const { return _description; }

private:
    std::string _description;
};

class OstrelClientUnauthorizedException : public OstrelClientException {
public:
    using OstrelClientException::OstrelClientException;
};

class OstrelClientServerDownException : public OstrelClientException {
public:
    using OstrelClientException::OstrelClientException;
};

class OstrelClientServerDownRetryException : public OstrelClientException {
public:
    using OstrelClientException::OstrelClientException;
};

}  // namespace account
