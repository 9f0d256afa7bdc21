#pragma once

#include "base/renderbase/d3d11renderenv.h"
#include "base/singleton.h"

#include <map>
#include <string>

namespace render
{

// Direct3D never changes these objects, so any number of shaders can share them.
struct D3D11Program
{
    ComPtr<ID3D11VertexShader> pVertexShader;
    ComPtr<ID3D11PixelShader> pPixelShader;
    ComPtr<ID3D11InputLayout> pVertexLayout;
};

// The programs built so far, by device and HLSL text, until unload. Every window needs the same few, and the driver
// keeps megabytes for each copy, some of it even after the copy is released. Nothing is locked inside its mutex.
class CD3D11ProgramCache : public Singleton<CD3D11ProgramCache>
{
public:
    bool Find(ID3D11Device* device, const std::string& source, D3D11Program& program);
    void Add(ID3D11Device* device, const std::string& source, const D3D11Program& program);

private:
    std::mutex m_Mutex;
    std::map<std::pair<ID3D11Device*, std::string>, D3D11Program> m_mapPrograms; // a program keeps its device alive
};

} // namespace render
