#include "core/heap.h"

#include <malloc.h>
#include <windows.h>

namespace test
{

int64_t HeapBytesInUse()
{
    // Other threads must leave the heap alone during the walk.
    const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    HeapLock(heap);
    int64_t bytes = 0;
    for (PROCESS_HEAP_ENTRY block{}; HeapWalk(heap, &block);)
        bytes += block.wFlags & PROCESS_HEAP_ENTRY_BUSY ? block.cbData : 0;
    HeapUnlock(heap);
    return bytes;
}

} // namespace test
