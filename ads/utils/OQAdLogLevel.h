/*
 * Defines the logging threshold and the kinds of line it filters.
 */
#pragma once

namespace ads {

enum class OQAdLogLevel { Verbose = 0, Exception = 1, None = 2 };
enum class OQAdLogType { Warning = 0, Exception = 1, Info = 2, Test = 3 };

}  // namespace ads
