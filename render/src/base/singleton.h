// The library's process-wide objects.
#pragma once

namespace render
{

// True once Windows has ended the process's other threads and is unloading its modules.
bool IsProcessExiting();

// Holds a T in static storage and destroys it when the module is unloaded, but not when the process exits: by then
// other threads have been cut off, perhaps inside a lock of ours or of a driver that the destructor would wait for.
template <class T>
class CModuleGlobal
{
public:
    CModuleGlobal() : m_value() {}
    ~CModuleGlobal()
    {
        if (!IsProcessExiting())
            m_value.~T();
    }

    T& operator*() { return m_value; }
    T* operator->() { return &m_value; }

private:
    union {
        T m_value;
    };
};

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
        static CModuleGlobal<T> instance;
        return *instance;
    }

protected:
    Singleton() = default;
};

} // namespace render
