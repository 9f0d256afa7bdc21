#pragma once

#include "base/singleton.h"
#include "tessaly.h"

#include <span>
#include <vector>

namespace render
{

// The render types this system offers, the most basic first. The list never changes once it is made.
class CRenderCaps : public Singleton<CRenderCaps>
{
public:
    CRenderCaps();

    std::span<const RENDER_TYPE> GetSupportedTypes() const { return m_vecTypes; }

private:
    void InitSupportedTypes();

    std::vector<RENDER_TYPE> m_vecTypes;
};

// The types to try for a request, in order. Direct3D 11 is tried only when it is asked for by name.
std::vector<RENDER_TYPE> TrialOrder(std::span<const RENDER_TYPE> supported, RENDER_TYPE requested);

} // namespace render
