#pragma once

#include <mutex>

namespace resip {

using Mutex = std::mutex;

}  // namespace resip
