#pragma once

#include "sfevent.h"
#include "sfthread.h"
#include "textbuffer.h"

#include <optional>

namespace Corvane
{

class CDiagTable;

// Applies "QuillonConfig.ini", beside the module, every five seconds: the loggers' level and port filter, and an
// automatic diagnosis in the largest window.
//
// Its thread does not keep the module loaded, so DllMain has to wait for it, under the loader lock. A pass therefore
// does nothing that needs that lock unless it holds a CModuleGuard.
class CConfigWatcher
{
public:
    // DllMain calls these three, and the loader lock guards what they share.
    void Start();
    void OnThreadAttach();
    void Stop();

    // One pass. The thread's, or that of a watcher that was never started.
    void ApplyConfig(const char* path);

private:
    using ConfigPath = CTextBuffer<1023 + sizeof "QuillonConfig.ini">;

    static DWORD WINAPI WatchThread(void* self);

    void Watch();
    void AutoOpenLargestWindow(CDiagTable& table);

    ConfigPath m_path;
    CSFThread m_thread;
    bool m_bThreadAttached = false;
    CSFEvent m_stopEvent;
    CSFEvent m_leftEvent; // the thread will run no more of the module's code
    std::optional<int> m_autoPort;
};

} // namespace Corvane
