#pragma once
// Base of the library's ready-made events: they go to every logger, take their revision from
// the analytics manager's revision table by their kind, and carry a fixed name.

#include <string>
#include <utility>

#include "analytics/BaseAnalyticsEvent.h"
#include "analytics/DefaultEventsTypes.h"

namespace analytics {

class DefaultAnalyticsEvent : public BaseAnalyticsEvent {
public:
    int Flags() const override;
    std::string Name() const override { return _name; }
    int Revision() const override;
    DefaultEventsTypes Kind() const { return _kind; }

protected:
    DefaultAnalyticsEvent(const char* name, DefaultEventsTypes kind) : _name(name), _kind(kind) {}

    // A later write of a key replaces the earlier one.
    void Set(const char* key, ParameterValue value) { Parameters()[key] = std::move(value); }

private:
    const char* _name;
    DefaultEventsTypes _kind;
};

}  // namespace analytics
