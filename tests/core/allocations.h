// Watches the calling thread's use of operator new.
#pragma once

#include <functional>

namespace test
{

int CountAllocations(const std::function<void()>& action);

// Lets that many allocations of the action succeed, and fails the next one.
void FailAllocation(int after, const std::function<void()>& action);

} // namespace test
