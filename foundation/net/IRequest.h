#pragma once
// A typed HTTP request: what is sent, where, with which body, how much it matters and when it
// was made.

#include <chrono>
#include <string>

#include "foundation/net/IBody.h"
#include "foundation/net/PriorityValue.h"
#include "foundation/net/RequestMethod.h"

namespace foundation {

class IRequest {
public:
    virtual ~IRequest() = default;

    virtual RequestMethod Method() const = 0;
    virtual const std::string& Path() const = 0;
    // Owned by the request; null when it has no body.
    virtual const IBody* Body() const = 0;
    virtual const PriorityValue& Priority() const = 0;
    virtual std::chrono::system_clock::time_point CreatedAt() const = 0;
};

}  // namespace foundation
