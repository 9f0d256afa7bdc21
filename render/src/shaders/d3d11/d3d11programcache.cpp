/*
 * Finds and stores finished Direct3D programs under a mutex, keyed by device pointer and HLSL
 * text.
 */
#include "shaders/d3d11/d3d11programcache.h"

namespace render
{

bool CD3D11ProgramCache::Find(ID3D11Device* device, const std::string& source, D3D11Program& program)
{
    const std::lock_guard lock(m_Mutex);
    const auto found = m_mapPrograms.find({device, source});
    if (found == m_mapPrograms.end())
        return false;
    program = found->second;
    return true;
}

void CD3D11ProgramCache::Add(ID3D11Device* device, const std::string& source, const D3D11Program& program)
{
    const std::lock_guard lock(m_Mutex);
    // If two threads built the same program, the first entry stays.
    m_mapPrograms.try_emplace({device, source}, program);
}

} // namespace render
