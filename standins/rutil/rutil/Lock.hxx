#pragma once

#include <mutex>

#include "rutil/Mutex.hxx"

namespace resip {

using Lock = std::unique_lock<Mutex>;

}  // namespace resip
