// Preloaded into a built program by the terminal benchmark: counts heap
// allocations made after the program first reads its keyboard (start is
// over by then), and how many of those were called from the program's own
// code rather than from a library. Writes "after_start=N own=M" to the file
// named by ALLOC_REPORT when the program exits.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {

bool started = false;
unsigned long after_start = 0;
unsigned long own = 0;
const void* own_base = nullptr;  // where the program's executable is loaded

// True when `address` lies in the main executable.
bool from_program(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) && info.dli_fbase == own_base;
}

void count(const void* caller)
{
    if (!started)
        return;
    ++after_start;
    if (own_base && from_program(caller))
        ++own;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size)
{
    count(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size)
{
    count(__builtin_return_address(0));
    return __libc_calloc(n, size);
}

void* realloc(void* p, std::size_t size)
{
    count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

ssize_t read(int fd, void* buffer, std::size_t size)
{
    if (fd == 0 && !started) {
        started = true;
        // The executable is the object that holds the caller of this first read.
        Dl_info info{};
        if (dladdr(__builtin_return_address(0), &info))
            own_base = info.dli_fbase;
    }
    return syscall(SYS_read, fd, buffer, size);
}

}  // extern "C"

void* operator new(std::size_t size)
{
    count(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    count(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }

namespace {

struct Report {
    ~Report()
    {
        const char* path = std::getenv("ALLOC_REPORT");
        if (!path)
            return;
        char line[96];
        const int n = std::snprintf(line, sizeof line, "after_start=%lu own=%lu\n", after_start,
                                    own);
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            if (write(fd, line, static_cast<std::size_t>(n)) < 0) {
            }
            close(fd);
        }
    }
} report;

}  // namespace
