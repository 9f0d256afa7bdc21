// The library's process-wide objects. In a DLL they are destroyed at its unload, under the loader lock.
#pragma once

namespace render
{

template <class T>
class Singleton
{
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    // Made on first use; a second thread waits for the first.
    static T& GetInstance()
    {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

} // namespace render
