#pragma once

#include "criticalsection.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Corvane
{

// The newest CAPACITY entries, in a ring, so that storing one allocates nothing. Each operation holds the mutex that
// the list was given, which other lists may share.
template <typename Entry, size_t CAPACITY>
class CCappedList
{
public:
    explicit CCappedList(CCriticalSection& mutex) : m_mutex(mutex) {}

    void Push(const Entry& entry)
    {
        const std::lock_guard lock(m_mutex);
        m_entries[m_uPushed++ % CAPACITY] = entry;
    }

    // Oldest first, with the mutex held.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        const std::lock_guard lock(m_mutex);
        for (size_t i = m_uPushed - std::min(m_uPushed, CAPACITY); i < m_uPushed; ++i)
            visit(m_entries[i % CAPACITY]);
    }

    std::vector<Entry> Copy() const
    {
        // Allocated before the lock, for which a player's thread may be waiting.
        std::vector<Entry> copy;
        copy.reserve(CAPACITY);
        ForEach([&](const Entry& entry) { copy.push_back(entry); });
        return copy;
    }

    void Clear()
    {
        const std::lock_guard lock(m_mutex);
        m_uPushed = 0;
    }

private:
    CCriticalSection& m_mutex;
    size_t m_uPushed = 0;
    std::array<Entry, CAPACITY> m_entries;
};

} // namespace Corvane
