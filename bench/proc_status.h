#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>

// A kB figure of /proc/<pid>/status ("VmHWM", "RssAnon" ...); -1 when the
// field or the process is not there.
inline long memory_field(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}
