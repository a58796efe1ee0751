#pragma once
// An analytics event: a name, a mask that picks the loggers that receive it, a schema revision
// and text parameters. Events are made with std::make_shared, sent once, and from then on only
// read: the loggers see Name, Flags, Revision and Parameters.

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace analytics {

// A parameter may be null; loggers decide how a null travels (the backend's plugin sends "").
using ParameterValue = std::optional<std::string>;
using ParameterMap = std::map<std::string, ParameterValue>;

class BaseAnalyticsEvent : public std::enable_shared_from_this<BaseAnalyticsEvent> {
public:
    // The parameters' entries are kept for the next events (ParameterNodes).
    virtual ~BaseAnalyticsEvent();
    BaseAnalyticsEvent(const BaseAnalyticsEvent&) = delete;
    BaseAnalyticsEvent& operator=(const BaseAnalyticsEvent&) = delete;

    ParameterMap& Parameters() { return _parameters; }
    const ParameterMap& Parameters() const { return _parameters; }
    void SetParameters(ParameterMap parameters) { _parameters = std::move(parameters); }

    virtual int Flags() const = 0;
    virtual std::string Name() const = 0;
    virtual int Revision() const = 0;

    // To the analytics manager for delivery (held until it is initialised). Never fails the
    // caller; an event not owned by a shared_ptr is logged and dropped.
    void Send();
    // Delivered now, on the calling thread, past the manager's queue.
    void SendImmediate();

protected:
    BaseAnalyticsEvent() = default;

private:
    ParameterMap _parameters;
};

}  // namespace analytics
