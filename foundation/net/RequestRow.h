#pragma once
// A stored request under its row id.

#include <cstdint>
#include <utility>

#include "foundation/net/Request.h"

namespace foundation {

struct RequestRow {
    RequestRow(std::int32_t id, Request request) : id(id), request(std::move(request)) {}

    std::int32_t id = 0;
    Request request;
};

}  // namespace foundation
