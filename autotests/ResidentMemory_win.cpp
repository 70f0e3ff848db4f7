/*
 * Reads the process's working set through the Windows process status API and gives it in KiB.
 */
#include "TestSupport.h"

#include <windows.h>
#include <psapi.h>

namespace xilan::test {

qint64 residentKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return qint64(counters.WorkingSetSize / 1024);
}

} // namespace xilan::test
