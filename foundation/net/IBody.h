#pragma once
// Marks the body records of typed requests.

namespace foundation {

class IBody {
public:
    virtual ~IBody() = default;
};

}  // namespace foundation
