#include "app/tessaly/bot/RunReport.h"

#include <cmath>

#include <nlohmann/json.hpp>  // the line's formatting and escaping

namespace tessaly::bot {

std::string RunReport::ToJsonLine() const {
    // Rounded to centimetres and microseconds: a float's last digits would make equal runs
    // read differently between builds.
    nlohmann::ordered_json line = {
        {"run", run},     {"seed", seed},
        {"score", score}, {"distance", std::round(static_cast<double>(distance) * 100.0) / 100.0},
        {"coins", coins}, {"premia", premia},
        {"hits", hits},   {"frames", frames},
        {"track", track}, {"wallMs", std::round(wallMs * 1000.0) / 1000.0},
    };
    return line.dump();
}

}  // namespace tessaly::bot
