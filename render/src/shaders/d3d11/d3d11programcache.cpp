#include "shaders/d3d11/d3d11programcache.h"

namespace render
{

std::shared_ptr<const D3D11Program> CD3D11ProgramCache::Find(ID3D11Device* device, const std::string& source)
{
    const std::lock_guard lock(m_Mutex);
    const auto found = m_mapPrograms.find({device, source});
    return found != m_mapPrograms.end() ? found->second.lock() : nullptr;
}

std::shared_ptr<const D3D11Program> CD3D11ProgramCache::Add(ID3D11Device* device, const std::string& source,
                                                            const D3D11Program& program)
{
    auto shared = std::make_shared<const D3D11Program>(program);
    const std::lock_guard lock(m_Mutex);
    std::erase_if(m_mapPrograms, [](const auto& entry) { return entry.second.expired(); });
    m_mapPrograms[{device, source}] = shared;
    return shared;
}

} // namespace render
