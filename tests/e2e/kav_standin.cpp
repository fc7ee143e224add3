// Stands in for the main menu program: records how it was started into the
// file named by KAV_RECORD, so a test can tell that it replaced the chapter
// program (same process id), with which arguments and environment, and in
// which terminal modes.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* record = std::getenv("KAV_RECORD");
    if (!record)
        return 3;
    std::FILE* out = std::fopen(record, "w");
    if (!out)
        return 4;
    std::fprintf(out, "argc=%d\n", argc);
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "argv[%d]=%s\n", i, argv[i]);
    std::fprintf(out, "pid=%ld\n", static_cast<long>(getpid()));
    const char* probe = std::getenv("KAV_PROBE");
    std::fprintf(out, "probe=%s\n", probe ? probe : "(unset)");
    struct termios modes {};
    tcgetattr(STDIN_FILENO, &modes);
    std::fprintf(out, "echo=%d icanon=%d\n", (modes.c_lflag & ECHO) != 0, (modes.c_lflag & ICANON) != 0);
    std::fclose(out);
    std::printf("Stand-in main menu\n");
    return 7;
}
