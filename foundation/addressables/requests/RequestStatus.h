#pragma once
// Where a request's work stands, in the task library's order.

namespace foundation {

enum class RequestStatus { Pending = 0, Succeeded = 1, Faulted = 2, Canceled = 3 };

}  // namespace foundation
